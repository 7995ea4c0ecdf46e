#pragma once
#include "lists/ListEditor.h"

// The CANopen PDO lists "PDO_CANopen.xml": received PDOs (section Receive_PDO, 30 rows; columns
// 1 COB-ID (key), 2 Dimension, 3..10 Add B1..B8, 11 TimeOut, 12 Mnemonic) and transmitted PDOs
// (section Transmit_PDO, 30 rows; 1 COB-ID, 2 Dimension, 3..10 Add B1..B8, 11 Send Time,
// 12 On Change, 13 Mnemonic).
ListEditorDecl Set_PDO_Access_Decl();

// `Controllo_dati` of the PDO lists.
bool Set_PDO_Access_Controllo_dati(ListEditor& editor);

inline constexpr int kPDO_Receive = 0;
inline constexpr int kPDO_Transmit = 1;
