/*
 * Declares the two SNMP trap tables on the generic list editor and checks them. Both tables share
 * one row check, Check_Row, which is driven by a RowCols record of column indexes and a RowTexts
 * record of message texts for each table. Where a column is missing from the write table its index
 * is 0 and the step that uses it is skipped. SNMP_Trap_Controllo_dati checks the read table and
 * then the write table, collecting the Description of every enabled row that passes. It stops at
 * the first row error; if all rows pass, it reports the first pair of equal Descriptions found
 * across both tables.
 */
#include "lists/SNMP_Trap_List.h"

#include "common/AppContext.h"
#include "common/Parsers.h"
#include "platform/Trim.h"

namespace {
const QString kNByte_IN = QStringLiteral("NByte_IN");
const QString kNByte_OUT = QStringLiteral("NByte_OUT");

const QStringList kCommunities = {QStringLiteral("Public"), QStringLiteral("Private")};
const QStringList kTypes = {QStringLiteral("Int"), QStringLiteral("String")};
const QStringList kConversions = {QStringLiteral("None"),       QStringLiteral("Float"),
                                  QStringLiteral("Float * 10"), QStringLiteral("Float * 100"),
                                  QStringLiteral("Float / 10"), QStringLiteral("Float / 100")};

// The comparison ignores case, so "int" and "Int" both count as Int; any other text, such as
// "String", takes the byte rules.
bool Is_Int(const QString& type) { return type.toUpper() == QLatin1String("INT"); }

// The texts of one table's checks.
struct RowTexts {
    // Message text numbers for each check, passed to Row_Error or Check_Within; where a table has
    // no matching column, its entry is 0 and never used.
    int community, type, time, position, bitBlank, bitNotZero, bits, bytes, description, ip, conversion;
};

struct RowCols {
    int community, type, onTimer, time, position, bit, numBits, description, ip, conversion;  // 0: none
};

// The Descriptions of the enabled rows checked so far, with their cells.
struct Described {
    QString text;
    ListCell cell;
};

// Checks run in a fixed order and the first failure returns. The community must pass character
// mode 0, then come Type, Time (only when On Timer is "Y"), Position and Bit. A non-Int type needs
// Bit 0. NumBits must be 1 to 64 for Int and 1 to 16 otherwise. The Description must pass mode 1,
// then the IP address is checked if the table has one, and Conversion must not be blank. For
// example, Type "String" with Bit "3" fails with bitNotZero.
bool Check_Row(ListEditor& e, int t, int r, const RowCols& c, const RowTexts& x, std::vector<Described>& descriptions)
{
    if (Check_Error_CommName_Desc(e.Cell(t, r, c.community), 0)) return e.Row_Error(r, x.community);
    if (e.Blank(t, r, c.type)) return e.Row_Error(r, x.type);
    // The On Timer cell is compared ignoring case; in the write table c.onTimer is 0, so this step
    // is skipped there.
    if (c.onTimer && e.Cell(t, r, c.onTimer).toUpper() == QLatin1String("Y") &&
        !e.Check_Within(t, r, c.time, 1, 1000000000, x.time))
        return false;
    if (e.Blank(t, r, c.position)) return e.Row_Error(r, x.position);
    if (e.Blank(t, r, c.bit)) return e.Row_Error(r, x.bitBlank);
    const bool isInt = Is_Int(e.Cell(t, r, c.type));
    // The Bit text is compared with "0" after Trim_Blanks.
    if (!isInt && Trim_Blanks(e.Cell(t, r, c.bit)) != QLatin1String("0")) return e.Row_Error(r, x.bitNotZero);
    if (!(isInt ? e.Check_Within(t, r, c.numBits, 1, 64, x.bits) : e.Check_Within(t, r, c.numBits, 1, 16, x.bytes)))
        return false;
    if (Check_Error_CommName_Desc(e.Cell(t, r, c.description), 1)) return e.Row_Error(r, x.description);
    // Every row that reaches this line adds its Description, even an empty one, because an empty
    // text passes the character rule; two enabled rows with empty Descriptions are therefore
    // reported as equal.
    descriptions.push_back({e.Cell(t, r, c.description), ListCell{t, r, c.description}});
    if (c.ip) {
        QString a, b, cc, d;
        if (!Split_IP_Address(e.Cell(t, r, c.ip), a, b, cc, d)) return e.Row_Error(r, x.ip);
    }
    if (e.Blank(t, r, c.conversion)) return e.Row_Error(r, x.conversion);
    return true;
}
}  // namespace

// Only the ASCII ranges 0-9, A-Z and a-z are accepted, and the first disallowed character returns
// true. In mode 1, "temp1" passes, "Temp1" fails at index 0 and "t_1" fails at the underscore.
bool Check_Error_CommName_Desc(const QString& text, int mode)
{
    const auto digit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    const auto upper = [](QChar ch) { return ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'); };
    const auto lower = [](QChar ch) { return ch >= QLatin1Char('a') && ch <= QLatin1Char('z'); };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // In mode 1 the first character must be a lower-case letter: a digit or an upper-case
        // letter there fails.
        const bool allowed = (mode == 1 && i == 0) ? lower(ch) : (digit(ch) || upper(ch) || lower(ch));
        if (!allowed) return true;
    }
    return false;
}

