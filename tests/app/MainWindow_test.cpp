#include "app/About.h"
#include "app/MarvaneFirmWare.h"
#include "app/WindowSet.h"
#include "common/SettingsFile.h"
#include "support/EventLoop.h"
#include "support/Samples.h"
#include "support/LayoutCheck.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QApplication>
#include <QDialog>
#include <QAbstractButton>
#include <QDir>
#include <QSet>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include "profinet/PROFINET_Catalog.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

TEST(MainWindow, ShowsTheModelsFourStepsAndHidesEveryOther)
{
    TestContext t;
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    const std::set<StepButton> shown = {StepButton::New,     StepButton::Open,  StepButton::Prm_Gen,
                                        StepButton::PROFINET_Master_Access, StepButton::CreateBin,
                                        StepButton::Info,    StepButton::Opz,   StepButton::Close};
    for (StepButton b : All_Step_Buttons())
        EXPECT_EQ(w.Button(b)->isHidden(), !shown.count(b)) << Step_Button_Name(b).toStdString();
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(w.Label(QStringLiteral("L_Step_%1").arg(i).toLatin1().constData())->isHidden(), i > 4) << i;
    EXPECT_EQ(w.size(), QSize(694, 396));
    EXPECT_EQ(w.Button(StepButton::CreateBin)->pos(), QPoint(80, 244));
    EXPECT_EQ(w.Button(StepButton::Open)->pos(), QPoint(258, 112));
    EXPECT_EQ(w.windowTitle(), "Velanto - Configurator CTQ417 - PROFINET Master / Modbus TCP Slave ");
    EXPECT_EQ(w.Button(StepButton::Prm_Gen)->text(), "Set Communication");
    EXPECT_EQ(w.Button(StepButton::Info)->toolTip(), "Information");
    EXPECT_EQ(w.Label("L_SW_Code")->text(), "CTQ417");
    // No project: texts 9 and 10.
    EXPECT_EQ(w.Label("L_Name_Conf")->text(), t.ctx.Text(9));
    EXPECT_EQ(w.Label("L_Name_Conf_L2")->text(), t.ctx.Text(10));
    EXPECT_FALSE(w.Timer_Update()->isActive());
    EXPECT_TRUE(w.Is_Catalog_Loading());
}

// Tab goes through the buttons as they stand on the window: the steps row by row, left to right,
// then the three picture buttons, and round again; the first step has the focus at the start, so
// Space there is "New Configuration".
TEST(MainWindow, TabGoesThroughTheButtonsInTheirPlaces)
{
    TestContext t;
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The steps, the picture buttons, then the maker's link; round to the first step.
    QWidget* const order[] = {w.Button(StepButton::New),     w.Button(StepButton::Open),
                              w.Button(StepButton::Prm_Gen), w.Button(StepButton::PROFINET_Master_Access),
                              w.Button(StepButton::CreateBin), w.Button(StepButton::Info),
                              w.Button(StepButton::Opz),     w.Button(StepButton::Close),
                              w.Label("L_Velanto"),          w.Button(StepButton::New)};
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(QApplication::focusWidget(), order[i])
            << "after " << i << " Tab: " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Tab);
    }
    // Shift+Tab goes back the same way.
    EXPECT_EQ(QApplication::focusWidget(), w.Button(StepButton::Open));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), w.Label("L_Velanto"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), w.Button(StepButton::Close)) << QApplication::focusWidget()->objectName().toStdString();
}

