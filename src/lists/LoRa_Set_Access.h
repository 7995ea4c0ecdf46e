#pragma once
#include "lists/ListEditorDialog.h"

// The LoRaWAN uplink and downlink rules "LoRaWAN_SetAccess.xml" on the generic list editor.
class TFLoRa_Set_Access : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFLoRa_Set_Access(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG_LoRa_Uplink() const { return View(0); }
    GridView* ACG_LoRa_Downlink() const { return View(1); }
    bool Controllo_dati();
};
