#include "common/TypingRule.h"
#include "settings/ParGen.h"
#include "settings/PanelWidgets.h"

#include "support/FileSizeLimit.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write_File(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A Q417 context with an open project, and the dialog built as at start-up.
struct Fixture {
    TestContext t;
    QString file;
    std::unique_ptr<TFParGen> d;

    explicit Fixture(const ModelConstants& model = Build_Model()) : t(model)
    {
        t.Open_Project("P1");
        file = t.ctx.state.Files.File_ParGen;
        d = std::make_unique<TFParGen>(t.ctx);
    }
    QLineEdit* Edit(const char* name) const { return d->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QCheckBox* Box(const char* name) const { return d->findChild<QCheckBox*>(QString::fromLatin1(name)); }
    QString Tx(int n) const { return t.ctx.Text(n); }
};

void Press_Dot(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QCoreApplication::sendEvent(w, &press);
}

}  // namespace

TEST(ParGenDialog, FreshProjectShowsDefaultsAndCancelClosesWithoutQuestion)
{
    Fixture f;
    ASSERT_FALSE(QFile::exists(f.file));
    f.d->show();
    EXPECT_EQ(f.Edit("E_PROFINET_Master_IP4")->text(), "10");
    EXPECT_EQ(f.Edit("E_ModbusTCPSlave_Port")->text(), "502");
    EXPECT_EQ(f.Edit("E_PROFINET_Master_NameStation")->text(), "devicename1");
    EXPECT_TRUE(f.Box("CB_ModbusTCPSlave_ReadInput")->isChecked());
    EXPECT_FALSE(f.d->Is_Change());
    f.d->Btn_Cancel->click();
    EXPECT_TRUE(f.d->isHidden());
    EXPECT_TRUE(f.t.prompt.Empty());
    EXPECT_FALSE(QFile::exists(f.file)) << "Cancel never writes";
}

TEST(ParGenDialog, Q417ShowsItsThreeNumberedPanelsInOrder)
{
    Fixture f;
    f.d->show();
    const char* names[] = {"CP_Ethernet_Connection", "CP_PROFINET_Master", "CP_Modbus_TCP_Slave"};
    const QString captions[] = {"1. " + f.Tx(1918), "2. " + f.Tx(406), "3. " + f.Tx(425)};
    const int heights[] = {206, 150, 177};
    int lastTop = -1;
    for (int i = 0; i < 3; ++i) {
        CategoryPanel* p = f.d->Panels().Panel(names[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isHidden()) << names[i];
        EXPECT_EQ(p->Caption(), captions[i]);
        EXPECT_EQ(p->height(), heights[i]) << names[i];
        EXPECT_GT(p->y(), lastTop) << "stacked top to bottom";
        lastTop = p->y();
    }
    EXPECT_EQ(f.Tx(1918), "Ethernet Connection");
    int shown = 0;
    for (CategoryPanel* p : f.d->findChildren<CategoryPanel*>()) shown += p->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 3);
    // Tab order follows the panels: the last control of panel 1 leads to panel 2's header and on
    // to its first control.
    auto next_tab = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled());
        return w;
    };
    QWidget* header2 = f.d->Panels().Panel("CP_PROFINET_Master")->Header();
    EXPECT_EQ(next_tab(f.Edit("E_EthConn_Sec_DNS_IP4")), header2);
    EXPECT_EQ(next_tab(header2), f.Edit("E_PROFINET_Master_IP1"));
}

TEST(ParGenDialog, CancelAfterAnEditAsksAndKeepsTheFile)
{
    Fixture f;
    Write_File(f.file, "<Par_Gen><Modbus_TCP_Slave_Port>503</Modbus_TCP_Slave_Port></Par_Gen>");
    const QByteArray before = Read_All(f.file);
    f.d->show();
    EXPECT_EQ(f.Edit("E_ModbusTCPSlave_Port")->text(), "503");
    EXPECT_FALSE(f.d->Is_Change());

    f.Edit("E_ModbusTCPSlave_Port")->setText("600");
    EXPECT_TRUE(f.d->Is_Change());
    f.t.prompt.No(f.Tx(469));
    f.d->Btn_Cancel->click();
    EXPECT_FALSE(f.d->isHidden());
    EXPECT_EQ(f.Edit("E_ModbusTCPSlave_Port")->text(), "600");

    f.t.prompt.Yes(f.Tx(469));
    f.d->Btn_Cancel->click();
    EXPECT_TRUE(f.d->isHidden());
    EXPECT_EQ(f.d->result(), QDialog::Rejected);
    EXPECT_EQ(Read_All(f.file), before);
}

