#include "app/MarvaneFirmWare.h"
#include "app/New_Project.h"
#include "common/SettingsFile.h"
#include "common/ProjectFolder.h"
#include "support/LayoutCheck.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

// A refused name is told with the refusal's text and, for 105, a second line naming what in the
// name to change: the character, the length, the blanks or the dot.
TEST(NewProject, RefusesBadNamesWithTheirTexts)
{
    struct Case {
        QString name;
        int text;
        int reason = 0;             // the line after 105
        QStringList reasonArgs{};   // what that line names
    };
    const QString slash = QStringLiteral("\"/\" (U+002F)");
    const Case cases[] = {
        {"", 107},
        {"Existing", 106},
        {"existing", 106},  // differs only in case
        {"a/b", 105, 3902, {slash}},
        {"..", 105, 3900},
        {".", 105, 3900},
        {"../escape", 105, 3902, {slash}},
        {"bad:name", 105, 3902, {"\":\" (U+003A)"}},
        {"star*", 105, 3902, {"\"*\" (U+002A)"}},
        {"back\\slash", 105, 3902, {"\"\\\" (U+005C)"}},
        {QString("tab\tname"), 105, 3902, {"U+0009"}},  // a control character shows by its code alone
        {QString(300, QChar('x')), 105, 3901, {"300", "255"}},
        {QString(128, QChar(0x00E4)), 105, 3901, {"256", "255"}},  // 128 letters, 256 bytes of UTF-8
        // Names the user could never get back: blanks only (nothing to see in the list), a
        // leading "." (a hidden folder, never listed).
        {" ", 105, 3903},
        {"   ", 105, 3903},
        {".hidden", 105, 3904},
        // A trailing blank or dot: the same name to the eye in the list, and dropped by the file
        // systems the project is copied to.
        {"Existing ", 105, 3905},
        {"Existing.", 105, 3905},
        {"Plant 2 ", 105, 3905},
        {"Plant 2.", 105, 3905},
        {"Plant 2...", 105, 3905},
        {QString("Plant\u00A0"), 105, 3905},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TestContext t;
        QDir(t.ctx.state.Projects_Dir).mkpath("Existing");
        TFNew_Project dialog(t.ctx);
        dialog.E_New_Proj->setText(c.name);
        dialog.Btn_OKClick();
        QString expected = t.ctx.Text(c.text);
        if (c.reason) {
            QString line = t.ctx.Text(c.reason);
            for (const QString& arg : c.reasonArgs) line.replace(line.indexOf(QRegularExpression("%[sd]")), 2, arg);
            expected += "\n" + line;
        }
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{expected});
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_FALSE(t.ctx.state.Project_Open());
        EXPECT_EQ(dialog.E_New_Proj->text(), c.name);  // the name stays for correction
        EXPECT_EQ(QDir(t.ctx.state.Projects_Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Existing"});
        EXPECT_FALSE(QDir(t.dir.path()).exists("escape"));
    }
}

// The longest name that fits is a project like any other.
TEST(NewProject, NameOfExactlyTheLongestLengthIsMade)
{
    TestContext t;
    const QString name(127, QChar(0x00E4));  // 254 bytes of UTF-8, with "x" 255
    TFNew_Project dialog(t.ctx);
    dialog.E_New_Proj->setText(name + "x");
    dialog.Btn_OKClick();
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QDir(t.ctx.state.Projects_Dir).exists(name + "x"));
}

