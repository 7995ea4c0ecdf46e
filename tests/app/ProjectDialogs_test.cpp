#include "app/New_Project.h"
#include "common/ProjectFolder.h"
#include "support/LayoutCheck.h"
#include "support/TestContext.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(NewProject, RefusesBadNamesWithTheirTexts)
{
    struct Case {
        QString name;
        int text;
    };
    const Case cases[] = {
        {"", 107},
        {"Existing", 106},
        {"existing", 106},  // differs only in case
        {"a/b", 105},
        {"..", 105},
        {".", 105},
        {"../escape", 105},
        {"bad:name", 105},
        {"star*", 105},
        {QString("tab\tname"), 105},
        {QString(300, QChar('x')), 105},
    };
    for (const Case& c : cases) {
        TestContext t;
        QDir(t.ctx.state.Projects_Dir).mkpath("Existing");
        TFNew_Project dialog(t.ctx);
        dialog.E_New_Proj->setText(c.name);
        dialog.Btn_OKClick();
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{t.ctx.Text(c.text)}) << c.name.toStdString();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_FALSE(t.ctx.state.Project_Open());
        EXPECT_EQ(dialog.E_New_Proj->text(), c.name);  // the name stays for correction
        EXPECT_EQ(QDir(t.ctx.state.Projects_Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Existing"});
        EXPECT_FALSE(QDir(t.dir.path()).exists("escape"));
    }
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
