#pragma once
#include "lists/ListEditor.h"

// The CANopen PDO lists "PDO_CANopen.xml": received PDOs (section Receive_PDO, 30 rows; columns
// 1 COB-ID (key), 2 Dimension, 3..10 Add B1..B8, 11 TimeOut, 12 Mnemonic) and transmitted PDOs
// (section Transmit_PDO, 30 rows; 1 COB-ID, 2 Dimension, 3..10 Add B1..B8, 11 Send Time,
// 12 On Change, 13 Mnemonic).
ListEditorDecl Set_PDO_Access_Decl();

// `Controllo_dati` of the PDO lists. Besides the cells' own ranges, a COB-ID must be one that
// CANopen leaves to PDOs and must differ from every other COB-ID of its table.

bool Set_PDO_Access_Controllo_dati(ListEditor& editor);

// A COB-ID that the CANopen base standard keeps from PDOs (a device refuses it): 0x000 to 0x07F,
// 0x101 to 0x180, 0x581 to 0x5FF, 0x601 to 0x67F, 0x6E0 to 0x6FF, 0x701 to 0x7FF.
bool CANopen_Reserved_COB_ID(int32_t cobId);

inline constexpr int kPDO_Receive = 0;
inline constexpr int kPDO_Transmit = 1;
