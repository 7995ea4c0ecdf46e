/*
 * Dialog for the CANopen PDO lists: passes Set_PDO_Access_Decl to TCANopen_List_Dialog and runs
 * the PDO check on its editor.
 */
#include "lists/Set_PDO_Access.h"

#include "lists/Set_PDO_List.h"

TFSet_PDO_Access::TFSet_PDO_Access(AppContext& ctx, QWidget* parent)
    : TCANopen_List_Dialog(ctx, Set_PDO_Access_Decl(), parent)
{
}

bool TFSet_PDO_Access::Controllo_dati() { return Set_PDO_Access_Controllo_dati(Editor()); }
