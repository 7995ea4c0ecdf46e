// The generic list editor with declarations of the shapes the family's editors take: several
// tables, nested sections, check boxes drawn in the cells, renumbering, an own delete, hooks.
#include "lists/ListEditor.h"
#include "lists/ListFile.h"
#include "support/TestFiles.h"
#include "support/TestContext.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

ListColumn Col(const char* attribute, CellKind kind = CellKind::Text)
{
    ListColumn c;
    c.header = 815;  // any text; the headers do not matter here
    c.attribute = QString::fromLatin1(attribute);
    c.look.kind = kind;
    return c;
}

// Two tables in nested sections (as the variable editors keep theirs): "In" with check boxes
// drawn in the cells, numbered among the enabled rows; "Out" without an Enable column, keyed on
// column 1, with a hidden column and an own delete over the visible columns.
ListEditorDecl Toy_Decl()
{
    ListEditorDecl d;
    d.instance = "FToy";
    d.file = &ProjectFiles::File_KNX_SetAccess;
    d.root = "Toy";
    d.version = "2.000";
    d.rowErrorText = 837;
    d.deleteText = 850;

    ListTable in;
    in.id = "In";
    in.section = {"Vars", "In"};
    in.tab = "Input";
    in.rows = 4;
    in.flavour = GridFlavour::String;
    in.enable = EnableRule::Checked;
    in.key = 2;
    in.numbering = RowNumbering::Enabled_Index;
    in.columns = {ListColumn{}, Col("Enable", CellKind::Check), Col("Name"), Col("Flag", CellKind::Check), Col("Pos")};
    in.columns[3].read = [](const QString& text) { return text == "N" ? QString("N") : QString("Y"); };
    in.columns[4].computed = true;

    ListTable out;
    out.id = "Out";
    out.section = {"Vars", "Out"};
    out.tab = 2735;
    out.rows = 3;
    out.enable = EnableRule::None;
    out.key = 1;
    out.numbering = RowNumbering::Row_Minus_One;
    out.deleteRule = DeleteRule::Own_Delete_Row;
    out.columns = {ListColumn{}, Col("Id"), Col("Hidden"), Col("Note")};
    out.columns[2].look.hidden = true;
    out.columns[2].fallback = "fb";

    d.tables = {in, out};
    d.On_Show = [](ListEditor& e) { e.Set_Rows(1, e.Constant("rows", 3)); };
    return d;
}

struct Toy {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, Toy_Decl()};
    GridModel& in = editor.Grid(0);
    GridModel& out = editor.Grid(1);
    const QString& file = t.ctx.state.Files.File_KNX_SetAccess;
};
}  // namespace

TEST(ListEditorGeneric, NestedSectionsShareTheirParentAndEmptySectionsAreWritten)
{
    Toy f;
    f.editor.Show();
    f.in.Set_Text(1, 2, "a");
    f.in.Set_Checked(1, 3, true);
    f.in.Set_Text(1, 4, "0");
    f.in.Set_Text(2, 1, "N");
    f.in.Set_Text(2, 2, "b");
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file),
              QByteArray("<Toy><Vars><In>"
                         "<row Enable=\"Y\" Name=\"a\" Flag=\"Y\" Pos=\"0\"/>"
                         "<row Enable=\"N\" Name=\"b\" Flag=\"N\" Pos=\"\"/>"
                         "</In><Out/></Vars></Toy><!--SW_VERSION = 2.000-->"));
}

// What OK saved is shown as saved at the next opening, every character of a cell: a U+FEFF that
// starts it too (it is no byte-order mark there).
TEST(ListEditorGeneric, ACellKeepsEveryCharacterFromOKToTheNextOpening)
{
    const QString names[] = {QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFtemp1"), QStringLiteral("te\uFEFFmp2"),
                             QStringLiteral("\uFEFF\uFEFF\u00e9\U0001F600")};
    Toy f;
    f.editor.Show();
    for (int r = 0; r < 4; ++r) {
        f.in.Set_Text(r + 1, 1, "Y");
        f.in.Set_Text(r + 1, 2, names[r]);
    }
    ASSERT_TRUE(f.editor.OK());
    ListEditor again(f.t.ctx, Toy_Decl());
    again.Show();
    for (int r = 0; r < 4; ++r) EXPECT_EQ(again.Grid(0).Text(r + 1, 2), names[r]) << r;
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').toStdString();
}

