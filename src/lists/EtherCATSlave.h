#pragma once
#include "lists/ListEditorDialog.h"

// The EtherCAT slave variables "EtherCAT_Slave.xml" on the generic list editor, with its Move Up
// and Move Down buttons.
class TFEtherCATSlave : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFEtherCATSlave(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ASG_SlaveMaster() const { return View(0); }
    GridView* ASG_MasterSlave() const { return View(1); }
    bool Controllo_dati();
};
