/*
 * Wires the SDO server list dialog to its list declaration and hands data checking to the shared
 * check.
 */
#include "lists/Set_SDO_Server_Access.h"

#include "lists/Set_SDO_Server_List.h"

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(AppContext& ctx, QWidget* parent)
    : TCANopen_List_Dialog(ctx, Set_SDO_Server_Access_Decl(), parent)
{
}

// The check runs on the dialog's editor, so its result decides what the editor keeps.
bool TFSet_SDO_Server_Access::Controllo_dati() { return Set_SDO_Server_Access_Controllo_dati(Editor()); }