TEST(MainWindow, ReopensTheLastProjectAndRelabelsAfterALanguageChange)
{
    TestContext t;
    QDir(t.ctx.state.Projects_Dir).mkpath("Plant");
    t.ctx.state.Project_Name = "Plant";
    t.ctx.state.Enable_Internet = t.ctx.state.Enable_Update = true;
    ASSERT_TRUE(Save_Setting(t.ctx.state));
    {
        QFile f(QDir(t.ctx.state.Language_Dir).filePath("Test.lng"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("STR11 =Aperto: \nSTR52 =EtherCAT tradotto\n");
    }
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    WindowSet windows(t.ctx, w);
    windows.Create_All();
    EXPECT_EQ(w.Label("L_Name_Conf_L2")->text(), "Plant");
    EXPECT_EQ(w.Label("L_Name_Conf")->text(), t.ctx.Text(11));
    EXPECT_TRUE(w.Timer_Update()->isActive());
    EXPECT_EQ(w.Timer_Update()->interval(), 60000);

    t.ctx.state.Language_Name = "Test";
    Load_Language(t.ctx.Lang_List, t.ctx.state.Language_Dir, t.ctx.state.Language_Name);
    windows.Change_Language();
    EXPECT_EQ(w.Label("L_Name_Conf")->text(), "Aperto:");
    // Hidden family steps follow the language too; the PROFIBUS GSD caption is fixed.
    EXPECT_EQ(w.Button(StepButton::EtherCAT_Set_Access)->text(), "EtherCAT tradotto");
    EXPECT_EQ(w.Button(StepButton::PROFIBUS_GSD)->text(), "PROFIBUS GSD");
}

TEST(MainWindow, StepsNeedAProjectAndThePROFINETStepWaitsForTheCatalog)
{
    TestContext t;
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    std::vector<StepButton> ran;
    for (StepButton b : All_Step_Buttons())
        if (b != StepButton::Close) w.Actions()[b] = [&ran, b] { ran.push_back(b); };

    // Without a project only the five steps that need none run.
    for (StepButton b : All_Step_Buttons())
        if (b != StepButton::Close) w.Btn_Click(b);
    EXPECT_EQ(ran, (std::vector<StepButton>{StepButton::New, StepButton::Open, StepButton::Info, StepButton::Opz}));
    EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), int(All_Step_Buttons().size()) - 5);
    for (const QString& text : t.prompt.Texts(Prompt::Kind::Error)) EXPECT_EQ(text, "Error! Project not Valid");

    t.Open_Project("P");
    ran.clear();
    t.prompt.Clear_Messages();
    w.Btn_Click(StepButton::PROFINET_Master_Access);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Information), QStringList{"Wait Until the Catalog is Loaded"});
    w.Set_Catalog_Loading(false);
    w.Btn_Click(StepButton::PROFINET_Master_Access);
    w.Btn_Click(StepButton::Prm_Gen);
    EXPECT_EQ(ran, (std::vector<StepButton>{StepButton::PROFINET_Master_Access, StepButton::Prm_Gen}));
}

TEST(MainWindow, ClosingWritesTheSettingsFile)
{
    TestContext t;
    auto w = std::make_unique<TFMarvaneFirmWare>(t.ctx, t.dir.path());
    t.ctx.state.Last_IP_Address = "10.1.1.1";
    w->close();
    AppState back;
    back.Exe_Dir = t.dir.path();
    ASSERT_EQ(Read_Settings(back).status, XmlLoadStatus::Ok);
    EXPECT_EQ(back.Last_IP_Address, "10.1.1.1");
}

// A settings file that cannot be read: the program starts with the defaults, the warning names
// the file that keeps the file's bytes (moved aside, which needs no room, so also on a full disk),
// and the close replaces the file only when it was kept; where it cannot be kept (every name for
// it taken) the close leaves the file as it is and says why, naming the file.
TEST(MainWindow, MalformedSettingsFileIsKeptAndTheProgramStarts)
{
    const QByteArray bytes = "<Conf_Settings><lastproj><projectname>" + QByteArray(3000, 'p') + "</projectname>";
    enum class Room { Room, Disk_Full, No_Name };
    for (const Room room : {Room::Room, Room::Disk_Full, Room::No_Name}) {
        SCOPED_TRACE(int(room));
        TestContext t;
        const QString path = Settings_Path(t.ctx.state);
        Write_All(path, bytes);
        const auto name = [&path](int n) { return path + ".unreadable" + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()); };
        if (room == Room::No_Name)
            for (int n = 1; n <= 1000; ++n) Write_All(name(n), "taken");
        std::unique_ptr<TFMarvaneFirmWare> w;
        {
            std::optional<File_Size_Limit> full;
            if (room == Room::Disk_Full) full.emplace(1000);
            w = std::make_unique<TFMarvaneFirmWare>(t.ctx, t.dir.path());
        }
        ASSERT_EQ(t.prompt.Count(Prompt::Kind::Warning), 1);
        const QString warning = t.prompt.Texts(Prompt::Kind::Warning).front();
        EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
        EXPECT_EQ(t.ctx.state.Language_Name, "English");
        const bool kept = room != Room::No_Name;
        if (kept) {
            EXPECT_TRUE(warning.contains(path + ".unreadable")) << warning.toStdString();
            EXPECT_EQ(Read_All(path + ".unreadable"), bytes);
        } else {
            EXPECT_TRUE(warning.contains(QLatin1String("taken"))) << warning.toStdString();
        }
        t.prompt.Clear_Messages();
        w->close();
        w.reset();
        if (kept) {
            EXPECT_TRUE(Read_All(path).startsWith("<Conf_Settings>"));
            EXPECT_EQ(Read_All(path + ".unreadable"), bytes);
            EXPECT_TRUE(t.prompt.Empty());
        } else {
            EXPECT_EQ(Read_All(path), bytes);
            // The settings of this run are not saved, and the close says so.
            ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
            const QString error = t.prompt.Texts(Prompt::Kind::Error).front();
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String("could not be read when the program started"))) << error.toStdString();
        }
    }
}

