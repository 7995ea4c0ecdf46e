/*
 * Binds the CAN receive and transmit list dialogs to their declarations from CAN_Frames_List, and
 * routes each dialog's Controllo_dati to the matching check on its editor.
 */
#include "lists/CAN_Frames_Access.h"

#include "lists/CAN_Frames_List.h"

TFReceiveCAN::TFReceiveCAN(AppContext& ctx, QWidget* parent) : ListEditorDialog(ctx, ReceiveCAN_Decl(), parent) {}

bool TFReceiveCAN::Controllo_dati() { return ReceiveCAN_Controllo_dati(Editor()); }

TFTransmitCAN::TFTransmitCAN(AppContext& ctx, QWidget* parent) : ListEditorDialog(ctx, TransmitCAN_Decl(), parent) {}

bool TFTransmitCAN::Controllo_dati() { return TransmitCAN_Controllo_dati(Editor()); }
