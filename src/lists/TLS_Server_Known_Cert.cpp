/*
 * Declares the known TLS server certificate list, a single table of up to ten rows, and opens it
 * in the generic list editor dialog. The declaration sets no data check.
 */
#include "lists/TLS_Server_Known_Cert.h"

ListEditorDecl TLS_Server_Known_Cert_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FTLS_Server_Known_Cert");
    d.file = &ProjectFiles::File_TLS_Known_Cert;
    d.root = QStringLiteral("TLS_Server_Known_Cert");
    d.version = QStringLiteral("1.001");
    d.caption = 2500;
    d.subtitle = 2501;
    d.buttonCaptions = {2502, 2503, 2504, 2505, 2506, 2507};
    d.buttonHints = {2508, 2509, 2510, 2511, 2512, 2513};
    d.clientSize = QSize(800, 337);
    d.deleteText = 2521;
    // A click on the row-number column selects the whole row.
    d.selectRowOnColumn0 = true;
    // Tall rows leave room for the multi-line certificate text.
    d.rowHeight = 60;

    ListTable t;
    t.id = QStringLiteral("TLS_Server_Known_Cert");
    t.rows = 10;
    t.flavour = GridFlavour::String;
    t.enable = EnableRule::Checked;
    // Column 2 is Certificate, because column 0 is the row number and column 1 is Enable.
    t.key = 2;

    ListColumn certificate = List_Column(2516, 2519, "Certificate", 500, QColor(224, 250, 254));
    // The certificate cell is edited as multi-line text.
    certificate.look.multiLine = true;
    t.columns = {
        Row_Number_Column(2514),
        List_Column(2515, 2518, "Enable", 50, QColor(255, 216, 176), CellKind::Check).Box().Fallback("Y"),
        certificate,
        List_Column(2517, 2520, "Mnemonic", 160, QColor(255, 255, 255)),
    };
    d.tables = {t};
    return d;
}

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(AppContext& ctx, QWidget* parent)
    : ListEditorDialog(ctx, TLS_Server_Known_Cert_Decl(), parent)
{
}