TEST(NewProject, NameDifferingOnlyInTheCaseOfAnyLetterIsTheSameProject)
{
    struct Case {
        QString existing;
        QString typed;
    };
    const Case cases[] = {
        {QStringLiteral("Überlauf"), QStringLiteral("überlauf")},
        {QStringLiteral("Überlauf"), QStringLiteral("ÜBERLAUF")},
        {QStringLiteral("Linie-Ä"), QStringLiteral("linie-ä")},
        {QStringLiteral("Σταθμός"), QStringLiteral("ΣΤΑΘΜΌΣ")},
    };
    for (const Case& c : cases) {
        TestContext t;
        QDir(t.ctx.state.Projects_Dir).mkpath(c.existing);
        TFNew_Project dialog(t.ctx);
        dialog.E_New_Proj->setText(c.typed);
        dialog.Btn_OKClick();
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{t.ctx.Text(106)}) << c.typed.toStdString();
        EXPECT_FALSE(t.ctx.state.Project_Open());
        EXPECT_EQ(QDir(t.ctx.state.Projects_Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{c.existing});
    }
}

TEST(NewProject, RefusalTextsReadAsTheUserMustSeeThem)
{
    TestContext t;
    EXPECT_EQ(t.ctx.Text(105), "Error! Name project is not valid");
    EXPECT_EQ(t.ctx.Text(106), "Error! Name project is not valid because directory already exists");
    EXPECT_EQ(t.ctx.Text(107), "Error! Name Project is not valid");
}

// A folder that cannot be made is not a bad name: the user learns why (here: PROJECTS is gone).
TEST(NewProject, FolderThatCannotBeMadeIsToldWithTheReason)
{
    TestContext t;
    ASSERT_TRUE(QDir(t.ctx.state.Projects_Dir).removeRecursively());
    TFNew_Project dialog(t.ctx);
    dialog.E_New_Proj->setText("Plant");
    dialog.Btn_OKClick();
    ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
    const QString shown = t.prompt.Texts(Prompt::Kind::Error).front();
    EXPECT_NE(shown, t.ctx.Text(105));
    EXPECT_TRUE(shown.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir(t.ctx.state.Projects_Dir).filePath("Plant"))) << shown.toStdString();
    EXPECT_FALSE(t.ctx.state.Project_Open());
    EXPECT_EQ(dialog.result(), 0);
}

TEST(OpenConf, ListedFolderThatCannotBeOpenedLeavesNoProjectAndSaysWhy)
{
    TestContext t;
    QDir(t.ctx.state.Projects_Dir).mkpath("Gone");
    TFOpenConf dialog(t.ctx);
    dialog.FormShow();
    ASSERT_EQ(dialog.Name_Conf, "Gone");
    QDir(t.ctx.state.Projects_Dir).rmdir("Gone");  // removed while the dialog was open
    ProjectOpenFault fault = ProjectOpenFault::None;
    EXPECT_FALSE(Open_Project_Named(t.ctx.state, dialog.Name_Conf, &fault));
    EXPECT_FALSE(t.ctx.state.Project_Open());
    const QString reason = Project_Open_Fault_Text(t.ctx, dialog.Name_Conf, fault);
    EXPECT_TRUE(reason.contains(QDir(t.ctx.state.Projects_Dir).filePath("Gone"))) << reason.toStdString();
    EXPECT_FALSE(Open_Project_Named(t.ctx.state, "a/b", &fault));
    EXPECT_FALSE(Project_Open_Fault_Text(t.ctx, "a/b", fault).isEmpty());
}

