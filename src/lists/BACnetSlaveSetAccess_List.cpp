/*
 * Declares the BACnet objects list editor: a read table and a write table built by Make_Table from
 * one column layout, plus the hooks for showing, editing, double clicks and the data check.
 * On_Show stores the constants NByte_IN, NByte_OUT and Limit in the editor, and Controllo_dati
 * reads them back, with defaults when they are absent. The row limit comes from
 * BACnet_Desc_Chars_Limit in "ParGen.xml". kRules is indexed by the Table values, so the order of
 * Read and Write must match its two entries.
 */
#include "lists/BACnetSlaveSetAccess_List.h"

#include "common/AppContext.h"
#include "platform/Xml.h"

namespace {
// Column 0 is the row-number column, so the data columns start at 1. They must follow the order of
// t.columns in Make_Table.
enum Col : int { Col_Data_Type = 1, Col_Eng_Unit, Col_Position, Col_Bit, Col_Length, Col_Swap, Col_Mnemonic };
enum Table : int { Read = 0, Write = 1 };

const QString kNByte_IN = QStringLiteral("NByte_IN");
const QString kNByte_OUT = QStringLiteral("NByte_OUT");
const QString kLimit = QStringLiteral("Limit");

const QStringList kReadTypes = {"Analog Input",           "Analog Value",      "Binary Input",     "Binary Value",
                                "Positive Integer Value", "Large Analog Value", "Integer Value",   "Multi State Input",
                                "Multi State Value",      "Life Safety Point", "Life Safety Zone", "Access Door",
                                "Accumulator"};
const QStringList kWriteTypes = {"Analog Out",    "Analog Value",       "Binary Out",        "Binary Value",
                                 "Positive Integer Value", "Large Analog Value", "Integer Value", "Multi State Output",
                                 "Multi State Value", "Access Door"};

// The allowed Length range of one Data Type, and the message number that Row_Error shows when the
// length is outside that range.
struct LengthRule {
    const char* type;
    int low, high, text;
};
// Types listed in binary are checked for a Bit instead of a Length. engUnit, position, bit and end
// are the message numbers for the other row checks.
struct TableRules {
    std::vector<LengthRule> lengths;
    QStringList binary;
    int engUnit, position, bit, end;
};
const TableRules kRules[2] = {
    {{{"Analog Input", 1, 4, 2035},
      {"Positive Integer Value", 1, 4, 2036},
      {"Large Analog Value", 1, 8, 2037},
      {"Analog Value", 1, 4, 2038},
      {"Multi State Input", 1, 4, 2039},
      {"Multi State Value", 1, 4, 2040},
      {"Life Safety Point", 1, 2, 2041},
      {"Life Safety Zone", 1, 2, 2042},
      {"Access Door", 1, 1, 2043},
      {"Accumulator", 1, 4, 2044}},
     {"Binary Input", "Binary Value"},
     2033, 2034, 2045, 2046},
    {{{"Analog Out", 1, 4, 2049},
      {"Analog Value", 1, 4, 2050},
      {"Positive Integer Value", 1, 4, 2051},
      {"Large Analog Value", 1, 8, 2052},
      {"Integer Value", 1, 4, 2053},
      {"Multi State Output", 1, 4, 2054},
      {"Multi State Value", 1, 4, 2055},
      {"Access Door", 1, 1, 2056}},
     {"Binary Out", "Binary Value"},
     2047, 2048, 2057, 2058},
};

// Each column's header text number is firstHeader plus its index, and the row-number column takes
// firstHeader itself. The read table therefore uses 2016..2023 and the write table 2024..2031.
ListTable Make_Table(const QString& id, int tab, int firstHeader, const QStringList& types)
{
    ListTable t;
    t.id = id;
    t.section = QStringList{id};
    t.tab = tab;
    t.rows = kBACnet_Max_Objects;
    t.enable = EnableRule::None;
    t.key = Col_Data_Type;
    const QColor cyan(0xE0, 0xFA, 0xFE), pink(0xFC, 0xD6, 0xF4), yellow(0xFF, 0xFF, 0xA8), white(255, 255, 255);
    const auto column = [&](int index, const char* attribute, int width, QColor colour, CellKind kind = CellKind::Text) {
        return List_Column(firstHeader + index, 0, attribute, width, colour, kind);
    };
    t.columns = {
        Row_Number_Column(firstHeader),
        column(1, "Data_Type", 150, cyan, CellKind::DropDown).Pick(types),
        column(2, "Eng_Unit", 100, cyan),
        column(3, "Position", 64, pink, CellKind::DropDown).Pick(Number_Texts(kBACnet_NByte)),
        column(4, "Bit", 64, pink, CellKind::DropDown).Pick(Number_Texts(8)),
        column(5, "Length", 64, pink),
        column(6, "Swap", 40, yellow, CellKind::Check).Hidden().Fallback("N"),
        column(7, "Mnemonic", 250, white),
    };
    return t;
}
}  // namespace

// Only the exact text "1" turns the limit on. An empty path, a file that cannot be loaded, or any
// other text gives false.
bool BACnet_Desc_Lenght(const QString& parGenPath)
{
    if (parGenPath.isEmpty()) return false;
    pugi::xml_document doc;
    if (!Load_Xml(parGenPath, doc).ok()) return false;
    return std::string_view(Xml_Root(doc).child("BACnet_Desc_Chars_Limit").text().get()) == "1";
}

