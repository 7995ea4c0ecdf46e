// The MQTT topic list "MQTT_Set_Topic.xml" and the topic-template picker.
#include "ListTestRows.h"
#include "lists/ListEditor.h"
#include "lists/MQTT_Set_Topic.h"
#include "lists/MQTT_Set_Topic_List.h"
#include "lists/TopicTemplate.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace {
using Kind = Prompt::Kind;

// Tests the MQTT topic list editor built from MQTT_Set_Topic_Decl(), together with the
// topic-template picker dialog. The Fixture injects a picker callback that records each request
// and returns a preset answer, so double-click handling runs without a modal dialog. Expected
// files are built from grid rows by picking the written columns (kPubCols, kSubCols) under their
// attribute names, which keeps the tests tied to which columns are stored. The tests cover hidden
// and unstored columns, the ordered checks and their messages, the rules linking Dimension to Data
// Type, the dollar-count template rule, the row buttons, and the real picker driven through
// timers.
const QStringList kPubNames = {"Topic",    "Retained", "QoS",     "DataType", "Dimension", "Position", "IPAddress",
                               "InputTemplate", "Template", "OnChange", "OnTimer", "Time", "Mnemonic"};
// Grid columns that are written to the file for publish rows, paired by position with kPubNames.
// The 13 names match 13 columns, and columns 11, 14, 15 and 16 are never stored.
const QList<int> kPubCols = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 17};
const QStringList kSubNames = {"Topic", "Retained", "QoS",     "DataType",      "Dimension", "Position",
                               "IPAddress", "Port", "EthType", "InputTemplate", "Template",  "Mnemonic"};
// Subscribe rows store columns 1 to 11 and 14; columns 12 and 13 are left out.
const QList<int> kSubCols = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};

// The file rows of grid rows given by real column: the cells of the written columns, in order.
QList<QStringList> File_Rows(const QList<int>& cols, const QList<QStringList>& rows)
{
    QList<QStringList> out;
    for (const QStringList& row : rows) {
        QStringList cells;
        // QStringList::value returns an empty string past the end, so a short row still yields one
        // cell for each written column.
        for (int c : cols) cells << row.value(c);
        out << cells;
    }
    return out;
}

QByteArray Expected_File(const QList<QStringList>& pub, const QList<QStringList>& sub)
{
    return Expected_List_File("MQTT_Set_Topic",
                              {{"MQTT_Publish", kPubNames, File_Rows(kPubCols, pub)},
                               {"MQTT_Subscribe", kSubNames, File_Rows(kSubCols, sub)}},
                              "1.000");
}

// Cells by real column, column 0 left empty.
const QStringList kPub = {"", "plant/temp", "Y", "1", "Float", "4", "10", "", "", "$VALUE$", "Y", "N", "Y",
                          "500", "", "", "", "pub"};
// Position 1439 is the highest value the Position check accepts.
const QStringList kSub = {"", "plant/set", "N", "0", "Int", "2", "1439", "", "", "", "", "{$VALUE$}", "", "", "sub"};

// Fill_Row starts at grid column 1, so the unused cell 0 is dropped to keep the indices lined up.
void Fill_By_Column(GridModel& g, int r, const QStringList& cells) { Fill_Row(g, r, cells.mid(1)); }

struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    std::vector<TopicPickRequest> asked;
    // An empty optional stands for Cancel in the picker; the cell is then left as it was.
    std::optional<QString> answer;
    ListEditor editor{t.ctx, MQTT_Set_Topic_Decl([this](const TopicPickRequest& q, QWidget*) {
                          asked.push_back(q);
                          return answer;
                      })};
    GridModel& pub = editor.Grid(0);
    GridModel& sub = editor.Grid(1);
    const QString& file = t.ctx.state.Files.File_MQTT_Set_Topic;
};
}  // namespace

