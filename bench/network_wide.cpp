// Reading a network file with very many elements beside those the program reads, the read names
// coming last (each element of another name is told, and each second of a read name), beside the
// network or inside a subslot, for n of each. Finding them takes one pass over the elements, not
// one look back over an element's children for each of them.
// Goal: the time grows with n, not faster; the complexity row (BigO) says so.
//
//   bench_network_wide

#include "profinet/PROFINET_Network_File.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QByteArray Wide(int where, int each)
{
    const QByteArray subslot = "<Network><Device><Slots><Slot><Subslots><Subslot>";
    const QByteArray subslotEnd = "</Subslot></Subslots></Slot></Slots></Device></Network>";
    if (where == 0)
        return "<PROFINET_Master_Network>" + QByteArray("<Backup/>").repeated(each) + QByteArray("<Network/>").repeated(each) +
               "</PROFINET_Master_Network>";
    return "<PROFINET_Master_Network>" + subslot + QByteArray("<Note/>").repeated(each) +
           QByteArray("<Parameters/>").repeated(each) + subslotEnd + "</PROFINET_Master_Network>";
}

void BM_Network_Wide(benchmark::State& s)
{
    const int where = int(s.range(0)), each = int(s.range(1));
    const QByteArray bytes = Wide(where, each);
    for (auto _ : s) {
        const TNetFile_Read read = Parse_Network_File(bytes);
        if (read.unread.count != 2 * each - 1) std::abort();  // every part told
        benchmark::DoNotOptimize(read.unread.count);
    }
    s.SetLabel(where == 0 ? "beside the network" : "inside a subslot");
    s.SetComplexityN(each);
    s.counters["MB"] = double(bytes.size()) / 1e6;
}

}  // namespace

BENCHMARK(BM_Network_Wide)->ArgsProduct({{0}, {25000, 100000, 400000}})->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Network_Wide)->ArgsProduct({{1}, {25000, 100000, 400000}})->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