std::optional<QString> BACnet_Write_Length(const QString& dataType)
{
    static const std::pair<const char*, const char*> lengths[] = {
        {"ANALOG OUT", "4"},         {"ANALOG VALUE", "4"},       {"BINARY OUT", "1"},
        {"BINARY VALUE", "1"},       {"POSITIVE INTEGER VALUE", "4"}, {"LARGE ANALOG VALUE", "8"},
        {"INTEGER VALUE", "4"},      {"MULTI STATE OUTPUT", "4"}, {"MULTI STATE VALUE", "4"},
        {"ACCESS DOOR", "1"},
    };
    // The match ignores case. For example, "Binary Out" becomes "BINARY OUT" and gives "1", while
    // a type not in the list gives none.
    const QString upper = dataType.toUpper();
    for (const auto& [type, length] : lengths)
        if (upper == QLatin1String(type)) return QString::fromLatin1(length);
    return std::nullopt;
}

ListEditorDecl BACnetSlaveSetAccess_Decl(EngUnitPick pick)
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FBACnetSlaveSetAccess");
    d.file = &ProjectFiles::File_BACnet_Slave;
    d.root = QStringLiteral("BACnet_to_Modbus");
    d.version = QStringLiteral("1.004");
    d.caption = 2000;
    d.subtitle = 2001;
    d.buttonCaptions = {2002, 2003, 2004, 2005, 2006, 2007};
    d.buttonHints = {2010, 2011, 2012, 2013, 2014, 2015};
    d.clientSize = QSize(764, 337);
    d.rowErrorText = 2032;
    d.deleteText = 2060;
    d.selectRowOnColumn0 = true;
    d.headerHints = false;
    d.firstTabAtShow = true;
    d.tables = {Make_Table(QStringLiteral("BACnet_in_Read"), 2008, 2016, kReadTypes),
                Make_Table(QStringLiteral("BACnet_in_Write"), 2009, 2024, kWriteTypes)};

    d.On_Show = [](ListEditor& e) {
        e.Set_Constant(kNByte_IN, kBACnet_NByte);
        e.Set_Constant(kNByte_OUT, kBACnet_NByte);
        const bool descLenght = BACnet_Desc_Lenght(e.Ctx().state.Files.File_ParGen);
        // The same limit sets the row count of each table and caps the rows of both tables
        // together in Controllo_dati.
        const int limit = descLenght ? kBACnet_Max_Objects_Short : kBACnet_Max_Objects;
        e.Set_Constant(kLimit, limit);
        e.Set_Rows(Read, limit);
        e.Set_Rows(Write, limit);
    };
    d.Controllo_dati = BACnetSlaveSetAccess_Controllo_dati;
    d.On_Edit = [](ListEditor& e, int table, int row, int col) {
        // Only a Data Type change in the write table fills Length. A type without an entry leaves
        // the Length cell as it was.
        if (table != Write || col != Col_Data_Type) return;
        if (const auto length = BACnet_Write_Length(e.Cell(Write, row, Col_Data_Type)))
            e.Grid(Write).Set_Text(row, Col_Length, *length);
    };
    if (pick)
        d.On_Double_Click = [pick](ListEditor& e, int table, int row, int col, QWidget* parent) {
            // Any Eng. Unit cell is reported as handled, even when the picker is cancelled. Other
            // columns return false.
            if (col != Col_Eng_Unit) return false;
            if (const auto text = pick(e.Cell(table, row, col), parent)) e.Grid(table).Set_Text(row, col, *text);
            return true;
        };
    return d;
}

bool BACnetSlaveSetAccess_Controllo_dati(ListEditor& e)
{
    int count = 0;
    for (int t : {Read, Write}) {
        const TableRules& rules = kRules[t];
        const int size = e.Constant(t == Read ? kNByte_IN : kNByte_OUT, kBACnet_NByte);
        const int end = e.Listed_End(t);
        // Rows are checked from 1 up to Listed_End. The first failing check returns false, so
        // later rows are not checked.
        for (int r = 1; r < end; ++r) {
            ++count;
            if (!e.Check_Within(t, r, Col_Eng_Unit, 0, 65535, rules.engUnit)) return false;
            if (!e.Check_Within(t, r, Col_Position, 0, size - 1, rules.position, true)) return false;
            const int32_t position = e.Number(t, r, Col_Position);
            const QString& type = e.Cell(t, r, Col_Data_Type);
            qint64 last = position;
            // A binary type takes only the byte at Position, so last stays equal to position and
            // only the Bit must be filled.
            if (rules.binary.contains(type)) {
                if (e.Blank(t, r, Col_Bit)) return e.Row_Error(r, rules.bit);
            } else {
                // A blank Length reads as 0. A type with no LengthRule passes any length here and
                // is bounded only by the end check.
                const int32_t length = e.Number(t, r, Col_Length, 0);
                for (const LengthRule& rule : rules.lengths)
                    if (type == QLatin1String(rule.type) && (length < rule.low || length > rule.high))
                        return e.Row_Error(r, rule.text);
                // The sum uses 64 bits so that a large Length cannot overflow. For example,
                // Position 1498 with Length 4 gives last 1501, which is at least 1500, so the row
                // fails with rules.end.
                last = qint64(position) + length - 1;
            }
            if (last >= size) return e.Row_Error(r, rules.end);
        }
    }
    const int limit = e.Constant(kLimit, kBACnet_Max_Objects);
    // The count covers both tables together. For example, 600 read rows and 500 write rows fail
    // against a limit of 1000, even though each table alone is under it.
    if (count > limit) return e.Error(2059, limit);
    return true;
}