TEST(MQTTSetTopic, HiddenColumnsAndTheChannelPicks)
{
    Fixture f;
    f.editor.Show();
    // Columns 7 and 8 of the publish grid are hidden but still written to the file, as kPubCols
    // shows.
    const std::set<int> pubHidden = {7, 8, 11, 14, 15, 16}, subHidden = {2, 7, 8, 9, 10, 12, 13};
    for (int c = 0; c < 18; ++c) EXPECT_EQ(f.pub.Column_Hidden(c), pubHidden.count(c) == 1) << c;
    for (int c = 0; c < 15; ++c) EXPECT_EQ(f.sub.Column_Hidden(c), subHidden.count(c) == 1) << c;
    // The channel pick list of row 1 holds 65 entries.
    EXPECT_EQ(f.pub.Pick_List(1, mqtt_pub::Channel).size(), 65);
}

TEST(MQTTSetTopic, StoresHiddenValuesFromTheFileAndDropsTheNeverStoredColumns)
{
    Fixture f;
    f.editor.Show();
    QStringList p = kPub;
    p[mqtt_pub::Topic] = " a topic with blanks ";
    p[mqtt_pub::OnCMD] = "Y";
    p[mqtt_pub::Channel] = "5";
    p[mqtt_pub::Swap] = "Y";
    Fill_By_Column(f.pub, 1, p);
    Fill_By_Column(f.sub, 1, kSub);
    // OnCMD, Channel and Swap hold values here, but Expected_File leaves them out because those
    // columns are not in kPubCols.
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file), Expected_File({p}, {kSub}));

    // A value of a hidden column read from the file is written back unchanged.
    QByteArray stored = Read_All(f.file);
    // The match includes Template="$VALUE$", so only the publish row is changed; the subscribe
    // template is "{$VALUE$}".
    stored.replace("IPAddress=\"\" InputTemplate=\"\" Template=\"$VALUE$\"",
                   "IPAddress=\"10.1.1.1\" InputTemplate=\"in\" Template=\"$VALUE$\"");
    stored.replace("Port=\"\"", "Port=\"502\"");
    Write_All(f.file, stored);
    // No picker callback is passed; loading and saving do not need one.
    ListEditor again(f.t.ctx, MQTT_Set_Topic_Decl());
    again.Show();
    GridModel& g = again.Grid(0);
    EXPECT_EQ(g.Text(1, mqtt_pub::Topic), " a topic with blanks ");
    EXPECT_EQ(g.Text(1, mqtt_pub::IPAddress), "10.1.1.1");
    // Unstored columns come back on load as empty (OnCMD, Channel) or as "N" (Swap, Swap_Word) on
    // the rows read from the file.
    EXPECT_EQ(g.Text(1, mqtt_pub::OnCMD), "");
    EXPECT_EQ(g.Text(1, mqtt_pub::Channel), "");
    EXPECT_EQ(g.Text(1, mqtt_pub::Swap), "N");
    EXPECT_EQ(g.Text(1, mqtt_pub::Swap_Word), "N");
    EXPECT_EQ(g.Text(2, mqtt_pub::Swap), "");  // below the rows of the file: reset
    EXPECT_EQ(again.Grid(1).Text(1, mqtt_sub::Swap_Word), "N");
    EXPECT_EQ(again.Grid(1).Text(1, mqtt_sub::Port), "502");
    EXPECT_TRUE(again.OK());
    // The hidden values read from the file survive a save unchanged, byte for byte.
    EXPECT_EQ(Read_All(f.file), stored);
}

