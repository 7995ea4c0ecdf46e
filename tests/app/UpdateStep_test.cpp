/*
 * Tests the step button that builds the project's two bank images. A ParGen file that is not
 * well-formed stops the build with one error, no image files and no dialog. A sound project writes
 * both images and opens the update dialog on every press, and a second build writes the same
 * bytes. Shell builds the test context, the main window and its window set, then wires the steps.
 */
#include "app/MarvaneFirmWare.h"
#include "app/WindowSet.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
struct Shell {
    TestContext t;
    TFMarvaneFirmWare main{t.ctx, t.dir.path()};
    WindowSet windows{t.ctx, main};
    Shell()
    {
        // All windows are created before Wire_Steps joins them to the main window.
        windows.Create_All();
        Wire_Steps(t.ctx, main, windows);
    }
};

QByteArray Read(const QString& path)
{
    QFile f(path);
    // An unopenable file yields "<missing>", so a comparison cannot pass by matching an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

TEST(UpdateStep, FailedBuildShowsTheErrorWritesNothingAndOpensNoDialog)
{
    Shell s;
    const QString project = s.t.Open_Project("P");
    QDir(project).mkpath("bin");
    {
        QFile f(s.t.ctx.state.Files.File_ParGen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Par_Gen><IP_Address>");  // not well-formed
    }
    bool dialogOpened = false;
    // The timer fires inside any modal loop that Btn_Click starts and rejects the dialog, so the
    // test cannot hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialogOpened = true;
            static_cast<QDialog*>(w)->reject();
        }
    });
    s.main.Btn_Click(StepButton::CreateBin);
    // If no modal loop ran the timer, this runs it, so dialogOpened is settled before the check.
    QApplication::processEvents();
    EXPECT_FALSE(dialogOpened);
    ASSERT_EQ(s.t.prompt.Count(Prompt::Kind::Error), 1);
    EXPECT_TRUE(s.t.prompt.Texts(Prompt::Kind::Error).front().startsWith(s.t.ctx.Text(907)));
    EXPECT_FALSE(QFile::exists(project + "/bin/bank1.bin"));
    EXPECT_FALSE(QFile::exists(project + "/bin/bank2.bin"));
}

TEST(UpdateStep, BuildsBothImagesThenShowsTheUpdateDialogEachTime)
{
    Shell s;
    const QString project = s.t.Open_Project("P");
    int dialogs = 0;
    const auto closeDialogSoon = [&] {
        QTimer::singleShot(50, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                d->reject();
            }
        });
    };
    // singleShot fires once, so the closer is armed again before each click.
    closeDialogSoon();
    s.main.Btn_Click(StepButton::CreateBin);
    EXPECT_EQ(dialogs, 1);
    const QByteArray bank1 = Read(project + "/bin/bank1.bin");
    EXPECT_EQ(bank1.size(), 2048);
    const QByteArray bank2 = Read(project + "/bin/bank2.bin");
    EXPECT_NE(bank2, QByteArray("<missing>"));
    closeDialogSoon();
    s.main.Btn_Click(StepButton::CreateBin);
    EXPECT_EQ(dialogs, 2);
    // Rebuilding an unchanged project must give byte-identical images.
    EXPECT_EQ(Read(project + "/bin/bank1.bin"), bank1);
    EXPECT_EQ(Read(project + "/bin/bank2.bin"), bank2);
    EXPECT_EQ(s.t.prompt.Count(Prompt::Kind::Error), 0);
}
