#include "lists/ListEditor.h"

#include "common/AppContext.h"
#include "common/GridRows.h"
#include "common/IntText.h"
#include "common/MessageLines.h"
#include "common/UnreadParts.h"
#include "common/UnreadableFile.h"
#include "lists/ListFile.h"
#include "platform/Prompt.h"
#include "platform/SafeSave.h"
#include "platform/TextCodec.h"
#include "platform/Trim.h"
#include "text/Language.h"

#include <QFileInfo>
#include <algorithm>
#include <set>

namespace {
const QString kYes = QStringLiteral("Y");

// Whether a column reads an attribute as a missing one: missing, or empty in a column that takes
// an empty text for a choice not made.
bool Read_As_Missing(const ListColumn& col, const ListAttr& attr)
{
    return attr.state == ListAttr::State::Missing || (col.emptyIsMissing && attr.state == ListAttr::State::Ok && attr.text.isEmpty());
}

// Whether a column takes its fixed text for an attribute whose bytes are not UTF-8: a check box or
// a choice does; any other text is kept as read (an empty fallback empties nothing).
bool Takes_Fallback(const ListColumn& col, const ListAttr& attr)
{
    return attr.state == ListAttr::State::Not_Utf8 && col.fallback && !col.fallback->isEmpty();
}

// The text a cell of the column shows for the attribute as the file holds it, from the row's
// cells to its left where the attribute is missing.
QString Column_Reading(const ListColumn& col, const GridModel& grid, int row, const ListAttr& attr)
{
    if (Read_As_Missing(col, attr)) return col.missing ? col.missing(grid, row) : col.read ? col.read(QString()) : QString();
    if (Takes_Fallback(col, attr)) return *col.fallback;
    return col.read ? col.read(attr.text) : attr.text;
}

// Texts of the generic editor's own messages (shared by every list editor).
enum : int {
    kText_File_Unreadable = 940,   // warning at show: the file is not well-formed
    kText_Replace_Unreadable = 941, // question at OK: replace a file that could not be read
    kText_No_File_In_Place = 3585,  // warning at show: a FIFO, device or folder is in the file's place
    kText_Link_In_Place = 3496,     // warning at show: a link to a missing file is in the file's place
    kText_Surplus_Rows = 942,      // warning at show: more rows in a section than the table holds
    kText_Missing_Section = 943,   // warning at show: a section is missing
    kText_Rows_Dropped = 944,      // question at OK: rows below the first empty key cell
    kText_Save_Failed = 945,       // error at OK: the file could not be written (file, reason)
    kText_No_File_Set = 3447,      // the reason when the list has no file
    kText_Side_Unreadable = 986,   // warning at show: a file read beside the list is not well-formed
    kText_Not_Utf8 = 946,          // warning at show: texts that are not UTF-8, read as Windows-1252
    kText_Not_Utf8_Default = 3652, // after 946: a check box or choice among them took its default
    kText_Shown_Instead = 922,     // warning at show: cells that show another text than the file holds
    kText_Counted_Ticked = 3481,   // warning at show: an Enable text the list counts as ticked, shown unticked
    kText_Second_Section = 947,    // warning at show: a section's name twice
    kText_Nested_Row = 948,        // warning at show: a row holding elements
    kText_Replace_Layout = 949,    // question at OK: replace a file of an unexpected layout
    kText_Table_Full = 950,        // error at Insert: the last row holds data
    kText_Control_Char = 3666,     // error at OK: a cell holds a character a list file cannot hold (named)
    kText_Rows_Not_Saved = 974,    // a writer's refusal: rows below an empty key hold data
    kText_Misplaced_Section = 3530, // warning at show: rows in a section named in another letter case or at another level
    kText_Unknown_Element = 3531,  // warning at show: rows in an element beside the sections
    kText_Stray_Rows = 3532,       // warning at show: rows straight in an element that holds sections
    kText_Second_Root = 3533,      // warning at show: rows in a second document element
    kText_Replace_Surplus = 3534,  // question at OK: the rows beyond a table's capacity are dropped
    kText_Row_Text = 3553,         // warning at show: a text inside a row
    kText_Text_After_Row = 3554,   // warning at show: a text between rows, after one
    kText_Text_Before_Rows = 3555, // warning at show: a text before the first row of a section
    kText_Text_Beside_Sections = 3548, // warning at show: a text straight in an element that holds sections
    kText_Unread_Parts = 3549,     // after the lines of parts at show: how many, and that OK asks
    kText_Misread_Missing = 3628,  // a writer's refusal: a row lacks a column's attribute and holds one no column reads
    kText_Misread_Beside = 3629,   // a writer's refusal: a row holds a column's attribute under two spellings, two values
    kText_More_Layout = 3651,      // after the first lines of parts that hide rows or texts: how many more
    kText_Disabled_Rows_After_End = 3970,  // told by a writer: rows after the list's end hold data, all disabled
};

}  // namespace

QString ListText::Get(const AppContext& ctx) const { return number ? ctx.Text(number) : fixed; }

ListColumn ListColumn::Pick(QStringList entries) const
{
    ListColumn c = *this;
    c.look.pickList = std::move(entries);
    return c;
}

ListColumn ListColumn::Max_Length(int characters) const
{
    ListColumn c = *this;
    c.look.maxLength = characters;
    return c;
}

ListColumn ListColumn::Hidden() const
{
    ListColumn c = *this;
    c.look.hidden = true;
    return c;
}

ListColumn ListColumn::Fallback(QString text) const
{
    ListColumn c = *this;
    c.fallback = std::move(text);
    return c;
}

ListColumn ListColumn::Box() const
{
    ListColumn c = *this;
    c.read = Check_Box_From_File;
    return c;
}

ListColumn ListColumn::Computed() const
{
    ListColumn c = *this;
    c.computed = true;
    c.look.readOnly = true;
    return c;
}

ListColumn ListColumn::Empty_As_Missing() const
{
    ListColumn c = *this;
    c.emptyIsMissing = true;
    return c;
}

ListColumn Row_Number_Column(int header, QColor colour, int width)
{
    ListColumn c;
    c.header = header;
    c.look.width = width;
    c.look.colour = colour;
    return c;
}

