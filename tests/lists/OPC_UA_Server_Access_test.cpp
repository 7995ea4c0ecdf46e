// The OPC UA server variables "OPC_UA_Server.xml" on the generic list editor.
#include "ListTestRows.h"
#include "common/GridView.h"
#include "lists/ListEditor.h"
#include "lists/OPC_UA_Server_Access.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Enable, NodeType, Type, Position, StartBit, Length, Name, ReadWrite, Swap, SwapWord, SwapAll, Mnemonic.
const QStringList kGoodRow = {"Y", "Numeric", "Int32", "10", "0", "4", "temp", "Read Only", "N", "Y", "N", "m"};

std::string Expected_File(const QList<QStringList>& rows)
{
    static const QStringList names = {"Enable", "NodeType",  "Type",     "Position", "StartBit", "Length",
                                      "Name",   "ReadWrite", "Swap",     "SwapWord", "SwapAll",  "Mnemonic"};
    return Expected_List_File("OPC_UA_Server", {{"OPC_UA_Server_Variables", names, rows}}, "1.001").toStdString();
}

struct Fixture {
    // The user picks a text in a cell.
    void Pick(int row, int col, const QString& text)
    {
        g.Set_Text(row, col, text);
        editor.Cell_Edited(0, row, col);
    }

    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, OPC_UA_Server_Decl()};
    GridModel& g = editor.Grid(0);
    const QString& file = t.ctx.state.Files.File_OPC_UA_Server;
};
}  // namespace

TEST(OPC_UA_Server_Access, NoHintsATypeListAndAnEditableLengthInEveryFreshRow)
{
    Fixture f;
    f.editor.Show();
    EXPECT_FALSE(f.g.Show_Hints());
    for (int r = 1; r <= 250; ++r) EXPECT_FALSE(f.g.Read_Only(r, 6)) << r;
    EXPECT_EQ(f.g.Pick_List(1, 3).size(), 13);
    EXPECT_EQ(f.g.Kind(1, 3), CellKind::DropDown);
}

TEST(OPC_UA_Server_Access, TypeSetsLengthItsReadOnlyStateAndAnEmptyRW)
{
    struct Case {
        QString type, length;
        bool readOnly;
    };
    const Case cases[] = {
        {"Boolean", "1", true}, {"Signed Byte", "1", true}, {"Byte", "1", true},      {"Int16", "2", true},
        {"UInt16", "2", true},  {"Int32", "4", true},       {"UInt32", "4", true},    {"Float", "4", true},
        {"Int64", "8", true},   {"UInt64", "8", true},      {"Double", "8", true},    {"String", "10", false},
        {"ByteString", "10", false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        f.g.Set_Text(1, 6, "77");
        f.Pick(1, 3, c.type);
        EXPECT_EQ(f.g.Text(1, 6), c.length) << c.type.toStdString();
        EXPECT_EQ(f.g.Read_Only(1, 6), c.readOnly) << c.type.toStdString();
        EXPECT_EQ(f.g.Text(1, 8), "Read/Write");
    }
    Fixture f;
    f.editor.Show();
    f.g.Set_Text(1, 8, "Read Only");
    f.Pick(1, 3, "Int32");
    EXPECT_EQ(f.g.Text(1, 8), "Read Only");  // a chosen R/W stays
    f.Pick(1, 3, "String");
    EXPECT_EQ(f.g.Text(1, 6), "10");
    EXPECT_FALSE(f.g.Read_Only(1, 6));
}

TEST(OPC_UA_Server_Access, FileRoundTripAndReadingRules)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodRow);
    const QStringList disabled = {"N", "String", "ByteString", "-7", "", "32", " a&b ", "", "Y", "N", "Y", ""};
    Fill_Row(f.g, 2, disabled);
    ASSERT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    QStringList disabledXml = disabled;
    disabledXml[6] = " a&amp;b ";
    EXPECT_EQ(Read_All(f.file).toStdString(), Expected_File({kGoodRow, disabledXml}));

    // A row of the file: its Length and R/W as written (also against the type), its read-only state
    // from the type; only "N" clears a box, a missing box attribute sets it.
    Write_All(f.file, "<OPC_UA_Server><OPC_UA_Server_Variables>"
                      "<row Enable=\"N\" Type=\"ByteString\" Length=\"32\" Swap=\"n\" SwapWord=\"N\" SwapAll=\"N\"/>"
                      "<row Type=\"Double\" Length=\"3\" ReadWrite=\"Read Only\" Swap=\"N\" SwapWord=\"N\" SwapAll=\"\"/>"
                      "</OPC_UA_Server_Variables></OPC_UA_Server>");
    ListEditor again(f.t.ctx, OPC_UA_Server_Decl());
    again.Show();
    const GridModel& g = again.Grid(0);
    EXPECT_FALSE(g.Checked(1, 1));
    EXPECT_EQ(g.Text(1, 6), "32");
    EXPECT_FALSE(g.Read_Only(1, 6));
    EXPECT_EQ(g.Text(1, 8), "");  // missing: empty
    EXPECT_TRUE(g.Checked(1, 9));
    EXPECT_FALSE(g.Checked(1, 10));
    EXPECT_TRUE(g.Checked(2, 1));
    EXPECT_EQ(g.Text(2, 6), "3");
    EXPECT_TRUE(g.Read_Only(2, 6));
    EXPECT_EQ(g.Text(2, 8), "Read Only");
    EXPECT_TRUE(g.Checked(2, 11));
    EXPECT_FALSE(g.Read_Only(3, 6));

    // Without the section: told, and the table stays empty; the row straight in the document
    // element, which the list does not read, is told too.
    Write_All(f.file, "<OPC_UA_Server><row Type=\"Byte\"/></OPC_UA_Server>");
    f.t.prompt.Clear_Messages();
    again.Show();
    EXPECT_EQ(f.t.prompt.Texts(Kind::Warning),
              QStringList({Fill_Text(f.t.ctx.Text(3532), {"OPC_UA_Server", "1"}),
                           Fill_Text(f.t.ctx.Text(943), {"OPC_UA_Server_Variables"})}));
    EXPECT_EQ(again.Grid(0).Text(1, 3), "");
}

