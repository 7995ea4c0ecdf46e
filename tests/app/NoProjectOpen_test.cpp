// With no project open, the windows and steps that save a project's files refuse and write
// nothing: not into the folder the program was started from, where a file named as a project's
// would land if its path were taken from an empty project folder.
#include "common/ProjectFolder.h"
#include "image/SaveBincc.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "settings/ParGen.h"

#include "support/TestContext.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The current folder for the time of a test: an empty one of its own.
class Current_Folder {
public:
    Current_Folder() : old_(QDir::currentPath()) { EXPECT_TRUE(dir_.isValid() && QDir::setCurrent(dir_.path())); }
    ~Current_Folder() { QDir::setCurrent(old_); }
    QStringList Entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QString old_;
    QTemporaryDir dir_;
};

struct Outcome {
    bool saved;
    QString told;  // what the user is told
};

QString Errors(TestContext& t) { return t.prompt.Texts(Prompt::Kind::Error).join(QLatin1Char('\n')); }

struct Step {
    const char* name;
    std::function<Outcome(TestContext&)> run;
};

const Step kSteps[] = {
    {"Set Communication's OK",
     [](TestContext& t) {
         TFParGen d(t.ctx);
         d.show();
         d.Btn_OK->click();
         return Outcome{d.isHidden(), Errors(t)};
     }},
    {"the network editor's OK",
     [](TestContext& t) {
         TNetwork_Editor editor(t.ctx);
         editor.Show();
         const bool saved = editor.OK();
         return Outcome{saved, Errors(t)};
     }},
    {"the image build",
     [](TestContext& t) {
         TBin_Images images;
         const Bin_Result r = Create_Bin(t.ctx, images);
         return Outcome{r.ok, r.error};
     }},
};

}  // namespace

TEST(NoProjectOpen, NoStepWritesIntoTheCurrentFolder)
{
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        Current_Folder here;
        TestContext t;
        // As at a start whose last project is gone: the project's file names are set for none.
        EXPECT_FALSE(Open_Project_Named(t.ctx.state, QStringLiteral("Gone")));
        ASSERT_FALSE(t.ctx.state.Project_Open());
        const Outcome o = s.run(t);
        EXPECT_FALSE(o.saved);
        EXPECT_FALSE(o.told.isEmpty());  // a refusal, not silence
        EXPECT_EQ(here.Entries().join(QStringLiteral(", ")).toStdString(), "");
    }
}
