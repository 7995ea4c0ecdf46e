/*
 * Dialog for the PROFINET slave list: passes PROFINET_Master_Decl to ListEditorDialog and runs the
 * list's check on its editor.
 */
#include "lists/PROFINET_Master_Access.h"

#include "lists/PROFINET_Master_List.h"

TFPROFINET_Master_Access::TFPROFINET_Master_Access(AppContext& ctx, QWidget* parent)
    : ListEditorDialog(ctx, PROFINET_Master_Decl(), parent)
{
}

bool TFPROFINET_Master_Access::Controllo_dati() { return PROFINET_Master_Controllo_dati(Editor()); }
