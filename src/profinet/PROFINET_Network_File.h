#pragma once
#include "common/UnreadParts.h"
#include "platform/Xml.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// "PROFINET_Master_Network.xml" as it stands in the file: every attribute as its raw text
// (empty when absent), every level in document order. This is the one reader and writer of the
// file; the network editor maps it to and from the network model (PROFINET_Network_Project.h)
// and the image compiler reads it directly, parsing each value by its own rule (strict or
// lenient numbers, exact flag texts).
//
// Element children are taken by position whatever their names, as the file's readers always
// did: every child of `Network` is a device, every child of `Slots` a slot, and so on. Comments
// and text between elements are not children.

struct TNetFile_Param {
    QString Value;
    QString Mnemonic;
    QString ByteOffset;
    QString BitOffset;
    QString BitLength;
    QString Name;
    QString Length;
    QString DataType;
    QString DefaultValue;
    bool operator==(const TNetFile_Param&) const = default;
};

struct TNetFile_ParamGroup {
    QString GroupName;
    QString Index;
    QString DataConst;
    QString DataByteOffset;
    QString Length;
    std::vector<TNetFile_Param> Params;  // the group element's children
    bool operator==(const TNetFile_ParamGroup&) const = default;
};

struct TNetFile_Subslot {
    QString SubslotNumber;
    QString Submodule_ID;
    QString Submodule_IdentNumber;
    QString Submodule_LenIN;
    QString Submodule_LenOUT;
    QString API;
    QString ParameterizationDisallowed;
    QString StartAddIn;
    QString QuantityIn;
    QString StartAddOut;
    QString QuantityOut;
    QString Status;
    QString Word_Pos;
    QString Mnemonic;
    std::optional<std::vector<TNetFile_ParamGroup>> Parameters;  // nullopt: no `Parameters` child
    bool operator==(const TNetFile_Subslot&) const = default;
};

struct TNetFile_Slot {
    QString Module_ID;
    QString ModuleIdentNumber;
    QString SlotNumber;
    std::optional<std::vector<TNetFile_Subslot>> Subslots;  // nullopt: no `Subslots` child
    bool operator==(const TNetFile_Slot&) const = default;
};

struct TNetFile_Device {
    QString GSDML_FileName;
    QString NameOfStation;
    QString DeviceName;
    QString DeviceNameID;
    QString DeviceCategoryRef;
    QString IPAddress;
    QString NewSessionSPI;
    QString ResetDataOnFail;
    QString UpdateTime;
    QString SendClock;
    QString ReductionRadio;
    QString AnswerTime;
    QString ObjectUUID_LocalIndex;
    // The access point's `ID`: written after the attributes of earlier versions, so that they
    // read such a file as before; empty in a file written without it.
    QString DeviceAccessPointID;
    std::optional<std::vector<TNetFile_Slot>> Slots;  // nullopt: no `Slots` child
    bool operator==(const TNetFile_Device&) const = default;
};

struct TNetFile {
    std::vector<TNetFile_Device> Devices;  // the children of `Network`, in order
    bool operator==(const TNetFile&) const = default;
};

enum class NetFileStatus {
    Ok,          // root and `Network` found (the network may still be empty)
    Missing,     // no file: an empty network
    Malformed,   // not well-formed XML, or unreadable
    No_Network,  // well-formed, but no `PROFINET_Master_Network` element or no `Network` below it
};

struct TNetFile_Read {
    NetFileStatus status = NetFileStatus::Missing;
    QString message;  // the parser's reason when Malformed
    QString firstWindows1252;  // the first text read as Windows-1252 (see Load_Xml); empty: none
    XmlDeclaredOverUtf8 declaredOverUtf8;  // a single-byte encoding named over UTF-8 (see Load_Xml)
    TNetFile file;    // empty unless Ok
    // What the file holds beyond the network (an attribute, element, comment or text that no
    // level reads, a second `Network`, ...), in the devices that are read: the editor's save drops it.
    XmlUnreadParts unread;
    // Those of them that may hold what the user meant to be built, and so change the images when
    // left out: an element named as a level of the network in any letter case or under a prefix (a
    // second `Network`, a second document element, `slots`), or one that holds such an element; an
    // attribute of a level that spells one the build uses there otherwise, unless the build takes
    // the same from both (the same text; a flag off in both, the read one absent or not; one number
    // written two ways: `SlotNumber="1" slotnumber="0x1"`). Comments, texts, instructions, other elements (`<Note/>`, also where they
    // carry attributes named like those the build reads on a level: `<Note Status="todo"/>` in a
    // device) and other attributes (`answertime` beside `AnswerTime`, which the build does not use)
    // are not among them: they are told, and the images are built without them.
    XmlUnreadParts unbuilt;
};