TEST(ParGenDialog, CloseBoxAndEscAskLikeCancel)
{
    Fixture f;
    f.d->show();
    f.Box("CB_PROFINET_Master_GAT")->setChecked(true);
    f.Box("CB_PROFINET_Master_GAT")->setChecked(false);
    EXPECT_TRUE(f.d->Is_Change()) << "ticking and unticking is a change";

    f.t.prompt.No(f.Tx(469));
    EXPECT_FALSE(f.d->close());
    EXPECT_FALSE(f.d->isHidden());

    f.t.prompt.No(f.Tx(469));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f.d.get(), &esc);
    EXPECT_FALSE(f.d->isHidden());

    f.t.prompt.Yes(f.Tx(469));
    EXPECT_TRUE(f.d->close());
    EXPECT_FALSE(QFile::exists(f.file));
}

TEST(ParGenDialog, OkWritesTheFileAndClosesAndTheNextShowReadsIt)
{
    Fixture f;
    f.d->show();
    f.Edit("E_EthConn_Device_Name")->setText("gw <1> & \"2\"");
    f.Edit("E_PROFINET_Master_IP4")->setText(" 011");
    f.Box("CB_ModbusTCPSlave_ReadInput")->setChecked(false);
    f.d->Btn_OK->click();
    EXPECT_TRUE(f.t.prompt.Empty());
    EXPECT_TRUE(f.d->isHidden());
    EXPECT_EQ(f.d->result(), QDialog::Accepted);
    const QByteArray bytes = Read_All(f.file);
    EXPECT_TRUE(bytes.startsWith("<Par_Gen><Eth_Conn_Device_Name>gw &lt;1&gt; &amp; \"2\"</Eth_Conn_Device_Name>"));
    EXPECT_TRUE(bytes.contains("<PROFINET_Master_IP4> 011</PROFINET_Master_IP4>"));
    EXPECT_TRUE(bytes.endsWith("<Modbus_TCP_Slave_Read_Input_Register>0</Modbus_TCP_Slave_Read_Input_Register></Par_Gen><!--SW_VERSION = 1.108-->"));

    // Values typed after the close are replaced by the file on the next show.
    f.Edit("E_PROFINET_Master_IP4")->setText("99");
    f.d->show();
    EXPECT_EQ(f.Edit("E_PROFINET_Master_IP4")->text(), " 011");
    EXPECT_EQ(f.Edit("E_EthConn_Device_Name")->text(), "gw <1> & \"2\"");
    EXPECT_FALSE(f.Box("CB_ModbusTCPSlave_ReadInput")->isChecked());
    EXPECT_FALSE(f.d->Is_Change());
}

