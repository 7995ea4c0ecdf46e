/*
 * Binds the EtherCAT group dialog to its declaration, and its Controllo_dati to the group check on
 * its editor.
 */
#include "lists/EtherCATSlave_Group.h"

#include "lists/EtherCATSlave_Group_List.h"

TFEtherCATSlave_Group::TFEtherCATSlave_Group(AppContext& ctx, QWidget* parent)
    : ListEditorDialog(ctx, EtherCATSlave_Group_Decl(), parent)
{
}

bool TFEtherCATSlave_Group::Controllo_dati() { return EtherCATSlave_Group_Controllo_dati(Editor()); }