TEST(MQTTSetTopic, ChecksInOrderWithRowAndText)
{
    struct Case {
        int table, col;
        QString value;
        QString text;  // empty: accepted
    };
    using namespace mqtt_pub;
    namespace s = mqtt_sub;
    const QString p = "Error row 3!! [MQTT Publish] ", q = "Error row 3!! [MQTT Subscribe] ";
    const Case cases[] = {
        {0, Topic, "any text, blanks too!", ""},
        {0, DataType, " ", p + "Data Type must be selected"},
        {0, DataType, " int ", ""},  // trimmed and upper-cased; Dimension 4 suits Int
        {0, Dimension, "3", p + "Dimension must be equal to 4 or 8"},
        {0, Position, "1439", ""},
        {0, Position, "1440", p + "Position must be beetween 0 and 1440"},
        {0, Position, "", p + "Position must be beetween 0 and 1440"},
        {0, Position, "-1", p + "Position must be beetween 0 and 1440"},
        {0, Template, "$VALUE", p + "Template not Correct, Check the Keywords"},
        {0, Template, "$A$ $B", p + "Template not Correct, Check the Keywords"},
        {0, Template, "", ""},
        {0, Time, "0", p + "Time(ms) must be between 1 and 1000000000"},
        {0, Time, "1000000000", ""},
        {0, OnTimer, " y ", ""},
        {1, s::DataType, "", q + "Data Type must be selected"},
        {1, s::Dimension, "3", q + "Dimension must be equal to 1 or 2 or 4 or 8"},
        {1, s::Position, "1440", q + "Position must be beetween 0 and 1440"},
        {1, s::Template, "$", q + "Template not Correct, Check the Keywords"},
        {1, s::Mnemonic, "$", ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        for (int r = 1; r <= 3; ++r) {
            Fill_By_Column(f.pub, r, kPub);
            Fill_By_Column(f.sub, r, kSub);
        }
        (c.table == 0 ? f.pub : f.sub).Set_Text(3, c.col, c.value);
        const bool ok = f.editor.OK();
        const std::string label = QString("table %1 col %2 '%3'").arg(c.table).arg(c.col).arg(c.value).toStdString();
        if (c.text.isEmpty()) {
            EXPECT_TRUE(ok) << label;
            EXPECT_TRUE(f.t.prompt.Empty()) << label << f.t.prompt.Texts().join("|").toStdString();
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{c.text}) << label;
            EXPECT_FALSE(QFile::exists(f.file)) << label;
        }
    }
}

TEST(MQTTSetTopic, DimensionByDataType)
{
    struct Case {
        QString type, dimension;
        int text;  // publish text, 0: accepted
    };
    // The data type is matched without regard to case ("FLOAT" 2 is refused like Float). String
    // and Base64 refuse 0 and empty but accept 100, and an unknown type accepts any Dimension.
    const Case cases[] = {
        {"Int", "1", 0},      {"Int", "8", 0},       {"Int", "3", 1553},   {"Float", "8", 0},
        {"FLOAT", "2", 1554}, {"String", "0", 1555}, {"Base64", "", 1555}, {"Base64", "100", 0},
        {"Other", "1", 0},
    };
    for (const Case& c : cases) {
        for (int t = 0; t < 2; ++t) {
            Fixture f;
            f.editor.Show();
            GridModel& g = t == 0 ? f.pub : f.sub;
            Fill_By_Column(g, 1, t == 0 ? kPub : kSub);
            // The publish column constants are used for both grids, so DataType and Dimension sit
            // at the same columns in each.
            g.Set_Text(1, mqtt_pub::DataType, c.type);
            g.Set_Text(1, mqtt_pub::Dimension, c.dimension);
            const bool ok = f.editor.OK();
            EXPECT_EQ(ok, c.text == 0) << c.type.toStdString() << " " << c.dimension.toStdString();
            if (c.text) {
                EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 1" + f.t.ctx.Text(c.text + 5 * t)});
            }
        }
    }
}

TEST(MQTTSetTopic, TimeIsLookedAtOnlyWithOnTimer)
{
    Fixture f;
    f.editor.Show();
    QStringList p = kPub;
    p[mqtt_pub::OnTimer] = "N";
    // A Time that is not even a number is not examined while On Timer is "N".
    p[mqtt_pub::Time] = "x";
    Fill_By_Column(f.pub, 1, p);
    EXPECT_TRUE(f.editor.OK());
}

