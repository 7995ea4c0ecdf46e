#pragma once
#include "lists/ListEditorDialog.h"

// The KNX telegram list "KNX_SetAccess.xml" on the generic list editor.
class TFKNXAccess : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFKNXAccess(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG_KNX_in_Write() const { return View(0); }
    bool Controllo_dati();
};
