/*
 * Declares the MQTT publish and subscribe topic tables for the generic list editor, together with
 * their row checks and the topic picker hookup. MQTT_Set_Topic_Decl wires four steps. On_Show sets
 * the Working_Mode, Byte_IN and Byte_OUT constants. After_Load marks the swap columns of the rows
 * read. On_Double_Click sends Template cells to Show_Form_Topic. MQTT_Set_Topic_Controllo_dati
 * runs Check_Row on every listed row. The constants set at showing are read back later by the
 * check and by the picker request.
 */
#include "lists/MQTT_Set_Topic_List.h"

#include "common/AppContext.h"
#include "lists/ListFile.h"
#include "platform/Trim.h"

namespace {
// Names of editor constants: Check_Row bounds Position by Byte_IN or Byte_OUT, and Show_Form_Topic
// reads Working_Mode.
const QString kByte_IN = QStringLiteral("Byte_IN");
const QString kByte_OUT = QStringLiteral("Byte_OUT");
const QString kWorking_Mode = QStringLiteral("Working_Mode");

// Columns with a default QColor, so no colour of their own, and plain text unless a kind is given.
ListColumn Column(int header, int hint, const char* attribute, int width, CellKind kind = CellKind::Text)
{
    return List_Column(header, hint, attribute, width, QColor(), kind);
}

const QStringList kQoS = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
const QStringList kDataTypes = {QStringLiteral("Int"), QStringLiteral("Float"), QStringLiteral("String"),
                                QStringLiteral("Base64")};
const QStringList kTemplates = {QStringLiteral("$VALUE$")};

QStringList Channels() { return Number_Texts(64) << QStringLiteral("All"); }

// Each table has its own column numbers, so the Template column is matched table by table.
bool Is_Template_Cell(int table, int col)
{
    return (table == 0 && col == mqtt_pub::Template) || (table == 1 && col == mqtt_sub::Template);
}

// The never-stored check columns of every row read from the file read as "N" (the rows below
// stay empty). How many rows the file gave is counted again here, from the same file.
void Mark_Read_Rows(ListEditor& e)
{
    // Nothing is marked unless the editor's own load succeeded.
    if (e.Load_Status() != XmlLoadStatus::Ok) return;
    pugi::xml_document doc;
    if (!Load_Xml(e.File_Path(), doc).ok()) return;
    const pugi::xml_node root = Xml_Root(doc);
    const struct {
        int table;
        std::vector<int> columns;
    } marks[] = {{0, {mqtt_pub::Swap, mqtt_pub::Swap_Word}}, {1, {mqtt_sub::Swap, mqtt_sub::Swap_Word}}};
    for (const auto& mark : marks) {
        const pugi::xml_node section = List_File_Section(root, e.Table(mark.table).section);
        if (!section) continue;
        GridModel& grid = e.Grid(mark.table);
        // Capped at the grid's rows less row 0. With 10 rows in the file and a grid of 1025 rows,
        // rows 1 to 10 get N; a file of 2000 rows marks rows 1 to 1024.
        const int rows = std::min(int(List_File_Rows(section).size()), grid.Row_Count() - 1);
        GridUpdate batch(grid);
        for (int r = 1; r <= rows; ++r)
            for (int c : mark.columns) grid.Set_Text(r, c, QStringLiteral("N"));
    }
}

// What Check_Row needs of one table: its column numbers (0 where the table has no such column),
// the message number of each error, and the name of the constant that bounds Position.
struct TableChecks {
    int dataType, dimension, position, template_, onTimer, time;  // columns (0: none)
    int typeBlank, intDim, floatDim, otherDim, positionText, templateText, timeText;
    const QString* limit;
};

// Checks one row in order and stops at the first problem: a data type is present, Dimension suits
// the type, Position is within the bound, Template has paired $ signs, and Time is valid when On
// Timer is set.
bool Check_Row(ListEditor& e, int t, int r, const TableChecks& k)
{
    if (e.Blank(t, r, k.dataType)) return e.Row_Error(r, k.typeBlank);
    const QString type = Trim_Blanks(e.Cell(t, r, k.dataType)).toUpper();
    // The type is compared trimmed and in upper case. Int allows a Dimension of 1, 2, 4 or 8,
    // Float allows 4 or 8, and any other type, such as String or Base64, needs at least 1.
    const int32_t dim = e.Number(t, r, k.dimension);
    if (type == QLatin1String("INT")) {
        if (dim != 1 && dim != 2 && dim != 4 && dim != 8) return e.Row_Error(r, k.intDim);
    } else if (type == QLatin1String("FLOAT")) {
        if (dim != 4 && dim != 8) return e.Row_Error(r, k.floatDim);
    } else if (dim < 1) {
        return e.Row_Error(r, k.otherDim);
    }
    // The bound comes from the table's constant, or kMQTT_Byte when that is unset. With a bound of
    // 256, Position must be 0 to 255, and the error text is given the bound.
    const int limit = e.Constant(*k.limit, kMQTT_Byte);
    if (!e.Within(t, r, k.position, 0, limit - 1)) return e.Row_Error(r, k.positionText, limit);
    if (Error_In_Topic_Template(Trim_Blanks(e.Cell(t, r, k.template_)))) return e.Row_Error(r, k.templateText);
    // Skipped where onTimer is 0, as in the subscribe table. On Timer is compared
    // case-insensitively after trimming, and Time must then be 1 to 1000000000.
    if (k.onTimer && Trim_Blanks(e.Cell(t, r, k.onTimer)).toUpper() == QLatin1String("Y") &&
        !e.Check_Within(t, r, k.time, 1, 1000000000, k.timeText))
        return false;
    return true;
}
}  // namespace

