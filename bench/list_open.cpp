// Opening a list as the user does (the SNMP trap list's window shown and painted, its file read,
// checked and put in the grid) next to reading the same file alone (read and parsed), for lists of
// 1 MiB, 4 MiB and the readers' size bound in each shape: one huge cell, many long cells, many
// rows, many attributes beside the read ones, comments, rows each with attributes the list does
// not read, one row of attributes that are all unknown, every row of the table holding the same
// unknown attributes.
// Goal: opening costs about what reading costs, whatever the shape and size; the ratio column
// shows it (arguments: shape, MiB).
//
//   bench_list_open --benchmark_counters_tabular=true
//
// By instructions (a Release build; the open's lambda against the read's, which runs twice):
//
//   valgrind --tool=callgrind bench_list_open --benchmark_filter='BM_(Read_File|Open_List)/6/4/'
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep 'lambda()#1}::operator()() const'

#include "BenchData.h"
#include "SilentPrompt.h"
#include "WidgetBench.h"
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
using bench::Num;
using bench::Silent_Prompt;

// A read row as the editor writes it, with its Mnemonic given.
QByteArray Row(qsizetype i, const QByteArray& mnemonic, const QByteArray& more = {})
{
    return "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" "
           "Time=\"\" Position=\"" + Num(i % 1400) + "\" Bit=\"\" NumBits=\"\" Description=\"t" + Num(i) +
           "\" IP_Address=\"10.0.0.1\" Conversion=\"None\"" + more + " Mnemonic=\"" + mnemonic + "\"/>";
}

// The lists, each just under size bytes.
QByteArray List(int shape, qsizetype size)
{
    const QByteArray head = "<SNMP_Trap><SNMP_Trap_Read>";
    const QByteArray tail = "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.108-->";
    const qsizetype room = size - head.size() - tail.size() - 4096;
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
    case 3: {  // one row of attributes the list does not read
        QByteArray more;
        more.reserve(room);
        for (qsizetype i = 0; more.size() < room - 512; ++i) more += " a" + Num(i) + "=\"" + Num(i) + '"';
        body = Row(0, "m", more);
        break;
    }
    case 4:  // comments between the rows
        for (qsizetype i = 0; body.size() < room - 512; ++i) body += i % 1000 ? "<!--" + Num(i) + "-->" : Row(i, "m" + Num(i));
        break;
    case 5:  // rows far beyond the table's, each with attributes the list does not read
        for (qsizetype i = 0; body.size() < room - 512; ++i) body += Row(i, "m" + Num(i), " enable=\"Y\" Note=\"n" + Num(i) + '"');
        break;
    case 6: {  // one row whose attributes are all unknown to the list
        body = "<row";
        for (qsizetype i = 0; body.size() < room - 512; ++i) body += " a" + Num(i) + "=\"" + Num(i) + '"';
        body += "/>";
        break;
    }
    default: {  // every row of the table lacks the read attributes and holds the same unknown ones
        QByteArray row = "<row";
        for (qsizetype i = 0; row.size() < room / 256 - 512; ++i) row += " a" + Num(i) + "=\"" + Num(i) + '"';
        row += "/>";
        for (int i = 0; i < 256; ++i) body += row;
        break;
    }
    }
    return head + body + tail;
}

const char* const kShapes[] = {"one huge cell", "every row a long cell", "many rows",   "many attributes",
                               "comments",      "unknown attributes",    "one unknown row", "unknown rows"};
constexpr int kShapeCount = int(std::size(kShapes));

QByteArray List_Of(const benchmark::State& s) { return List(int(s.range(0)), s.range(1) * 1024 * 1024); }
std::pair<int, int> Key_Of(const benchmark::State& s) { return {int(s.range(0)), int(s.range(1))}; }

struct Program {
    QTemporaryDir dir;
    Silent_Prompt prompt;
    AppContext ctx{prompt, Build_Model()};
    std::map<std::pair<int, int>, double> readSeconds;  // reading the file alone, per shape and size, for the ratio
    Program()
    {
        ctx.Lang_List.Load_Default_Lang();
        bench::Open_Project_P(ctx.state, dir.path());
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

using bench::Seconds_Of;

// The file alone: read from disk and parsed, as every reader of the program does first.
void BM_Read_File(benchmark::State& s)
{
    Program& p = The_Program();
    const QByteArray bytes = List_Of(s);
    p.Write(bytes);
    double total = 0;
    for (auto _ : s) {
        total += Seconds_Of([&] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(Load_Xml(p.File(), doc, kXml_Read_Options, kXml_Max_Bytes));
        });
    }
    p.readSeconds[Key_Of(s)] = total / double(s.iterations());
    s.SetLabel(kShapes[s.range(0)]);
    s.counters["MB"] = double(bytes.size()) / 1e6;
}

// The list's window opened: shown (its show reads the file into the grid) and painted once.
void BM_Open_List(benchmark::State& s)
{
    Program& p = The_Program();
    const QByteArray bytes = List_Of(s);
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
    const auto read = p.readSeconds.find(Key_Of(s));
    if (read != p.readSeconds.end() && read->second > 0)
        s.counters["x_read"] = total / double(s.iterations()) / read->second;
}

}  // namespace

// Each shape at 1, 4 and 32 MiB (the readers' bound); the file read first, for the ratio.
void Shapes(benchmark::internal::Benchmark* b)
{
    for (int shape = 0; shape < kShapeCount; ++shape)
        for (int mib : {1, 4, 32}) b->Args({shape, mib});
}
BENCHMARK(BM_Read_File)->Apply(Shapes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Open_List)->Apply(Shapes)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return bench::Run_With_Widgets(argc, argv); }
