// Opening the catalog dialog with a catalog of 1,500 descriptions (two to four access points each,
// some in categories), as the network editor opens it again and again; and the opening after one
// description was added. Goal: an opening under 100 ms.
//
//   QT_QPA_PLATFORM=offscreen bench_catalog_dialog

#include "common/AppContext.h"
#include "common/ModelConstants.h"
#include "platform/Prompt.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_GSDML_Decode.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// BM_ReopeningAfterAdd continues the numbering from this count, so each description it adds gets a
// number, and a file name, not used at setup.
constexpr int kDescriptions = 1500;

// A small description whose fields vary with n; for n = 5: vendor "Vendor 5", main family "I/O"
// (only multiples of 4 get "Drives"), product family "Family 5" and 2 + 5 % 3 = 4 access points.
QByteArray Description(int n)
{
    QByteArray x = "<ISO15745Profile><ProfileHeader/><ProfileBody><DeviceIdentity VendorID=\"1\" DeviceID=\"1\">"
                   "<VendorName Value=\"Vendor " + QByteArray::number(n % 40) + "\"/></DeviceIdentity>"
                   "<DeviceFunction><Family MainFamily=\"" + QByteArray(n % 4 ? "I/O" : "Drives") +
                   "\" ProductFamily=\"Family " + QByteArray::number(n % 9) + "\"/></DeviceFunction>"
                   "<ApplicationProcess><DeviceAccessPointList>";
    const int daps = 2 + n % 3;
    for (int d = 0; d < daps; ++d) {
        const QByteArray id = QByteArray::number(d);
        // Only odd-numbered access points name the category T_CAT, so with four of them D1 and D3
        // sit in a category and D0 and D2 do not.
        x += "<DeviceAccessPointItem ID=\"D" + id + "\" PhysicalSlots=\"0..8\"><ModuleInfo" +
             QByteArray(d % 2 ? " CategoryRef=\"T_CAT\"" : "") + "><Name TextId=\"T_D" + id +
             "\"/><InfoText TextId=\"T_D" + id + "\"/></ModuleInfo><IOConfigData/></DeviceAccessPointItem>";
    }
    x += "</DeviceAccessPointList><ExternalTextList><PrimaryLanguage><Text TextId=\"T_CAT\" Value=\"Category\"/>";
    for (int d = 0; d < daps; ++d)
        x += "<Text TextId=\"T_D" + QByteArray::number(d) + "\" Value=\"Device " + QByteArray::number(n) + "." +
             QByteArray::number(d) + "\"/>";
    x += "</PrimaryLanguage></ExternalTextList></ApplicationProcess></ProfileBody></ISO15745Profile>";
    return x;
}

// Decodes from the buffer rather than a file; the file name is set afterwards and carries n, so
// the names differ for different n.
std::shared_ptr<TGSDML> Decoded(int n)
{
    auto g = std::make_shared<TGSDML>();
    g->Decode_GSDML_Buffer(Description(n));
    g->FGSDML_FileName = QStringLiteral("GSDML-V2.4-Bench-%1-20240101.xml").arg(n);
    return g;
}

struct Setup {
    // prompt is declared before ctx because ctx is built from it; members are constructed in
    // declaration order, not in initializer order.
    Setup() : ctx(prompt, Build_Model())
    {
        ctx.Lang_List.Load_Default_Lang();
        // The catalog is filled before ctx is pointed at it, so the dialog finds all 1,500 entries
        // when it is built.
        for (int n = 0; n < kDescriptions; ++n) catalog.Insert_in_Catalog(Decoded(n));
        ctx.Device_Catalog = &catalog;
    }
    QtPrompt prompt;
    AppContext ctx;
    TPROFINET_Catalog catalog;
};

// The first opening draws the whole tree.
void BM_FirstOpening(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        // Construction and destruction are paused out, so only show and the event processing that
        // follows are timed.
        state.PauseTiming();
        auto dialog = std::make_unique<TFPROFINETCatalog>(s.ctx);
        state.ResumeTiming();
        dialog->show();
        // Runs the events queued by show, so the drawing of the tree is inside the measurement.
        QApplication::processEvents();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["descriptions"] = s.catalog.Entry_Count();
}
BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every later opening of the same dialog, the catalog unchanged.
void BM_Reopening(benchmark::State& state)
{
    Setup s;
    // Built and first shown outside the loop, so each iteration times only a hide and a show of an
    // existing dialog.
    TFPROFINETCatalog dialog(s.ctx);
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dialog.hide();
        dialog.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Reopening)->Unit(benchmark::kMillisecond);

// An opening after one more description was filed (as "Add Device" does).
void BM_ReopeningAfterAdd(benchmark::State& state)
{
    Setup s;
    TFPROFINETCatalog dialog(s.ctx);
    dialog.show();
    QApplication::processEvents();
    int n = kDescriptions;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.hide();
        // The insertion is paused out; only the opening that follows it is timed.
        s.catalog.Insert_in_Catalog(Decoded(n++));
        state.ResumeTiming();
        dialog.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ReopeningAfterAdd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Keeps a platform already set in the environment, else uses offscreen so the dialogs need no
    // display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