// Only the count is checked. $VALUE$ has two signs and passes; $VALUE has one and is an error.
bool Error_In_Topic_Template(const QString& text) { return text.count(QLatin1Char('$')) % 2 != 0; }

// Pairs each keyword with the description at its index, using an empty text when the descriptions
// run short. An empty keyword list still gives one row of two empty texts.
std::vector<std::pair<QString, QString>> Topic_Keyword_Rows(const QStringList& keywords, const QStringList& descriptions)
{
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < keywords.size(); ++i) rows.emplace_back(keywords[i], descriptions.value(i));
    if (rows.empty()) rows.emplace_back();
    return rows;
}

// Does nothing without a picker. Pub_Sub is 0 for the publish table and 1 otherwise, and the cell
// is rewritten through Edit_Text only when the picker returns a text.
void Show_Form_Topic(ListEditor& e, int t, int row, int col, const TopicPicker& picker, QWidget* parent)
{
    if (!picker) return;
    TopicPickRequest request;
    request.TopicTemplate = Is_Template_Cell(t, col) ? 1 : 0;
    request.Working_Mode = e.Constant(kWorking_Mode, kMQTT_Working_Mode);
    request.Pub_Sub = t == 0 ? 0 : 1;
    request.text = e.Cell(t, row, col);
    if (const std::optional<QString> text = picker(request, parent)) e.Grid(t).Edit_Text(row, col, *text);
}