QStringList Number_Texts(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out << QString::number(i);
    return out;
}

ListColumn List_Column(int header, int hint, const char* attribute, int width, QColor colour, CellKind kind)
{
    ListColumn c;
    c.header = header;
    c.hint = hint;
    c.attribute = QString::fromLatin1(attribute);
    c.look.kind = kind;
    c.look.width = width;
    c.look.colour = colour;
    c.look.centred = kind == CellKind::Check;
    return c;
}

QString Check_Box_From_File(const QString& text)
{
    return text == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("Y");
}

ListEditor::ListEditor(AppContext& ctx, ListEditorDecl decl) : ctx_(ctx), decl_(std::move(decl))
{
    for (const ListTable& table : decl_.tables) {
        auto grid = std::make_unique<GridModel>(table.rows + 1, int(table.columns.size()));
        grid->Set_Table_Id(decl_.instance + QLatin1Char('/') + table.id);
        for (int c = 0; c < int(table.columns.size()); ++c) grid->Set_Column(c, table.columns[size_t(c)].look);
        if (table.cellRule) grid->Set_Cell_Rule(table.cellRule);
        grid->Set_Show_Hints(decl_.headerHints);
        grids_.push_back(std::move(grid));
    }
    copied_.assign(grids_.size(), false);
    for (int t = 0; t < Table_Count(); ++t) Reset(t);
}

ListEditor::~ListEditor() = default;

void ListEditor::Set_Lang()
{
    for (int t = 0; t < Table_Count(); ++t) {
        const ListTable& table = Table(t);
        GridModel& grid = Grid(t);
        QStringList headers, hints;
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const ListColumn& col = table.columns[c];
            headers << (col.header ? ctx_.Text(col.header) : QString());
            if (c > 0) hints << (col.hint ? ctx_.Text(col.hint) : QString());
        }
        grid.Set_Headers(headers);
        grid.Set_Hints(hints);
    }
}

const QString& ListEditor::File_Path() const
{
    static const QString none;
    return decl_.file ? ctx_.state.Files.*(decl_.file) : none;
}

// ---- show ---------------------------------------------------------------------------------

void ListEditor::Reset(int t, int from)
{
    const ListTable& table = Table(t);
    GridModel& grid = Grid(t);
    GridUpdate batch(grid);
    for (int r = std::max(from, 1); r < grid.Row_Count(); ++r) {
        grid.Set_Text(r, 0, QString::number(r));
        for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Text(r, c, QString());
        if (grid.Col_Count() > 1) {
            if (table.enable != EnableRule::None) grid.Set_Text(r, 1, kYes);
            else if (table.flavour == GridFlavour::String && grid.Kind(r, 1) == CellKind::Check)
                grid.Set_Checked(r, 1, false);
        }
        // Check boxes drawn in the cells start cleared.
        if (table.flavour == GridFlavour::String)
            for (int c = 2; c < grid.Col_Count(); ++c)
                if (grid.Kind(r, c) == CellKind::Check) grid.Set_Checked(r, c, false);
    }
}

void ListEditor::Set_Rows(int t, int rows)
{
    GridModel& grid = Grid(t);
    const int old = grid.Row_Count();
    grid.Set_Row_Count(rows + 1);
    if (rows + 1 > old) Reset(t, old);
}

void ListEditor::Show()
{
    for (int t = 0; t < Table_Count(); ++t) Reset(t);
    failedCheck_ = ListCell{};
    constants_.clear();
    extra.reset();
    Read_Side_File();
    if (decl_.On_Show) decl_.On_Show(*this);
    Read_File();
    if (decl_.After_Load) decl_.After_Load(*this);
    for (int t = 0; t < Table_Count(); ++t) {
        Number_Rows(t);
        copied_[size_t(t)] = false;
        Grid(t).Set_Current(1, 1);
    }
}

QString ListEditor::Table_Prefix(int t) const
{
    return Table_Count() > 1 ? QStringLiteral("[%1] ").arg(Table(t).tab.Get(ctx_)) : QString();
}

QString ListEditor::Column_Name(int t, int col) const
{
    const ListColumn& column = Table(t).columns.at(size_t(col));
    const QString header = column.header ? Trim_Blanks(ctx_.Text(column.header)) : QString();
    return header.isEmpty() ? column.attribute : header;
}