// A save of the settings that fails at the close (a full disk) says which file was not written
// and that the earlier one is as it was, with the system's reason.
TEST(MainWindow, AFailedSaveOfTheSettingsNamesTheFileAndKeepsTheEarlierOne)
{
    // With an earlier settings file, and without one: the message says which is the case.
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "earlier file" : "no file");
        TestContext t;
        const QString path = Settings_Path(t.ctx.state);
        const QByteArray before = "<Conf_Settings><lastipadd><ipaddress>10.0.0.9</ipaddress></lastipadd></Conf_Settings>";
        if (earlier) Write_All(path, before);
        auto w = std::make_unique<TFMarvaneFirmWare>(t.ctx, t.dir.path());
        ASSERT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        t.ctx.state.Last_IP_Address = QStringLiteral("10.0.0.77");
        {
            const File_Size_Limit full(10);
            w->close();
        }
        w.reset();
        ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
        const QString error = t.prompt.Texts(Prompt::Kind::Error).front();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(t.ctx.Text(earlier ? 923 : 978))) << error.toStdString();
        if (earlier)
            EXPECT_EQ(Read_All(path), before);
        else
            EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// A name saved by an 8-bit editor in the settings file: read as Windows-1252, told once at start
// (naming the file and where its bytes are kept, since they may have been meant otherwise), and
// written back in UTF-8 at the close with every other setting.
TEST(MainWindow, SettingsTextsThatAreNotUtf8AreToldAndSavedAsUtf8)
{
    TestContext t;
    const QString path = Settings_Path(t.ctx.state);
    const QByteArray bytes = "<Conf_Settings><lastproj><projectname>M\xfcller \x80</projectname></lastproj><lastipadd>"
                             "<ipaddress>10.0.0.9</ipaddress></lastipadd><lastinternet><enable_jump_field_tables>1"
                             "</enable_jump_field_tables></lastinternet></Conf_Settings>";
    Write_All(path, bytes);
    auto w = std::make_unique<TFMarvaneFirmWare>(t.ctx, t.dir.path());
    ASSERT_EQ(t.prompt.Count(Prompt::Kind::Warning), 1);
    const QString warning = t.prompt.Texts(Prompt::Kind::Warning).front();
    EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QLatin1String("Windows-1252"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("M\u00fcller \u20ac"))) << warning.toStdString();
    EXPECT_EQ(t.ctx.state.Project_Name, QStringLiteral("M\u00fcller \u20ac"));
    t.prompt.Clear_Messages();
    w->close();
    w.reset();
    EXPECT_TRUE(t.prompt.Empty());
    const QByteArray saved = Read_All(path);
    EXPECT_TRUE(saved.contains("<projectname>M\xc3\xbcller \xe2\x82\xac</projectname>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<ipaddress>10.0.0.9</ipaddress>"));
    EXPECT_TRUE(saved.contains("<enable_jump_field_tables>1</enable_jump_field_tables>"));
    EXPECT_TRUE(warning.contains(path + ".unreadable")) << warning.toStdString();
    EXPECT_EQ(Read_All(path + ".unreadable"), bytes);
}

