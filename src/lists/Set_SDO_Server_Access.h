#pragma once
#include "lists/ListEditorDialog.h"

// The CANopen SDO server objects on the generic list editor, on two tabs.
class TFSet_SDO_Server_Access : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Server_Access(AppContext& ctx, QWidget* parent = nullptr);

    GridView* sga() const { return View(0); }  // SDO in Read
    GridView* sgb() const { return View(1); }  // SDO in Write
    bool Controllo_dati();
};