void ListEditor::Read_File()
{
    loadStatus_ = XmlLoadStatus::Missing;
    loadMessage_.clear();
    surplus_.assign(size_t(Table_Count()), 0);
    unexpectedLayout_ = false;
    layoutMessage_.clear();
    layoutTable_ = -1;
    layoutRefused_ = false;
    layoutHidesRows_ = false;
    layoutHidesElements_ = false;
    layoutHidesOthers_ = false;
    misread_.clear();
    replaced_.clear();
    const QString& path = File_Path();
    if (path.isEmpty()) return;
    pugi::xml_document doc;
    const XmlLoadResult loaded =
        Load_Xml(path, doc, kXml_Read_Options, kXml_Max_Bytes);
    loadStatus_ = loaded.status;
    if (loaded.status == XmlLoadStatus::Missing) return;
    if (!loaded.ok()) {
        loadMessage_ = loaded.message;
        Tell_Warning(Unreadable_Opening_Message(ctx_, path, loaded.message,
                                                {kText_File_Unreadable, kText_Link_In_Place, kText_No_File_In_Place}));
        return;
    }
    const pugi::xml_node root = Xml_Root(doc);
    Check_Layout(doc);
    if (loaded.declaredOverUtf8.found())
        Tell_Warning(Declared_Over_Utf8_Text(ctx_.Lang_List, kText_Declared_Over_Utf8, path, loaded.declaredOverUtf8));
    // Texts that were not UTF-8: how many, and the first of them; likewise those of them that a
    // check box or choice could not take, which took its default.
    int notUtf8 = 0;
    int firstTable = 0, firstRow = 0, firstCol = 0;
    int defaulted = 0;
    std::array<int, 3> firstDefaulted{};
    // Texts the columns do not take (a check box's "n", a choice in other letters), shown as the
    // column reads them: how many, and the first of them.
    int shownInstead = 0;
    std::array<int, 3> firstShown{};
    for (int t = 0; t < Table_Count(); ++t) {
        const ListTable& table = Table(t);
        GridModel& grid = Grid(t);
        const QString prefix = Table_Prefix(t);
        const pugi::xml_node section = List_File_Section(root, table.section);
        if (!section) {
            Tell_Warning(Fill_Text(ctx_.Text(kText_Missing_Section), {table.section.join(QLatin1Char('/'))}));
            continue;
        }
        const std::vector<pugi::xml_node> rows = List_File_Rows(section);
        const int capacity = grid.Row_Count() - 1;
        if (int(rows.size()) > capacity) {
            surplus_[size_t(t)] = int(rows.size()) - capacity;
            Tell_Warning(Fill_Text(ctx_.Text(kText_Surplus_Rows),
                                   {prefix, QString::number(rows.size()), QString::number(capacity)}));
        }
        GridUpdate batch(grid);
        std::vector<QByteArray> names;  // each column's attribute in UTF-8, made once for every row
        for (const ListColumn& col : table.columns) names.push_back(col.attribute.toUtf8());
        for (int i = 0; i < int(rows.size()) && i < capacity; ++i) {
            const int r = i + 1;
            for (int c = 1; c < int(table.columns.size()); ++c) {
                const ListColumn& col = table.columns[size_t(c)];
                if (col.attribute.isEmpty()) continue;
                const ListAttr attr = List_File_Attr(rows[size_t(i)], names[size_t(c)].constData());
                // What the file held where the cell takes another text, for messages about the cell.
                const auto note = [&](bool notUtf8) {
                    if (grid.Text(r, c) != attr.text) replaced_[{t, r, c}] = Replaced{{attr.text, notUtf8}, grid.Text(r, c)};
                };
                grid.Set_Text(r, c, Column_Reading(col, grid, r, attr));
                if (Read_As_Missing(col, attr)) continue;
                if (attr.state == ListAttr::State::Not_Utf8) {
                    if (notUtf8++ == 0) {
                        firstTable = t;
                        firstRow = r;
                        firstCol = c;
                    }
                    if (Takes_Fallback(col, attr)) {
                        if (defaulted++ == 0) firstDefaulted = {t, r, c};
                        note(true);
                        continue;
                    }
                }
                note(false);
                if (attr.state == ListAttr::State::Ok && grid.Text(r, c) != attr.text && shownInstead++ == 0)
                    firstShown = {t, r, c};
            }
        }
    }
    // An Enable text such as "y" or " Y" that the table's rule counts as ticked while its box,
    // ticked only by "Y", is shown unticked: the row takes part although the window says it does not.
    int countedTicked = 0;
    std::array<int, 2> firstTicked{};
    for (int t = 0; t < Table_Count(); ++t) {
        const ListTable& table = Table(t);
        if (table.enable == EnableRule::None || table.enable == EnableRule::Checked) continue;
        const GridModel& grid = Grid(t);
        const int end = Listed_End(t);  // a walk over the rows: once, not at every row
        for (int r = 1; r < end; ++r)
            if (grid.Kind(r, 1) == CellKind::Check && !grid.Checked(r, 1) && Enabled(t, r) && countedTicked++ == 0)
                firstTicked = {t, r};
    }
    if (countedTicked > 0) {
        const auto [t, r] = firstTicked;
        Tell_Warning(Fill_Text(ctx_.Text(kText_Counted_Ticked),
                               {Table_Prefix(t), QString::number(r), Column_Name(t, 1),
                                Quoted(ctx_.Lang_List, Grid(t).Text(r, 1)), QString::number(countedTicked)}));
    }
    if (notUtf8 > 0) {
        QString warning = Fill_Text(ctx_.Text(kText_Not_Utf8), {Table_Prefix(firstTable), QString::number(firstRow),
                                                                Column_Name(firstTable, firstCol), QString::number(notUtf8)});
        if (defaulted > 0) {
            const auto [t, r, c] = firstDefaulted;
            warning += QLatin1Char(' ') + Fill_Text(ctx_.Text(kText_Not_Utf8_Default),
                                                    {Table_Prefix(t), QString::number(r), Column_Name(t, c),
                                                     QString::number(defaulted)});
        }
        Tell_Warning(warning);
    }
    if (shownInstead > 0) {
        const auto [t, r, c] = firstShown;
        Tell_Warning(Fill_Text(ctx_.Text(kText_Shown_Instead),
                               {Table_Prefix(t), QString::number(r), Column_Name(t, c),
                                Quoted(ctx_.Lang_List, replaced_.at(firstShown).file.text),
                                Quoted(ctx_.Lang_List, Grid(t).Text(r, c)), QString::number(shownInstead)}));
    }
}

