/*
 * Lays out the module-assignment dialog: a vertical splitter holding two grid views bound to the
 * models of TModules_Grid, slots and subslots above and the chosen subslot's parameters below.
 * Edits in either model and clicks in the slot view are forwarded to the grid's handlers.
 * Prepare_Temp_Data loads the working copy, FormShow refills and rewinds both grids, and OK closes
 * only when Check_Storable accepts the slots.
 */
#include "profinet/PROFINET_Modules_Def.h"

#include "common/AppContext.h"
#include "common/GridView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Widens a declared column where its header text needs more room at the machine's font, so that
// no header is cut; a declared width that suffices stays.
void Fit_Headers(GridModel& grid, const GridView* view)
{
    const QHeaderView* header = view->horizontalHeader();
    const int margin = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < grid.Col_Count(); ++c) {
        // Row 0 holds the header texts; for example a 80-pixel text with a margin of 3 needs 80 +
        // 6 + 4 = 90 pixels.
        const int need = header->fontMetrics().horizontalAdvance(grid.Text(0, c)) + 2 * margin + 4;
        if (grid.Column(c).width < need) grid.Set_Column_Width(c, need);
    }
}
}  // namespace

TFPROFINET_Modules_Def::TFPROFINET_Modules_Def(AppContext& context, QWidget* parent)
    : DialogFrame(context, parent), Grid(context)
{
    setObjectName(QStringLiteral("FPROFINET_Modules_Def"));
    Splitter = new QSplitter(Qt::Vertical, P_Body);
    ASG_SlotModule = new GridView(ctx.state, Splitter);
    ASG_SlotModule->setObjectName(QStringLiteral("ASG_SlotModule"));
    ASG_SlotModule->Set_Grid(&Grid.ASG_SlotModule);
    ASG_ModProp = new GridView(ctx.state, Splitter);
    ASG_ModProp->setObjectName(QStringLiteral("ASG_ModProp"));
    ASG_ModProp->Set_Grid(&Grid.ASG_ModProp);
    // Runs after Set_Grid, since it measures with the header font of the bound view.
    Fit_Headers(Grid.ASG_SlotModule, ASG_SlotModule);
    Fit_Headers(Grid.ASG_ModProp, ASG_ModProp);
    Splitter->addWidget(ASG_SlotModule);
    Splitter->addWidget(ASG_ModProp);
    Body_Layout()->addWidget(Splitter);

    connect(&Grid.ASG_SlotModule, &GridModel::Cell_Edited, this, [this](int row, int col) { Grid.Slot_Cell_Edited(row, col); });
    connect(ASG_SlotModule, &GridView::Cell_Clicked, this, [this](int row, int col) { Grid.Slot_Cell_Clicked(row, col); });
    connect(&Grid.ASG_ModProp, &GridModel::Cell_Edited, this, [this](int row, int col) { Grid.Param_Cell_Edited(row, col); });

    // The grid headers were made once, from the texts of the start-up language.
    Bind_Frame_Texts(1200, 1201, 1202, 1204, 1203, 1205);
    resize(1150, 589);
    Set_Lang();
}

TFPROFINET_Modules_Def::~TFPROFINET_Modules_Def()
{
    // The member Grid is destroyed before the base class deletes the child views, so the views are
    // unbound first to avoid referring to freed models.
    ASG_SlotModule->Set_Grid(nullptr);
    ASG_ModProp->Set_Grid(nullptr);
}

void TFPROFINET_Modules_Def::FormShow()
{
    Grid.Form_Show();
    for (GridView* view : {ASG_SlotModule, ASG_ModProp}) {
        // Row 1 is chosen only when it holds data.
        if (GridModel* g = view->Grid(); g && g->Is_Data_Row(1)) g->Set_Current(1, 0);
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
    }
}

void TFPROFINET_Modules_Def::Prepare_Temp_Data()
{
    // Without a device the working copy is emptied, so no earlier device's slots remain.
    if (Device) Grid.Prepare_Temp_Data(*Device);
    else SlotList.clear();
}

void TFPROFINET_Modules_Def::Btn_OKClick()
{
    if (Grid.Check_Storable()) Close_OK();
}