// A settings file that names a single-byte encoding over UTF-8 bytes: its texts are read as it
// names them ("M\u00c3\u00bcller", so the project "M\u00fcller" is not reopened) and saved so at
// the close. Likewise a name in UTF-8 that holds one byte of Windows-1252: the whole name reads
// as Windows-1252. Its bytes as they were are somewhere afterwards, under a name the program gave:
// copied at start (named then), or, where no copy could be made, moved aside by the close (named
// then); never over an earlier copy; where neither can be done, the close saves nothing.
TEST(MainWindow, ASettingsFileReadOtherwiseThanItsBytesSayIsKeptBeforeTheCloseReplacesIt)
{
    enum class Room { Room, Disk_Full, No_Name };
    // UTF-8 with one byte of Windows-1252 (e acute): the name read as Windows-1252, whole.
    const QByteArray stray = "M\xc3\xbcller-\xe2\x82\xac" "1\xe9";
    const QString strayRead = QStringLiteral("M\u00c3\u00bcller-\u00e2\u201a\u00ac1\u00e9");
    const struct {
        const char* encoding;  // declared; none: the name holds a byte that is not UTF-8
        Room room;
    } cases[] = {
        {"windows-1252", Room::Room},
        {"ISO-8859-1", Room::Room},
        {"windows-1252", Room::Disk_Full},
        {"ISO-8859-1", Room::No_Name},
        {nullptr, Room::Room},
        {nullptr, Room::Disk_Full},
        {nullptr, Room::No_Name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding ? c.encoding : "one stray byte") + " " + std::to_string(int(c.room)));
        TestContext t;
        const QString path = Settings_Path(t.ctx.state);
        const QByteArray typed = c.encoding ? QByteArray("M\xc3\xbcller") : stray;
        const QString read = c.encoding ? QStringLiteral("M\u00c3\u00bcller") : strayRead;
        // Longer than the room left on the full disk, so that no copy of it fits.
        const QByteArray bytes = (c.encoding ? "<?xml version=\"1.0\" encoding=\"" + QByteArray(c.encoding) + "\"?>\n" : QByteArray()) +
                                 "<Conf_Settings><lastproj><projectname>" + typed + "</projectname></lastproj>"
                                 "<lastipadd><ipaddress>10.0.0.9" + QByteArray(1500, ' ') + "</ipaddress></lastipadd>"
                                 "</Conf_Settings>\n";
        Write_All(path, bytes);
        // The project as its name was written: not the one read.
        ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("PROJECTS/M\u00fcller")));
        ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("PROJECTS/M\u00fcller-\u20ac1\u00e9")));
        const auto name = [&path](int n) { return path + ".unreadable" + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()); };
        Write_All(name(1), "an earlier copy");
        if (c.room == Room::No_Name)
            for (int n = 2; n <= 1000; ++n) Write_All(name(n), "taken");
        std::unique_ptr<TFMarvaneFirmWare> w;
        {
            std::optional<File_Size_Limit> full;
            if (c.room == Room::Disk_Full) full.emplace(1000);
            w = std::make_unique<TFMarvaneFirmWare>(t.ctx, t.dir.path());
        }
        EXPECT_EQ(t.ctx.state.Project_Name, read);
        EXPECT_FALSE(t.ctx.state.Project_Open());
        ASSERT_EQ(t.prompt.Count(Prompt::Kind::Warning), 1) << t.prompt.Texts().join('|').toStdString();
        const QString warning = t.prompt.Texts(Prompt::Kind::Warning).front();
        EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
        EXPECT_TRUE(warning.contains(QLatin1String(c.encoding ? c.encoding : "Windows-1252"))) << warning.toStdString();
        EXPECT_TRUE(warning.contains(read)) << warning.toStdString();
        if (c.room == Room::Room) {
            EXPECT_TRUE(warning.contains(name(2))) << warning.toStdString();
            EXPECT_EQ(Read_All(name(2)), bytes);
        } else {
            EXPECT_FALSE(warning.contains(Fill_Text(t.ctx.Text(3660), {name(2)}))) << warning.toStdString();
            EXPECT_TRUE(warning.contains(c.room == Room::No_Name ? QStringLiteral("taken")
                                                                  : QString::fromLocal8Bit(std::strerror(EFBIG))))
                << warning.toStdString();
        }
        EXPECT_EQ(Read_All(path), bytes) << "nothing replaced before the close";

        t.prompt.Clear_Messages();
        w->close();
        w.reset();
        EXPECT_EQ(Read_All(name(1)), "an earlier copy");
        if (c.room == Room::No_Name) {
            // Nothing may replace the file then: the close says so, naming it, and saves nothing.
            EXPECT_EQ(Read_All(path), bytes);
            ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1) << t.prompt.Texts().join('|').toStdString();
            const QString error = t.prompt.Texts(Prompt::Kind::Error).front();
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            EXPECT_FALSE(error.contains(QLatin1String("could not be read"))) << error.toStdString();
            continue;
        }
        EXPECT_EQ(Read_All(name(2)), bytes);
        if (c.room == Room::Disk_Full) {
            ASSERT_EQ(t.prompt.Count(Prompt::Kind::Information), 1) << t.prompt.Texts().join('|').toStdString();
            const QString told = t.prompt.Texts(Prompt::Kind::Information).front();
            EXPECT_TRUE(told.contains(name(2))) << told.toStdString();
            EXPECT_FALSE(told.contains(QLatin1String("could not be read"))) << told.toStdString();
        } else {
            EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        }
        // The file now holds the texts as they were read, as the start said.
        EXPECT_TRUE(Read_All(path).contains("<projectname>" + read.toUtf8() + "</projectname>")) << Read_All(path).toStdString();
        EXPECT_FALSE(QFile::exists(name(3)));
        t.prompt.Clear_Messages();
        TFMarvaneFirmWare again(t.ctx, t.dir.path());
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        again.close();
        EXPECT_FALSE(QFile::exists(name(3)));
    }
}