void ListEditor::Check_Layout(const pugi::xml_document& doc)
{
    std::vector<QStringList> sections;
    for (int t = 0; t < Table_Count(); ++t) sections.push_back(Table(t).section);
    QStringList lines;
    for (const ListLayoutIssue& issue : List_File_Layout_Issues(doc, sections)) {
        const QString prefix = issue.table >= 0 ? Table_Prefix(issue.table) : QString();
        const QString rows = QString::number(issue.rows);
        switch (issue.kind) {
        case ListLayoutIssue::Kind::None: continue;
        case ListLayoutIssue::Kind::Second_Section:
            lines << Fill_Text(ctx_.Text(kText_Second_Section), {prefix, issue.where});
            break;
        case ListLayoutIssue::Kind::Nested_Row:
            lines << Fill_Text(ctx_.Text(kText_Nested_Row), {prefix, issue.where, issue.reads, rows});
            break;
        case ListLayoutIssue::Kind::Hidden_Part:
            lines << (issue.table >= 0 ? Fill_Text(ctx_.Text(kText_Misplaced_Section), {prefix, issue.where, rows, issue.reads})
                                       : Fill_Text(ctx_.Text(kText_Unknown_Element), {issue.where, rows}));
            break;
        case ListLayoutIssue::Kind::Stray_Rows:
            lines << Fill_Text(ctx_.Text(kText_Stray_Rows), {issue.where, rows});
            break;
        case ListLayoutIssue::Kind::Second_Root:
            lines << Fill_Text(ctx_.Text(kText_Second_Root), {issue.where, rows, issue.reads});
            break;
        case ListLayoutIssue::Kind::Row_Text:
            lines << Fill_Text(ctx_.Text(kText_Row_Text), {prefix, issue.where, rows});
            break;
        case ListLayoutIssue::Kind::Section_Text:
            lines << (issue.reads == QLatin1String("0") ? Fill_Text(ctx_.Text(kText_Text_Before_Rows), {prefix, issue.where, rows})
                                                         : Fill_Text(ctx_.Text(kText_Text_After_Row), {prefix, issue.where, issue.reads, rows}));
            break;
        case ListLayoutIssue::Kind::Part_Text:
            lines << Fill_Text(ctx_.Text(kText_Text_Beside_Sections), {issue.where, rows});
            break;
        }
        // Every other part is told because it holds rows; a row holding elements also when they hold
        // none, and texts in or between rows are no rows. Texts beside the sections are neither.
        const bool others = issue.kind == ListLayoutIssue::Kind::Part_Text;
        const bool texts = others || issue.kind == ListLayoutIssue::Kind::Row_Text || issue.kind == ListLayoutIssue::Kind::Section_Text;
        // What a writer refuses: texts, and rows that hold row data. Rows of elements without
        // attributes would show as empty rows, which add nothing to a list; an element inside a row
        // that holds none of them is dropped by OK and read by no one.
        const bool refused = texts || issue.dataRows > 0;
        if (!unexpectedLayout_ || (refused && !layoutRefused_)) layoutTable_ = std::max(issue.table, 0);
        unexpectedLayout_ = true;
        if (!refused) continue;
        layoutRefused_ = true;
        if (issue.kind == ListLayoutIssue::Kind::Nested_Row) layoutHidesElements_ = true;
        if (others) layoutHidesOthers_ = true;
        if (!texts) layoutHidesRows_ = true;
    }
    // A file may hold such parts by the hundred thousand: the first are named, the rest counted.
    if (lines.size() > kMax_Unread_Described) {
        const qsizetype more = lines.size() - kMax_Unread_Described;
        lines.resize(kMax_Unread_Described);
        lines << Fill_Text(ctx_.Text(kText_More_Layout), {qlonglong(more)});
    }
    // Attributes, comments, processing instructions and a document type declaration, found as in
    // every other file the program reads. Only an attribute that may leave a row shown otherwise
    // than the file means it can change what a writer writes: it is kept for the writers, which
    // refuse it where they use the column it may be meant for (Read_As_Editor).
    std::vector<ListFileTable> tables;
    for (int t = 0; t < Table_Count(); ++t) {
        ListFileTable& table = tables.emplace_back(ListFileTable{Table(t).section, {}, Grid(t).Row_Count() - 1});
        for (const ListColumn& col : Table(t).columns)
            if (!col.attribute.isEmpty()) table.attributes << col.attribute;
    }
    ListUnreadCounts counts;
    misread_.clear();
    const std::vector<ListUnreadPart> unread = List_File_Unread_Parts(doc, tables, &counts, &misread_);
    // The parts as the message names them.
    XmlUnreadParts named;
    named.count = counts.told;
    named.kinds = counts.kinds;
    for (const ListUnreadPart& part : unread) {
        XmlUnreadPart p = part.part;
        // A row is named by its number in the table ("row[2]" for the second), as the grid shows it.
        if (part.table >= 0) p.where = p.where.left(p.where.lastIndexOf(QLatin1Char('['))) + QStringLiteral("[%1]").arg(part.row);
        if (named.Describes()) named.parts.push_back(std::move(p));
    }
    const QString fileName = QFileInfo(File_Path()).fileName();
    const QStringList unreadLines = named.Any() ? Unread_Part_Lines(ctx_.Lang_List, fileName, named) : QStringList();
    if (named.Any()) unexpectedLayout_ = true;
    layoutMessage_ = lines.join(QLatin1Char('\n'));
    if (lines.isEmpty() && unreadLines.isEmpty()) return;
    Tell_Warning((lines + unreadLines).join(QLatin1Char('\n')),
                 named.Any() ? Fill_Text(ctx_.Text(kText_Unread_Parts), {QString::number(named.count)}) : QString(),
                 named.Counts_More());
}

void ListEditor::Read_Side_File()
{
    sideRows_.clear();
    if (!decl_.sideFile) return;
    const ListSideFile& side = *decl_.sideFile;
    sideRows_.assign(side.sections.size(), {});
    const QString& path = side.file ? ctx_.state.Files.*(side.file) : QString();
    if (path.isEmpty()) return;
    pugi::xml_document doc;
    const XmlLoadResult loaded =
        Load_Xml(path, doc, kXml_Read_Options, kXml_Max_Bytes);
    if (loaded.status == XmlLoadStatus::Missing) return;
    if (!loaded.ok()) {
        Tell_Warning(Fill_Text(ctx_.Text(kText_Side_Unreadable), {QFileInfo(path).fileName(), loaded.message}));
        return;
    }
    const pugi::xml_node root = Xml_Root(doc);
    // Read as the editor of that file reads it (which tells about texts that are not UTF-8).
    for (size_t s = 0; s < side.sections.size(); ++s) {
        const pugi::xml_node section = List_File_Section(root, side.sections[s]);
        if (!section) continue;  // no rows for that part
        for (const pugi::xml_node& row : List_File_Rows(section)) {
            QStringList texts;
            for (const QString& name : side.attributes) {
                const ListAttr attr = List_File_Attr(row, name);
                texts << attr.text;
            }
            sideRows_[s].push_back(texts);
        }
    }
}

std::optional<ListEditor::File_Text> ListEditor::Replaced_File_Text(int t, int row, int col) const
{
    const auto it = replaced_.find({t, row, col});
    if (it == replaced_.end() || it->second.put != Cell(t, row, col)) return std::nullopt;
    return it->second.file;
}

