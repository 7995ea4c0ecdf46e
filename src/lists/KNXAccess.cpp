/*
 * Puts the KNX list declaration on a dialog and forwards its check.
 */
#include "lists/KNXAccess.h"

#include "lists/KNX_List.h"

TFKNXAccess::TFKNXAccess(AppContext& ctx, QWidget* parent) : ListEditorDialog(ctx, KNX_Decl(), parent) {}

bool TFKNXAccess::Controllo_dati() { return KNX_Controllo_dati(Editor()); }
