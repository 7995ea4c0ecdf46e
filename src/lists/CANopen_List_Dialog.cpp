/*
 * Each showing first shows table 0, then runs the generic dialog's show handling.
 */
#include "lists/CANopen_List_Dialog.h"

void TCANopen_List_Dialog::showEvent(QShowEvent* event)
{
    Show_Table(0);
    ListEditorDialog::showEvent(event);
}