const std::vector<QStringList>& ListEditor::Side_Rows(int section) const
{
    static const std::vector<QStringList> none;
    return section >= 0 && size_t(section) < sideRows_.size() ? sideRows_[size_t(section)] : none;
}

void ListEditor::Number_Rows(int t)
{
    GridModel& grid = Grid(t);
    switch (Table(t).numbering) {
    case RowNumbering::Row: {
        GridUpdate batch(grid);
        for (int r = 1; r < grid.Row_Count(); ++r) grid.Set_Text(r, 0, QString::number(r));
        break;
    }
    case RowNumbering::Row_Minus_One: {
        GridUpdate batch(grid);
        for (int r = 1; r < grid.Row_Count(); ++r) grid.Set_Text(r, 0, QString::number(r - 1));
        break;
    }
    case RowNumbering::Enabled_Index:
        Index_Row_Build(t);
        break;
    }
}

void ListEditor::Index_Row_Build(int t)
{
    GridModel& grid = Grid(t);
    GridUpdate batch(grid);
    int counter = 1;
    for (int r = 1; r < grid.Row_Count(); ++r)
        grid.Set_Text(r, 0, Enabled(t, r) ? QString::number(counter++) : QString());
}

// ---- rows ---------------------------------------------------------------------------------

int ListEditor::Listed_End(int t) const
{
    const GridModel& grid = Grid(t);
    const int key = Table(t).key;
    for (int r = 1; r < grid.Row_Count(); ++r)
        if (Trim_Blanks(grid.Text(r, key)).isEmpty()) return r;
    return grid.Row_Count();
}

bool Enables(EnableRule rule, const QString& text)
{
    switch (rule) {
    case EnableRule::None: return true;
    case EnableRule::Upper_Y: return text.toUpper() == kYes;
    case EnableRule::Trimmed_Y: return Trim_Blanks(text) == kYes;
    case EnableRule::Trimmed_Upper_Y: return Trim_Blanks(text).toUpper() == kYes;
    case EnableRule::Checked: return text == kYes;  // as GridModel::Checked reads the cell
    }
    return true;
}

bool ListEditor::Enabled(int t, int row) const { return Enables(Table(t).enable, Grid(t).Text(row, 1)); }

bool ListEditor::Row_Holds_Data(int t, int row) const
{
    const ListTable& table = Table(t);
    const GridModel& grid = Grid(t);
    for (int c = 1; c < grid.Col_Count(); ++c) {
        if (grid.Kind(row, c) == CellKind::Check) continue;
        if (c < int(table.columns.size()) && table.columns[size_t(c)].computed) continue;
        if (!Trim_Blanks(grid.Text(row, c)).isEmpty()) return true;
    }
    return false;
}

bool ListEditor::Blank(int t, int row, int col) const
{
    const bool blank = Trim_Blanks(Cell(t, row, col)).isEmpty();
    Note_Check(t, row, col, blank);  // every check that looks for a blank cell refuses one
    return blank;
}

int32_t ListEditor::Number(int t, int row, int col, int32_t notNumber, IntRead read) const
{
    const QString& text = Cell(t, row, col);
    return (read == IntRead::Decimal ? Parse_Decimal_Int(text) : Parse_Int(text)).value_or(notNumber);
}

bool ListEditor::Within(int t, int row, int col, int64_t low, int64_t high, IntRead read) const
{
    const int64_t v = Number(t, row, col, -1, read);
    const bool within = v >= low && v <= high;
    Note_Check(t, row, col, !within);
    return within;
}

bool ListEditor::Is_Int32(int t, int row, int col, IntRead read) const
{
    const QString& text = Cell(t, row, col);
    const bool number = (read == IntRead::Decimal ? Parse_Decimal_Int(text) : Parse_Int(text)).has_value();
    Note_Check(t, row, col, !number);
    return number;
}

bool ListEditor::Row_Error(int row, int text) { return Row_Error(row, ctx_.Text(text)); }

bool ListEditor::Row_Error(int row, const QString& text)
{
    // The cell of the check that failed just before, when it lies in this row.
    const ListCell cell = failedCheck_.row == row ? failedCheck_ : ListCell{};
    failedCheck_ = ListCell{};
    Tell_Error(ctx_.Text(decl_.rowErrorText) + QString::number(row) + text);
    lastErrorCell_ = cell;
    return false;
}

bool ListEditor::Row_Error(int row, int text, int64_t bound, int after)
{
    return Row_Error(row, ctx_.Text(text) + QString::number(bound) + (after ? ctx_.Text(after) : QString()));
}

bool ListEditor::Error(const QString& text)
{
    Tell_Error(text);
    return false;
}

bool ListEditor::Error(const QString& text, const ListCell& first, const ListCell& second)
{
    Tell_Error(text);
    lastErrorCell_ = first;
    lastErrorOther_ = second;
    return false;
}

void ListEditor::Tell_Error(const QString& text)
{
    lastError_ = text;
    lastErrorCell_ = ListCell{};
    lastErrorOther_ = ListCell{};
    if (!holdMessages_) Show_Error(ctx_, text);
}

void ListEditor::Tell_Warning(const QString& text, const QString& tail, bool partsCounted)
{
    if (!holdMessages_) Show_Warning(ctx_, text, tail, {}, partsCounted);
}

void ListEditor::Note_Check(int t, int row, int col, bool failed) const
{
    failedCheck_ = failed ? ListCell{t, row, col} : ListCell{};
}

int ListEditor::Surplus_Rows(int t) const
{
    return t >= 0 && size_t(t) < surplus_.size() ? surplus_[size_t(t)] : 0;
}

int ListEditor::Column_Of(int t, const QString& attribute) const
{
    const ListTable& table = Table(t);
    for (int c = 1; c < int(table.columns.size()); ++c)
        if (table.columns[size_t(c)].attribute == attribute) return c;
    return -1;
}

std::vector<std::vector<int>> ListEditor::Columns_Of(const QStringList& attributes) const
{
    std::vector<std::vector<int>> columns(static_cast<size_t>(Table_Count()));
    for (int t = 0; t < Table_Count(); ++t)
        for (const QString& attribute : attributes)
            if (const int c = Column_Of(t, attribute); c >= 0) columns[size_t(t)].push_back(c);
    return columns;
}