// A value loaded from the file is shown and saved exactly: the edit's length and case rules are
// for typing. A name of station of 19 characters (the image takes up to 32) must not come back
// cut to 15 and rename the PROFINET master at the next image.
TEST(ParGenDialog, LoadedTextsAreShownAndSavedUnchangedTypingFollowsTheRules)
{
    Fixture f;
    const QString name = QStringLiteral("plc-line-3-station");  // 18 characters
    const QString longName = name + QStringLiteral("1");          // 19
    Write_File(f.file, "<Par_Gen><PROFINET_Master_NAME_STA>" + longName.toUtf8() +
                           "</PROFINET_Master_NAME_STA><Eth_Conn_Device_Name>  </Eth_Conn_Device_Name></Par_Gen>");
    f.d->show();
    QLineEdit* station = f.Edit("E_PROFINET_Master_NameStation");
    EXPECT_EQ(station->text(), longName);
    EXPECT_EQ(f.Edit("E_EthConn_Device_Name")->text(), "  ");
    EXPECT_FALSE(f.d->Is_Change());

    // Typing cannot make it longer; deleting works; typed letters take the edit's case.
    station->setFocus();
    station->end(false);
    QTest::keyClicks(station, QStringLiteral("x"));
    EXPECT_EQ(station->text(), longName);
    QTest::keyClick(station, Qt::Key_Backspace);
    EXPECT_EQ(station->text(), name);
    QTest::keyClicks(station, QStringLiteral("Y"));
    EXPECT_EQ(station->text(), name) << "still above 15 characters: no growth";
    station->selectAll();
    QTest::keyClicks(station, QStringLiteral("AB-1234567890123456"));
    EXPECT_EQ(station->text(), QStringLiteral("ab-123456789012")) << "typed: lower case, at most 15";

    // Shown again from the file and confirmed without an edit: the file keeps its values.
    f.t.prompt.Yes(f.Tx(469));
    f.d->Btn_Cancel->click();
    ASSERT_TRUE(f.d->isHidden());
    f.t.prompt.Clear_Messages();
    f.d->show();
    EXPECT_EQ(station->text(), longName);
    f.d->Btn_OK->click();
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').toStdString();
    const QByteArray bytes = Read_All(f.file);
    EXPECT_TRUE(bytes.contains("<PROFINET_Master_NAME_STA>" + longName.toUtf8() + "</PROFINET_Master_NAME_STA>"));
    EXPECT_TRUE(bytes.contains("<Eth_Conn_Device_Name>  </Eth_Conn_Device_Name>"));
}

// A value longer than a one-line edit holds by default (32,767 characters) comes back whole from
// OK, and typing at its end still works on the whole text.
TEST(ParGenDialog, AValueLongerThanAnEditHoldsByDefaultIsSavedWhole)
{
    Fixture f;
    const QString name = QStringLiteral("host-") + QString(39990, QLatin1Char('n')) + QStringLiteral("-end");
    ASSERT_EQ(name.size(), 39999);
    Write_File(f.file, "<Par_Gen><Eth_Conn_Device_Name>" + name.toUtf8() + "</Eth_Conn_Device_Name></Par_Gen>");
    f.d->show();
    QLineEdit* edit = f.Edit("E_EthConn_Device_Name");
    EXPECT_EQ(Whole_Text(edit), name);
    EXPECT_LE(edit->text().size(), 4097);
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(Whole_Text(edit), name.chopped(1));
    f.d->Btn_OK->click();
    EXPECT_TRUE(f.d->isHidden());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').left(300).toStdString();
    EXPECT_TRUE(Read_All(f.file).contains("<Eth_Conn_Device_Name>" + name.chopped(1).toUtf8() + "</Eth_Conn_Device_Name>"));

    // Shown again and confirmed untouched: the file keeps a value of 40,000 characters.
    const QString forty = name + QStringLiteral("d");
    Write_File(f.file, "<Par_Gen><Eth_Conn_Device_Name>" + forty.toUtf8() + "</Eth_Conn_Device_Name></Par_Gen>");
    f.d->show();
    f.d->Btn_OK->click();
    EXPECT_TRUE(f.d->isHidden());
    EXPECT_TRUE(Read_All(f.file).contains("<Eth_Conn_Device_Name>" + forty.toUtf8() + "</Eth_Conn_Device_Name>"));
}

// A value read from the file is shown whole up to the length a one-line edit lays out (4,096
// characters), whatever the field's typing limit (31 here), and OK saves it as it was read.
TEST(ParGenDialog, AValueLongerThanItsTypingLimitOpensAndSavesWhole)
{
    for (const int length : {40, 4096}) {
        SCOPED_TRACE(length);
        Fixture f;
        const QString value = QStringLiteral("gw-") + QString(length - 7, QChar(0x2026)) + QStringLiteral("-end");
        ASSERT_EQ(value.size(), length);
        Write_File(f.file, "<Par_Gen><Eth_Conn_Device_Name>" + value.toUtf8() + "</Eth_Conn_Device_Name></Par_Gen>");
        f.d->show();
        QLineEdit* edit = f.Edit("E_EthConn_Device_Name");
        EXPECT_EQ(edit->text(), value) << "shown whole, no mark";
        EXPECT_EQ(Whole_Text(edit), value);
        f.d->Btn_OK->click();
        EXPECT_TRUE(f.d->isHidden());
        EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').left(300).toStdString();
        EXPECT_TRUE(Read_All(f.file).contains("<Eth_Conn_Device_Name>" + value.toUtf8() + "</Eth_Conn_Device_Name>"));
    }
}

