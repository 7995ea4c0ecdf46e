// Decoding GSDML descriptions against pugixml only parsing the same bytes.
//
// - Samples/...: the real sample descriptions, summed (every sample once per iteration);
//   Ratio/samples runs both in turn in each iteration and reports decode / parse as a counter.
// - Fresh/samples: the same, each measured in a new process of this program (cold caches, a new
//   heap, first use of every table): what the descriptions cost when the program starts.
// - Ratio/derived: the same over the 42 forms of the real samples that makers' files take
//   (Derived_Samples: other line ends, UTF-8 under each declaration, a byte-order mark, none);
//   several of them carry an encoding note, which the decode works out once per file.
// - Ratio/samples_catalog: the same for the decode that the catalog load makes of each file
//   (GSDMLParts::Catalog, bench_catalog_load), whose checks (encoding, well-formedness) are the
//   same as the full decode's.
// - generated_x1 / x4 (four times the content) show that time grows linearly with the size; the
//   UTF-8 variant shows the cost of the Windows-1252 conversion.
// Goal: the full decode, its checks included, within 1.7x of the bare parse of the same bytes
// (Ratio/samples); for instructions, `valgrind --tool=callgrind --toggle-collect='*Decode_Samples*'
// --toggle-collect='*Parse_Samples*' bench_gsdml_decode --fresh-child decode` (or parse,
// decode-catalog, decode-derived, parse-derived) counts the decode of every sample once.
//
//   bench_gsdml_decode --benchmark_counters_tabular=true

#include "BenchData.h"
#include "profinet/PROFINET_GSDML_Decode.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <algorithm>
#include <string>
#include <vector>