int ListEditor::First_Dropped_Row(int t) const
{
    for (int r = Listed_End(t); r < Grid(t).Row_Count(); ++r)
        if (Row_Holds_Data(t, r)) return r;
    return 0;
}

bool ListEditor::Error(int text, int64_t bound) { return Error(ctx_.Text(text) + QString::number(bound)); }

bool ListEditor::Check_Within(int t, int row, int col, int64_t low, int64_t high, int text, bool showHigh, IntRead read)
{
    if (Within(t, row, col, low, high, read)) return true;
    return showHigh ? Row_Error(row, text, high) : Row_Error(row, text);
}

int ListEditor::Constant(const QString& name, int fallback) const
{
    const auto it = constants_.find(name);
    return it == constants_.end() ? fallback : it->second;
}

void ListEditor::Cell_Edited(int t, int row, int col)
{
    if (col == 1 && Table(t).numbering == RowNumbering::Enabled_Index) Index_Row_Build(t);
    if (decl_.On_Edit) decl_.On_Edit(*this, t, row, col);
}

void ListEditor::Delete_Row(int t)
{
    GridModel& grid = Grid(t);
    const int row = grid.Current_Row();
    if (!grid.Is_Data_Row(row)) return;
    const QString question = ctx_.Text(decl_.deleteText);
    const QString text = decl_.deleteFormat ? Fill_Text(question, {QString::number(row)}) : question + QString::number(row);
    const bool deleted = ctx_.prompt.Ask_Yes_No(text);
    if (deleted) {
        const ListTable& table = Table(t);
        const bool mark = table.enable != EnableRule::None;
        if (table.deleteRule == DeleteRule::Own_Delete_Row) {
            GridUpdate batch(grid);
            const int last = grid.Row_Count() - 1;
            for (int r = row; r <= last; ++r)
                for (int c = 1; c < grid.Col_Count(); ++c)
                    if (!grid.Column_Hidden(c)) grid.Set_Text(r, c, r < last ? grid.Text(r + 1, c) : QString());
            if (table.flavour == GridFlavour::String)
                for (int c = 1; c < grid.Col_Count(); ++c)
                    if (!grid.Column_Hidden(c) && grid.Kind(last, c) == CellKind::Check) grid.Set_Checked(last, c, false);
        } else if (table.flavour == GridFlavour::String) {
            Grid_Del_Row_Check(row, grid, mark);
        } else {
            Grid_Del_Row(row, grid);
        }
    }
    if (decl_.After_Row_Op) decl_.After_Row_Op(*this, t, RowOp::Delete, row);
    if (decl_.After_Delete) decl_.After_Delete(*this, t, row, deleted);
}

void ListEditor::Insert_Row(int t)
{
    GridModel& grid = Grid(t);
    const int row = grid.Current_Row();
    const ListTable& table = Table(t);
    // Inserting pushes the last row out of the table: refused while that row holds data.
    const int last = grid.Row_Count() - 1;
    if (grid.Is_Data_Row(row) && Row_Holds_Data(t, last)) {
        ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_Table_Full), {Table_Prefix(t)}));
        return;
    }
    const bool mark = table.enable != EnableRule::None;
    const bool done = table.flavour == GridFlavour::String ? Grid_Ins_Row_Check(row, grid, mark)
                                                          : Grid_Ins_Row(row, grid, mark);
    if (done && decl_.After_Row_Op) decl_.After_Row_Op(*this, t, RowOp::Insert, row);
}

void ListEditor::Copy_Row(int t)
{
    GridModel& grid = Grid(t);
    const int row = grid.Current_Row();
    const bool done = Table(t).flavour == GridFlavour::String ? Grid_Copy_Row_Check(ctx_.Copy_Row, grid, row)
                                                               : Grid_Copy_Row(ctx_.Copy_Row, grid, row);
    if (!done) return;
    for (size_t i = 0; i < copied_.size(); ++i) copied_[i] = int(i) == t;
    if (decl_.After_Row_Op) decl_.After_Row_Op(*this, t, RowOp::Copy, row);
}

void ListEditor::Paste_Row(int t)
{
    GridModel& grid = Grid(t);
    const int row = grid.Current_Row();
    const bool done = Table(t).flavour == GridFlavour::String ? Grid_Paste_Row_Check(ctx_, grid, row, Copied(t))
                                                               : Grid_Paste_Row(ctx_, grid, row, Copied(t));
    if (done && decl_.After_Row_Op) decl_.After_Row_Op(*this, t, RowOp::Paste, row);
}

void ListEditor::Move_Row(int t, RowMove move)
{
    GridModel& grid = Grid(t);
    const int row = grid.Current_Row();
    if (Grid_Move_Row(row, grid, move) && decl_.After_Row_Op)
        decl_.After_Row_Op(*this, t, move == RowMove::Up ? RowOp::Move_Up : RowOp::Move_Down, row);
}

// ---- OK -----------------------------------------------------------------------------------

QByteArray ListEditor::File_Bytes() const
{
    std::vector<ListFileSection> sections;
    for (int t = 0; t < Table_Count(); ++t) {
        const ListTable& table = Table(t);
        const GridModel& grid = Grid(t);
        ListFileSection section;
        section.path = table.section;
        const int end = Listed_End(t);
        for (int r = 1; r < end; ++r) {
            std::vector<std::pair<QString, QString>> row;
            for (int c = 1; c < int(table.columns.size()); ++c) {
                const ListColumn& col = table.columns[size_t(c)];
                if (col.attribute.isEmpty()) continue;
                // A drawn check box is stored as "Y"/"N" whatever its cell text.
                const bool box = table.flavour == GridFlavour::String && grid.Kind(r, c) == CellKind::Check;
                row.emplace_back(col.attribute, box ? (grid.Checked(r, c) ? kYes : QStringLiteral("N")) : grid.Text(r, c));
            }
            section.rows.push_back(std::move(row));
        }
        sections.push_back(std::move(section));
    }
    return List_File_Bytes(decl_.root, decl_.version, sections);
}

