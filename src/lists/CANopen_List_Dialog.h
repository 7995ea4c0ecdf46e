#pragma once
#include "lists/ListEditorDialog.h"

// The form of a CANopen list: the generic list dialog that opens on its first tab every time it
// is shown, whichever tab was active when it was closed.
class TCANopen_List_Dialog : public ListEditorDialog {
    Q_OBJECT
public:
    using ListEditorDialog::ListEditorDialog;

    GridView* sga() const { return View(0); }
    GridView* sgb() const { return View(1); }

protected:
    void showEvent(QShowEvent* event) override;
};
