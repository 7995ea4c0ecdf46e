// Opening a list as the user does (the SNMP trap list's window shown and painted, its file read,
// checked and put in the grid) next to reading the same file alone (read and parsed), for lists at
// the readers' size bound in each shape: one huge cell, many long cells, many rows, many attributes.
// Goal: opening costs about what reading costs, whatever the shape; the ratio column shows it.
//
//   bench_list_open --benchmark_counters_tabular=true

#include "SilentPrompt.h"
#include "common/AppContext.h"
#include "common/GridModel.h"
#include "common/ModelConstants.h"
#include "lists/SNMP_Trap_Access.h"
#include "platform/Xml.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {
using bench::Silent_Prompt;

QByteArray Num(qsizetype n) { return QByteArray::number(n); }

// A read row as the editor writes it, with its Mnemonic given.
QByteArray Row(qsizetype i, const QByteArray& mnemonic, const QByteArray& more = {})
{
    return "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" "
           "Time=\"\" Position=\"" + Num(i % 1400) + "\" Bit=\"\" NumBits=\"\" Description=\"t" + Num(i) +
           "\" IP_Address=\"10.0.0.1\" Conversion=\"None\"" + more + " Mnemonic=\"" + mnemonic + "\"/>";
}

// The lists, each just under the readers' bound.
QByteArray List(int shape)
{
    const QByteArray head = "<SNMP_Trap><SNMP_Trap_Read>";
    const QByteArray tail = "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.108-->";
    const qsizetype room = kXml_Max_Bytes - head.size() - tail.size() - 4096;
    QByteArray body;
    body.reserve(room);
    switch (shape) {
    case 0: {  // one cell of all the room, words and blanks
        QByteArray cell;
        cell.reserve(room);
        for (qsizetype i = 0; cell.size() < room - 512; ++i) cell += "word" + Num(i % 1000) + ' ';
        body = Row(0, cell);
        break;
    }
    case 1: {  // every row of the table with a long cell
        const qsizetype each = room / 256 - 512;
        for (int i = 0; i < 256; ++i) body += Row(i, QByteArray(each, char('a' + i % 26)));
        break;
    }
    case 2:  // rows far beyond the table's
        for (qsizetype i = 0; body.size() < room - 512; ++i) body += Row(i, "m" + Num(i));
        break;
    default: {  // one row of attributes the list does not read
        QByteArray more;
        more.reserve(room);
        for (qsizetype i = 0; more.size() < room - 512; ++i) more += " a" + Num(i) + "=\"" + Num(i) + '"';
        body = Row(0, "m", more);
        break;
    }
    }
    return head + body + tail;
}

const char* const kShapes[] = {"one huge cell", "every row a long cell", "many rows", "many attributes"};

struct Program {
    QTemporaryDir dir;
    Silent_Prompt prompt;
    AppContext ctx{prompt, Build_Model()};
    std::map<int, double> readSeconds;  // reading the file alone, per shape, for the ratio
    Program()
    {
        Set_Program_Folders(ctx.state, dir.path());
        ctx.Lang_List.Load_Default_Lang();
        const QString project = QDir(ctx.state.Projects_Dir).filePath("P");
        QDir().mkpath(project);
        ctx.state.Project_Name = "P";
        ctx.state.Project_Path = project;
        Set_Files(ctx.state);
    }
    const QString& File() const { return ctx.state.Files.File_SNMP_Trap; }
    void Write(const QByteArray& bytes) const
    {
        QFile f(File());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    }
};

Program& The_Program()
{
    static Program p;
    return p;
}

double Seconds_Of(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The file alone: read from disk and parsed, as every reader of the program does first.
void BM_Read_File(benchmark::State& s)
{
    Program& p = The_Program();
    const QByteArray bytes = List(int(s.range(0)));
    p.Write(bytes);
    double total = 0;
    for (auto _ : s) {
        total += Seconds_Of([&] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(Load_Xml(p.File(), doc, kXml_Read_Options, kXml_Max_Bytes));
        });
    }
    p.readSeconds[int(s.range(0))] = total / double(s.iterations());
    s.SetLabel(kShapes[s.range(0)]);
    s.counters["MB"] = double(bytes.size()) / 1e6;
}

// The list's window opened: shown (its show reads the file into the grid) and painted once.
void BM_Open_List(benchmark::State& s)
{
    Program& p = The_Program();
    const QByteArray bytes = List(int(s.range(0)));
    p.Write(bytes);
    double total = 0;
    qsizetype shown = 0;
    for (auto _ : s) {
        total += Seconds_Of([&] {
            TFSNMP_Trap_Access dialog(p.ctx);
            dialog.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(dialog.grab());
            dialog.hide();
            // What the grid took from the file: the open is measured only where it read the file.
            const GridModel& grid = dialog.Editor().Grid(0);
            shown = 0;
            for (int r = 1; r < grid.Row_Count(); ++r)
                for (int c = 1; c < grid.Col_Count(); ++c) shown += grid.Text(r, c).size();
        });
    }
    s.counters["MB_in_grid"] = double(shown) / 1e6;
    s.SetLabel(kShapes[s.range(0)]);
    s.counters["MB"] = double(bytes.size()) / 1e6;
    const auto read = p.readSeconds.find(int(s.range(0)));
    if (read != p.readSeconds.end() && read->second > 0)
        s.counters["x_read"] = total / double(s.iterations()) / read->second;
}

}  // namespace

BENCHMARK(BM_Read_File)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Open_List)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
