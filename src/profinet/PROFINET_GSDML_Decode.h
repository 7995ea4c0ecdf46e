#pragma once
// One decoded GSDML device description: the root TGSDML with its profile header and body.
// Element classes and their fields: GSDML_Elements.h. Texts are UTF-8 std::string (see there).
//
// Use: create a TGSDML, call Decode_GSDML once; when it returns true read the tree and use the
// lookups as often as needed. Decoding never throws; a failed decode keeps what was read so far
// and tells why through Decode_Status() / Decode_Message().

#include "profinet/GSDML_Elements.h"

#include <QByteArray>
#include <QString>

enum class GSDMLDecodeStatus {
    NotDecoded,  // Decode_GSDML has not run
    Ok,
    Missing,     // no such file
    Unreadable,  // the file could not be read (or is too large, or the name is not a plain file name)
    Malformed,   // not well-formed XML
    NotGSDML,    // no ISO15745Profile document element
    Invalid,     // a mandatory part is missing or failed to read
};

// What a decode keeps.
enum class GSDMLParts {
    All,
    // The part that the device catalog keeps (Keep_Catalog_Part of PROFINET_Catalog.h): the tree,
    // result and message are those of a whole decode followed by Keep_Catalog_Part. The dropped
    // parts are still read and checked, but not stored.
    Catalog,
};

// Files above this size are refused: descriptions of several MB exist, nothing near this.
inline constexpr qint64 kMaxGSDMLFileSize = 64 * 1024 * 1024;

class TGSDML {
public:
    TGSDML();
    ~TGSDML();
    TGSDML(const TGSDML&) = delete;
    TGSDML& operator=(const TGSDML&) = delete;

    // Decodes the file Path + FileName. Path is the folder (it may end in "/" or "\"; one is
    // added when it does not); FileName must be a plain file name. True when the profile header
    // and the profile body both read.
    bool Decode_GSDML(const QString& Path, const QString& FileName, GSDMLParts Parts = GSDMLParts::All);
    // Decodes a description held in memory (file names stay as they are).
    bool Decode_GSDML_Buffer(QByteArray Bytes, GSDMLParts Parts = GSDMLParts::All);

    GSDMLDecodeStatus Decode_Status() const { return status_; }
    // Why the decode failed, in English for logs and messages; empty after success.
    const QString& Decode_Message() const { return message_; }
    // The same without the file it names (for a message that names the file itself), e.g.
    // "not well-formed XML: Start-end tags mismatch (line 12)".
    QString Decode_Reason() const;
    // A fault of the file that the decode read past (the file is not well-formed XML: an entity
    // the reader does not expand, a character or reference no text can carry, an attribute
    // twice), with its place and without the file's name; empty when there is none. The texts
    // near it may read otherwise than the maker meant: callers tell it.
    const QString& Decode_Warning() const { return warning_; }
    // The characters XML cannot hold that the file's texts held, each once: the decode reads each
    // as U+FFFD, so that what the network file stores of them it can hold and read back, and a
    // module ID stored so still finds its module. Empty for a well-formed file.
    const std::vector<char32_t>& Replaced_Characters() const { return replaced_; }
    // The part of Decode_Warning that names elements of one name whose IDs read alike only as
    // read (GSDML_Same_Read_IDs); empty when there are none.
    const QString& Same_Read_IDs() const { return same_ids_; }

    // The primary-language text of TextId (first item wins), or TextId itself.
    std::string GetString_ExternalTextList(std::string_view TextId) const;
    // The same without a copy: a view into the tree, or TextId itself (mind its lifetime).
    std::string_view Text_View(std::string_view TextId) const;
    // The same as a QString, for the user interface.
    QString Text(std::string_view TextId) const;

    // Parses a blank-separated list of numbers into ArrValueList (values below 0 and words are
    // skipped). Always true.
    bool GetValuesFromValueList(std::string_view Text);

    // The device's access point as the network model and the image compiler find it: by the text
    // id of its name when NameId is not empty, else by its name text; within CategoryRef (a
    // category text) when that is not empty. Null when none matches or there are no access points.
    const TDeviceAccessPointItem* Find_DeviceAccessPoint(std::string_view NameId, std::string_view Name,
                                                         std::string_view CategoryRef) const;
    // Lookups by ID in the application process's lists (null when the list or the item is absent).
    const TModuleItem* Get_ModuleItem(std::string_view ID) const;
    const TSubmoduleListItem* Get_SubmoduleItem(std::string_view ID) const;
    const TValueItem* Get_ValueItem(std::string_view ID) const;
    const TCategoryItem* Get_CategoryItem(std::string_view ID) const;

    QString FGSDML_FileName;  // file name without folder; empty until a decode finds the file
    QString FGSDML_Path;      // the folder as passed to Decode_GSDML
    TProfileHeader ProfileHeader;
    TProfileBody ProfileBody;
    std::vector<int32_t> ArrValueList;  // result of the last GetValuesFromValueList

private:
    bool Decode_File(const QString& Path, const QString& FileName, GSDMLParts parts);
    // file: where bytes were read from, for bytes that no one else holds (empty: a buffer).
    bool Decode_Bytes(QByteArray& bytes, const QString& shownName, GSDMLParts parts, const QString& file = {});
    bool Fail(GSDMLDecodeStatus status, const QString& message);

    GSDMLDecodeStatus status_ = GSDMLDecodeStatus::NotDecoded;
    QString message_;
    QString warning_;
    std::vector<char32_t> replaced_;
    QString same_ids_;
    QString subjects_[2];  // how the messages name the file: its name, and its path
};

// The numbers of a blank-separated list, as GetValuesFromValueList stores them.
std::vector<int32_t> Values_From_List(std::string_view Text);