TEST(ListEditorGeneric, ReadsSectionsByPathWithHooksAndFallbacks)
{
    Toy f;
    Write_All(f.file, "<X><Vars><Out><row Id='7' Hidden='\xff' Note=' n '/><row Id='8'/></Out>"
                      "<In><row Enable='N' Name='x' Flag='Q'/><row Enable='Y' Name='y'/><row Name='z' Flag='N'/>"
                      "</In></Vars></X>");
    f.editor.Show();
    // Bytes that are not UTF-8 in a column with a fixed text: that text, and the user is told
    // where; missing without a read hook: empty.
    EXPECT_EQ(f.t.prompt.Texts(Kind::Warning),
              (QStringList{"[" + f.t.ctx.Text(2735) + "] Row 1, column \"" + f.t.ctx.Text(815).trimmed() +
                          "\": the list file holds texts that are not UTF-8 (number of such cells: 1). They were "
                          "read as Windows-1252, and the list window's OK button saves them as UTF-8. Check them "
                          "before you press it. [" + f.t.ctx.Text(2735) + "] Row 1, column \"" +
                          f.t.ctx.Text(815).trimmed() +
                          "\" is a check box or a choice whose text is not UTF-8: it took its default (number of "
                          "such cells: 1).",
                          // A check box read from "Q" shows it checked: told as well.
                          Fill_Text(f.t.ctx.Text(922), {QString("[Input] "), QString("1"), f.t.ctx.Text(815).trimmed(),
                                                        QString("Q"), QString("Y"), QString("1")})}));
    EXPECT_EQ(f.out.Text(1, 2), "fb");
    EXPECT_EQ(f.out.Text(1, 3), " n ");
    EXPECT_EQ(f.out.Text(2, 3), "");
    // The read hook sees missing attributes as empty texts.
    EXPECT_EQ(f.in.Text(1, 3), "Y");
    EXPECT_EQ(f.in.Text(2, 3), "Y");
    EXPECT_EQ(f.in.Text(3, 3), "N");
    // Numbering among the enabled rows (row 3 lost its Enable attribute: empty, not enabled);
    // "Out" counts from 0.
    EXPECT_EQ(f.in.Text(1, 0), "");
    EXPECT_EQ(f.in.Text(2, 0), "1");
    EXPECT_EQ(f.in.Text(3, 0), "");
    EXPECT_EQ(f.in.Text(4, 0), "2");
    EXPECT_EQ(f.out.Text(1, 0), "0");
    EXPECT_EQ(f.out.Text(3, 0), "2");
    // A click on an Enable box renumbers.
    f.in.Set_Checked(1, 1, true);
    f.editor.Cell_Edited(0, 1, 1);
    EXPECT_EQ(f.in.Text(1, 0), "1");
    EXPECT_EQ(f.in.Text(4, 0), "3");
}

TEST(ListEditorGeneric, MissingSectionIsReportedAndItsTableStaysReset)
{
    Toy f;
    Write_All(f.file, "<Toy><Vars><In><row Enable='Y' Name='q'/></In></Vars></Toy>");
    f.editor.Show();
    EXPECT_EQ(f.t.prompt.Texts(Kind::Warning), QStringList{Fill_Text(f.t.ctx.Text(943), {QString("Vars/Out")})});
    EXPECT_EQ(f.in.Text(1, 2), "q");
    EXPECT_EQ(f.out.Text(1, 1), "");
}

TEST(ListEditorGeneric, PasteOnlyIntoTheTableCopiedFrom)
{
    Toy f;
    f.editor.Show();
    f.editor.Set_Constant("rows", 3);
    f.in.Set_Text(1, 2, "a");
    f.in.Set_Current(1, 2);
    f.editor.Copy_Row(0);
    EXPECT_TRUE(f.editor.Copied(0));
    EXPECT_FALSE(f.editor.Copied(1));
    f.out.Set_Current(1, 1);
    f.editor.Paste_Row(1);
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(902)});
    // A copy in the other table clears the first table's flag.
    f.editor.Copy_Row(1);
    EXPECT_FALSE(f.editor.Copied(0));
    EXPECT_TRUE(f.editor.Copied(1));
}

