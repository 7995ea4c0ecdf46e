// Building and showing the largest list-editor grids: 2000 rows of 15 columns, with check,
// pick-list and hidden columns, as every list editor is built at start and shown on demand.
#include "common/AppState.h"
#include "common/GridRows.h"
#include "common/GridView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 2000;
constexpr int kCols = 15;

// Row 0 and column 0 hold the headers, so the grid is one larger each way than kRows by kCols:
// columns 1 and 4 are checks filled with "Y", 3 picks from two types, 8 from 1438 numbers, and 15
// is hidden.
void Fill(GridModel& grid)
{
    // The batch lives until Fill returns, so every Set_ call below falls inside it.
    GridUpdate batch(grid);
    grid.Set_Size(kRows + 1, kCols + 1);
    QStringList positions;
    for (int i = 0; i < 1438; ++i) positions << QString::number(i);
    for (int c = 1; c <= kCols; ++c) {
        GridColumn column;
        column.width = 80;
        if (c == 1 || c == 4) column.kind = CellKind::Check;
        if (c == 3) {
            column.kind = CellKind::DropDown;
            column.pickList = QStringList{"Int", "String"};
        }
        if (c == 8) {
            column.kind = CellKind::DropDown;
            column.pickList = positions;
        }
        column.hidden = c == 15;
        grid.Set_Column(c, column);
        grid.Set_Text(0, c, QStringLiteral("Column %1").arg(c));
    }
    for (int r = 1; r <= kRows; ++r) {
        grid.Set_Text(r, 0, QString::number(r));
        for (int c = 1; c <= kCols; ++c)
            grid.Set_Text(r, c, c == 1 || c == 4 ? QStringLiteral("Y") : QStringLiteral("value %1.%2").arg(r).arg(c));
    }
}

// Each iteration builds a new grid and view, so the time covers Fill, Set_Grid, the first show and
// one paint; only the AppState is shared.
void BM_BuildAndShowGrid(benchmark::State& st)
{
    AppState state;
    for (auto _ : st) {
        GridModel grid;
        Fill(grid);
        GridView view(state);
        view.resize(1200, 600);
        view.Set_Grid(&grid);
        view.show();
        // Runs the events queued by show before the viewport is repainted at once.
        QApplication::processEvents();
        view.viewport()->repaint();
        benchmark::DoNotOptimize(view.model()->rowCount());
    }
}
BENCHMARK(BM_BuildAndShowGrid)->Unit(benchmark::kMillisecond);

// The grid is filled and shown outside the timing; only the insert at row 1 and the repaint that
// follows are measured.
void BM_InsertRowInShownGrid(benchmark::State& st)
{
    AppState state;
    GridModel grid;
    Fill(grid);
    GridView view(state);
    view.resize(1200, 600);
    view.Set_Grid(&grid);
    view.show();
    QApplication::processEvents();
    for (auto _ : st) {
        Grid_Ins_Row(1, grid, true);
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_InsertRowInShownGrid)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    // Runs without a display unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