TEST(MQTTSetTopic, OddDollarCount)
{
    const std::pair<QString, bool> cases[] = {
        {"", false}, {"plain", false}, {"$VALUE$", false}, {"$", true}, {"$a$b$", true}, {"$$$$", false},
    };
    for (const auto& [text, odd] : cases) EXPECT_EQ(Error_In_Topic_Template(text), odd) << text.toStdString();
}

TEST(MQTTSetTopic, DoubleClickOnATemplateCellOpensThePicker)
{
    Fixture f;
    f.editor.Show();
    const auto& dbl = f.editor.Decl().On_Double_Click;
    f.pub.Set_Text(2, mqtt_pub::Template, "$VALUE$");
    f.pub.Set_Text(2, mqtt_pub::Topic, "t");
    // A double click outside the Template column returns false and does not ask the picker.
    EXPECT_FALSE(dbl(f.editor, 0, 2, mqtt_pub::Topic, nullptr));
    EXPECT_FALSE(dbl(f.editor, 1, 2, mqtt_pub::Template, nullptr));  // column 9 of the subscribe table is hidden EthType
    EXPECT_TRUE(f.asked.empty());

    f.answer = QString("{\"v\":$VALUE$,\n\"t\":1}");
    EXPECT_TRUE(dbl(f.editor, 0, 2, mqtt_pub::Template, nullptr));
    ASSERT_EQ(f.asked.size(), 1u);
    // The request marks a template rather than a topic, the publish table (Pub_Sub 0), and the
    // current cell text.
    EXPECT_EQ(f.asked[0].TopicTemplate, 1);
    EXPECT_EQ(f.asked[0].Working_Mode, 1);
    EXPECT_EQ(f.asked[0].Pub_Sub, 0);
    EXPECT_EQ(f.asked[0].text, "$VALUE$");
    EXPECT_EQ(f.pub.Text(2, mqtt_pub::Template), *f.answer);

    f.answer.reset();  // Cancel
    f.sub.Set_Text(5, mqtt_sub::Template, "keep");
    // A cancelled pick still reports the double click as handled (true) and leaves the cell
    // unchanged.
    EXPECT_TRUE(dbl(f.editor, 1, 5, mqtt_sub::Template, nullptr));
    ASSERT_EQ(f.asked.size(), 2u);
    EXPECT_EQ(f.asked[1].Pub_Sub, 1);
    EXPECT_EQ(f.sub.Text(5, mqtt_sub::Template), "keep");
}

TEST(MQTTSetTopic, RowButtonsWithoutEnableColumn)
{
    Fixture f;
    f.editor.Show();
    Fill_By_Column(f.pub, 1, kPub);
    Fill_By_Column(f.sub, 1, kSub);
    f.pub.Set_Current(1, 1);
    f.editor.Insert_Row(0);
    // With no Enable column, an inserted row stays fully blank and the existing rows move down;
    // the subscribe grid is not touched.
    EXPECT_EQ(f.pub.Text(1, 1), "");  // no "Y" put in column 1
    EXPECT_EQ(f.pub.Text(2, 1), "plant/temp");
    EXPECT_EQ(f.sub.Text(1, 1), "plant/set");
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.pub.Text(1, 1), "plant/temp");
    f.editor.Copy_Row(0);
    f.sub.Set_Current(2, 1);
    // A row copied from the publish table and pasted into the subscribe table is refused with text
    // 902.
    f.editor.Paste_Row(1);
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(902)});
}

