#pragma once
#include "lists/CANopen_List_Dialog.h"

// The CANopen SDO client requests on the generic list editor, on two tabs (sga the first table, sgb the second).
class TFSet_SDO_Client_Access : public TCANopen_List_Dialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Client_Access(AppContext& ctx, QWidget* parent = nullptr);

    bool Controllo_dati();
};
