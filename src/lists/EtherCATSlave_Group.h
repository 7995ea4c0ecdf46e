#pragma once
#include "lists/ListEditorDialog.h"

// The EtherCAT variable groups "EtherCAT_Slave_Group.xml" on the generic list editor.
class TFEtherCATSlave_Group : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFEtherCATSlave_Group(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG_Group_StoM() const { return View(0); }
    GridView* ACG_Group_MtoS() const { return View(1); }
    bool Controllo_dati();
};