ListEditorDecl MQTT_Set_Topic_Decl(TopicPicker picker)
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FMQTT_Set_Topic");
    d.file = &ProjectFiles::File_MQTT_Set_Topic;
    d.root = QStringLiteral("MQTT_Set_Topic");
    d.version = QStringLiteral("1.000");
    d.caption = 1500;
    d.subtitle = 1501;
    d.buttonCaptions = {1502, 1503, 1504, 1505, 1506, 1507};
    d.buttonHints = {1508, 1509, 1510, 1511, 1512, 1513};
    d.clientSize = QSize(1100, 337);
    d.rowErrorText = 1551;
    d.deleteText = 1523;
    d.firstTabAtShow = true;  // every opening starts on the publish tab

    ListTable pub;
    pub.id = QStringLiteral("MQTT_Publish");
    pub.section = {QStringLiteral("MQTT_Publish")};
    pub.tab = 1533;
    pub.rows = 1024;
    pub.enable = EnableRule::None;
    pub.key = mqtt_pub::Topic;
    pub.numbering = RowNumbering::Row;
    pub.columns = {
        Row_Number_Column(1514),
        Column(1515, 1519, "Topic", 200),
        Column(1516, 1520, "Retained", 60, CellKind::Check),
        Column(1517, 1521, "QoS", 45, CellKind::DropDown).Pick(kQoS),
        Column(1537, 1540, "DataType", 75, CellKind::DropDown).Pick(kDataTypes),
        Column(1538, 1541, "Dimension", 70),
        Column(1539, 1542, "Position", 65),
        Column(1562, 1564, "IPAddress", 110).Hidden(),
        Column(1563, 1565, "InputTemplate", 150).Hidden(),
        Column(1535, 1536, "Template", 160, CellKind::EditDropDown).Pick(kTemplates),
        Column(1581, 1582, "OnChange", 65, CellKind::Check).Fallback("N"),
        Column(1583, 1586, "", 55, CellKind::Check).Hidden(),
        Column(1584, 1587, "OnTimer", 60, CellKind::Check).Fallback("N"),
        Column(1585, 1588, "Time", 70),
        Column(1590, 1591, "", 60, CellKind::DropDown).Pick(Channels()).Hidden(),
        Column(1593, 1595, "", 50, CellKind::Check).Hidden(),
        Column(1594, 1596, "", 70, CellKind::Check).Hidden(),
        Column(1518, 1522, "Mnemonic", 150),
    };

    ListTable sub;
    sub.id = QStringLiteral("MQTT_Subscribe");
    sub.section = {QStringLiteral("MQTT_Subscribe")};
    sub.tab = 1534;
    sub.rows = 1024;
    sub.enable = EnableRule::None;
    sub.key = mqtt_sub::Topic;
    sub.numbering = RowNumbering::Row;
    sub.columns = {
        Row_Number_Column(1524),
        Column(1525, 1529, "Topic", 200),
        Column(1526, 1530, "Retained", 60, CellKind::Check).Hidden(),
        Column(1527, 1531, "QoS", 45, CellKind::DropDown).Pick(kQoS),
        Column(1543, 1547, "DataType", 75, CellKind::DropDown).Pick(kDataTypes),
        Column(1544, 1548, "Dimension", 70),
        Column(1545, 1549, "Position", 65),
        Column(1566, 1570, "IPAddress", 110).Hidden(),
        Column(1567, 1571, "Port", 60).Hidden(),
        Column(1568, 1572, "EthType", 60, CellKind::DropDown).Pick({QStringLiteral("TCP"), QStringLiteral("UDP")}).Hidden(),
        Column(1569, 1573, "InputTemplate", 150).Hidden(),
        Column(1546, 1550, "Template", 160, CellKind::EditDropDown).Pick(kTemplates),
        Column(1593, 1597, "", 50, CellKind::Check).Hidden(),
        Column(1594, 1598, "", 70, CellKind::Check).Hidden(),
        Column(1528, 1532, "Mnemonic", 150),
    };
    d.tables = {pub, sub};

    // Set at every showing, so both directions bound Position by kMQTT_Byte.
    d.On_Show = [](ListEditor& e) {
        e.Set_Constant(kWorking_Mode, kMQTT_Working_Mode);
        e.Set_Constant(kByte_IN, kMQTT_Byte);
        e.Set_Constant(kByte_OUT, kMQTT_Byte);
    };
    d.After_Load = Mark_Read_Rows;
    d.Controllo_dati = MQTT_Set_Topic_Controllo_dati;
    // The picker is copied into the handler. The handler returns false for any cell except a
    // Template cell, and true for a Template cell even when there is no picker.
    d.On_Double_Click = [picker](ListEditor& e, int t, int row, int col, QWidget* parent) {
        if (!Is_Template_Cell(t, col)) return false;
        Show_Form_Topic(e, t, row, col, picker, parent);
        return true;
    };
    return d;
}

bool MQTT_Set_Topic_Controllo_dati(ListEditor& e)
{
    using namespace mqtt_pub;
    // With mqtt_pub in scope, the plain names are publish columns. The subscribe table has no
    // timer (0), so its time message is never used.
    const TableChecks pub{DataType, Dimension, Position, Template, OnTimer, Time,
                          1552, 1553, 1554, 1555, 1556, 1578, 1589, &kByte_IN};
    const TableChecks sub{mqtt_sub::DataType, mqtt_sub::Dimension, mqtt_sub::Position, mqtt_sub::Template, 0, 0,
                          1557, 1558, 1559, 1560, 1561, 1580, 0, &kByte_OUT};
    const TableChecks* tables[] = {&pub, &sub};
    // Publish first, then subscribe, rows 1 up to Listed_End; the first failing row ends the
    // check.
    for (int t = 0; t < 2; ++t) {
        const int end = e.Listed_End(t);
        for (int r = 1; r < end; ++r)
            if (!Check_Row(e, t, r, *tables[t])) return false;
    }
    return true;
}
