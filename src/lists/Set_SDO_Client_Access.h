#pragma once
#include "lists/ListEditorDialog.h"

// The CANopen SDO client requests on the generic list editor, on two tabs.
class TFSet_SDO_Client_Access : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Client_Access(AppContext& ctx, QWidget* parent = nullptr);

    GridView* sga() const { return View(0); }  // SDO Read
    GridView* sgb() const { return View(1); }  // SDO Write
    bool Controllo_dati();
};
