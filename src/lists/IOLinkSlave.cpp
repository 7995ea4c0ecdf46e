/*
 * Puts the IO-Link list declaration on a dialog, exposing each table's grid and forwarding the
 * check and the packing of process-data positions to the list functions.
 */
#include "lists/IOLinkSlave.h"

#include "lists/IOLinkSlave_List.h"

#include <QTabWidget>

TFIOLinkSlave::TFIOLinkSlave(AppContext& ctx, QWidget* parent) : ListEditorDialog(ctx, IOLink_Slave_Decl(), parent)
{
    // The first page of PageControl1 is "Process Data", whose content is the inner page control.
    if (PageControl1) {
        PageControl1->widget(0)->setObjectName(QStringLiteral("PC_ProcessData"));
        // qobject_cast yields null when that first page is not a QTabWidget, so PC_ProcessData may
        // stay null.
        PC_ProcessData = qobject_cast<QTabWidget*>(PageControl1->widget(0));
    }
}

GridView* TFIOLinkSlave::ACG_Variable() const { return View(IOLink_Variables); }
GridView* TFIOLinkSlave::ACG_ProcessData_In() const { return View(IOLink_PD_Input); }
GridView* TFIOLinkSlave::ACG_ProcessData_Out() const { return View(IOLink_PD_Output); }

bool TFIOLinkSlave::Controllo_dati() { return IOLink_Slave_Controllo_dati(Editor()); }
// Both packers pass a table index to the same function, which recomputes Position and Start Bit of
// that table only.
void TFIOLinkSlave::Compile_Input_Pos_Bit() { IOLink_Compile_Pos_Bit(Editor(), IOLink_PD_Input); }
void TFIOLinkSlave::Compile_Output_Pos_Bit() { IOLink_Compile_Pos_Bit(Editor(), IOLink_PD_Output); }