// A UTF-16 language file with half of a surrogate pair in one line: told at start, naming the
// file and the line as it is shown; the other lines read as written.
TEST(MainWindow, ALanguageLineWithHalfASurrogatePairIsToldAtStart)
{
    TestContext t;
    t.ctx.state.Language_Name = "Test";
    ASSERT_TRUE(Save_Setting(t.ctx.state));
    QString text = QStringLiteral("STR11 =Aperto: \nSTR12 =Chiuso?\n");
    text[text.indexOf(QLatin1Char('?'))] = QChar(0xD800);
    const QString path = QDir(t.ctx.state.Language_Dir).filePath("Test.lng");
    Write_All(path, QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    ASSERT_EQ(t.prompt.Count(Prompt::Kind::Warning), 1) << t.prompt.Texts().join('|').toStdString();
    const QString warning = t.prompt.Texts(Prompt::Kind::Warning).front();
    EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("\"STR12 =Chiuso\uFFFD\""))) << warning.toStdString();
    EXPECT_EQ(t.ctx.Text(11), "Aperto:");
    EXPECT_EQ(t.ctx.Text(12), QStringLiteral("Chiuso\uFFFD"));
}

TEST(MainWindow, ChangeLanguageRelabelsEveryWindowInItsOrder)
{
    // The relabel order: the creation order without the about box (its texts are fixed), with
    // the BACnet objects before their unit picker.
    const std::vector<QString> expected = {
        "FNew_Project", "FOpenConf", "FSoftOptions", "FBoot", "FParGen", "FPROFINET_Master_Access",
        "FPROFINETCatalog", "FPROFINET_Network_Access", "FPROFINET_Modules_Def", "FSNMP_Trap_Access",
        "FMQTT_Set_Topic", "FTopicTemplate", "FBACnetSlaveSetAccess", "FBACnet_Eng_Unit", "FReceiveCAN",
        "FTransmitCAN", "FIEC61850_Variables", "FTLS_Server_Known_Cert", "FOPC_UA_Server_Access",
        "FEtherCATSlave", "FSet_PDO_Access", "FSet_SDO_Client_Access", "FSet_SDO_Server_Access", "FKNXAccess",
        "FLoRa_Set_Access", "FIOLinkSlave", "FEtherCATSlave_Group"};
    EXPECT_EQ(WindowSet::Relabel_Order(), expected);
    EXPECT_EQ(WindowSet::Creation_Order().size(), 28u);

    TestContext t;
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    WindowSet windows(t.ctx, w);
    windows.Create_All();
    // A language that gives every slot its own number: each window then shows numbers only.
    QString file;
    for (int n = 0; n < TLangList::Num_Lang_Str; ++n) file += QStringLiteral("STR%1 =#%1\n").arg(n);
    t.ctx.Lang_List.Apply_Lang_Text(file);
    windows.Change_Language();
    EXPECT_EQ(w.Label("L_Begin")->text(), "#0");
    int relabelled = 0;
    for (const QString& name : WindowSet::Relabel_Order()) {
        QWidget* window = windows.Window(name);
        if (!window) continue;
        ++relabelled;
        EXPECT_TRUE(window->windowTitle().startsWith('#')) << name.toStdString() << ": " << window->windowTitle().toStdString();
    }
    EXPECT_GE(relabelled, 8);
    // The about box keeps its fixed English texts through the change.
    auto* about = qobject_cast<TFAbout*>(windows.Window("FAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About...");
    EXPECT_EQ(about->Label1->text(), "Software Marvane ");
    EXPECT_EQ(about->LbButton1->text(), "OK");
}

// The windows the main window's children were made in, by instance name.
std::vector<QString> Made_Windows(const QWidget& main)
{
    std::vector<QString> made;
    for (const QObject* child : main.children())
        if (std::count(WindowSet::Creation_Order().begin(), WindowSet::Creation_Order().end(), child->objectName()))
            made.push_back(child->objectName());
    return made;
}

// The windows that this build has, in creation order.
std::vector<QString> Windows_Of_This_Build()
{
    std::vector<QString> all;
    for (const QString& name : WindowSet::Creation_Order())
        if (WindowSet::Has(name)) all.push_back(name);
    return all;
}

// Asked for before the background has made it: it is made now, after every window before it.
TEST(MainWindow, AWindowAskedForBeforeTheBackgroundMadeItIsMadeAfterEveryWindowBeforeIt)
{
    const std::vector<QString> all = Windows_Of_This_Build();
    const auto network = std::find(all.begin(), all.end(), QStringLiteral("FPROFINET_Network_Access"));
    ASSERT_NE(network, all.end());
    TestContext t;
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    WindowSet windows(t.ctx, w);
    Wire_Steps(t.ctx, w, windows);
    EXPECT_FALSE(windows.All_Created());
    ASSERT_NE(windows.Window("FPROFINET_Network_Access"), nullptr);
    EXPECT_EQ(Made_Windows(w), std::vector<QString>(all.begin(), network + 1));
    EXPECT_EQ(windows.Window("FNo_Such_Window"), nullptr);
}

// The network step, clicked before the background has made its windows: the module
// dialog it opens from its Modules button, later in the order, is made with it.
TEST(MainWindow, AStepThatComesFirstMakesItsOwnWindows)
{
    TestContext t;
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    WindowSet windows(t.ctx, w);
    Wire_Steps(t.ctx, w, windows);
    w.Set_Catalog_Loading(false);
    t.Open_Project("P");
    QString opened;
    QTimer close;
    close.setInterval(20);
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = d->objectName();
            d->reject();
        }
    });
    close.start();
    w.Btn_Click(StepButton::PROFINET_Master_Access);
    EXPECT_EQ(opened, "FPROFINET_Network_Access");
    const std::vector<QString> made = Made_Windows(w);
    EXPECT_NE(std::find(made.begin(), made.end(), QStringLiteral("FPROFINET_Modules_Def")), made.end());
}

