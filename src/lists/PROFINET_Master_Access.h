#pragma once
#include "lists/ListEditorDialog.h"

// The slave-list form: the slave list of "PROFINET_Master.xml" on the generic list editor. No
// step of the main window opens it; it is created with the other windows and relabelled with them.
class TFPROFINET_Master_Access : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFPROFINET_Master_Access(AppContext& ctx, QWidget* parent = nullptr);

    // The grid of the list.
    GridView* ACG() const { return View(0); }
    bool Controllo_dati();
};