// The settings file keeps the last project's name: a name it cannot hold (U+FFFE, U+FFFF, half of
// a surrogate pair) is refused at New Project, naming the character. A folder of such a name made
// earlier (or by hand) opens, and only its name is left out of the settings file: whatever the
// session did, the next start reads the settings file without a word.
TEST(NewProject, ANameTheSettingsFileCannotHoldIsRefusedAndTheNextStartReadsTheSettings)
{
    const struct {
        QString name;
        const char* character;
    } names[] = {
        {QString("Pump") + QChar(0xFFFE), "U+FFFE"},
        {QString("Pump") + QChar(0xFFFF) + "2", "U+FFFF"},
        {QString("Pump") + QChar(0xD800), "U+D800"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.character);
        TestContext t;
        const QString folder = QDir(t.ctx.state.Projects_Dir).filePath(n.name);
        {
            TFMarvaneFirmWare w(t.ctx, t.dir.path());
            ASSERT_EQ(Create_Project(t.ctx.state, "Plant"), 0);
            TFNew_Project dialog(t.ctx);
            dialog.E_New_Proj->setText(n.name);
            dialog.Btn_OKClick();
            const QStringList errors = t.prompt.Texts(Prompt::Kind::Error);
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.front().startsWith(t.ctx.Text(105) + "\nThe name holds the character " + n.character + ","))
                << errors.front().toStdString();
            EXPECT_EQ(dialog.result(), 0);
            EXPECT_EQ(t.ctx.state.Project_Name, "Plant");
            EXPECT_EQ(QDir(t.ctx.state.Projects_Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Plant"});
            t.prompt.Clear_Messages();
            w.close();
            EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        }
        {
            TFMarvaneFirmWare again(t.ctx, t.dir.path());
            EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
            EXPECT_EQ(t.ctx.state.Project_Name, "Plant");
            EXPECT_TRUE(t.ctx.state.Project_Open());
            // A folder of that name made by hand, chosen in Open: opened, but not kept as the last
            // project.
            if (n.name.back().isSurrogate()) continue;  // no folder name holds half a pair
            ASSERT_TRUE(QDir().mkpath(folder));
            ProjectOpenFault fault = ProjectOpenFault::None;
            EXPECT_TRUE(Open_Project_Named(t.ctx.state, n.name, &fault));
            EXPECT_EQ(fault, ProjectOpenFault::None);
            EXPECT_EQ(t.ctx.state.Project_Path, folder);
            EXPECT_EQ(t.ctx.state.Project_Name, n.name);
            again.close();
            EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        }
        AppState back;
        back.Exe_Dir = t.dir.path();
        const SettingsReadResult read = Read_Settings(back);
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_FALSE(read.unread.Any());
        EXPECT_EQ(back.Project_Name, n.name.back().isSurrogate() ? "Plant" : "");
    }
}

// Any other setting the file cannot hold is not saved over a readable file: the user is told
// which setting holds which character, and the file stays as it was.
TEST(NewProject, ASettingTheFileCannotHoldIsToldAndTheFileIsKept)
{
    TestContext t;
    const QString path = Settings_Path(t.ctx.state);
    {
        TFMarvaneFirmWare w(t.ctx, t.dir.path());
        w.close();
    }
    const QByteArray before = Read_All(path);
    ASSERT_TRUE(before.contains("<language>English</language>")) << before.toStdString();
    {
        TFMarvaneFirmWare w(t.ctx, t.dir.path());
        t.ctx.state.Language_Name = QString("Deutsch") + QChar(0xFFFF);
        w.close();
    }
    const QStringList errors = t.prompt.Texts(Prompt::Kind::Error);
    ASSERT_EQ(errors.size(), 1) << t.prompt.Texts().join('|').toStdString();
    EXPECT_TRUE(errors.front().startsWith("Error! The settings could not be saved in " + path + ": the setting language ("))
        << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains("holds the character U+FFFF")) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().endsWith("The settings file there is left as it was.")) << errors.front().toStdString();
    EXPECT_EQ(Read_All(path), before);
}

TEST(NewProject, CreatesTheFolderWithBinAndOpensIt)
{
    TestContext t;
    TFNew_Project dialog(t.ctx);
    dialog.E_New_Proj->setText(" Plant A");  // typed as is, not trimmed
    QTest::keyClick(dialog.E_New_Proj, Qt::Key_Return);  // Enter is OK
    EXPECT_TRUE(t.prompt.Empty());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const QString folder = QDir(t.ctx.state.Projects_Dir).filePath(" Plant A");
    EXPECT_TRUE(QDir(folder + "/bin").exists());
    EXPECT_EQ(t.ctx.state.Project_Name, " Plant A");
    EXPECT_EQ(t.ctx.state.Project_Path, folder);
    EXPECT_EQ(t.ctx.state.Files.File_ParGen, folder + "/ParGen.xml");
}