TEST(OPC_UA_Server_Access, PositionCheckWithFormatMessage)
{
    struct Case {
        QString position;
        bool ok;
    };
    const Case cases[] = {{"1439", true}, {"0", true}, {"$10", true}, {"1440", false}, {"-1", false}, {"abc", false}, {"", false}};
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        for (int r = 1; r <= 3; ++r) Fill_Row(f.g, r, kGoodRow);
        f.g.Set_Text(3, 4, c.position);
        EXPECT_EQ(f.editor.OK(), c.ok) << c.position.toStdString();
        if (!c.ok) {
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 3!! Position Must be Between 0 and 1439"});
            EXPECT_EQ(Read_All(f.file), "<missing>");
        }
    }
    // Disabled rows and rows after an empty Type are not checked.
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodRow);
    f.g.Set_Text(1, 4, "5000");
    f.g.Set_Checked(1, 1, false);
    Fill_Row(f.g, 3, kGoodRow);
    f.g.Set_Text(3, 4, "5000");
    f.t.prompt.Yes();  // row 3 lies after the empty Type of row 2: asked before it is dropped
    EXPECT_TRUE(f.editor.OK());
}

TEST(OPC_UA_Server_Access, RowButtonsKeepTheLengthStateWithTheRow)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodRow);
    f.g.Set_Text(1, 3, "Float");
    Fill_Row(f.g, 2, {"N", "String", "String", "1", "0", "20", "s", "", "Y", "Y", "Y", ""});
    // Paste of a Float row onto an empty row: Length 4, read-only, an empty R/W filled.
    f.g.Set_Text(1, 8, "");
    f.g.Set_Current(1, 1);
    f.editor.Copy_Row(0);
    f.g.Set_Current(5, 1);
    f.editor.Paste_Row(0);
    EXPECT_EQ(f.g.Text(5, 3), "Float");
    EXPECT_EQ(f.g.Text(5, 6), "4");
    EXPECT_TRUE(f.g.Read_Only(5, 6));
    EXPECT_EQ(f.g.Text(5, 8), "Read/Write");
    // A pasted Length survives even against the type.
    f.g.Set_Current(2, 1);
    f.editor.Copy_Row(0);
    f.g.Set_Current(6, 1);
    f.editor.Paste_Row(0);
    EXPECT_EQ(f.g.Text(6, 6), "20");
    EXPECT_FALSE(f.g.Read_Only(6, 6));
    EXPECT_FALSE(f.g.Checked(6, 1));
    EXPECT_TRUE(f.g.Checked(6, 11));

    // Delete row 1: the Float row's read-only Length moves away with it.
    f.g.Set_Current(1, 1);
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.g.Text(1, 3), "String");
    EXPECT_FALSE(f.g.Read_Only(1, 6));
    EXPECT_TRUE(f.g.Read_Only(4, 6));
    EXPECT_TRUE(f.g.Checked(250, 1));
    EXPECT_FALSE(f.g.Checked(250, 9));
    // Insert: a new enabled row with cleared swaps.
    f.g.Set_Current(1, 1);
    f.editor.Insert_Row(0);
    EXPECT_TRUE(f.g.Checked(1, 1));
    EXPECT_FALSE(f.g.Checked(1, 9));
    EXPECT_EQ(f.g.Text(2, 3), "String");
}

TEST(OPC_UA_Server_Access, FormDeclaresItsWindow)
{
    TestContext t;
    TFOPC_UA_Server_Access form(t.ctx);
    EXPECT_EQ(form.objectName(), "FOPC_UA_Server_Access");
    EXPECT_EQ(form.windowTitle(), "Definition of OPC UA Server Variables");
    ASSERT_NE(form.ASG(), nullptr);
    // No auto-size on a header double click and no Enter jump, whatever the user options say.
    EXPECT_FALSE(form.ASG()->Auto_Size_On());
    EXPECT_FALSE(form.ASG()->Enter_Jump_On());
    t.ctx.state.Enable_Jump_Field_Tables = true;
    form.Editor().Show();
    form.Editor().Grid(0).Set_Current(1, 2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(form.ASG(), &enter);
    EXPECT_EQ(form.Editor().Grid(0).Current_Col(), 2);
}
