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
    d.selectRowOnColumn0 = true;
    d.rowHeight = 60;

    ListTable t;
    t.id = QStringLiteral("TLS_Server_Known_Cert");
    t.rows = 10;
    t.flavour = GridFlavour::String;
    t.enable = EnableRule::Checked;
    t.key = 2;

    ListColumn number;
    number.header = 2514;
    number.look.width = 40;

    ListColumn enable;
    enable.header = 2515;
    enable.hint = 2518;
    enable.attribute = QStringLiteral("Enable");
    enable.fallback = QStringLiteral("Y");
    enable.read = Check_Box_From_File;
    enable.look.kind = CellKind::Check;
    enable.look.width = 50;
    enable.look.centred = true;
    enable.look.colour = QColor(255, 216, 176);

    ListColumn certificate;
    certificate.header = 2516;
    certificate.hint = 2519;
    certificate.attribute = QStringLiteral("Certificate");
    certificate.fallback = QString();
    certificate.look.width = 500;
    certificate.look.multiLine = true;
    certificate.look.colour = QColor(224, 250, 254);

    ListColumn mnemonic;
    mnemonic.header = 2517;
    mnemonic.hint = 2520;
    mnemonic.attribute = QStringLiteral("Mnemonic");
    mnemonic.fallback = QString();
    mnemonic.look.width = 160;
    mnemonic.look.colour = QColor(255, 255, 255);

    t.columns = {number, enable, certificate, mnemonic};
    d.tables = {t};
    return d;
}

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(AppContext& ctx, QWidget* parent)
    : ListEditorDialog(ctx, TLS_Server_Known_Cert_Decl(), parent)
{
}