bool ListEditor::Check_Storable()
{
    for (int t = 0; t < Table_Count(); ++t) {
        const ListTable& table = Table(t);
        const int end = Listed_End(t);
        for (int r = 1; r < end; ++r)
            for (int c = 1; c < int(table.columns.size()); ++c) {
                char32_t bad = 0;
                if (table.columns[size_t(c)].attribute.isEmpty() || Xml_Can_Hold(Cell(t, r, c), &bad)) continue;
                Tell_Error(Fill_Text(ctx_.Text(kText_Control_Char),
                                     {Table_Prefix(t), QString::number(r), Column_Name(t, c), Code_Point_Name(bad)}));
                lastErrorCell_ = ListCell{t, r, c};
                return false;
            }
    }
    return true;
}

bool ListEditor::Confirm_Dropped_Rows()
{
    for (int t = 0; t < Table_Count(); ++t) {
        if (!First_Dropped_Row(t)) continue;
        if (!ctx_.prompt.Ask_Yes_No(Fill_Text(ctx_.Text(kText_Rows_Dropped),
                                              {Table_Prefix(t), QString::number(Listed_End(t)), Column_Name(t, Table(t).key)})))
            return false;
    }
    return true;
}

ListUse::Take Take_Number(IntRead read)
{
    return [read](const ListEditor&, int, int, const QString& text) {
        const std::optional<int32_t> n = read == IntRead::Decimal ? Parse_Decimal_Int(text) : Parse_Int(text);
        return n ? QString::number(*n) : QLatin1Char('"') + text;
    };
}

namespace {
// The rows that an attribute meant for Enable would enable, (table, row): a row whose key is
// misread as well is written if both were read, and a row after the list's end would be.
std::set<std::pair<int, int>> Enableable_Rows(const ListEditor& e)
{
    std::set<std::pair<int, int>> enableable;
    for (const ListMisreadAttr& misread : e.Misread_Attrs()) {
        const ListTable& table = e.Table(misread.table);
        if (table.enable == EnableRule::None || misread.row >= e.Grid(misread.table).Row_Count()) continue;
        if (!misread.meant.contains(table.columns[1].attribute)) continue;
        const ListAttr other{misread.notUtf8 ? ListAttr::State::Not_Utf8 : ListAttr::State::Ok, misread.value};
        if (Enables(table.enable, Column_Reading(table.columns[1], e.Grid(misread.table), misread.row, other)))
            enableable.insert({misread.table, misread.row});
    }
    return enableable;
}

// The first attribute of a row that a column the writer writes from may be meant to read and does
// not, where the writer would write otherwise if the column read it: naming the row, both
// attributes and what the column shows.
ListRefusal Misread_Refusal(const ListEditor& e, const ListUses& used, const std::set<std::pair<int, int>>& enableable)
{
    const AppContext& ctx = e.Ctx();
    ListRefusal refusal;
    // Every row of a list may hold such attributes: where each table's list ends is found once.
    std::vector<int> ends;
    for (int t = 0; t < e.Table_Count(); ++t) ends.push_back(e.Listed_End(t));
    for (const ListMisreadAttr& misread : e.Misread_Attrs()) {
        const int t = misread.table, r = misread.row;
        const ListTable& table = e.Table(t);
        const GridModel& grid = e.Grid(t);
        if (r >= grid.Row_Count()) continue;  // rows beyond a full table are refused as such
        const int end = ends[size_t(t)];
        const bool enable = table.enable != EnableRule::None;
        // What the writer takes of the column in this row; none when it writes nothing of it here.
        const auto taken = [&](int col) -> std::optional<ListUse::Take> {
            if (size_t(t) < used.size())
                for (const ListUse& use : used[size_t(t)])
                    if (use.col == col) {
                        if (r >= end || !e.Enabled(t, r)) break;
                        if (use.take) return use.take;
                        return [](const ListEditor&, int, int, const QString& text) { return text; };
                    }
            // Of the key, which rows are listed, and so written: a key that would end the list earlier,
            // or not end it here, changes what is written where an enabled row comes or goes.
            if (col == table.key && r <= end)
                return [end, &enableable](const ListEditor& e, int table, int row, const QString& text) {
                    if (Trim_Blanks(text).isEmpty() == (row == end)) return QString();
                    int until = row + 1;
                    if (row == end)
                        while (until < e.Grid(table).Row_Count() && !Trim_Blanks(e.Cell(table, until, e.Table(table).key)).isEmpty()) ++until;
                    else
                        until = end;
                    for (int k = row; k < until; ++k)
                        if (e.Enabled(table, k) || enableable.count({table, k})) return QString(QLatin1Char('+'));
                    return QString();
                };
            if (col == 1 && enable && r < end)
                return [rule = table.enable](const ListEditor&, int, int, const QString& text) {
                    return Enables(rule, text) ? kYes : QString();
                };
            return std::nullopt;
        };
        // Of the columns it may be meant for, the nearest in spelling whose value the writer would take
        // otherwise.
        int col = -1, distance = 0;
        for (const QString& meant : misread.meant) {
            const int c = e.Column_Of(t, meant);
            if (c < 0) continue;
            const auto take = taken(c);
            if (!take) continue;
            const ListColumn& column = table.columns[size_t(c)];
            const ListAttr other{misread.notUtf8 ? ListAttr::State::Not_Utf8 : ListAttr::State::Ok, misread.value};
            if ((*take)(e, t, r, Column_Reading(column, grid, r, other)) == (*take)(e, t, r, grid.Text(r, c))) continue;
            const int d = List_Name_Distance(meant, misread.attribute);
            if (col < 0 || d < distance) col = c, distance = d;
        }
        if (col < 0) continue;
        const QString read = table.columns[size_t(col)].attribute;
        const TLangList& texts = ctx.Lang_List;
        const QString prefix = e.Table_Prefix(t), row = QString::number(r), column = e.Column_Name(t, col);
        refusal.kind = ListRefusal::Kind::Misread_Attribute;
        refusal.message =
            misread.beside
                ? Fill_Text(ctx.Text(kText_Misread_Beside),
                            {prefix, row, misread.attribute, Quoted(texts, misread.value), read,
                             Quoted(texts, misread.readValue), column})
                : Fill_Text(ctx.Text(kText_Misread_Missing), {prefix, row, read, column, misread.attribute,
                                                              Quoted(texts, misread.value), Quoted(texts, e.Cell(t, r, col))});
        refusal.cell = ListCell{t, r, col};
        return refusal;
    }
    return refusal;
}
}  // namespace

