/*
 * Dialog for the SNMP trap list: passes SNMP_Trap_Decl to ListEditorDialog and runs
 * SNMP_Trap_Controllo_dati on its editor.
 */
#include "lists/SNMP_Trap_Access.h"

#include "lists/SNMP_Trap_List.h"

TFSNMP_Trap_Access::TFSNMP_Trap_Access(AppContext& ctx, QWidget* parent)
    : ListEditorDialog(ctx, SNMP_Trap_Decl(), parent)
{
}

bool TFSNMP_Trap_Access::Controllo_dati() { return SNMP_Trap_Controllo_dati(Editor()); }
