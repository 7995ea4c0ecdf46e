// Writing the program's own XML files: the bytes of a list at the editors' largest size (rows of
// attributes), of a ParGen.xml-like document of element texts, and of one whose texts hold
// carriage returns (written as references).
// Goal: the writer's look for carriage returns costs nothing measurable beside the writing.
//
//   bench_xml_write --benchmark_counters_tabular=true

#include "BenchData.h"
#include "platform/Xml.h"

#include <benchmark/benchmark.h>

namespace {
using bench::Num;
// An SNMP trap list of rows in both sections, as the editor writes it.
QByteArray List(int rows)
{
    QByteArray x = "<SNMP_Trap>";
    for (const char* section : {"SNMP_Trap_Read", "SNMP_Trap_Write"}) {
        x += "<" + QByteArray(section) + ">";
        for (int i = 0; i < rows; ++i)
            x += "<row Enable=\"Y\" OID=\"1.3.6.1.4.1.9999." + Num(i) + "\" Position=\"" + Num(i % 1400) +
                 "\" Bit=\"\" Length=\"4\" Data_Type=\"Integer32\" Description=\"trap " + Num(i) + "\"/>";
        x += "</" + QByteArray(section) + ">";
    }
    return x + "</SNMP_Trap><!--SW_VERSION = 1.001-->";
}

// Element texts, as ParGen.xml holds them; with a carriage return in each when cr.
QByteArray Settings(int keys, bool cr)
{
    QByteArray x = "<Par_Gen>";
    for (int i = 0; i < keys; ++i)
        x += "<Key_" + Num(i) + ">value " + Num(i) + (cr ? "&#13;\nline" : "") + "</Key_" + Num(i) + ">";
    return x + "</Par_Gen>";
}

void Measure(benchmark::State& s, const QByteArray& source)
{
    pugi::xml_document doc;
    if (!Parse_Xml(source, doc).ok()) std::abort();
    qsizetype size = 0;
    for (auto _ : s) size = Xml_Bytes(doc).size();
    s.counters["MB"] = double(size) / 1e6;
}

void BM_Write_List(benchmark::State& s) { Measure(s, List(3000)); }
void BM_Write_Texts(benchmark::State& s) { Measure(s, Settings(400, false)); }
void BM_Write_Texts_With_CR(benchmark::State& s) { Measure(s, Settings(400, true)); }
}  // namespace

BENCHMARK(BM_Write_List)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_Texts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_Texts_With_CR)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
