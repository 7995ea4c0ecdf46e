#pragma once
#include "lists/ListEditorDialog.h"

class QTabWidget;

// The IO-Link variables and process data "IOLink_Slave.xml" on the generic list editor: the
// "Process Data" page (holding the input and the output page) and the "Variables" page. The
// pages stay as the user left them between openings.
class TFIOLinkSlave : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFIOLinkSlave(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG_Variable() const;
    GridView* ACG_ProcessData_In() const;
    GridView* ACG_ProcessData_Out() const;
    QTabWidget* PC_ProcessData = nullptr;

    bool Controllo_dati();
    void Compile_Input_Pos_Bit();
    void Compile_Output_Pos_Bit();
};