// A paste that does not fit the room left in a field is refused whole and the user told how long
// it is and how much the field takes; a paste that fits is taken as it stands (in the field's
// case). Nothing is ever kept cut to the limit.
TEST(ParGenDialog, APasteLongerThanTheFieldHoldsIsRefusedAndTold)
{
    const QString email = QStringLiteral("maintenance.team@plant-42.example.com");  // 37 characters
    const struct {
        const char* model;
        const char* field;
        QString before;   // the field's text, all of it selected when `selectAll`
        bool selectAll;
        QString pasted;
        QString after;    // the field's text after the paste
        int room, limit;  // told when the paste is refused (0: nothing told)
    } cases[] = {
        {"Q417", "E_EthConn_Device_Name", "", false, email, "", 31, 31},
        {"Q417", "E_EthConn_Device_Name", "gw-12345678901234567890", false, "abcdefghi", "gw-12345678901234567890", 8, 31},
        {"Q417", "E_EthConn_Device_Name", "gw-12345678901234567890", false, "abcdefgh", "gw-12345678901234567890abcdefgh", 0, 0},
        {"Q417", "E_EthConn_Device_Name", "gw-12345678901234567890", true, email.left(31), email.left(31), 0, 0},
        {"Q417", "E_EthConn_Device_Name", "gw-1", true, email.left(32), "gw-1", 31, 31},
        {"Q417", "E_PROFINET_Master_NameStation", "", false, "Plc-Line-3-Station", "", 15, 15},
        {"Q417", "E_PROFINET_Master_NameStation", "", false, "Plc-Line-3", "plc-line-3", 0, 0},
        {"Q418", "E_SNMP_Agent_Contact", "", false, email, "", 16, 16},
        {"Q418", "E_SNMP_Agent_Contact", "", false, email.left(16), email.left(16), 0, 0},
        {"Q418", "E_SNMP_Agent_Authority", "", false, "authority-secret-1", "", 15, 15},
    };
    // One window per model, each case on it in turn: building the window is the slow part.
    std::unique_ptr<Fixture> window;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.pasted.toStdString());
        const ModelConstants* model = Find_Model(c.model);
        ASSERT_TRUE(model);
        if (!window || window->t.ctx.model.SW_Code != model->SW_Code) {
            window = std::make_unique<Fixture>(*model);
            window->d->show();
        }
        Fixture& f = *window;
        f.t.prompt.Clear_Messages();
        QLineEdit* edit = f.Edit(c.field);
        ASSERT_TRUE(edit);
        edit->setText(c.before);
        edit->setFocus();
        if (c.selectAll) edit->selectAll();
        else edit->end(false);
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->text(), c.after);
        const QStringList told = f.t.prompt.Texts(Prompt::Kind::Error);
        if (c.room == 0) {
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            continue;
        }
        EXPECT_EQ(told, QStringList{QStringLiteral("Nothing was pasted: the text holds %1 characters, and this field has room "
                                                   "for %2 more (it holds at most %3). Shorten the text or clear part of "
                                                   "the field, then paste again.")
                                        .arg(c.pasted.size())
                                        .arg(c.room)
                                        .arg(c.limit)});
    }
}

