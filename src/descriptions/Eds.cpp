/*
 * Builds the CANopen EDS file of the gateway from its PDO list and its SDO-server list.
 * `Read_EDS_Lists` reads both lists as their editors do. It gathers receive and transmit PDOs,
 * refusing restricted or repeated COB-IDs, then groups SDO rows into indexes with their
 * sub-indexes, sorts the sub-indexes and checks them. Rows the file cannot describe are collected
 * as skipped instead of refused. `EDS_Lines` then turns the gathered data into INI-style sections
 * through `Builder`, and `Create_EDS_File` does all reading and building before asking for a file
 * name.
 */
#include "descriptions/Eds.h"

#include "common/AppContext.h"
#include "common/IntText.h"
#include "common/MessageLines.h"
#include "descriptions/WriterFiles.h"
#include "lists/Set_PDO_List.h"
#include "lists/Set_SDO_Server_List.h"
#include "platform/Prompt.h"
#include "text/Language.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {

const char* const EDS_FileName_Entry = "PROFINET_Master_CANopen.eds";
const char* const EDS_Description = "PROFINET Master / CANopen - Converter";
const char* const EDS_Product_Number = "415";
const char* const EDS_Order_Code = "GWQ415";
// Entry-name prefixes of the receive data objects, one per PDO position. Data_Object appends the
// entry number, so the first RPDO's third entry is named "b3".
const char* const EDS_RPDO_Names[EDS_Max_PDO] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",
                                                 "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "al",
                                                 "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