TEST(OpenConf, PreselectsTheOpenProjectInAnyCaseOrTheFirst)
{
    TestContext t;
    for (const char* n : {"Alpha", "Beta", ".hidden"}) QDir(t.ctx.state.Projects_Dir).mkpath(n);
    TFOpenConf dialog(t.ctx);
    dialog.FormShow();
    EXPECT_EQ(dialog.SL.size(), 2);  // hidden folder left out
    EXPECT_FALSE(dialog.SL.contains(".hidden"));
    EXPECT_EQ(dialog.Name_Conf, dialog.SL.first());

    t.Open_Project("beta");
    QDir(t.ctx.state.Projects_Dir).rmdir("beta");
    t.ctx.state.Project_Name = "beta";
    dialog.FormShow();
    EXPECT_EQ(dialog.Name_Conf, "Beta");
    dialog.ListBox1->setCurrentRow(dialog.SL.indexOf("Alpha"));
    EXPECT_EQ(dialog.Name_Conf, "Alpha");
}

// The list is in the order of the names, whatever letter case they are written in and whatever
// order the file system lists them in; with no project open the first of them is offered.
TEST(OpenConf, ListsTheProjectsByName)
{
    TestContext t;
    for (const char* n : {"delta", "Alpha", "echo 2", "charlie", "Bravo", "echo 10", "alpha"})
        QDir(t.ctx.state.Projects_Dir).mkpath(n);
    TFOpenConf dialog(t.ctx);
    dialog.FormShow();
    const QStringList expected{"Alpha", "alpha", "Bravo", "charlie", "delta", "echo 10", "echo 2"};
    EXPECT_EQ(dialog.SL, expected);
    QStringList shown;
    for (int i = 0; i < dialog.ListBox1->count(); ++i) shown << dialog.ListBox1->item(i)->text();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(dialog.Name_Conf, "Alpha");
}

TEST(OpenConf, EmptyListGivesEmptyNameAndNoProject)
{
    TestContext t;
    TFOpenConf dialog(t.ctx);
    dialog.FormShow();
    EXPECT_TRUE(dialog.Name_Conf.isEmpty());
    Open_Project_Named(t.ctx.state, dialog.Name_Conf);
    EXPECT_FALSE(t.ctx.state.Project_Open());
    EXPECT_TRUE(t.ctx.state.Files.File_ParGen.isEmpty());
}

TEST(OpenConf, EnterInTheListOpensTheSelectedProject)
{
    TestContext t;
    for (const char* n : {"Alpha", "Beta"}) QDir(t.ctx.state.Projects_Dir).mkpath(n);
    TFOpenConf dialog(t.ctx);
    dialog.show();
    dialog.ListBox1->setCurrentRow(dialog.SL.indexOf("Beta"));
    QTest::keyClick(dialog.ListBox1, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.Name_Conf, "Beta");
    EXPECT_TRUE(dialog.isHidden());
}

// At the machine's default font no label of the two dialogs is cut or touches the window's edge.
TEST(ProjectDialogs, NoLabelIsCutOrOnTheEdge)
{
    TestContext t;
    QDir(t.ctx.state.Projects_Dir).mkpath("Alpha");
    TFNew_Project create(t.ctx);
    TFOpenConf open(t.ctx);
    for (DialogFrame* d : std::initializer_list<DialogFrame*>{&create, &open}) {
        d->show();
        const QStringList cut = Cut_Texts(d);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        QWidget* label = d->findChild<QLabel*>("Label1");
        ASSERT_NE(label, nullptr);
        const QRect r(label->mapTo(d, QPoint(0, 0)), label->size());
        EXPECT_GE(r.left(), 8) << d->windowTitle().toStdString();
        EXPECT_LE(r.right(), d->width() - 8) << d->windowTitle().toStdString();
        d->hide();
    }
}
