#pragma once
#include "lists/ListEditorDialog.h"

// The known TLS server certificates "TLS_Known_Cert.xml": up to 10 rows of 1 Enable (a check box
// drawn in the cell), 2 Certificate (key, a multi-line text kept character for character),
// 3 Mnemonic. Nothing is checked: OK always saves.
ListEditorDecl TLS_Server_Known_Cert_Decl();

class TFTLS_Server_Known_Cert : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFTLS_Server_Known_Cert(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ASG() const { return View(0); }
};
