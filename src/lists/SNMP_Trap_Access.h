#pragma once
#include "lists/ListEditorDialog.h"

// The SNMP trap form: "SNMP_Trap.xml" on the generic list editor, tables "SNMP Read" and
// "SNMP Write" on two tabs of PageControl1.
class TFSNMP_Trap_Access : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFSNMP_Trap_Access(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG_SNMP_Read() const { return View(0); }
    GridView* ACG_SNMP_Write() const { return View(1); }
    bool Controllo_dati();
};