// A loaded value that the field's check refuses is not mended behind the user's back: OK says so.
TEST(ParGenDialog, LoadedValueThatTheCheckRefusesIsToldAtOk)
{
    Fixture f;
    const QByteArray original = "<Par_Gen><PROFINET_Master_NAME_STA>PLC-1</PROFINET_Master_NAME_STA></Par_Gen>";
    Write_File(f.file, original);
    f.d->show();
    EXPECT_EQ(f.Edit("E_PROFINET_Master_NameStation")->text(), "PLC-1");
    f.d->Btn_OK->click();
    EXPECT_EQ(f.t.prompt.Texts(Prompt::Kind::Error), QStringList{f.Tx(786)});
    EXPECT_FALSE(f.d->isHidden());
    EXPECT_EQ(Read_All(f.file), original);
}

// A refused value: its message, the dialog stays, the file's bytes stay. One value per test, so
// that they run side by side.
namespace {
struct BadValue {
    const char* field;
    const char* value;
    int text;
};

void PrintTo(const BadValue& c, std::ostream* os)
{
    *os << c.field << "=\"" << c.value << "\"";
}

class ParGenDialogBadValue : public ::testing::TestWithParam<BadValue> {};
}  // namespace

TEST_P(ParGenDialogBadValue, BadValuesAreRefusedAndTheFileKept)
{
    const BadValue& c = GetParam();
    Fixture f;
    Write_File(f.file, "<Par_Gen><Eth_Conn_Device_Name>keep</Eth_Conn_Device_Name></Par_Gen>");
    const QByteArray before = Read_All(f.file);
    f.d->show();
    f.Edit(c.field)->setText(c.value);
    f.d->Btn_OK->click();
    EXPECT_EQ(f.t.prompt.Texts(Prompt::Kind::Error), QStringList{f.Tx(c.text)}) << c.field;
    EXPECT_FALSE(f.d->isHidden());
    EXPECT_EQ(Read_All(f.file), before);
    EXPECT_EQ(f.Edit(c.field)->text(), QString::fromLatin1(c.value)) << "the value is left as typed";
}

INSTANTIATE_TEST_SUITE_P(Fields, ParGenDialogBadValue,
                         ::testing::Values(BadValue{"E_PROFINET_Master_SM2", "256", 449}, BadValue{"E_PROFINET_Master_NameStation", "", 785},
                                           BadValue{"E_ModbusTCPSlave_Port", "5000", 468}, BadValue{"E_ModbusTCPSlave_IP1", "", 456}),
                         [](const ::testing::TestParamInfo<BadValue>& info) { return std::string(info.param.field); });

TEST(ParGenDialog, CableDhcpDisablesTheAddressRowsAndKeepsTheirTexts)
{
    Fixture f;
    f.d->show();
    const char* address[] = {"E_PROFINET_Master_IP1", "E_PROFINET_Master_SM4", "E_PROFINET_Master_GAT2",
                             "E_ModbusTCPSlave_IP3", "E_ModbusTCPSlave_SM1", "E_ModbusTCPSlave_GAT4"};
    const char* boxes[] = {"CB_PROFINET_Master_GAT", "CB_ModbusTCPSlave_En_GAT"};
    f.Box("CB_EthConn_En_DHCP_Cable")->setChecked(true);
    for (const char* n : address) EXPECT_FALSE(f.Edit(n)->isEnabled()) << n;
    for (const char* n : boxes) EXPECT_FALSE(f.Box(n)->isEnabled()) << n;
    EXPECT_TRUE(f.Edit("E_PROFINET_Master_NameStation")->isEnabled());
    EXPECT_TRUE(f.Edit("E_ModbusTCPSlave_Port")->isEnabled());
    EXPECT_EQ(f.Edit("E_PROFINET_Master_IP1")->text(), "192");

    f.Box("CB_EthConn_En_DHCP_Cable")->setChecked(false);
    for (const char* n : address) EXPECT_TRUE(f.Edit(n)->isEnabled()) << n;
    for (const char* n : boxes) EXPECT_TRUE(f.Box(n)->isEnabled()) << n;
    EXPECT_FALSE(f.Box("CB_EthConn_En_DHCP_WiFi")->isEnabled()) << "never enabled";

    // The state comes back from the file as well.
    Write_File(f.file, "<Par_Gen><Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable></Par_Gen>");
    f.t.prompt.Discard_Script();
    f.d->hide();
    f.d->show();
    EXPECT_FALSE(f.Edit("E_ModbusTCPSlave_IP1")->isEnabled());
}