// In the background: nothing before the first idle, then every window, each once, in order.
TEST(MainWindow, WindowsAreMadeInTheBackgroundInTheirOrder)
{
    const std::vector<QString> all = Windows_Of_This_Build();
    TestContext t;
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    WindowSet windows(t.ctx, w);
    Wire_Steps(t.ctx, w, windows);
    w.show();
    windows.Create_Later();
    EXPECT_TRUE(Made_Windows(w).size() < all.size());
    Serve_Events_Until([&] { return windows.All_Created(); }, 20000);
    EXPECT_TRUE(windows.All_Created());
    EXPECT_EQ(Made_Windows(w), all);
    // A language switch now relabels them like windows made at once.
    t.ctx.Lang_List.Apply_Lang_Text(QStringLiteral("STR400 =#400\n"));
    windows.Change_Language();
    EXPECT_EQ(windows.Window("FParGen")->windowTitle(), "#400");
}

TEST(MainWindow, CatalogLoadsInTheBackgroundFromTheFirstShowing)
{
    TestContext t;
    const QString sample = Sample_Gsdml_Path(QStringLiteral("GSDML-V2.4-RT-Labs-P-Net-Sample-App-20220324.xml"));
    REQUIRE_SAMPLES(QFile::exists(sample), sample.toStdString());
    ASSERT_TRUE(Copy_Writable(sample, QDir(t.ctx.state.Catalog_Dir).filePath("GSDML-V2.4-RT-Labs-P-Net-Sample-App-20220324.xml")));
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    ASSERT_NE(t.ctx.Device_Catalog, nullptr);
    EXPECT_TRUE(w.Is_Catalog_Loading());
    QSignalSpy loaded(&w, &TFMarvaneFirmWare::Catalog_Loaded);
    w.show();
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_FALSE(w.Is_Catalog_Loading());
    EXPECT_EQ(t.ctx.Device_Catalog->Entry_Count(), 1);
}

TEST(MainWindow, ClosingWhileTheCatalogLoadsEndsTheLoaderCleanly)
{
    TestContext t;
    const QString sample = Sample_Gsdml_Path(QStringLiteral("GSDML-V2.43-SIEMENS-SIMOCODEproVPN-20220817.xml"));
    REQUIRE_SAMPLES(QFile::exists(sample), sample.toStdString());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Copy_Writable(sample, QDir(t.ctx.state.Catalog_Dir).filePath(QStringLiteral("GSDML-copy%1.xml").arg(i))));
    auto w = std::make_unique<TFMarvaneFirmWare>(t.ctx, t.dir.path());
    w->show();
    w->close();
    w.reset();  // must neither crash nor leave a running thread behind
    EXPECT_EQ(t.ctx.Device_Catalog, nullptr);
}

namespace {
// How a caption shows on its control, as one line again: breaks after a hyphen or slash join
// without a blank, other breaks stand for the blank they replaced.
QString Unwrapped(QString shown)
{
    shown.replace(QStringLiteral("-\n"), QStringLiteral("-")).replace(QStringLiteral("/\n"), QStringLiteral("/"));
    return shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Every visible caption of `window` (labels, check boxes, buttons) is readable: shown whole
// (perhaps on more lines) or, where it is cut, whole as the first line of its tooltip. The
// captions are those of the language file. One line per caption that is neither.
QStringList Unreadable_Captions(const QWidget* window, const QSet<QString>& captions)
{
    QStringList out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        QString shown;
        if (auto* l = qobject_cast<const QLabel*>(w)) shown = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) shown = b->text();
        else continue;
        bool visible = true;
        for (const QWidget* p = w; p && p != window; p = p->parentWidget()) visible = visible && !p->isHidden();
        if (!visible || shown.isEmpty()) continue;
        const QString line = Unwrapped(shown);
        if (captions.contains(line)) continue;  // whole
        const QString tip = w->toolTip().section(QLatin1Char('\n'), 0, 0);
        const QString prefix = line.endsWith(QChar(0x2026)) ? line.chopped(1) : QString();
        if (!prefix.isEmpty() && captions.contains(tip) && Unwrapped(tip).startsWith(prefix.trimmed())) continue;
        if (!captions.contains(tip) && !prefix.isEmpty())
            out << QStringLiteral("%1 shows '%2', tooltip '%3'").arg(w->objectName(), shown, w->toolTip());
        else if (prefix.isEmpty() && captions.contains(tip))
            out << QStringLiteral("%1 shows '%2' and is not cut").arg(w->objectName(), shown);
    }
    return out;
}