ListRefusal Read_As_Editor(ListEditor& e, const ListUses& used)
{
    e.Hold_Messages(true);
    e.Show();
    const AppContext& ctx = e.Ctx();
    ListRefusal refusal;
    if (e.Load_Status() == XmlLoadStatus::Malformed) {
        refusal.kind = ListRefusal::Kind::Unreadable;
        refusal.message = e.Load_Message();
        return refusal;
    }
    // Rows the tables do not show, or show otherwise than the file means them, would be described
    // otherwise without a word.
    if (e.Layout_Refused()) {
        refusal.kind = ListRefusal::Kind::Unexpected_Layout;
        refusal.hidesRows = e.Layout_Hides_Rows();
        refusal.hidesElements = e.Layout_Hides_Elements();
        refusal.hidesOthers = e.Layout_Hides_Others();
        refusal.message = e.Layout_Message();
        refusal.cell = ListCell{e.Layout_Table(), 0, 0};
        return refusal;
    }
    const std::set<std::pair<int, int>> enableable = Enableable_Rows(e);
    if (ListRefusal misread = Misread_Refusal(e, used, enableable)) return misread;
    for (int t = 0; t < e.Table_Count(); ++t) {
        if (e.Surplus_Rows(t) == 0) continue;
        const int capacity = e.Grid(t).Row_Count() - 1;
        refusal.kind = ListRefusal::Kind::Too_Many_Rows;
        refusal.message = Fill_Text(ctx.Text(kText_Surplus_Rows), {e.Table_Prefix(t), QString::number(capacity + e.Surplus_Rows(t)),
                                                                    QString::number(capacity)});
        refusal.cell = ListCell{t, 0, 0};
        return refusal;
    }
    const auto& check = e.Decl().Controllo_dati;
    if ((check && !check(e)) || !e.Check_Storable()) {
        refusal.kind = ListRefusal::Kind::Check;
        refusal.message = e.Last_Error();
        refusal.cell = e.Last_Error_Cell();
        refusal.also = e.Last_Error_Other_Cell();
        return refusal;
    }
    // Rows after the list's end that hold data: a writer writes only enabled rows (every row of a
    // table without Enable), so where all of them are disabled, and no attribute meant for Enable
    // would enable one, the description is the same with them or without them.
    QStringList told;
    for (int t = 0; t < e.Table_Count(); ++t) {
        const int first = e.First_Dropped_Row(t);
        if (!first) continue;
        const int end = e.Listed_End(t);
        const QString key = e.Column_Name(t, e.Table(t).key);
        int row = 0;
        for (int r = first; r < e.Grid(t).Row_Count() && !row; ++r)
            if (e.Row_Holds_Data(t, r) && (e.Enabled(t, r) || enableable.count({t, r}))) row = r;
        if (!row) {
            told << Fill_Text(ctx.Text(kText_Disabled_Rows_After_End),
                              {e.Table_Prefix(t), QString::number(end), key, QString::number(first)});
            continue;
        }
        refusal.kind = ListRefusal::Kind::Dropped_Rows;
        refusal.message = Fill_Text(ctx.Text(kText_Rows_Not_Saved), {e.Table_Prefix(t), QString::number(end), key, QString::number(row)});
        refusal.cell = ListCell{t, row, 0};
        return refusal;
    }
    // What the editor tells and asks about that changes nothing written.
    if (!e.Layout_Message().isEmpty()) refusal.told << e.Layout_Message();
    refusal.told << told;
    return refusal;
}

bool ListEditor::OK()
{
    failedCheck_ = ListCell{};
    if (decl_.Controllo_dati && !decl_.Controllo_dati(*this)) return false;
    if (!Check_Storable()) return false;
    if (!Confirm_Dropped_Rows()) return false;
    // A file that could not be read may hold what the user still wants: replace it only on Yes.
    // What is not a file cannot be replaced: no question, the save below says so.
    if (loadStatus_ == XmlLoadStatus::Malformed && Can_Replace_Unreadable(File_Path()) &&
        !ctx_.prompt.Ask_Yes_No(ctx_.Text(kText_Replace_Unreadable)))
        return false;
    if (unexpectedLayout_ && !ctx_.prompt.Ask_Yes_No(ctx_.Text(kText_Replace_Layout))) return false;
    // Rows of the file beyond a full table were never shown: dropped only on Yes.
    for (int t = 0; t < Table_Count(); ++t) {
        if (Surplus_Rows(t) == 0) continue;
        const QString capacity = QString::number(Grid(t).Row_Count() - 1);
        const QString held = QString::number(Grid(t).Row_Count() - 1 + Surplus_Rows(t));
        if (!ctx_.prompt.Ask_Yes_No(Fill_Text(ctx_.Text(kText_Replace_Surplus), {Table_Prefix(t), held, capacity, capacity})))
            return false;
    }
    if (decl_.Before_Save) decl_.Before_Save(*this);
    const QString& path = File_Path();
    if (!path.isEmpty() && loadStatus_ == XmlLoadStatus::Malformed) {
        // What could not be read is kept aside before the list takes its place.
        if (!Tell_Unreadable_Save(ctx_, path, Save_Over_Unreadable(path, File_Bytes(), kXml_Max_Bytes), kText_Save_Failed))
            return false;
    } else if (QString error = ctx_.Text(kText_No_File_Set); path.isEmpty() || !Safe_Save(path, File_Bytes(), &error)) {
        // A failed save leaves whatever was at the path as it was: say which file, and what it holds.
        ctx_.prompt.Error(Save_Failed_Message(ctx_, kText_Save_Failed, path, error));
        return false;
    }
    loadStatus_ = XmlLoadStatus::Ok;
    unexpectedLayout_ = false;
    surplus_.assign(size_t(Table_Count()), 0);
    return true;
}