TEST(ListEditorGeneric, OwnDeleteMovesOnlyVisibleColumnsAndCheckTwinsMoveStates)
{
    Toy f;
    f.editor.Show();
    for (int r = 1; r <= 3; ++r) {
        f.out.Set_Text(r, 1, QString("id%1").arg(r));
        f.out.Set_Text(r, 2, QString("h%1").arg(r));
    }
    f.out.Set_Current(1, 1);
    f.t.prompt.Yes(f.t.ctx.Text(850) + "1");
    f.editor.Delete_Row(1);
    EXPECT_EQ(f.out.Text(1, 1), "id2");
    EXPECT_EQ(f.out.Text(3, 1), "");
    EXPECT_EQ(f.out.Text(1, 2), "h1");  // hidden column stays where it was
    EXPECT_EQ(f.out.Text(3, 2), "h3");

    // Check twins: an inserted row has its Enable box ticked and its other boxes cleared.
    f.in.Set_Checked(1, 3, true);
    f.in.Set_Text(1, 2, "a");
    f.in.Set_Current(1, 1);
    f.editor.Insert_Row(0);
    EXPECT_EQ(f.in.Text(1, 1), "Y");
    EXPECT_EQ(f.in.Text(1, 3), "N");
    EXPECT_EQ(f.in.Text(2, 3), "Y");
    EXPECT_EQ(f.in.Text(2, 2), "a");
}

TEST(ListEditorGeneric, RowsAfterTheFirstEmptyKeyAreNotDroppedSilently)
{
    Toy f;
    f.editor.Show();
    f.in.Set_Text(1, 2, "a");
    f.in.Set_Text(3, 2, "c");
    f.in.Set_Text(2, 4, "5");  // a computed cell is no user data
    const QString question = Fill_Text(f.t.ctx.Text(944), {QString("[Input] "), QString("2"), f.t.ctx.Text(815)});
    f.t.prompt.No(question);
    EXPECT_FALSE(f.editor.OK());
    EXPECT_FALSE(QFile::exists(f.file));
    // With only a computed cell below the end there is nothing to ask.
    f.in.Set_Text(3, 2, "");
    f.in.Set_Text(3, 4, "9");
    EXPECT_TRUE(f.editor.OK());
}