// Why a file that exists gives no network (Malformed: the parser's message; No_Network), naming
// path; empty for the other states.
QString Network_File_Problem(NetFileStatus status, const QString& message, const QString& path);

// The lines that tell the file's parts (Unread_Part_Lines), where an attribute or element may stand
// for a name read there (in other letter case, under a prefix, a letter or two off) naming that name.
QStringList Network_Part_Lines(const TLangList& texts, const QString& fileName, const XmlUnreadParts& parts,
                               bool wholePaths = false);

// Reads the file. The root is looked up by name among the document's top-level elements,
// `Network` among its children.
TNetFile_Read Read_Network_File(const QString& path);
TNetFile_Read Parse_Network_File(const QByteArray& bytes);

// The first value of the file that XML cannot hold (a character typed or pasted into a field):
// the device's position, the attribute's place below the device ("Slot 2/Subslot 1/Mnemonic";
// the attribute's name alone on the device) and the character.
struct TNetFile_Unstorable {
    int device = -1;
    QString place;
    QString attribute;
    char32_t character = 0;
};

// The file's bytes: root, then the comment "SW_VERSION = <version>" at document level, every
// attribute in its fixed order, `Slots` / `Subslots` / `Parameters` only where present. Each value
// is checked as it is written: with unstorable, the first one XML cannot hold is set there (none
// when the file can hold it all), and the bytes, which every reader would refuse, are not to be
// saved.
QByteArray Network_File_Bytes(const TNetFile& file, const QString& swVersion,
                              std::optional<TNetFile_Unstorable>* unstorable = nullptr);

// Writes the file atomically; false with the reason when it could not be written.
bool Write_Network_File(const QString& path, const TNetFile& file, const QString& swVersion,
                        QString* error = nullptr);

// Where in a device an attribute sits, for messages, each level by what the user knows it by
// ("Slot 1 / Subslot 32768 / ParamGroup 1"): a slot and a subslot by the numbers the module window
// shows (Network_Number), a record and a parameter by their position below the subslot, from 1
// (the order of the module window's parameter rows); "Device" for the device's own.
QString Network_Place(std::initializer_list<std::pair<const char*, QString>> path);
// A slot's or subslot's number in a place: the file's number as the module window shows it
// (decimal), or where the file holds none that reads as a number, the element's position among
// its siblings, from 1, said as such ("at position 2").
QString Network_Number(const QString& number, size_t position);
QString Network_Number(int number);

// The attributes of one level that the network editor takes from the device's description
// whatever the file holds (its OK writes the description's values): f(attribute, inFile,
// described) for each whose text in the file (empty when the attribute is empty or missing) is
// not the description's, in file order. The level's children are not compared.
using Derived_Difference = std::function<void(const char* attribute, const QString& inFile, const QString& described)>;
void Compare_Derived(const TNetFile_Device& inFile, const TNetFile_Device& described, const Derived_Difference& f);
void Compare_Derived(const TNetFile_Slot& inFile, const TNetFile_Slot& described, const Derived_Difference& f);
void Compare_Derived(const TNetFile_Subslot& inFile, const TNetFile_Subslot& described, const Derived_Difference& f);
void Compare_Derived(const TNetFile_ParamGroup& inFile, const TNetFile_ParamGroup& described, const Derived_Difference& f);
void Compare_Derived(const TNetFile_Param& inFile, const TNetFile_Param& described, const Derived_Difference& f);

// The three spellings of a truth value in this file.
inline QString Net_Flag_10(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
inline QString Net_Flag_YN(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
inline QString Net_Flag_TF(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