// The program with a project open in a language whose every text is longer than the English one:
// the German texts below, and every other text followed by itself in brackets.
struct LongTextsProgram {
    LongTextsProgram()
    {
        QDir(t.ctx.state.Projects_Dir).mkpath("Plant");
        t.ctx.state.Project_Name = "Plant";
        EXPECT_TRUE(Save_Setting(t.ctx.state));
        QString file;
        for (int n = 0; n < TLangList::Num_Lang_Str; ++n) {
            const QString english = t.ctx.Text(n).trimmed();
            if (english.isEmpty()) continue;
            const auto g = german.find(n);
            const QString text =
                g != german.end() ? g->second : english + QStringLiteral(" (") + english + QLatin1Char(')');
            file += QStringLiteral("STR%1 =%2\n").arg(n).arg(text);
            captions << text;
        }
        Write_All(QDir(t.ctx.state.Language_Dir).filePath("Lang.lng"), file.toUtf8());
        w = std::make_unique<TFMarvaneFirmWare>(t.ctx, t.dir.path());
        windows = std::make_unique<WindowSet>(t.ctx, *w);
        windows->Create_All();
        t.ctx.state.Language_Name = "Lang";
        Load_Language(t.ctx.Lang_List, t.ctx.state.Language_Dir, t.ctx.state.Language_Name);
        windows->Change_Language();
        w->show();
    }

    TestContext t;
    const std::map<int, QString> german = {
        {15, "Neue Konfiguration erstellen"},
        {16, "Vorhandene Konfiguration öffnen"},
        {17, "Gerät über UDP aktualisieren"},
        {20, "Kommunikationseinstellungen"},
        {21, "PROFINET-Zugriff und Netzwerk"},
        {423, "Stationsname (Name of Station)"},
        {1108, "Gerät aus dem Katalog hinzufügen"},
        {1110, "Gerät aus dem Netzwerk löschen"},
        {1112, "Module"},
        {1124, "Übernehmen und speichern"},
        {1126, "Abbrechen"},
        {1306, "Gerät zum Katalog hinzufügen"},
    };
    QSet<QString> captions;  // every text of the language file
    std::unique_ptr<TFMarvaneFirmWare> w;
    std::unique_ptr<WindowSet> windows;
};
}  // namespace

// With a language whose texts are longer than the English ones (a German file, every other text
// twice as long), the main window's steps and the settings dialog keep their layout, and every
// caption is readable: wrapped where its control has the lines, else whole in its tooltip; no
// text runs under another control or out of its own.
TEST(MainWindow, LongTranslatedTextsAreWrappedOrWholeInTheirTooltips)
{
    LongTextsProgram p;
    TFMarvaneFirmWare& w = *p.w;
    const std::map<int, QString>& german = p.german;
    const QSet<QString>& captions = p.captions;

    // The layout stays.
    EXPECT_EQ(w.size(), QSize(694, 396));
    EXPECT_EQ(w.Button(StepButton::Open)->geometry(), QRect(258, 112, 170, 36));
    EXPECT_TRUE(Cut_Texts(&w).isEmpty()) << Cut_Texts(&w).join('\n').toStdString();
    EXPECT_TRUE(Unreadable_Captions(&w, captions).isEmpty()) << Unreadable_Captions(&w, captions).join('\n').toStdString();
    // A caption with room on two lines is wrapped; one word too long for the button is whole in the tooltip.
    EXPECT_EQ(Unwrapped(w.Button(StepButton::Open)->text()), german.at(16));
    EXPECT_TRUE(w.Button(StepButton::Open)->text().contains('\n'));
    EXPECT_TRUE(w.Button(StepButton::Prm_Gen)->toolTip().startsWith(german.at(20) + "\n"))
        << w.Button(StepButton::Prm_Gen)->toolTip().toStdString();
    // The labels left of the steps end before the steps' buttons (at 80), the project's lines in
    // their box (80 to 510); what they cut is whole in the tooltip.
    struct Room {
        const char* label;
        int right;  // the first pixel that is no longer the label's
        QString text;
    };
    const Room rooms[] = {
        {"L_Begin", 80, "Begin (Begin)"},
        {"L_Step_1", 80, "Step 1 (Step 1)"},
        {"L_Step_4", 80, "Step 4 (Step 4)"},
        {"L_Name_Conf", 510, "Opened Configuration of the Converter : (Opened Configuration of the Converter :)"},
    };
    for (const Room& r : rooms) {
        SCOPED_TRACE(r.label);
        QLabel* label = w.Label(r.label);
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->geometry().right(), r.right - 1);
        EXPECT_TRUE(label->text() == r.text || label->toolTip() == r.text)
            << label->text().toStdString() << " / " << label->toolTip().toStdString();
    }

    auto* settings = p.windows->Get<QDialog>("FParGen");
    ASSERT_NE(settings, nullptr);
    settings->show();
    EXPECT_TRUE(Cut_Texts(settings, true).isEmpty()) << Cut_Texts(settings, true).join('\n').toStdString();
    EXPECT_TRUE(Unreadable_Captions(settings, captions).isEmpty())
        << Unreadable_Captions(settings, captions).join('\n').toStdString();
    auto* station = settings->findChild<QLabel*>("L_PROFINET_Master_NameStation");
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->geometry().width(), 173);
    EXPECT_TRUE(station->toolTip().startsWith(german.at(423))) << station->toolTip().toStdString();
    settings->hide();
}

