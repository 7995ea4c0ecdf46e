#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct AppContext;

// The EtherCAT Slave Information file (EtherCATInfo 1.6) of the gateway's EtherCAT slave side:
// the enabled variables of "EtherCAT_Slave.xml" as fixed process-data objects, the device
// identity from "ParGen.xml" and a fixed device description. Written as UTF-8 lines ended by
// CR LF, names escaped.

// `TEtherCAT_Rule`: one process-data entry.
struct TEtherCAT_Rule {
    QString DataType;  // the ESI data type name
    int32_t Length = 0;  // bits
    QString Name;
    int Row = 0;  // its row in the list, as the editor numbers it (1 = first)
};

// `Map_ESI_DataType`: the Type, trimmed and upper-cased, gives the data type and the entry's
// bits; Length goes in as bytes and comes out as bits. False for a text that is no type (the
// outputs are then untouched) and for an Array or String whose Length is not 1..255.
bool Map_ESI_DataType(const QString& type, int32_t& length, QString& dataType);

// `Format_Index3`: "000" to "099", the plain number from 100 on.
QString Format_Index3(int n);

// What the file is made of (`Read_ESI_Sources`).
struct EsiSources {
    QString name = QStringLiteral("EtherCAT Slave");
    uint32_t revision = 0;
    uint16_t nodeAddress = 1;
    std::vector<TEtherCAT_Rule> ESI_TxPdo;  // inputs of the master (Slave to Master)
    std::vector<TEtherCAT_Rule> ESI_RxPdo;  // outputs of the master (Master to Slave)
};

// Reads "ParGen.xml" and "EtherCAT_Slave.xml" of the open project, the list as the variable editor
// reads it. Missing files or keys give the defaults. A file that is not well-formed, a setting
// that Set Communication refuses, a list that its editor would not accept as it stands (in their
// words), an enabled row whose Type is no type or whose Length does not fit its type are refused:
// false, with the user's message in *error.
bool Read_ESI_Sources(AppContext& ctx, EsiSources& sources, QString* error);

// One process-data object of 16 entries at most, with the padding entries that fill its last
// byte: each item is an entry of the list (entry >= 0) or a padding of `bits` bits (entry -1).
struct EsiPdoItem {
    int entry = -1;
    int bits = 0;
};
using EsiPdo = std::vector<EsiPdoItem>;
// The objects of a direction: the entries in order, 16 to an object; every run of BIT entries
// is padded to a whole byte where it ends, also at the end of an object, so that every object
// holds whole bytes.
std::vector<EsiPdo> Esi_Pdos(const std::vector<TEtherCAT_Rule>& entries);
// Bytes of a direction's process data (paddings counted).
int64_t Esi_Process_Bytes(const std::vector<TEtherCAT_Rule>& entries);

// Where the sync managers lie: the inputs at #x1000 in three buffers, the outputs after them
// (three times the input bytes rounded up to 4), also in three buffers.
struct EsiSyncManagers {
    int64_t inputBytes = 0, outputBytes = 0;
    int64_t outputsStart = 0x1000;
    // The last address the outputs' three buffers take (their one-byte default when empty).
    int64_t outputsLast = 0x1000;
};
EsiSyncManagers Esi_Sync_Managers(const EsiSources& sources);
inline constexpr int64_t kEsi_Last_Address = 0xFFFF;

class Line_Writer;
// `Write_ESI_Lines`: the lines of the file; false with the user's message in *error for a layout
// past #xFFFF or a name that XML cannot hold.
bool Write_ESI_Lines(const AppContext& ctx, const EsiSources& sources, Line_Writer& lines, QString* error);

// `Build_ESI_File`: reads the sources and writes the file at path. Every refusal is told to the
// user; true when the file was written.
bool Build_ESI_File(AppContext& ctx, const QString& path);

// `Create_ESI_File`: the step. The sources are read and the lines built first (a refusal asks
// nothing); then the save dialog `SaveESI` in the project folder, question 905 when the chosen
// file exists, then the file.
void Create_ESI_File(AppContext& ctx);