TEST(ParGenDialog, FullStopMovesAlongTheOctetChains)
{
    Fixture f;
    f.d->show();
    QApplication::setActiveWindow(f.d.get());
    struct Step {
        const char* from;
        const char* to;  // nullptr: the focus stays
    };
    const std::vector<Step> steps = {
        {"E_PROFINET_Master_IP4", "E_PROFINET_Master_SM1"}, {"E_PROFINET_Master_IP1", "E_PROFINET_Master_IP2"},
        {"E_PROFINET_Master_SM4", "E_PROFINET_Master_GAT1"}, {"E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"},
        {"E_ModbusTCPSlave_SM4", "E_ModbusTCPSlave_GAT1"}, {"E_PROFINET_Master_GAT4", nullptr},
        {"E_EthConn_Sec_DNS_IP4", nullptr},
    };
    for (const Step& s : steps) {
        QLineEdit* from = f.Edit(s.from);
        from->setFocus();
        const QString before = from->text();
        Press_Dot(from);
        EXPECT_EQ(from->text(), before) << s.from << ": the full stop is swallowed";
        QWidget* expected = s.to ? f.Edit(s.to) : from;
        EXPECT_EQ(QApplication::focusWidget(), expected) << s.from;
    }
    // A disabled successor takes no focus.
    f.Box("CB_EthConn_En_DHCP_Cable")->setChecked(true);
    f.Edit("E_EthConn_Pri_DNS_IP1")->setFocus();
    f.Box("CB_EthConn_En_DHCP_Cable")->setChecked(false);
    f.Box("CB_EthConn_En_DHCP_Cable")->setChecked(true);
    QLineEdit* name = f.Edit("E_PROFINET_Master_NameStation");
    name->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QCoreApplication::sendEvent(name, &press);
    EXPECT_EQ(name->text(), "devicename1.") << "the full stop is swallowed only in octet edits";
    f.t.prompt.Discard_Script();
}

TEST(ParGenDialog, DamagedFileIsReportedThenKeptOrReplaced)
{
    {
        Fixture f;
        Write_File(f.file, "<Par_Gen><Modbus_TCP_Slave_Port>1");
        const QByteArray before = Read_All(f.file);
        f.d->show();
        ASSERT_EQ(f.t.prompt.Count(Prompt::Kind::Error), 1);
        EXPECT_TRUE(f.t.prompt.Texts(Prompt::Kind::Error).front().startsWith("Error! The file \"ParGen.xml\" cannot be read"));
        EXPECT_EQ(f.Edit("E_ModbusTCPSlave_Port")->text(), "502");
        f.d->Btn_Cancel->click();
        EXPECT_TRUE(f.d->isHidden());
        EXPECT_EQ(Read_All(f.file), before);
    }
    {
        Fixture f;
        Write_File(f.file, "not xml");
        f.d->show();
        f.d->Btn_OK->click();
        EXPECT_TRUE(f.d->isHidden());
        EXPECT_TRUE(Read_All(f.file).startsWith("<Par_Gen>"));
    }
}

// A FIFO or a folder in the place of the file is named and left alone: the window does not
// promise that its OK button keeps it aside and saves (it cannot), and OK indeed saves nothing.
TEST(ParGenDialog, NoRegularFileInItsPlaceIsLeftAloneWithoutAPromiseOfSaving)
{
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        Fixture f;
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(f.file).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(QDir().mkdir(f.file));
        }
        f.d->show();
        ASSERT_EQ(f.t.prompt.Count(Prompt::Kind::Error), 1);
        const QString shown = f.t.prompt.Texts(Prompt::Kind::Error).front();
        EXPECT_TRUE(shown.contains(f.file) && shown.contains(fifo ? "a FIFO" : "a folder")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("its OK button cannot save them")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("under another name")) << shown.toStdString();
        f.t.prompt.Clear_Messages();
        f.d->Btn_OK->click();
        EXPECT_FALSE(f.d->isHidden());
        ASSERT_EQ(f.t.prompt.Count(Prompt::Kind::Error), 1);
        EXPECT_TRUE(f.t.prompt.Texts(Prompt::Kind::Error).front().contains("nothing was saved"));
        EXPECT_EQ(QFileInfo(f.file).isDir(), !fifo);
        EXPECT_FALSE(QFileInfo::exists(f.file + ".unreadable"));
    }
}

