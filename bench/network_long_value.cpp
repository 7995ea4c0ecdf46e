// Opening the network editor on a file whose device has a name of station megabytes long (a file
// edited by hand), next to reading the same file alone (read and parsed). The editor keeps the
// name whole but lays out only its ends in the one-line edit.
// Goal: opening costs a few times what reading costs, however long the name; the x_read column
// shows it, kept_chars that the name was taken whole.
//
//   bench_network_long_value --benchmark_counters_tabular=true

#include "SilentPrompt.h"
#include "WidgetBench.h"
#include "common/AppContext.h"
#include "common/ModelConstants.h"
#include "common/TypingRule.h"
#include "platform/Xml.h"
#include "profinet/PROFINET_Network_Access.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {
using bench::Seconds_Of;
using bench::Silent_Prompt;

const QString kFixtures = QStringLiteral(MARVANE_FIXTURES "/network/");
const QString kDescription = QStringLiteral("GSDML-V2.4-Marvane-NetA-20240101.xml");

QByteArray Read_Fixture(const QString& name)
{
    QFile f(kFixtures + name);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

// The project's two-device network, the first device's name of station `length` characters of
// words and blanks (0: the largest the readers' size bound leaves room for).
QByteArray Network(qsizetype length)
{
    QByteArray file = Read_Fixture(QStringLiteral("NetA.network.xml"));
    const QByteArray old = "NameOfStation=\"io-a\"";
    const qsizetype at = file.indexOf(old);
    if (at < 0) std::abort();
    if (length == 0) length = kXml_Max_Bytes - file.size() - 64;
    QByteArray name;
    name.reserve(length + 16);
    for (qsizetype i = 0; name.size() < length; ++i) name += "station" + QByteArray::number(i % 1000) + ' ';
    name.truncate(length);
    return file.replace(at, old.size(), "NameOfStation=\"" + name + '"');
}

struct Program {
    QTemporaryDir dir;
    Silent_Prompt prompt;
    AppContext ctx{prompt, Build_Model()};
    std::map<qint64, double> readSeconds;  // reading the file alone, per size, for the ratio
    Program()
    {
        ctx.Lang_List.Load_Default_Lang();
        const QString project = bench::Open_Project_P(ctx.state, dir.path());
        QDir().mkpath(project + "/GSDML");
        if (!QFile::copy(kFixtures + kDescription, project + "/GSDML/" + kDescription)) std::abort();
    }
    const QString& File() const { return ctx.state.Files.File_PROFINET_Master_Network; }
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

// The file alone: read from disk and parsed, as every reader of the program does first.
void BM_Read_File(benchmark::State& s)
{
    Program& p = The_Program();
    const QByteArray bytes = Network(s.range(0));
    p.Write(bytes);
    double total = 0;
    for (auto _ : s) {
        total += Seconds_Of([&] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(Load_Xml(p.File(), doc, kXml_Read_Options, kXml_Max_Bytes));
        });
    }
    p.readSeconds[s.range(0)] = total / double(s.iterations());
    s.counters["MB"] = double(bytes.size()) / 1e6;
}

// The network editor opened: shown (its show reads the file and shows the first device's
// properties) and painted once.
void BM_Open_Network(benchmark::State& s)
{
    Program& p = The_Program();
    const QByteArray bytes = Network(s.range(0));
    p.Write(bytes);
    double total = 0;
    qsizetype kept = 0, laidOut = 0;
    for (auto _ : s) {
        total += Seconds_Of([&] {
            TFPROFINET_Network_Access dialog(p.ctx);
            dialog.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(dialog.grab());
            dialog.hide();
            kept = Whole_Text(dialog.E_Dev_DevProp_NameStation).size();
            laidOut = dialog.E_Dev_DevProp_NameStation->text().size();
        });
    }
    s.counters["MB"] = double(bytes.size()) / 1e6;
    s.counters["kept_chars"] = double(kept);
    s.counters["shown_chars"] = double(laidOut);
    const auto read = p.readSeconds.find(s.range(0));
    if (read != p.readSeconds.end() && read->second > 0)
        s.counters["x_read"] = total / double(s.iterations()) / read->second;
}

}  // namespace

// A name of 1 MiB, of 8,000,000 characters, and of all the room of the size bound (32 MiB).
BENCHMARK(BM_Read_File)->Arg(1 << 20)->Arg(8000000)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Open_Network)->Arg(1 << 20)->Arg(8000000)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return bench::Run_With_Widgets(argc, argv); }
