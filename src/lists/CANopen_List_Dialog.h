#pragma once
#include "lists/ListEditorDialog.h"

// The form of a CANopen list: the generic list dialog with the names of its two grids.
class TCANopen_List_Dialog : public ListEditorDialog {
    Q_OBJECT
public:
    using ListEditorDialog::ListEditorDialog;

    GridView* sga() const { return View(0); }
    GridView* sgb() const { return View(1); }
};
