/*
 * Opens the LoRaWAN rules editor on its declaration and checks its rows with the shared check.
 */
#include "lists/LoRa_Set_Access.h"

#include "lists/LoRa_Set_List.h"

TFLoRa_Set_Access::TFLoRa_Set_Access(AppContext& ctx, QWidget* parent) : ListEditorDialog(ctx, LoRa_Set_Decl(), parent)
{
}

bool TFLoRa_Set_Access::Controllo_dati() { return LoRa_Set_Controllo_dati(Editor()); }

