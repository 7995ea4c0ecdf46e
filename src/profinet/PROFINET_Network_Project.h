#pragma once
#include "profinet/PROFINET_Device_Builder.h"
#include "profinet/PROFINET_Network_File.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <vector>

class TLangList;

// The project's network between the network model and "PROFINET_Master_Network.xml": the
// network editor saves its device list and reads it back, rebuilding every device from the
// project's copy of its description and applying only the user's choices from the file.

// Why a device of the file could not be read back as it was stored.
enum class NetLoadIssue {
    Refused_File_Name,  // GSDML_FileName is not a plain file name: the device is left out
    Missing_Copy,       // no such file in the project's GSDML folder: left out
    Not_Decoded,        // the copy does not decode: left out
    Bad_Number,         // a required number is absent or no number: the built value is kept
    Lost_Slots,         // the description's slot count differs: the stored slots are not applied
    Lost_Module,        // a stored module is no longer offered in its slot: the default stays
    Lost_Submodules,    // stored submodules no longer fit a slot (count or ID): defaults stay there
    Lost_Access_Point,  // the stored access point ID is gone: found by name instead
    Lost_Values,        // stored parameter values no longer fit a subslot's records: defaults stay
    Read_Past_Fault,    // the copy is not well-formed XML but decodes: told once per file (detail: the fault)
    // A value the description gives (a length, an ident number, a record's data, a parameter's
    // default) that the file holds otherwise: the device shows, and OK saves, the description's.
    // attribute: its name; where: its place (Network_Place); detail: the file's value; described: the description's
    Derived_Differs,
    // A value typed by hand that the editor shows otherwise and saves so (a subslot's flag other
    // than "Y" or "N", a length on an empty subslot): attribute, where, detail (the file's text),
    // described (what the editor shows and saves).
    Read_Otherwise,
    // UpdateTime names no update time the description offers: the editor shows none, while the
    // stored SendClock and ReductionRadio stay (detail: the file's text).
    Update_Time_Unoffered,
};

struct TNetLoad_Issue {
    NetLoadIssue kind;
    int position;              // the device's position among the children of `Network`
    QString GSDML_FileName;    // as the file gives it
    QString DeviceName;        // as the file gives it
    QString attribute;         // Bad_Number: the attribute's name; Lost_*: the slot number
    QString detail;            // Not_Decoded: the reader's reason; Read_Past_Fault: the fault; Lost_*: what the file stored
    QString where = {};        // Derived_Differs: the place of the attribute
    QString described = {};    // Derived_Differs: the description's value
    bool emptied = false;      // Lost_Module: the description gives the slot no default module: it shows empty
    bool Left_Out() const
    {
        return kind == NetLoadIssue::Refused_File_Name || kind == NetLoadIssue::Missing_Copy ||
               kind == NetLoadIssue::Not_Decoded;
    }
};

struct TNetLoad_Result {
    NetFileStatus status = NetFileStatus::Missing;
    QString message;                        // the parser's reason when Malformed
    QString firstWindows1252;               // the first text read as Windows-1252; empty: none
    XmlDeclaredOverUtf8 declaredOverUtf8;   // a single-byte encoding named over UTF-8 (see Load_Xml)
    std::vector<TPROFINET_Device> devices;  // in file order, devices left out skipped
    std::vector<TNetLoad_Issue> issues;     // in file order
    int Beyond_Limit = 0;                   // devices after the first NetLimits::kMaxDevices: not read
    XmlUnreadParts unread;                  // parts of the file that are not read (TNetFile_Read)

    // The devices that were left out: the user must hear of them before the file is saved over.
    std::vector<TNetLoad_Issue> Left_Out() const;
};

// The path of a description copy in the project's GSDML folder, or empty when the name is not
// a plain file name that stays inside that folder (separators, "." and "..", a drive prefix,
// or a link that leads out of the folder). The file need not exist.
QString GSDML_Copy_Path(const QString& gsdmlDir, const QString& fileName);

