#pragma once
#include "platform/Xml.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TLangList;

// The electronic data sheet (INI text, EDS version 4.0) of the CANopen gateway: fixed
// communication objects, the PDOs of "PDO_CANopen.xml" with their mapping and data objects, and
// the SDO server objects of "SDO_Server_CANopen.xml". No widgets here.

constexpr int EDS_Max_PDO = 30;  // per direction; the entry names below end there

struct EDS_PDO {
    uint32_t COB_ID = 0;
    int Dimension = 8;  // mapped bytes, 1..8
};

struct SDO_Sub_Type {
    uint8_t Sub = 0;
    uint8_t Quantity = 0;  // 1, 2 or 4 bytes (any other value is described as 4)
    bool Readonly = false;
    QString Mnemonic;      // kept empty and not written
    int Table = 0;         // where it was listed, to name it in a message: the table's text number
    int Row = 0;           // and the row, counted from 1
};

struct SDO_Index {
    uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;
};

struct EDS_Data {
    std::vector<EDS_PDO> EDS_Receive_PDO;
    std::vector<EDS_PDO> EDS_Transmit_PDO;
    std::vector<SDO_Index> EDS_SDO_Indexes;  // in order of first appearance
};

// What reading the two list files found: the data, the rows left out (one message each, for a
// warning after the file is written), and a reason that forbids writing the file at all (a list
// file that cannot be read, a list that its editor would not accept as it stands, in the
// editor's words, a PDO on a COB-ID that CANopen keeps for its other services, two PDOs of one
// direction on one COB-ID, an index and sub-index pair listed twice, a sub-index 0 beside others).
struct EDS_Read {
    EDS_Data data;
    QStringList skipped;
    QString refusal;
};

struct AppContext;

// Reads both list files of the open project as their editors read them (either may be missing:
// it adds nothing) and checks the result.
EDS_Read Read_EDS_Lists(AppContext& ctx);

// Position of the first record with that index, -1 when there is none.
int Find_SDO_Index(const EDS_Data& data, int index);
// Sorts every record's sub-entries by sub-index, keeping equal ones in their order.
void Sort_SDO_SubIndexes(EDS_Data& data);

// The lines of the file (without line ends), dated `now`.
QStringList EDS_Lines(const EDS_Data& data, const QDateTime& now);

// The creation time and date texts: "hh:mmAM"/"hh:mmPM" on the 12-hour clock, and "mm-dd-yyyy".
QString EDS_Time(const QTime& time);
QString EDS_Date(const QDate& date);

// The CANopen EDS step: reads both list files and builds the lines dated now (a refusal is told
// and nothing is asked), asks for the file in the main window's `SaveEDS` dialog and writes it,
// replacing a file of that name without a question; rows left out are told after the file is written.
void Create_EDS_File(AppContext& ctx);
// Builds the file dated now and saves it atomically; false (the user told) when it was not saved.
bool Write_EDS_File(AppContext& ctx, const EDS_Data& data, const QString& path);