TEST(ListEditorGeneric, ChecksRunFirstAndHooksFollowTheRowOperations)
{
    Toy f;
    ListEditorDecl d = Toy_Decl();
    std::vector<QString> calls;
    d.Controllo_dati = [&](ListEditor& e) {
        calls.push_back("check");
        return e.Blank(0, 1, 2) ? e.Row_Error(1, 838) : true;
    };
    d.After_Row_Op = [&](ListEditor&, int table, RowOp op, int row) {
        calls.push_back(QString("op %1 %2 %3").arg(table).arg(int(op)).arg(row));
    };
    ListEditor editor(f.t.ctx, d);
    editor.Show();
    editor.Grid(0).Set_Text(2, 2, "x");
    EXPECT_FALSE(editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 1" + f.t.ctx.Text(838)});
    editor.Grid(0).Set_Current(2, 1);
    f.t.prompt.No();
    editor.Delete_Row(0);  // the hook runs after the question whatever the answer
    editor.Insert_Row(0);
    EXPECT_EQ(calls, (std::vector<QString>{"check", "op 0 0 2", "op 0 1 2"}));
}

TEST(ListEditorGeneric, DeleteHookKnowsTheAnswerAndBeforeSaveRunsOnlyWhenWriting)
{
    Toy f;
    ListEditorDecl d = Toy_Decl();
    std::vector<QString> calls;
    bool pass = false;
    d.Controllo_dati = [&](ListEditor&) { return pass; };
    d.After_Delete = [&](ListEditor&, int table, int row, bool deleted) {
        calls.push_back(QString("delete %1 %2 %3").arg(table).arg(row).arg(deleted));
    };
    d.Before_Save = [&](ListEditor& e) {
        calls.push_back("before save");
        e.Grid(0).Set_Text(1, 4, "packed");  // what the hook changes is what the file holds
    };
    ListEditor editor(f.t.ctx, d);
    editor.Show();
    editor.Grid(0).Set_Text(1, 2, "a");
    editor.Grid(0).Set_Text(2, 2, "b");
    editor.Grid(0).Set_Current(2, 1);
    f.t.prompt.No();
    editor.Delete_Row(0);
    f.t.prompt.Yes();
    editor.Delete_Row(0);
    EXPECT_EQ(editor.Grid(0).Text(2, 2), "");
    EXPECT_FALSE(editor.OK());
    pass = true;
    EXPECT_TRUE(editor.OK());
    EXPECT_EQ(calls, (std::vector<QString>{"delete 0 2 0", "delete 0 2 1", "before save"}));
    EXPECT_TRUE(Read_All(f.file).contains("Pos=\"packed\""));
}

TEST(ListEditorGeneric, TrimmedUpperEnableAndDecimalReadings)
{
    Toy f;
    ListEditorDecl d = Toy_Decl();
    d.tables[1].enable = EnableRule::Trimmed_Upper_Y;
    ListEditor editor(f.t.ctx, d);
    editor.Show();
    GridModel& g = editor.Grid(1);
    EXPECT_EQ(g.Text(1, 1), "Y");  // a reset row is enabled
    const struct {
        QString enable;
        bool enabled;
    } enables[] = {{" y ", true}, {"Y\t", true}, {"y", true}, {"N", false}, {"YES", false}, {"", false}};
    for (const auto& k : enables) {
        g.Set_Text(1, 1, k.enable);
        EXPECT_EQ(editor.Enabled(1, 1), k.enabled) << k.enable.toStdString();
    }
    const struct {
        QString text;
        int32_t textRule, decimal;
        bool int32Rule, int32Decimal;
    } numbers[] = {
        {"$10", 16, -1, true, false},       {"0x10", 16, -1, true, false}, {" 12", 12, 12, true, true},
        {"2147483647", INT32_MAX, INT32_MAX, true, true}, {"2147483648", -1, -1, false, false},
        {"", -1, -1, false, false},         {"-1", -1, -1, true, true},    {"1.5", -1, -1, false, false},
    };
    for (const auto& k : numbers) {
        g.Set_Text(1, 3, k.text);
        EXPECT_EQ(editor.Number(1, 1, 3), k.textRule) << k.text.toStdString();
        EXPECT_EQ(editor.Number(1, 1, 3, -1, IntRead::Decimal), k.decimal) << k.text.toStdString();
        EXPECT_EQ(editor.Is_Int32(1, 1, 3), k.int32Rule) << k.text.toStdString();
        EXPECT_EQ(editor.Is_Int32(1, 1, 3, IntRead::Decimal), k.int32Decimal) << k.text.toStdString();
    }
    g.Set_Text(1, 3, "$10");
    EXPECT_TRUE(editor.Within(1, 1, 3, 16, 16));
    EXPECT_FALSE(editor.Within(1, 1, 3, 16, 16, IntRead::Decimal));
    EXPECT_TRUE(editor.Within(1, 1, 3, -1, -1, IntRead::Decimal));  // no number counts as -1
}

// What a description writer reads: the list as Show reads it, checked as OK checks it, without a
// message box and without touching the file; the refusal in the editor's words, with the cell
// that the failed check looked at.
TEST(ListEditorGeneric, ReadAsEditorRefusesWhatOKWouldNotSaveAndShowsNothing)
{
    const QByteArray out3 = "<row Id=\"1\"/><row Id=\"2\"/><row Id=\"3\"/>";
    const auto file = [](const QByteArray& in, const QByteArray& out) {
        return "<Toy><Vars><In>" + in + "</In><Out>" + out + "</Out></Vars></Toy>";
    };
    const struct {
        const char* name;
        QByteArray bytes;
        ListRefusal::Kind kind;
        ListCell cell;
        int told = 0;  // None: the text of what is told of the list, changing nothing written (0: nothing)
    } cases[] = {
        {"as the editor saves it", file("<row Enable=\"Y\" Name=\"a\"/>", out3), ListRefusal::Kind::None, {}},
        {"not well-formed", "<Toy><Vars>", ListRefusal::Kind::Unreadable, {}},
        {"more rows than the table", file({}, out3 + "<row Id=\"4\"/>"), ListRefusal::Kind::Too_Many_Rows, {1, 0, 0}},
        {"a cell the check refuses", file({}, "<row Id=\"1\"/><row Id=\"x\"/>"), ListRefusal::Kind::Check, {1, 2, 1}},
        {"a row the check refuses as a whole", file({}, "<row Id=\"1\" Note=\"7\"/>"), ListRefusal::Kind::Check, {}},
        {"data below an empty key", file("<row Name=\" \"/><row Enable=\"Y\" Name=\"b\"/>", {}), ListRefusal::Kind::Dropped_Rows, {0, 2, 0}},
        // A disabled row is written by no writer: after the list's end it changes nothing written.
        // A row without an Enable attribute shows disabled; one that a near miss of Enable would
        // enable would be written.
        {"disabled data below an empty key", file("<row Name=\" \"/><row Enable=\"N\" Name=\"b\"/><row Name=\"c\"/>", {}),
         ListRefusal::Kind::None, {}, 3970},
        {"data below an empty key that a near miss of Enable enables",
         file("<row Name=\" \"/><row Enable=\"N\" Name=\"b\"/><row Eable=\"Y\" Name=\"c\"/>", {}), ListRefusal::Kind::Dropped_Rows,
         {0, 3, 0}},
        {"data below an empty key in a table without Enable", file({}, "<row Id=\" \"/><row Id=\"2\"/>"),
         ListRefusal::Kind::Dropped_Rows, {1, 2, 0}},
        // Parts the tables do not show: the rows there would be left out without a word.
        {"a section twice", "<Toy><Vars><In/><Out>" + out3 + "</Out><Out><row Id=\"4\"/></Out></Vars></Toy>",
         ListRefusal::Kind::Unexpected_Layout, {1, 0, 0}},
        {"a row holding a row", file("<row Enable=\"Y\" Name=\"a\"><row Enable=\"Y\" Name=\"b\"/></row>", {}),
         ListRefusal::Kind::Unexpected_Layout, {0, 0, 0}},
        // ...but not an element inside a row that holds no row: OK drops it, no reader reads it.
        {"a row holding an empty element", file("<row Enable=\"Y\" Name=\"a\"><Note/></row>", {}), ListRefusal::Kind::None, {}, 948},
        // An attribute the key or Enable column may be meant to read (a reader takes of them which
        // rows it reads): the row would be read otherwise. Meant for another column, the same value
        // twice, or a key that would not end the list either, it changes nothing that reader reads.
        {"a respelled key", file({}, "<row id=\"1\"/>"), ListRefusal::Kind::Misread_Attribute, {1, 1, 1}},
        {"a near miss of Enable", file("<row Enble=\"Y\" Name=\"a\"/>", {}), ListRefusal::Kind::Misread_Attribute, {0, 1, 1}},
        {"a key under two spellings, one of them empty", file({}, "<row Id=\"1\" x:Id=\" \"/>"),
         ListRefusal::Kind::Misread_Attribute, {1, 1, 1}},
        {"a key under two spellings, two values that both list the row", file({}, "<row Id=\"1\" x:Id=\"2\"/>"),
         ListRefusal::Kind::None, {}},
        {"a near miss of Enable in a row the Enable would not change", file("<row Enable=\"Y\" Name=\"a\"/><row Enble=\"N\" Name=\"b\"/>", {}),
         ListRefusal::Kind::None, {}},
        {"an attribute of the user's own in a row that lacks one a column reads", file("<row Enable=\"Y\" Name=\"a\" Comment=\"spare\"/>", {}),
         ListRefusal::Kind::None, {}},
        {"a key under two spellings, one value", file({}, "<row Id=\"1\" x:Id=\"1\"/>"), ListRefusal::Kind::None, {}},
        {"a near miss of a column not used", file("<row Enable=\"Y\" Name=\"a\" Flg=\"N\"/>", {}), ListRefusal::Kind::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.File_KNX_SetAccess, c.bytes);
        ListEditorDecl decl = Toy_Decl();
        decl.Controllo_dati = [](ListEditor& e) {
            for (int r = 1; r < e.Listed_End(1); ++r) {
                if (!e.Check_Within(1, r, 1, 1, 9, 838)) return false;
                if (e.Cell(1, r, 3) == "7") return e.Row_Error(r, 839);
            }
            return true;
        };
        ListEditor editor(t.ctx, decl);
        const ListRefusal refusal = Read_As_Editor(editor, {});
        EXPECT_EQ(refusal.kind, c.kind);
        EXPECT_EQ(refusal.cell.table, c.cell.table);
        EXPECT_EQ(refusal.cell.row, c.cell.row);
        EXPECT_EQ(refusal.cell.col, c.cell.col);
        if (c.kind == ListRefusal::Kind::Check) {
            EXPECT_EQ(refusal.message, t.ctx.Text(837) + QString::number(c.cell.row ? c.cell.row : 1) +
                                           t.ctx.Text(c.cell.row ? 838 : 839));
        }
        if (c.kind == ListRefusal::Kind::Unexpected_Layout) {  // the warning of the opening, naming the place
            EXPECT_EQ(refusal.message, c.cell.table == 1 ? Fill_Text(t.ctx.Text(947), {editor.Table_Prefix(1), "Vars/Out"})
                                                         : Fill_Text(t.ctx.Text(948), {editor.Table_Prefix(0), "1", "Toy/Vars/In/row/row", "1"}));
            EXPECT_TRUE(refusal.hidesRows);
        }
        if (c.kind == ListRefusal::Kind::None) {
            const QString told = c.told == 3970 ? Fill_Text(t.ctx.Text(3970), {editor.Table_Prefix(0), "1", editor.Column_Name(0, 2), "2"})
                                 : c.told == 948 ? Fill_Text(t.ctx.Text(948), {editor.Table_Prefix(0), "1", "Toy/Vars/In/row/Note", "0"})
                                                 : QString();
            EXPECT_EQ(refusal.told.join(QLatin1Char(10)).toStdString(), told.toStdString());
        }
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        EXPECT_EQ(Read_All(t.ctx.state.Files.File_KNX_SetAccess), c.bytes);
    }
}
