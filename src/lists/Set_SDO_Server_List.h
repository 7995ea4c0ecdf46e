#pragma once
#include "lists/ListEditor.h"

// The CANopen SDO server objects "SDO_Server_CANopen.xml": objects read by a client (section
// SDO_Read, 500 rows) and objects written by a client (section SDO_Write, 500 rows), both with
// columns 1 Index (key), 2 SubIndex, 3 N Byte, 4..7 Add Byte1..4, 8 Mnemonic.
ListEditorDecl Set_SDO_Server_Access_Decl();

// `Controllo_dati` of the SDO server objects.
bool Set_SDO_Server_Access_Controllo_dati(ListEditor& editor);

inline constexpr int kSDO_Server_Read = 0;
inline constexpr int kSDO_Server_Write = 1;
