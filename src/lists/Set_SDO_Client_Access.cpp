/*
 * Dialog for the CANopen SDO client requests: passes Set_SDO_Client_Access_Decl to
 * TCANopen_List_Dialog and runs the SDO check on its editor.
 */
#include "lists/Set_SDO_Client_Access.h"

#include "lists/Set_SDO_Client_List.h"

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(AppContext& ctx, QWidget* parent)
    : TCANopen_List_Dialog(ctx, Set_SDO_Client_Access_Decl(), parent)
{
}

bool TFSet_SDO_Client_Access::Controllo_dati() { return Set_SDO_Client_Access_Controllo_dati(Editor()); }
