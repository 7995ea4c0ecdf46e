#pragma once
#include "descriptions/LineWriter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct AppContext;

// The BACnet engineering-data-exchange file (EDE, layout version 2) of a BACnet-slave gateway:
// a semicolon-separated text with seven header lines and one line per BACnet object of the
// project's "BACnet_Slave.xml", in Windows-1252 with CR LF line ends.

// What one export reads: the device settings of "ParGen.xml" and the project name. Each export
// starts from these defaults; nothing is carried over from an earlier export.
struct EDE_Device {
    bool found = false;        // the device instance element exists
    QString instanceText;      // BACnet_Ser_DEV_IDE when BACnet_Type is 1, else BACnet_DEV_IDE
    bool longNames = false;    // BACnet_Desc_Chars_Limit is "1": names cut at 32, else 16
};

// `BACnet_Object_Type_Code`: the BACnet object-type number of a Data Type text (trimmed and
// upper-cased by the caller), or -1 for a text that names no type.
int BACnet_Object_Type_Code(const QString& dataType);

// `EDE_Timestamp`: hh:mm:ss dd/mm/yyyy.
QString EDE_Timestamp(const QDateTime& at);

// Names that the file carries cut to the device's length: where (table and row), the whole
// name, and the length they were cut to.
struct EDE_Cut_Names {
    QStringList rows;  // "<table>, row <n>: <name>"
    int limit = 16;
};

// Builds the file's lines for the project. A fault (a missing or out-of-range device instance,
// a ";" or line break in a field, an empty Mnemonic, two objects of one object name once cut, a
// unit that is not a unit number, an unknown data type, a file that cannot be read, a list that
// the object editor would not accept as it stands, in its words) gives its message in *fault and
// no lines. The list is read as the editor reads it. The object names cut to
// the device's length are listed in *cut.
bool Build_EDE_Lines(AppContext& ctx, Line_Writer& lines, QString* fault, EDE_Cut_Names* cut = nullptr);

// `Create_EDE_File`: writes the EDE file at path atomically; every fault is told to the user and
// writes nothing. True when written; object names cut in the file are then told in a warning.
bool Create_EDE_File(AppContext& ctx, const QString& path);

// `BACnet_EDE_File`: the BACnet EDE step. The save dialog in the project folder, ".csv" appended
// unless the name ends in it, text 905 with Yes, No and Cancel when the file exists (only Yes
// goes on), then the export.
void BACnet_EDE_File(AppContext& ctx);