namespace {
using namespace bench;

const char* kSmall =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><ISO15745Profile><ProfileHeader><ProfileName>Small</ProfileName></ProfileHeader><ProfileBody>"
    "<DeviceIdentity VendorID=\"1\" DeviceID=\"2\"><VendorName Value=\"V\"/></DeviceIdentity><DeviceFunction><Family MainFamily=\"I/O\" ProductFamily=\"S\"/></DeviceFunction>"
    "<ApplicationProcess><DeviceAccessPointList><DeviceAccessPointItem ID=\"D\" ModuleIdentNumber=\"1\" PhysicalSlots=\"0..1\" FixedInSlots=\"0\">"
    "<ModuleInfo><Name TextId=\"N\"/><InfoText TextId=\"I\"/></ModuleInfo><IOConfigData MaxInputLength=\"8\" MaxOutputLength=\"8\"/>"
    "<VirtualSubmoduleList><VirtualSubmoduleItem ID=\"V\" SubmoduleIdentNumber=\"1\"><IOData><Input><DataItem DataType=\"Unsigned8\" TextId=\"I\"/></Input></IOData>"
    "</VirtualSubmoduleItem></VirtualSubmoduleList></DeviceAccessPointItem></DeviceAccessPointList>"
    "<ExternalTextList><PrimaryLanguage><Text TextId=\"N\" Value=\"Small device\"/><Text TextId=\"I\" Value=\"Info\"/></PrimaryLanguage></ExternalTextList>"
    "</ApplicationProcess></ProfileBody></ISO15745Profile>";

void Decode(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        TGSDML g;
        const bool ok = g.Decode_GSDML_Buffer(bytes);
        if (!ok) state.SkipWithError("description does not decode");
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["file_kB"] = double(bytes.size()) / 1024.0;
}

// The decode alone: the catalog keeps its trees until the program ends, so freeing one is not part
// of loading it. The tree is freed outside the timing.
void Decode_Keep(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        auto g = std::make_unique<TGSDML>();
        const bool ok = g->Decode_GSDML_Buffer(bytes);
        if (!ok) state.SkipWithError("description does not decode");
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void Parse(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
        if (!r) state.SkipWithError("not well-formed");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["file_kB"] = double(bytes.size()) / 1024.0;
}

// The file as the catalog loader reads it: from disk, with the decode's own file handling.
void Decode_File(benchmark::State& state, const QString& path)
{
    const QFileInfo info(path);
    for (auto _ : state) {
        TGSDML g;
        benchmark::DoNotOptimize(g.Decode_GSDML(info.absolutePath() + QLatin1Char('/'), info.fileName()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * info.size());
}

void Parse_File(benchmark::State& state, const QString& path)
{
    const QFileInfo info(path);
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(path.toLocal8Bit().constData()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * info.size());
}


std::vector<QByteArray>& Samples()
{
    static std::vector<QByteArray> samples = [] {
        std::vector<QByteArray> out;
        for (const QFileInfo& f : Sample_Files()) out.push_back(Read(f.absoluteFilePath()));
        return out;
    }();
    return samples;
}

// The samples in the forms makers' files take (Derived_Samples): 42 from the six real ones.
std::vector<QByteArray>& Derived()
{
    static std::vector<QByteArray> derived = Derived_Samples();
    return derived;
}

int64_t Sample_Bytes()
{
    int64_t n = 0;
    for (const QByteArray& s : Samples()) n += s.size();
    return n;
}

// Every sample decoded (or parsed) once; the time in nanoseconds. The trees (documents) are freed
// after the time is taken: the catalog keeps its trees until the program ends.
int64_t Decode_Samples(GSDMLParts parts = GSDMLParts::All, const std::vector<QByteArray>& set = Samples())
{
    std::vector<std::unique_ptr<TGSDML>> trees;
    trees.reserve(set.size());
    const auto t0 = std::chrono::steady_clock::now();
    for (const QByteArray& s : set) {
        trees.push_back(std::make_unique<TGSDML>());
        if (!trees.back()->Decode_GSDML_Buffer(s, parts)) std::fprintf(stderr, "a sample does not decode\n");
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
}

int64_t Parse_Samples(const std::vector<QByteArray>& set = Samples())
{
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
    docs.reserve(set.size());
    const auto t0 = std::chrono::steady_clock::now();
    for (const QByteArray& s : set) {
        docs.push_back(std::make_unique<pugi::xml_document>());
        if (!docs.back()->load_buffer(s.constData(), size_t(s.size())))
            std::fprintf(stderr, "a sample is not well-formed\n");
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
}

void Samples_Decode(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Decode_Samples());
    state.SetBytesProcessed(int64_t(state.iterations()) * Sample_Bytes());
    state.counters["files"] = double(Samples().size());
}

void Samples_Parse(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Parse_Samples());
    state.SetBytesProcessed(int64_t(state.iterations()) * Sample_Bytes());
}

void Report(benchmark::State& state, double decodeNs, double parseNs)
{
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["decode_us"] = decodeNs / n / 1e3;
    state.counters["parse_us"] = parseNs / n / 1e3;
    state.counters["ratio"] = parseNs > 0 ? decodeNs / parseNs : 0.0;
}

// Decode and parse in turn in every iteration, so that both see the same load of the machine.
void Samples_Ratio(benchmark::State& state, GSDMLParts parts, const std::vector<QByteArray>* set)
{
    double decode = 0, parse = 0;
    for (auto _ : state) {
        const int64_t d = Decode_Samples(parts, *set);
        parse += double(Parse_Samples(*set));
        decode += double(d);
        state.SetIterationTime(double(d) * 1e-9);
    }
    Report(state, decode, parse);
}

// A new process of this program that decodes (or parses) every sample once; its time in ns.
int64_t Fresh_Child(const char* what)
{
    const QList<QByteArray> out = Run_Child({QStringLiteral("--fresh-child"), QString::fromLatin1(what)});
    return out.size() == 1 ? out[0].toLongLong() : -1;
}

void Fresh_Ratio(benchmark::State& state)
{
    double decode = 0, parse = 0;
    for (auto _ : state) {
        const int64_t d = Fresh_Child("decode");
        const int64_t p = Fresh_Child("parse");
        if (d < 0 || p < 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        decode += double(d);
        parse += double(p);
        state.SetIterationTime(double(d) * 1e-9);
    }
    Report(state, decode, parse);
}

}  // namespace

int main(int argc, char** argv)
{
    // The child of Fresh/samples: the samples are read first, then only the decode (or the parse)
    // is timed.
    if (argc == 3 && std::strcmp(argv[1], "--fresh-child") == 0) {
        if (Samples().empty()) return 1;
        const std::string what = argv[2];
        const int64_t ns = what == "decode"                   ? Decode_Samples()
                           : what == "decode-catalog"         ? Decode_Samples(GSDMLParts::Catalog)
                           : what == "decode-derived"         ? Decode_Samples(GSDMLParts::All, Derived())
                           : what == "decode-derived-catalog" ? Decode_Samples(GSDMLParts::Catalog, Derived())
                           : what == "parse-derived"          ? Parse_Samples(Derived())
                                                              : Parse_Samples();
        std::printf("%lld\n", static_cast<long long>(ns));
        return 0;
    }
    QCoreApplication app(argc, argv);  // for the program's own path
    static const QByteArray generated1 = Generated(1, true);
    static const QByteArray generated4 = Generated(4, true);
    static const QByteArray generatedUtf8 = Generated(4, false);
    static const QByteArray small(kSmall);
    benchmark::RegisterBenchmark("Decode/generated_x1", Decode, generated1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DecodeKeep/generated_x1", Decode_Keep, generated1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Parse/generated_x1", Parse, generated1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decode/generated_x4", Decode, generated4)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DecodeKeep/generated_x4", Decode_Keep, generated4)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Parse/generated_x4", Parse, generated4)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decode/generated_x4_utf8", Decode, generatedUtf8)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DecodeKeep/generated_x4_utf8", Decode_Keep, generatedUtf8)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Parse/generated_x4_utf8", Parse, generatedUtf8)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decode/small", Decode, small)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Parse/small", Parse, small)->Unit(benchmark::kMicrosecond);
    if (!Samples().empty()) {
        benchmark::RegisterBenchmark("Samples/decode", Samples_Decode)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Samples/parse", Samples_Parse)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Ratio/samples", Samples_Ratio, GSDMLParts::All, &Samples())
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Ratio/samples_catalog", Samples_Ratio, GSDMLParts::Catalog, &Samples())
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        // Goal: at most 1.7x the bare parse (ratio) over the derived forms too.
        benchmark::RegisterBenchmark("Ratio/derived", Samples_Ratio, GSDMLParts::All, &Derived())
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Ratio/derived_catalog", Samples_Ratio, GSDMLParts::Catalog, &Derived())
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Fresh/samples", Fresh_Ratio)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);
        const QString largest = Sample_Files().first().absoluteFilePath();
        static const QByteArray sample = Read(largest);
        benchmark::RegisterBenchmark("Decode/largest_sample", Decode, sample)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Parse/largest_sample", Parse, sample)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("DecodeFile/largest_sample", Decode_File, largest)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("ParseFile/largest_sample", Parse_File, largest)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
