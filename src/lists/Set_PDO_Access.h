#pragma once
#include "lists/ListEditorDialog.h"

// The CANopen PDO lists on the generic list editor, on two tabs.
class TFSet_PDO_Access : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFSet_PDO_Access(AppContext& ctx, QWidget* parent = nullptr);

    GridView* sga() const { return View(0); }  // Receive PDO
    GridView* sgb() const { return View(1); }  // Transmit PDO
    bool Controllo_dati();
};
