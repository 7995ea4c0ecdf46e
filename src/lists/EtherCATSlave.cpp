/*
 * Binds the EtherCAT slave variables dialog to its declaration and to
 * EtherCATSlave::Controllo_dati on its editor.
 */
#include "lists/EtherCATSlave.h"

#include "lists/EtherCATSlave_List.h"

TFEtherCATSlave::TFEtherCATSlave(AppContext& ctx, QWidget* parent) : ListEditorDialog(ctx, EtherCATSlave_Decl(), parent) {}

bool TFEtherCATSlave::Controllo_dati() { return EtherCATSlave::Controllo_dati(Editor()); }