const char* const EDS_TPDO_Names[EDS_Max_PDO] = {"l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",
                                                 "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cl",
                                                 "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// Texts of the table names and of the messages.
constexpr int Text_Receive_PDO = 2814, Text_Transmit_PDO = 2815;
constexpr int Text_SDO_Read = 3014, Text_SDO_Write = 3015;
constexpr int Text_Unreadable = 982, Text_Twice = 958, Text_Sub0_Beside = 924;
constexpr int Text_Skipped = 985;
constexpr int Text_PDO_Beyond = 2892, Text_PDO_Invalid = 2893, Text_SDO_Invalid = 959;
constexpr int Text_Index = 3017, Text_SubIndex = 3018, Text_NByte = 3019;  // the editor's column headers
constexpr int Text_COB_ID_Twice = 3570, Text_COB_ID_Restricted = 3571, Text_Sub_Structure = 3592;
constexpr int Sub_Structure = 0xFF;  // CANopen keeps this sub-index of every object for its structure

// Upper-case hexadecimal zero-padded to digits; with digits 0 there is no padding, and a value
// needing more digits is never cut. Hex(0x1A, 4) gives "001A" and Hex(0xA, 0) gives "A".
QString Hex(uint32_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString Index_Name(uint32_t index) { return Hex(index, 4); }
// The sub-index is unpadded: Sub_Name(0x2000, 10) gives "2000subA".
QString Sub_Name(uint32_t index, uint32_t sub) { return Index_Name(index) + QStringLiteral("sub") + Hex(sub, 0); }

QString Row_Message(const TLangList& texts, int text, int table, int row)
{
    // The table's name text is trimmed before it fills the message, together with the row number.
    return Fill_Text(texts[text], {texts[table].trimmed(), QString::number(row)});
}

// Reads a list as its editor does; false with the refusal when the editor would not accept it.
// Used: the attributes of the columns the file is written from, each read as a number.
bool Read_List(AppContext& ctx, ListEditor& list, const QStringList& used, QString& refusal)
{
    // One list of uses per table, in the order Columns_Of returns them, with every named column
    // read through Take_Number.
    ListUses numbers;
    for (const std::vector<int>& columns : list.Columns_Of(used)) {
        std::vector<ListUse>& table = numbers.emplace_back();
        for (const int col : columns) table.emplace_back(col, Take_Number());
    }
    const ListRefusal found = Read_List_For_Writer(ctx, list, numbers);
    // An empty refusal means the editor accepts the list. Otherwise its text, worded with
    // Text_Unreadable, goes to the caller's string.
    if (!found) return true;
    refusal = List_Refusal_Text(ctx, list, found, Text_Unreadable);
    return false;
}

// The COB-IDs that CANopen keeps for its other services (network management, SYNC and time
// neighbours, SDOs, heartbeat, LSS): a device refuses a PDO there. The range a COB-ID lies in,
// none when a PDO may take it.
std::optional<std::pair<uint32_t, uint32_t>> Restricted_COB_IDs(uint32_t cobId)
{
    static constexpr std::pair<uint32_t, uint32_t> restricted[] = {{0x000, 0x07F}, {0x101, 0x180}, {0x581, 0x5FF},
                                                                   {0x601, 0x67F}, {0x6E0, 0x6FF}, {0x701, 0x7FF}};
    // The ranges are inclusive, and the gaps are what a PDO may use: 0x180 lies in 0x101-0x180 and
    // is refused, while 0x181 passes, as do 0x080-0x100 and 0x680-0x6DF.
    for (const auto& range : restricted)
        if (cobId >= range.first && cobId <= range.second) return range;
    return std::nullopt;
}

// At least three hex digits, so 0x7F shows as "0x07F", in the same width as the range bounds.
QString COB_ID_Text(uint32_t cobId) { return QStringLiteral("0x") + Hex(cobId, 3); }

// The listed rows of a PDO table as the editor shows them. The editor's checks and its 30 rows
// leave nothing to skip; the guards keep the file within what it can name all the same. The
// editor saves any COB-ID from 0 to 0x7FF (the list configures the gateway), but the file may
// not describe a PDO that a network cannot carry: one on a restricted COB-ID, or two of the table
// on one COB-ID however it is typed. False with the refusal, naming the rows and what they hold.
bool Read_PDOs(const AppContext& ctx, const ListEditor& list, int t, int table, std::vector<EDS_PDO>& into, EDS_Read& read)
{
    const TLangList& texts = ctx.Lang_List;
    const int cobId = list.Column_Of(t, QStringLiteral("COB-ID")), dimension = list.Column_Of(t, QStringLiteral("Dimension"));
    const int end = list.Listed_End(t);
    // Only rows accepted so far enter the map, so a row skipped for its dimension never causes a
    // duplicate refusal.
    std::map<uint32_t, int> taken;  // COB-ID -> the row that has it
    const QString name = texts[table].trimmed();
    for (int row = 1; row < end; ++row) {
        // Counts accepted PDOs, not rows: once EDS_Max_PDO are taken, every later row of this
        // table is skipped and reported.
        if (int(into.size()) >= EDS_Max_PDO) {
            read.skipped << Row_Message(texts, Text_PDO_Beyond, table, row);
            continue;
        }
        EDS_PDO pdo;
        pdo.COB_ID = uint32_t(list.Number(t, row, cobId));
        pdo.Dimension = list.Number(t, row, dimension);
        // A dimension outside 1 to 8 skips the row with a message instead of refusing the list.
        // The dimension is the number of entries Mapping and Data_Object write.
        if (pdo.Dimension < 1 || pdo.Dimension > 8) {
            read.skipped << Row_Message(texts, Text_PDO_Invalid, table, row);
            continue;
        }
        const ListCell cell{t, row, cobId};
        // The first restricted COB-ID ends the read. The refusal names the range it falls in and
        // adds the editor's line for the cell, e.g. 0x5A0 reports "0x581-0x5FF".
        if (const auto range = Restricted_COB_IDs(pdo.COB_ID)) {
            read.refusal = Fill_Text(texts[Text_COB_ID_Restricted],
                                     {name, QString::number(row), COB_ID_Text(pdo.COB_ID),
                                      COB_ID_Text(range->first) + QLatin1Char('-') + COB_ID_Text(range->second)}) +
                           QLatin1Char('\n') + Cell_Line(ctx, list, cell);
            return false;
        }
        // On a repeat, the map gives the first row, and the message shows both rows' cells, the
        // earlier first.
        if (const auto [first, fresh] = taken.emplace(pdo.COB_ID, row); !fresh) {
            read.refusal = Fill_Text(texts[Text_COB_ID_Twice], {name, QString::number(first->second), QString::number(row),
                                                               COB_ID_Text(pdo.COB_ID)}) +
                           QLatin1Char('\n') + Cell_Line(ctx, list, ListCell{t, first->second, cobId}) + QLatin1Char('\n') +
                           Cell_Line(ctx, list, cell);
            return false;
        }
        into.push_back(pdo);
    }
    return true;
}

// Adds one SDO-server table's rows to read.data, grouping sub-indexes under their index in the
// order each index is first met. readonly becomes the entries' AccessType ro. A bad Index (outside
// 0x2000-0x5FFF), SubIndex (outside 0-0xFF) or unparsed NByte skips the row with a message instead
// of refusing.
void Read_SDOs(const ListEditor& list, int t, int table, bool readonly, EDS_Read& read, const TLangList& texts)
{
    const int end = list.Listed_End(t);
    for (int row = 1; row < end; ++row) {
        const auto cell = [&](const char* attribute) { return list.Cell(t, row, list.Column_Of(t, QLatin1String(attribute))); };
        const QString indexText = cell("Index"), subText = cell("SubIndex"), bytesText = cell("NByte");
        const auto index = Parse_Int(indexText);
        const auto sub = Parse_Int(subText);
        const auto bytes = Parse_Int(bytesText);
        // The first column that is wrong is named, with what it holds.
        const std::pair<int, QString> wrong = !index || *index < 0x2000 || *index > 0x5FFF ? std::pair{Text_Index, indexText}
                                              : !sub || *sub < 0 || *sub > 0xFF           ? std::pair{Text_SubIndex, subText}
                                              : !bytes                                    ? std::pair{Text_NByte, bytesText}
                                                                                          : std::pair{0, QString()};
        if (wrong.first != 0) {
            read.skipped << Fill_Text(texts[Text_SDO_Invalid], {texts[table].trimmed(), QString::number(row),
                                                                texts[wrong.first].trimmed(), Quoted(texts, wrong.second)});
            continue;
        }
        // Table and row travel with the entry so that Check_SDOs can name where it was listed.
        const SDO_Sub_Type entry{uint8_t(*sub), uint8_t(*bytes), readonly, {}, table, row};
        // An index already met gets the entry appended. Since the read table is read first, its
        // entries of an index come before the write table's.
        const int at = Find_SDO_Index(read.data, *index);
        if (at >= 0) {
            read.data.EDS_SDO_Indexes[size_t(at)].Sub_Indexs.push_back(entry);
        } else {
            read.data.EDS_SDO_Indexes.push_back(SDO_Index{uint16_t(*index), {entry}});
        }
    }
}

// A pair listed twice would give two sections of one name, and a sub-index 0 of a record is its
// entry count, which an application variable cannot be. Sub-index FFh describes an object's data
// type and object code: a master reading it there would not get the variable.
QString Check_SDOs(const EDS_Data& data, const TLangList& texts)
{
    // Returns the first problem found as a message, or an empty string when every index passes. It
    // expects sorted sub-indexes; the stable sort keeps the first listing of a duplicate in front,
    // so the message names that row as the first.
    for (const SDO_Index& object : data.EDS_SDO_Indexes) {
        std::map<int, const SDO_Sub_Type*> seen;  // sub-index -> where it was first listed
        for (const SDO_Sub_Type& s : object.Sub_Indexs) {
            if (s.Sub == Sub_Structure)
                return Fill_Text(texts[Text_Sub_Structure], {texts[s.Table].trimmed(), QString::number(s.Row),
                                                            QStringLiteral("0x") + Index_Name(object.Index)});
            const auto [first, fresh] = seen.emplace(s.Sub, &s);
            if (!fresh)
                return Fill_Text(texts[Text_Twice], {QStringLiteral("0x") + Index_Name(object.Index),
                                                     QStringLiteral("0x") + Hex(s.Sub, 2),
                                                     texts[first->second->Table].trimmed(),
                                                     QString::number(first->second->Row), texts[s.Table].trimmed(),
                                                     QString::number(s.Row)});
        }
        // A sub-index 0 is refused only beside other sub-indexes: an index with subs 0 and 1 is
        // refused, while one with sub 0 alone is written by SDO_Object as a plain variable.
        if (const auto zero = seen.find(0); object.Sub_Indexs.size() > 1 && zero != seen.end())
            return Fill_Text(texts[Text_Sub0_Beside], {QStringLiteral("0x") + Index_Name(object.Index),
                                                       texts[zero->second->Table].trimmed(),
                                                       QString::number(zero->second->Row)});
    }
    return {};
}

// Builds the file's lines section by section; every section is followed by an empty line.
class Builder {
public:
    // Every line of the file in order; EDS_Lines returns this list as it stands.
    QStringList lines;

    // With closed false, the trailing empty line is left out, so the next section follows
    // directly.
    void Section(const QString& name, std::initializer_list<QString> body, bool closed = true)
    {
        lines << QLatin1Char('[') + name + QLatin1Char(']');
        for (const QString& l : body) lines << l;
        if (closed) lines << QString();
    }
    // A simple object; an empty default value leaves its line out.
    void Var(const QString& name, const QString& parameter, const QString& dataType, const QString& access,
             const QString& defaultValue, int mapping = 0, bool closed = true)
    {
        // The keys always come in this order: ParameterName, ObjectType, DataType, AccessType, the
        // optional DefaultValue, then PDOMapping.
        lines << QLatin1Char('[') + name + QLatin1Char(']') << QStringLiteral("ParameterName=") + parameter
              << QStringLiteral("ObjectType=0x07") << QStringLiteral("DataType=") + dataType
              << QStringLiteral("AccessType=") + access;
        if (!defaultValue.isEmpty()) lines << QStringLiteral("DefaultValue=") + defaultValue;
        lines << QStringLiteral("PDOMapping=%1").arg(mapping);
        if (closed) lines << QString();
    }
    // Only the header of a record or array; its entries follow as separate Var sections, and
    // subNumber counts them including sub0.
    void Record(const QString& name, int subNumber, const QString& parameter, const QString& objectType)
    {
        Section(name, {QStringLiteral("SubNumber=%1").arg(subNumber), QStringLiteral("ParameterName=") + parameter,
                       QStringLiteral("ObjectType=") + objectType});
    }
};

// Writes the fixed communication objects in index order. Apart from 1000, 1001 and 1018, which
// MandatoryObjects lists, these indexes must match the eight fixed entries EDS_Lines puts under
// OptionalObjects.
void Fixed_Objects(Builder& b)
{
    // The data-type codes used here for 8-, 16- and 32-bit unsigned values; the PDO objects and
    // Variable_Type use the same codes.
    const QString u8 = QStringLiteral("0x0005"), u16 = QStringLiteral("0x0006"), u32 = QStringLiteral("0x0007");
    const QString ro = QStringLiteral("ro"), rw = QStringLiteral("rw"), cst = QStringLiteral("const");
    b.Var(QStringLiteral("1000"), QStringLiteral("Device Type"), u32, cst, QStringLiteral("0x000101A4"));
    b.Var(QStringLiteral("1001"), QStringLiteral("Error Register"), u8, ro, QStringLiteral("0x00"));
    b.Var(QStringLiteral("1005"), QStringLiteral("COB-ID SYNC"), u32, rw, QStringLiteral("0x80000080"));
    b.Var(QStringLiteral("1006"), QStringLiteral("Communication Cycle Period"), u32, rw, QStringLiteral("0x00000000"));
    b.Var(QStringLiteral("1008"), QStringLiteral("Manufacturer Device Name"), QStringLiteral("0x0009"), cst,
          QStringLiteral("s1"));
    b.Var(QStringLiteral("1014"), QStringLiteral("COB-ID EMCY"), u32, ro, QStringLiteral("$NODEID+0x80"));
    b.Record(QStringLiteral("1016"), 3, QStringLiteral("Heartbeat Consumer Entries"), QStringLiteral("0x08"));
    b.Var(QStringLiteral("1016sub0"), QStringLiteral("Number of Entries"), u8, ro, QStringLiteral("0x02"));
    b.Var(QStringLiteral("1016sub1"), QStringLiteral("Consumer Heartbeat Time 1"), u32, rw, QStringLiteral("0x00000000"));
    b.Var(QStringLiteral("1016sub2"), QStringLiteral("Consumer Heartbeat Time 2"), u32, rw, QStringLiteral("0x00000000"));
    b.Var(QStringLiteral("1017"), QStringLiteral("Producer Heartbeat Time"), u16, rw, QStringLiteral("0x000003E8"));
    b.Record(QStringLiteral("1018"), 5, QStringLiteral("Identity Object"), QStringLiteral("0x09"));
    b.Var(QStringLiteral("1018sub0"), QStringLiteral("number of entries"), u8, ro, QStringLiteral("0x4"));
    // An empty default leaves out the DefaultValue line, as for the other identity entries and the
    // SDO client entries.
    b.Var(QStringLiteral("1018sub1"), QStringLiteral("Vendor Id"), u32, ro, {});
    b.Var(QStringLiteral("1018sub2"), QStringLiteral("Product Code"), u32, ro, {});
    b.Var(QStringLiteral("1018sub3"), QStringLiteral("Revision number"), u32, ro, {});
    b.Var(QStringLiteral("1018sub4"), QStringLiteral("Serial number"), u32, ro, {});
    b.Record(QStringLiteral("1029"), 2, QStringLiteral("Error Behaviour"), QStringLiteral("0x08"));
    b.Var(QStringLiteral("1029sub0"), QStringLiteral("Number of Entries"), u8, ro, QStringLiteral("1"));
    b.Var(QStringLiteral("1029sub1"), QStringLiteral("Communication Error"), u8, rw, QStringLiteral("0x0"));
    b.Record(QStringLiteral("1280"), 4, QStringLiteral("Client SDO Parameter 1"), QStringLiteral("0x09"));
    b.Var(QStringLiteral("1280sub0"), QStringLiteral("Number of Entries"), u8, ro, QStringLiteral("0x03"));
    b.Var(QStringLiteral("1280sub1"), QStringLiteral("COB-ID Client -> Server"), u32, rw, {});
    b.Var(QStringLiteral("1280sub2"), QStringLiteral("COB-ID Server -> Client"), u32, rw, {});
    // The one section that the next follows without an empty line.
    b.Var(QStringLiteral("1280sub3"), QStringLiteral("Node ID of the SDO Server"), u8, rw, {}, 0, false);
}

// The communication record of one PDO: sub0 holds 3, and the COB-ID is written as eight hex digits
// (0x181 gives 0x00000181). Transmission type 0xFE and inhibit time 0 are fixed.
void Communication(Builder& b, uint32_t index, const QString& parameter, const EDS_PDO& pdo)
{
    const QString n = Index_Name(index);
    b.Record(n, 4, parameter, QStringLiteral("0x09"));
    b.Var(n + QStringLiteral("sub0"), QStringLiteral("Number of Entries"), QStringLiteral("0x0005"),
          QStringLiteral("ro"), QStringLiteral("0x03"));
    b.Var(n + QStringLiteral("sub1"), QStringLiteral("COB-ID"), QStringLiteral("0x0007"), QStringLiteral("rw"),
          QStringLiteral("0x") + Hex(pdo.COB_ID, 8));
    b.Var(n + QStringLiteral("sub2"), QStringLiteral("Transmission Type"), QStringLiteral("0x0005"),
          QStringLiteral("rw"), QStringLiteral("0xFE"));
    b.Var(n + QStringLiteral("sub3"), QStringLiteral("Inhibit Time"), QStringLiteral("0x0006"), QStringLiteral("rw"),
          QStringLiteral("0x0"));
}

// Sub0 holds Dimension, and entry k maps sub-index k of dataIndex with the fixed length byte 08:
// dataIndex 0x7000 and k 2 give 0x70000208. Each mapped entry is thus one one-byte entry of the
// data object that Data_Object writes at the same index.
void Mapping(Builder& b, uint32_t index, const QString& parameter, const EDS_PDO& pdo, uint32_t dataIndex)
{
    const QString n = Index_Name(index);
    b.Record(n, pdo.Dimension + 1, parameter, QStringLiteral("0x09"));
    b.Var(n + QStringLiteral("sub0"), QStringLiteral("Number of Entries"), QStringLiteral("0x0005"),
          QStringLiteral("ro"), QStringLiteral("0x") + Hex(uint32_t(pdo.Dimension), 2));
    for (int k = 1; k <= pdo.Dimension; ++k)
        b.Var(Sub_Name(index, uint32_t(k)), QStringLiteral("Mapping Entry %1").arg(k), QStringLiteral("0x0007"),
              QStringLiteral("ro"), QStringLiteral("0x") + Index_Name(dataIndex) + Hex(uint32_t(k), 2) + QStringLiteral("08"));
}

// Entries 1 to Dimension are one-byte variables (the code Fixed_Objects calls u8) with
// PDOMapping=1, named prefix plus number. sub0Access and access differ between receive and
// transmit objects.
void Data_Object(Builder& b, uint32_t index, const QString& parameter, const EDS_PDO& pdo, const QString& sub0Access,
                 const char* prefix, const QString& access)
{
    const QString n = Index_Name(index);
    b.Record(n, pdo.Dimension + 1, parameter, QStringLiteral("0x08"));
    b.Var(n + QStringLiteral("sub0"), QStringLiteral("Number of Entries"), QStringLiteral("0x0005"), sub0Access,
          QStringLiteral("0x") + Hex(uint32_t(pdo.Dimension), 2));
    for (int k = 1; k <= pdo.Dimension; ++k)
        b.Var(Sub_Name(index, uint32_t(k)), QLatin1String(prefix) + QString::number(k), QStringLiteral("0x0005"),
              access, QStringLiteral("0x00"), 1);
}

// The data type, limits and default value of an application variable of `bytes` bytes.
QStringList Variable_Type(int bytes)
{
    // 1 and 2 bytes give the 8- and 16-bit types; any other count gives the 32-bit type.
    if (bytes == 1)
        return {QStringLiteral("DataType=0x0005"), QStringLiteral("LowLimit=0x00"), QStringLiteral("HighLimit=0xFF"),
                QStringLiteral("DefaultValue=0x00")};
    if (bytes == 2)
        return {QStringLiteral("DataType=0x0006"), QStringLiteral("LowLimit=0x0000"),
                QStringLiteral("HighLimit=0xFFFF"), QStringLiteral("DefaultValue=0x0000")};
    return {QStringLiteral("DataType=0x0007"), QStringLiteral("LowLimit=0x00000000"),
            QStringLiteral("HighLimit=0xFFFFFFFF"), QStringLiteral("DefaultValue=0x00000000")};
}

void Application_Variable(Builder& b, const QString& name, const SDO_Sub_Type& s)
{
    // Always closed by an empty line; ObjectType is written 0x7 here, as in SDO_Object's records.
    b.lines << QLatin1Char('[') + name + QLatin1Char(']') << QStringLiteral("ParameterName=Application Variable")
            << QStringLiteral("ObjectType=0x7") << Variable_Type(s.Quantity)
            << (s.Readonly ? QStringLiteral("AccessType=ro") : QStringLiteral("AccessType=rw"))
            << QStringLiteral("PDOMapping=0") << QString();
}

// Expects the sub-indexes sorted ascending, since the added sub0 takes the last one as the largest
// supported.
void SDO_Object(Builder& b, const SDO_Index& object)
{
    const auto& subs = object.Sub_Indexs;
    if (subs.empty()) return;
    const QString n = Index_Name(object.Index);
    // A lone sub-index 0 is a plain variable of its own.
    if (subs.size() == 1 && subs.front().Sub == 0) {
        Application_Variable(b, n, subs.front());
        return;
    }
    // A listed sub 0 counts as the record's own sub0; otherwise one is added. Subs 1 and 3 of
    // 0x2000 give SubNumber 3, a sub0 of 0x03, then sections 2000sub1 and 2000sub3.
    const bool fromZero = subs.front().Sub == 0;
    b.Record(n, int(subs.size()) + (fromZero ? 0 : 1), QStringLiteral("App Vars"), QStringLiteral("0x9"));
    if (!fromZero)
        b.Section(n + QStringLiteral("sub0"),
                  {QStringLiteral("ParameterName=Largest Sub-Index supported"), QStringLiteral("ObjectType=0x7"),
                   QStringLiteral("DataType=0x0005"), QStringLiteral("AccessType=ro"),
                   QStringLiteral("DefaultValue=0x") + Hex(subs.back().Sub, 2), QStringLiteral("PDOMapping=0")});
    for (const SDO_Sub_Type& s : subs) Application_Variable(b, Sub_Name(object.Index, s.Sub), s);
}

}  // namespace

// Position of index in EDS_SDO_Indexes, or -1; the first match wins.
int Find_SDO_Index(const EDS_Data& data, int index)
{
    for (size_t i = 0; i < data.EDS_SDO_Indexes.size(); ++i)
        if (data.EDS_SDO_Indexes[i].Index == index) return int(i);
    return -1;
}

// Stable, so entries with an equal sub-index keep their listed order, read table before write
// table.
void Sort_SDO_SubIndexes(EDS_Data& data)
{
    for (SDO_Index& object : data.EDS_SDO_Indexes)
        std::stable_sort(object.Sub_Indexs.begin(), object.Sub_Indexs.end(),
                         [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
}

// Stops at the first refusal, leaving read.refusal set and read.data partly filled;
// Create_EDS_File looks only at the refusal. The PDO list is read completely before the SDO list
// is opened.
EDS_Read Read_EDS_Lists(AppContext& ctx)
{
    EDS_Read read;
    const TLangList& texts = ctx.Lang_List;
    ListEditor pdos(ctx, Set_PDO_Access_Decl());
    if (!Read_List(ctx, pdos, {QStringLiteral("COB-ID"), QStringLiteral("Dimension")}, read.refusal)) return read;
    if (!Read_PDOs(ctx, pdos, kPDO_Receive, Text_Receive_PDO, read.data.EDS_Receive_PDO, read) ||
        !Read_PDOs(ctx, pdos, kPDO_Transmit, Text_Transmit_PDO, read.data.EDS_Transmit_PDO, read))
        return read;
    ListEditor sdos(ctx, Set_SDO_Server_Access_Decl());
    if (!Read_List(ctx, sdos, {QStringLiteral("Index"), QStringLiteral("SubIndex"), QStringLiteral("NByte")}, read.refusal))
        return read;
    Read_SDOs(sdos, kSDO_Server_Read, Text_SDO_Read, true, read, texts);
    Read_SDOs(sdos, kSDO_Server_Write, Text_SDO_Write, false, read, texts);
    Sort_SDO_SubIndexes(read.data);
    // read.refusal is still empty here, because every earlier refusal returned; read.skipped keeps
    // its rows for the warning after saving.
    read.refusal = Check_SDOs(read.data, texts);
    return read;
}

QString EDS_Time(const QTime& time)
{
    // A 12-hour clock with hour 0 as 12: 00:05 gives "12:05AM" and 13:40 gives "01:40PM".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2%3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString EDS_Date(const QDate& date)
{
    // Month first, then day, each padded to two digits, and a year padded to four.
    return QStringLiteral("%1-%2-%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QStringList EDS_Lines(const EDS_Data& data, const QDateTime& now)
{
    // Time and date are taken once, so the creation and modification fields always match.
    const QString time = EDS_Time(now.time());
    const QString date = EDS_Date(now.date());
    const auto& rx = data.EDS_Receive_PDO;
    const auto& tx = data.EDS_Transmit_PDO;
    // Capped so that the name arrays are never indexed past EDS_Max_PDO. Read_PDOs stays within
    // it, but Write_EDS_File accepts any data.
    const int R = int(std::min<size_t>(rx.size(), EDS_Max_PDO));
    const int T = int(std::min<size_t>(tx.size(), EDS_Max_PDO));
    const QString description = QLatin1String(EDS_Description);

    Builder b;
    b.Section(QStringLiteral("FileInfo"),
              {QStringLiteral("FileName=") + QLatin1String(EDS_FileName_Entry), QStringLiteral("FileVersion=1"),
               QStringLiteral("FileRevision=0"), QStringLiteral("EDSVersion=4.0"),
               QStringLiteral("Description=") + description, QStringLiteral("CreationTime=") + time,
               QStringLiteral("CreationDate=") + date, QStringLiteral("CreatedBy=Velanto"),
               QStringLiteral("ModificationTime=") + time, QStringLiteral("ModificationDate=") + date,
               QStringLiteral("ModifiedBy=Velanto")});
    b.Section(QStringLiteral("DeviceInfo"),
              {QStringLiteral("VendorName=Velanto"), QStringLiteral("VendorNumber=0x00"),
               QStringLiteral("ProductName=") + description,
               QStringLiteral("ProductNumber=") + QLatin1String(EDS_Product_Number),
               QStringLiteral("RevisionNumber=0x0"), QStringLiteral("OrderCode=") + QLatin1String(EDS_Order_Code),
               QStringLiteral("BaudRate_10=1"), QStringLiteral("BaudRate_20=1"), QStringLiteral("BaudRate_50=1"),
               QStringLiteral("BaudRate_125=1"), QStringLiteral("BaudRate_250=1"), QStringLiteral("BaudRate_500=1"),
               QStringLiteral("BaudRate_800=0"), QStringLiteral("BaudRate_1000=1"),
               QStringLiteral("DynamicChannelsSupported=0"), QStringLiteral("GroupMessaging=0"),
               QStringLiteral("LSS_Supported=0"), QStringLiteral("Granularity=0"),
               QStringLiteral("SimpleBootUpSlave=1"), QStringLiteral("SimpleBootUpMaster=0"),
               QStringLiteral("NrOfRXPDO=%1").arg(R), QStringLiteral("NrOfTXPDO=%1").arg(T)});
    b.Section(QStringLiteral("Comments"), {QStringLiteral("Lines=0")});
    b.lines << QStringLiteral("[DummyUsage]");
    // Seven fixed entries, Dummy0001 to Dummy0007, all 0.
    for (int d = 1; d <= 7; ++d) b.lines << QStringLiteral("Dummy%1=0").arg(d, 4, 10, QLatin1Char('0'));
    b.lines << QString();
    b.Section(QStringLiteral("MandatoryObjects"), {QStringLiteral("SupportedObjects=3"), QStringLiteral("1=0x1000"),
                                                   QStringLiteral("2=0x1001"), QStringLiteral("3=0x1018")});

    // Eight fixed objects plus three per PDO (communication, mapping, data): 2 receive and 1
    // transmit PDOs give 8 + 6 + 3 = 17 entries.
    b.lines << QStringLiteral("[OptionalObjects]") << QStringLiteral("SupportedObjects=%1").arg(8 + 3 * R + 3 * T);
    int n = 0;
    for (const char* fixed : {"1005", "1006", "1008", "1014", "1016", "1017", "1029", "1280"})
        b.lines << QStringLiteral("%1=0x%2").arg(++n).arg(QLatin1String(fixed));
    // The index bases of the six PDO object blocks, listed in the order the sections are written
    // below; they must match the loops that write them.
    const std::pair<uint32_t, int> groups[] = {{0x1400, R}, {0x1600, R}, {0x1800, T},
                                               {0x1A00, T}, {0x7000, R}, {0x7050, T}};
    for (const auto& [base, count] : groups)
        for (int i = 0; i < count; ++i) b.lines << QStringLiteral("%1=0x").arg(++n) + Index_Name(base + uint32_t(i));
    b.lines << QString();

    // The SDO indexes are listed in the order first met, not sorted by index.
    b.lines << QStringLiteral("[ManufacturerObjects]")
            << QStringLiteral("SupportedObjects=%1").arg(data.EDS_SDO_Indexes.size());
    n = 0;
    for (const SDO_Index& object : data.EDS_SDO_Indexes)
        b.lines << QStringLiteral("%1=0x").arg(++n) + Index_Name(object.Index);
    b.lines << QString();

    Fixed_Objects(b);

    // The sections follow the same block order that OptionalObjects lists.
    for (int i = 0; i < R; ++i)
        Communication(b, 0x1400 + uint32_t(i), QStringLiteral("Receive PDO Communication Parameter %1").arg(i + 1), rx[size_t(i)]);
    for (int i = 0; i < R; ++i)
        Mapping(b, 0x1600 + uint32_t(i), QStringLiteral("Receive PDO Mapping Parameter"), rx[size_t(i)], 0x7000 + uint32_t(i));
    for (int i = 0; i < T; ++i)
        Communication(b, 0x1800 + uint32_t(i), QStringLiteral("Transmit PDO Communication Parameter %1").arg(i + 1), tx[size_t(i)]);
    for (int i = 0; i < T; ++i)
        Mapping(b, 0x1A00 + uint32_t(i), QStringLiteral("Transmit PDO Mapping Parameter %1").arg(i + 1), tx[size_t(i)],
                0x7050 + uint32_t(i));
    // Receive data entries are rww under a ro sub0, and transmit data entries are rwr under an rw
    // sub0.
    for (int i = 0; i < R; ++i)
        Data_Object(b, 0x7000 + uint32_t(i), QStringLiteral("RPDO%1").arg(i + 1), rx[size_t(i)], QStringLiteral("ro"),
                    EDS_RPDO_Names[i], QStringLiteral("rww"));
    for (int i = 0; i < T; ++i)
        Data_Object(b, 0x7050 + uint32_t(i), QStringLiteral("TPDO%1").arg(i + 1), tx[size_t(i)], QStringLiteral("rw"),
                    EDS_TPDO_Names[i], QStringLiteral("rwr"));

    for (const SDO_Index& object : data.EDS_SDO_Indexes) SDO_Object(b, object);
    // One closing empty line after the last section.
    b.lines << QString();
    return b.lines;
}

namespace {
Line_Writer EDS_File_Lines(AppContext& ctx, const EDS_Data& data)
{
    // Create_EDS_File checks these ASCII lines with Line_Refusal_Told before asking for a file
    // name.
    Line_Writer file(File_Charset::Ascii);
    for (const QString& line : EDS_Lines(data, ctx.Now())) file.Line(line);
    return file;
}
}  // namespace

void Create_EDS_File(AppContext& ctx)
{
    // The lists are read and the lines built first: a refusal comes before the user names a file.
    const EDS_Read read = Read_EDS_Lists(ctx);
    // A refusal stops before the save dialog; skipped rows alone do not.
    if (!read.refusal.isEmpty()) {
        Show_Error(ctx, read.refusal);
        return;
    }
    const Line_Writer lines = EDS_File_Lines(ctx, read.data);
    if (Line_Refusal_Told(ctx, lines)) return;
    const QString chosen = Ask_Save_File(ctx, SaveEDS);
    if (chosen.isEmpty()) return;
    // Skipped rows are told only after the save succeeds.
    if (Save_Lines(ctx, lines, EDS_File_Name(chosen)) && !read.skipped.isEmpty())
        Show_Warning(ctx, ctx.Text(Text_Skipped) + QLatin1Char('\n') + read.skipped.join(QLatin1Char('\n')));
}

// Writes the given data without reading the lists or running their checks. SDO_Object still
// expects the sub-indexes sorted.
bool Write_EDS_File(AppContext& ctx, const EDS_Data& data, const QString& path)
{
    return Save_Lines(ctx, EDS_File_Lines(ctx, data), path);
}