// A save that fails names the file and says what is on the disk: the earlier file as it was
// (also one that could not be read and was moved aside for the save), or no file at all. A
// file-size limit fails the write as a full disk does.
TEST(ParGenDialog, SaveFailureNamesTheFileSaysWhatIsKeptAndTheDialogStays)
{
    struct Case {
        const char* name;
        QByteArray earlier;  // empty: no file there
        bool noFolder;
    };
    const Case cases[] = {
        {"no folder", {}, true},
        {"readable earlier file", "<Par_Gen><Modbus_TCP_Slave_Port>503</Modbus_TCP_Slave_Port></Par_Gen>", false},
        {"unreadable earlier file", "<Par_Gen><Modbus_TCP_Slave_Port>1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.noFolder) f.t.ctx.state.Files.File_ParGen = f.t.Path("no/such/folder/ParGen.xml");
        const QString path = f.t.ctx.state.Files.File_ParGen;
        if (!c.earlier.isEmpty()) Write_File(path, c.earlier);
        f.d->show();
        f.t.prompt.Clear_Messages();
        f.Edit("E_ModbusTCPSlave_Port")->setText("504");
        {
            File_Size_Limit limit(16);
            f.d->Btn_OK->click();
        }
        ASSERT_EQ(f.t.prompt.Count(Prompt::Kind::Error), 1);
        const QString e = f.t.prompt.Texts(Prompt::Kind::Error).front();
        EXPECT_TRUE(e.startsWith("Error! The file " + path + " could not be saved (")) << e.toStdString();
        if (c.earlier.isEmpty()) {
            EXPECT_TRUE(e.endsWith("). No file was made; the window stays open with your changes.")) << e.toStdString();
            EXPECT_FALSE(QFile::exists(path));
        } else {
            EXPECT_TRUE(e.endsWith("). The earlier file is kept as it was; the window stays open with your changes."))
                << e.toStdString();
            EXPECT_EQ(Read_All(path), c.earlier);
            EXPECT_FALSE(QFile::exists(path + ".unreadable"));
        }
        EXPECT_FALSE(f.d->isHidden());
        EXPECT_EQ(f.Edit("E_ModbusTCPSlave_Port")->text(), "504");
    }
}

TEST(ParGenDialog, OnlyTheHeightFollowsAResize)
{
    Fixture f;
    f.d->show();
    f.d->resize(800, 500);
    EXPECT_EQ(f.d->width(), 460);
    EXPECT_EQ(f.d->height(), 500);
}

TEST(ParGenDialog, LanguageChangeRelabelsAllButThePanelHeaders)
{
    Fixture f;
    for (int n : {400, 402, 411, 418, 1846, 1919}) f.t.ctx.Lang_List.Set(n, QStringLiteral("L%1").arg(n));
    f.t.ctx.Lang_List.Set(406, QStringLiteral("Neu"));
    f.d->Set_Lang();
    EXPECT_EQ(f.d->windowTitle(), "L400");
    EXPECT_EQ(f.d->Btn_OK->text(), "L402");
    EXPECT_EQ(f.d->findChild<QLabel*>("L_PROFINET_Master_IP")->text(), "L411");
    EXPECT_EQ(f.Box("CB_PROFINET_Master_GAT")->toolTip(), "L418");
    EXPECT_EQ(f.Box("CB_ModbusTCPSlave_ReadInput")->text(), "L1846");
    EXPECT_EQ(f.d->findChild<QLabel*>("L_EthConn_Device_Name")->text(), "L1919");
    EXPECT_EQ(f.d->Panels().Panel("CP_PROFINET_Master")->Caption(), "2. PROFINET Master");
    EXPECT_FALSE(f.d->Is_Change()) << "relabelling is no change";
}