TEST(MQTTSetTopic, FormAndThePickerThatEditsTheCell)
{
    TestContext t;
    t.Open_Project("P");
    TFMQTT_Set_Topic dialog(t.ctx);
    EXPECT_EQ(dialog.objectName(), "FMQTT_Set_Topic");
    EXPECT_EQ(dialog.windowTitle(), "Set MQTT Topics");
    dialog.show();
    ASSERT_NE(dialog.PageControl1, nullptr);
    EXPECT_EQ(dialog.PageControl1->tabText(1), "MQTT Subscribe");

    GridModel& g = dialog.Editor().Grid(0);
    g.Set_Text(1, mqtt_pub::Template, "$VALUE$");
    QString seenTitle, seenText;
    // On_Double_Click blocks in the picker's modal loop, so a zero-delay timer is used to reach
    // the picker once it is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<TFTopicTemplate*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        seenTitle = picker->windowTitle();
        seenText = picker->RE_TopicTemplate->toPlainText();
        picker->RE_TopicTemplate->setPlainText("a $VALUE$\nb");
        QTest::mouseClick(picker->Btn_OK, Qt::LeftButton);
    });
    // This form's Decl opens the real TFTopicTemplate picker, with the dialog as its parent.
    EXPECT_TRUE(dialog.Editor().Decl().On_Double_Click(dialog.Editor(), 0, 1, mqtt_pub::Template, &dialog));
    EXPECT_EQ(seenTitle, "Set Template");
    EXPECT_EQ(seenText, "$VALUE$");
    EXPECT_EQ(g.Text(1, mqtt_pub::Template), "a $VALUE$\nb");

    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<TFTopicTemplate*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->RE_TopicTemplate->setPlainText("dropped");
        QTest::mouseClick(picker->Btn_Cancel, Qt::LeftButton);
    });
    // Cancel drops the text typed in the picker, so the cell keeps the text accepted earlier.
    dialog.Editor().Decl().On_Double_Click(dialog.Editor(), 0, 1, mqtt_pub::Template, &dialog);
    EXPECT_EQ(g.Text(1, mqtt_pub::Template), "a $VALUE$\nb");
}

TEST(MQTTSetTopic, PickerCaptionsAndAnEmptyKeywordTable)
{
    TestContext t;
    TFTopicTemplate picker(t.ctx);
    EXPECT_EQ(picker.objectName(), "FTopicTemplate");
    EXPECT_EQ(picker.windowTitle(), "Set Topic");
    EXPECT_EQ(picker.L_List_Keywords->text(), "List of keywords");
    EXPECT_EQ(picker.ASG_Keywords->horizontalHeaderItem(1)->text(), "Description of Keyword");
    // TopicTemplate 1 switches both the title and the description label to "Set Template"; 0
    // switches them back to "Set Topic".
    picker.TopicTemplate = 1;
    picker.FormShow();
    EXPECT_EQ(picker.windowTitle(), "Set Template");
    EXPECT_EQ(picker.L_SW_Desc->text(), "Set Template");
    // With no keywords loaded, the keyword table still shows a single empty row.
    ASSERT_EQ(picker.ASG_Keywords->rowCount(), 1);
    EXPECT_EQ(picker.ASG_Keywords->item(0, 0)->text(), "");
    picker.TopicTemplate = 0;
    picker.FormShow();
    EXPECT_EQ(picker.L_SW_Desc->text(), "Set Topic");

    // Keywords are paired with descriptions by position, and a keyword with no matching
    // description gets an empty one.
    const auto rows = Topic_Keyword_Rows({"$VALUE$", "$TS$"}, {"value"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].first, "$TS$");
    EXPECT_EQ(rows[1].second, "");
}

TEST(MQTTSetTopic, TemplateWithLineBreaksSurvivesTheFile)
{
    // The picker lets the user type line breaks; the file must give them back, not blanks.
    Fixture f;
    f.editor.Show();
    QStringList p = kPub;
    p[mqtt_pub::Template] = "{\n\t\"v\": $VALUE$\r\n}";
    Fill_By_Column(f.pub, 1, p);
    EXPECT_TRUE(f.editor.OK());
    // Line feed, tab and carriage return are written as numeric character references, so an
    // attribute reader does not turn them into blanks.
    EXPECT_TRUE(Read_All(f.file).contains("Template=\"{&#10;&#09;&quot;v&quot;: $VALUE$&#13;&#10;}\""));
    ListEditor again(f.t.ctx, MQTT_Set_Topic_Decl());
    again.Show();
    EXPECT_EQ(again.Grid(0).Text(1, mqtt_pub::Template), p[mqtt_pub::Template]);
}