// `Load_PROFINET_Network_Project`: reads the file and rebuilds its devices from the copies in
// gsdmlDir. A missing file gives an empty network. Copies named by several devices are decoded
// once and shared. Only the first NetLimits::kMaxDevices devices of the file are read; the count
// of the others is in Beyond_Limit.
TNetLoad_Result Load_PROFINET_Network_Project(const QString& networkFile, const QString& gsdmlDir);

// A device of the file rebuilt from its decoded description as the network editor opens it: the
// entry's access point, then Apply_Network_Device. Where the entry holds a value the description
// gives otherwise, a Derived_Differs issue names it (with the levels that are applied).
TPROFINET_Device Rebuild_Network_Device(std::shared_ptr<const TGSDML> gsdml, const TNetFile_Device& entry, int position,
                                        std::vector<TNetLoad_Issue>& issues);

// What Rebuild_Network_Device tells of device entries (Derived_Differs and Lost_* issues), found
// without building what the network file does not hold (texts, pick lists) and without building
// the device again for each entry of one access point: for a build that compares the file with
// its descriptions. One per decoded description.
class TNetwork_Device_Check {
public:
    explicit TNetwork_Device_Check(std::shared_ptr<const TGSDML> gsdml);
    ~TNetwork_Device_Check();
    void Check(const TNetFile_Device& entry, int position, std::vector<TNetLoad_Issue>& issues);

private:
    struct Built {
        TPROFINET_Device device;  // without slots
        std::vector<TPROFINET_Slot> slots;  // without their candidates
        std::vector<std::vector<ModuleRef>> candidates;  // of each slot, beside its offers
        TSlot_Offers offers;
    };
    TDescription_Parts parts_;
    std::map<std::array<QString, 4>, Built> built_;  // by access point ID, name id, name, category
};

// Applies one device entry of the file to a device freshly built from its description: the
// names, address, options and timing, then per position the chosen modules and submodules, IO
// areas, subslot options, mnemonics and parameter values. Levels whose counts differ from the
// model are left as the description built them. Bad required numbers are added to issues.
void Apply_Network_Device(TPROFINET_Device& device, const TNetFile_Device& entry, int position,
                          std::vector<TNetLoad_Issue>& issues);

// The file's content for a device list (the attributes the compiler needs included).
TNetFile Network_File_From_Devices(const std::vector<TPROFINET_Device>& devices);
TNetFile_Device Network_File_Device(const TPROFINET_Device& device);

// `Save_PROFINET_Netword_Project`: writes the device list to the file, atomically. False with
// the reason when the file could not be written (the old file then stays).
bool Save_PROFINET_Netword_Project(const std::vector<TPROFINET_Device>& devices, const QString& networkFile,
                                   const QString& swVersion, QString* error = nullptr);

// Two devices of a network that the gateway could not tell apart: the same name of station
// (compared without letter case, blanks trimmed) or the same IP address. Positions are the
// devices' positions in the list; each pair is told once, in list order. Empty names and
// addresses that are none are not compared.
struct TNet_Duplicate {
    bool ipAddress;  // false: the name of station
    int first;
    int second;
    QString value;
};
std::vector<TNet_Duplicate> Duplicate_Addresses(const TNetFile& network);

// The canonical dotted form of an address that Split_IP_Address accepts ("010.0.0.1 " gives
// "10.0.0.1"); empty when it is none.
QString Canonical_IP_Address(const QString& text);

// A device in a message: its number, and its name of station in brackets when it has one.
// Every message numbers a device by its position in the network (0 for the first), as the
// network editor's "Device #" column shows it. A long name is cut (Quoted).
QString Network_Device_Label(const TNetFile_Device& device, int number, const TLangList& texts);

// What the gateway cannot do with a network that is still saved and built as it stands, one line
// per finding in device order: a device whose name of station no PROFINET device can take
// (Device_Name_Of_Station_Fits), then two devices of one name of station or one address
// (Duplicate_Addresses). The network editor tells them at OK, the image build when it is done.
// The devices at the positions in leftOut are not in the images: nothing is told of them.
QStringList Network_Warnings(const TNetFile& network, const TLangList& texts, const std::vector<int>& leftOut = {});