ListEditorDecl SNMP_Trap_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FSNMP_Trap_Access");
    d.file = &ProjectFiles::File_SNMP_Trap;
    d.root = QStringLiteral("SNMP_Trap");
    d.version = QStringLiteral("1.001");
    d.caption = 1400;
    d.subtitle = 1401;
    d.buttonCaptions = {1402, 1403, 1404, 1405, 1406, 1407};
    d.buttonHints = {1410, 1411, 1412, 1413, 1414, 1415};
    d.clientSize = QSize(1256, 337);
    d.rowErrorText = 1460;
    d.deleteText = 1475;

    // The Position drop-down offers kSNMP_NByte entries and the Bit drop-down offers 8.
    const QStringList positions = Number_Texts(kSNMP_NByte);
    const QStringList bits = Number_Texts(8);
    // A default-constructed QColor is invalid, and it is passed to every column through the lambda
    // below.
    const QColor none;
    const auto column = [&](int header, int hint, const char* attribute, int width, CellKind kind = CellKind::Text) {
        return List_Column(header, hint, attribute, width, none, kind);
    };

    ListTable read;
    read.id = QStringLiteral("SNMP_Read");
    read.section = {QStringLiteral("SNMP_Trap_Read")};
    read.tab = 1408;
    read.rows = 256;
    read.enable = EnableRule::Upper_Y;
    read.key = snmp_read::Community_Name;
    read.numbering = RowNumbering::Enabled_Index;
    read.columns = {
        Row_Number_Column(1416),
        column(1417, 1439, "Enable", 50, CellKind::Check).Fallback("Y"),
        column(1418, 1440, "Community_Name", 120, CellKind::EditDropDown).Pick(kCommunities).Max_Length(15),
        column(1419, 1441, "Type", 60, CellKind::DropDown).Pick(kTypes),
        column(1420, 1442, "On_Change", 70, CellKind::Check).Fallback("N"),
        column(1421, 1443, "On_Command", 60, CellKind::Check).Fallback("N"),
        column(1422, 1444, "On_Timer", 65, CellKind::Check).Fallback("N"),
        column(1423, 1445, "Time", 75),
        column(1424, 1446, "Position", 65, CellKind::DropDown).Pick(positions),
        column(1425, 1447, "Bit", 60, CellKind::DropDown).Pick(bits),
        column(1426, 1448, "NumBits", 95),
        column(1427, 1449, "Description", 120).Max_Length(15),
        column(1428, 1450, "IP_Address", 110),
        column(1481, 1483, "Conversion", 90, CellKind::DropDown).Pick(kConversions).Fallback("None"),
        column(1429, 1451, "Mnemonic", 150),
    };

    ListTable write;
    write.id = QStringLiteral("SNMP_Write");
    write.section = {QStringLiteral("SNMP_Trap_Write")};
    write.tab = 1409;
    write.rows = 256;
    write.enable = EnableRule::Upper_Y;
    write.key = snmp_write::Community_Name;
    write.numbering = RowNumbering::Enabled_Index;
    write.columns = {
        Row_Number_Column(1430),
        column(1431, 1452, "Enable", 50, CellKind::Check).Fallback("Y"),
        column(1432, 1453, "Community_Name", 120, CellKind::EditDropDown).Pick(kCommunities).Max_Length(15),
        column(1433, 1454, "Type", 60, CellKind::DropDown).Pick(kTypes),
        column(1434, 1455, "Position", 65, CellKind::DropDown).Pick(positions),
        column(1435, 1456, "Bit", 60, CellKind::DropDown).Pick(bits),
        column(1436, 1457, "NumBits", 95),
        column(1437, 1458, "Description", 120).Max_Length(15),
        column(1482, 1484, "Conversion", 90, CellKind::DropDown).Pick(kConversions).Fallback("None"),
        column(1438, 1459, "Mnemonic", 150),
    };
    d.tables = {read, write};

    d.On_Show = [](ListEditor& e) {
        e.Set_Constant(kNByte_IN, kSNMP_NByte);
        e.Set_Constant(kNByte_OUT, kSNMP_NByte);
    };
    d.Controllo_dati = SNMP_Trap_Controllo_dati;
    return d;
}

bool SNMP_Trap_Controllo_dati(ListEditor& e)
{
    std::vector<Described> descriptions;  // `SL_Check_Desc`
    using namespace snmp_read;
    // Read columns are named without a prefix through snmp_read; write columns stay qualified
    // because both namespaces use the same names.
    const RowCols readCols{Community_Name, Type, On_Timer, Time, Position, Bit, NumBits, Description, IP_Address,
                           Conversion};
    const RowTexts readTexts{1476, 1461, 1462, 1463, 1464, 1465, 1466, 1467, 1477, 1468, 1485};
    // The zeros for On Timer, Time and IP Address make Check_Row skip those steps for the write
    // table.
    const RowCols writeCols{snmp_write::Community_Name, snmp_write::Type, 0, 0, snmp_write::Position,
                            snmp_write::Bit, snmp_write::NumBits, snmp_write::Description, 0,
                            snmp_write::Conversion};
    const RowTexts writeTexts{1478, 1469, 0, 1470, 1471, 1472, 1473, 1474, 1479, 0, 1486};
    // Indexed by t, in the same order as d.tables: read first, then write.
    const struct {
        const RowCols& cols;
        const RowTexts& texts;
    } tables[] = {{readCols, readTexts}, {writeCols, writeTexts}};
    for (int t = 0; t < 2; ++t) {
        const int end = e.Listed_End(t);
        for (int r = 1; r < end; ++r) {
            if (!e.Enabled(t, r)) continue;
            if (!Check_Row(e, t, r, tables[t].cols, tables[t].texts, descriptions)) return false;
        }
    }
    // Compares every pair across both tables, exactly and with case, and reports the first pair
    // found with both cells; up to 512 entries are compared pairwise.
    for (size_t i = 0; i < descriptions.size(); ++i)
        for (size_t j = i + 1; j < descriptions.size(); ++j)
            if (descriptions[i].text == descriptions[j].text)
                return e.Error(e.Ctx().Text(1480), descriptions[i].cell, descriptions[j].cell);
    return true;
}
