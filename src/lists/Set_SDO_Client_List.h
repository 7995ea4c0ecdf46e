#pragma once
#include "lists/ListEditor.h"

// The CANopen SDO client requests "SDO_Client_CANopen.xml": read requests (section SDO_Read,
// 256 rows; columns 1 ID Device (key), 2 Index, 3 SubIndex, 4 N Byte, 5 Poll Time,
// 6..9 Add Byte1..4, 10 Mnemonic) and write requests (section SDO_Write, 256 rows; 1 ID Device,
// 2 Index, 3 SubIndex, 4 N Byte, 5 Poll Time, 6 On Change, 7..10 Add Byte1..4, 11 Mnemonic).
ListEditorDecl Set_SDO_Client_Access_Decl();

// `Controllo_dati` of the SDO client requests.
bool Set_SDO_Client_Access_Controllo_dati(ListEditor& editor);

inline constexpr int kSDO_Client_Read = 0;
inline constexpr int kSDO_Client_Write = 1;