// The dialogs' buttons and labels of fixed size keep their size in a language of long texts, and
// every caption is readable: whole, wrapped, or cut with the whole caption in its tooltip.
TEST(MainWindow, LongTranslatedTextsKeepEveryDialogsLayoutAndStayReadable)
{
    LongTextsProgram p;
    // Each window with its controls of fixed room, at their design size (and place, where they
    // are placed by hand).
    struct Control {
        const char* name;
        QSize size;
        std::optional<QPoint> place;
    };
    struct Case {
        const char* window;
        std::vector<Control> controls;
    };
    const QSize frameButton(110, 28);
    const Case cases[] = {
        {"FPROFINET_Network_Access",
         {{"Btn_Add_Catalog", QSize(170, 28), QPoint(18, 6)},
          {"Btn_Delete_Device", QSize(170, 28), QPoint(194, 6)},
          {"Btn_Modules", QSize(170, 28), QPoint(372, 6)},
          {"Btn_OK", frameButton, {}},
          {"Btn_Cancel", frameButton, {}}}},
        {"FPROFINETCatalog", {{"Btn_AddDevice", frameButton, {}}, {"Btn_OK", frameButton, {}}, {"Btn_Cancel", frameButton, {}}}},
        {"FPROFINET_Modules_Def", {{"Btn_OK", frameButton, {}}, {"Btn_Cancel", frameButton, {}}}},
        {"FBoot", {{"Btn_Cancel", frameButton, {}}}},
        {"FNew_Project", {{"Btn_OK", frameButton, {}}, {"Btn_Cancel", frameButton, {}}}},
        {"FOpenConf", {{"Btn_OK", frameButton, {}}, {"Btn_Cancel", frameButton, {}}}},
        {"FSoftOptions",
         {{"Btn_Prev", frameButton, QPoint(12, 204)},
          {"Btn_Next", frameButton, QPoint(379, 205)},
          {"Btn_OK", frameButton, {}},
          {"Btn_Cancel", frameButton, {}}}},
        {"FAbout", {{"LbButton1", QSize(81, 22), {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto* window = p.windows->Get<QWidget>(c.window);
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::processEvents();
        for (const Control& k : c.controls) {
            auto* control = window->findChild<QWidget*>(k.name);
            ASSERT_NE(control, nullptr) << k.name;
            EXPECT_EQ(control->size(), k.size) << k.name;
            if (k.place) {
                EXPECT_EQ(control->pos(), *k.place) << k.name;
            }
        }
        EXPECT_TRUE(Cut_Texts(window, true).isEmpty()) << Cut_Texts(window, true).join('\n').toStdString();
        EXPECT_TRUE(Unreadable_Captions(window, p.captions).isEmpty())
            << Unreadable_Captions(window, p.captions).join('\n').toStdString();
        window->hide();
    }

    // A caption too long for its button is whole in the tooltip, before the hint.
    auto* network = p.windows->Get<QWidget>("FPROFINET_Network_Access");
    auto* add = network->findChild<QPushButton*>("Btn_Add_Catalog");
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->toolTip().startsWith(p.german.at(1108) + "\n" + p.t.ctx.Text(1109)))
        << add->toolTip().toStdString();
    EXPECT_EQ(network->findChild<QPushButton*>("Btn_Modules")->text(), p.german.at(1112));
    // A label that its dialog sizes to its caption shows the caption whole.
    auto* station = network->findChild<QLabel*>("L_Dev_DevProp_NameStation");
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->text(), p.t.ctx.Text(1115));
}
