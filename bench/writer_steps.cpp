// The description writers' steps as the user runs them in a project of ordinary size: ParGen.xml
// as Set Communication saves it with every panel at its default, a BACnet object list and an SNMP
// trap list of 100 rows each; the GSD, EDE and MIB steps, each from its entry (the file read and
// checked, the save dialog answered with a new name, the file written); and the opening of Set
// Communication over the same ParGen.xml. Instruction counts against an earlier commit come from
// callgrind on a Release build, e.g.
//   valgrind --tool=callgrind --toggle-collect='*Run_Step*' bench_writer_steps --benchmark_filter=Step/0
//   valgrind --tool=callgrind --toggle-collect='*Open_Set_Communication*' bench_writer_steps --benchmark_filter=SetComm
//
//   bench_writer_steps

#include "BenchData.h"
#include "SilentPrompt.h"
#include "WidgetBench.h"
#include "common/AppContext.h"
#include "common/ModelConstants.h"
#include "common/ParGenFile.h"
#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/Profibus_GSD.h"
#include "descriptions/SNMP_MIB.h"
#include "platform/FileDialogs.h"
#include "settings/PanelDecl.h"
#include "settings/ParGen.h"
#include "settings/ParGenPanels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
using namespace bench;

// The save dialog answered with one name in the project each time.
class Fixed_Dialogs : public FileDialogs {
public:
    QString Save_File(const SaveDialogKind&, const QString&) override { return path; }
    QString Pick_Folder(const QString&) override { return {}; }
    QString path;
};

QByteArray Bacnet_Objects(int rows)
{
    QByteArray x = "<BACnet_Slave>";
    for (const char* section : {"BACnet_in_Read", "BACnet_in_Write"}) {
        x += "<" + QByteArray(section) + ">";
        for (int i = 0; i < rows; ++i)
            x += "<row Data_Type=\"Analog Value\" Eng_Unit=\"62\" Position=\"" + Num(i * 2) +
                 "\" Bit=\"\" Length=\"2\" Swap=\"N\" Mnemonic=\"" + QByteArray(section).right(4) + "_" + Num(i) + "\"/>";
        x += "</" + QByteArray(section) + ">";
    }
    return x + "</BACnet_Slave><!--SW_VERSION = 1.001-->";
}

QByteArray Snmp_Traps(int rows)
{
    QByteArray x = "<SNMP_Trap>";
    for (const bool read : {true, false}) {
        x += read ? "<SNMP_Trap_Read>" : "<SNMP_Trap_Write>";
        for (int i = 0; i < rows; ++i) {
            x += "<row Enable=\"Y\" Community_Name=\"public\" Type=\"INT\"";
            if (read) x += " On_Change=\"Y\" On_Command=\"N\" On_Timer=\"N\" Time=\"\"";
            x += " Position=\"" + Num(i * 2) + "\" Bit=\"0\" NumBits=\"2\" Description=\"" + (read ? "r" : "w") + Num(i) + '"';
            if (read) x += " IP_Address=\"127.0.0.1\"";
            x += " Conversion=\"None\" Mnemonic=\"m\"/>";
        }
        x += read ? "</SNMP_Trap_Read>" : "</SNMP_Trap_Write>";
    }
    return x + "</SNMP_Trap><!--SW_VERSION = 1.001-->";
}

// Every question answered No; the last message kept, to name why a step wrote nothing.
class Keeping_Prompt : public Silent_Prompt {
public:
    void Error(const QString& text) override { Keep(text); }
    void Warning(const QString& text) override { Keep(text); }
    void Error(const QString& text, const QString&) override { Keep(text); }
    void Warning(const QString& text, const QString&) override { Keep(text); }
    void Information(const QString& text) override { Keep(text); }
    QString last;

private:
    void Keep(const QString& text)
    {
        ++told;
        last = text;
    }
};

struct Program {
    QTemporaryDir dir;
    Keeping_Prompt prompt;
    Fixed_Dialogs dialogs;
    AppContext ctx{prompt, Build_Model()};
    Program()
    {
        ctx.Lang_List.Load_Default_Lang();
        ctx.File_Dialogs = &dialogs;
        const QString project = Open_Project_P(ctx.state, dir.path());
        std::vector<const PanelDecl*> panels;
        for (const PanelDecl& panel : All_Panels()) panels.push_back(&panel);
        Write(ctx.state.Files.File_ParGen, ParGen_Bytes(ParGen_Entries(panels, Default_Values(panels)), "1.108"));
        Write(ctx.state.Files.File_BACnet_Slave, Bacnet_Objects(100));
        Write(ctx.state.Files.File_SNMP_Trap, Snmp_Traps(100));
    }
};

Program& The_Program()
{
    static Program p;
    return p;
}

struct Step {
    const char* name;
    void (*run)(AppContext&);
    const char* file;  // the name the save dialog returns
    const char* written;  // the file the step writes
};
const Step kSteps[] = {
    {"GSD", &Create_GSD_File, "station", "station.gsd"},
    {"EDE", &BACnet_EDE_File, "objects", "objects.csv"},
    {"MIB", &Create_MIB_File, "traps.mib", "traps.mib"},
};

// Out of line, so that callgrind can count the step alone.
__attribute__((noinline)) void Run_Step(const Step& step, AppContext& ctx) { step.run(ctx); }

void BM_Step(benchmark::State& s)
{
    Program& p = The_Program();
    const Step& step = kSteps[s.range(0)];
    const QString project = p.ctx.state.Project_Path;
    p.dialogs.path = QDir(project).filePath(QString::fromLatin1(step.file));
    const QString written = QDir(project).filePath(QString::fromLatin1(step.written));
    const int toldBefore = p.prompt.told;
    for (auto _ : s) {
        Run_Step(step, p.ctx);
        s.PauseTiming();
        const bool wrote = QFile::remove(written);
        s.ResumeTiming();
        if (!wrote) {
            s.SkipWithError(("the step wrote nothing: " + p.prompt.last.toStdString()).c_str());
            break;
        }
    }
    s.SetLabel(step.name);
    s.counters["told"] = double(p.prompt.told - toldBefore);
}
BENCHMARK(BM_Step)->DenseRange(0, int(std::size(kSteps)) - 1)->Unit(benchmark::kMicrosecond);

__attribute__((noinline)) void Open_Set_Communication(TFParGen& dialog)
{
    dialog.show();
    QApplication::processEvents();
    dialog.hide();
}

// Set Communication opened over the project's ParGen.xml: read, checked and shown.
void BM_SetCommunication_Open(benchmark::State& s)
{
    Program& p = The_Program();
    TFParGen dialog(p.ctx);
    for (auto _ : s) Open_Set_Communication(dialog);
}
BENCHMARK(BM_SetCommunication_Open)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::Run_With_Widgets(argc, argv); }
