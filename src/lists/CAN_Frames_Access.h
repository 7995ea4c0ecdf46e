#pragma once
#include "lists/ListEditorDialog.h"

// The CAN receive-frame list "CAN_Rec_Frames.xml" on the generic list editor.
class TFReceiveCAN : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFReceiveCAN(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG_CAN_Receive() const { return View(0); }
    bool Controllo_dati();
};

// The CAN transmit-frame list "CAN_Send_Frames.xml" on the generic list editor.
class TFTransmitCAN : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFTransmitCAN(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG_CAN_Transmit() const { return View(0); }
    bool Controllo_dati();
};
