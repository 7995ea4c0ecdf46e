#pragma once
#include "lists/ListEditorDialog.h"

// The IEC 61850 server variables "IEC61850_Variables.xml": up to 50 rows of 1 Enable, 2 Name
// (key), 3 Type, 4 Length, 5 Read Only, 6 Position, 7 Start Bit, 8 Conversion, 9 Molt. Factor,
// 10 Swap, 11 Swap Word, 12 Mnemonic.
ListEditorDecl IEC61850_Variables_Decl();

// `Controllo_dati` of the IEC 61850 variables.
bool IEC61850_Variables_Controllo_dati(ListEditor& editor);

// Size of the internal data array (`NByte_IN`), set at every showing.
inline constexpr int kIEC61850_NByte_IN = 1438;

class TFIEC61850_Variables : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFIEC61850_Variables(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG() const { return View(0); }
    bool Controllo_dati() { return IEC61850_Variables_Controllo_dati(Editor()); }
};
