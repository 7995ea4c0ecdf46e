#pragma once
#include "lists/ListEditor.h"

// The two CAN frame lists, twins on the generic list editor.
//
// Receive frames "CAN_Rec_Frames.xml" (root `Receive_Frames`): 1 Enable, 2 CobID (key), 3 Type,
// 4 Dimension, 5 TimeOut, 6..13 Byte1..Byte8 (positions in the 1440-byte receive array),
// 14 Mnemonic.
// Transmit frames "CAN_Send_Frames.xml" (root `Transmit_Frames`): 1 Enable, 2 CobID (key),
// 3 Type, 4 Dimension, 5 OnChange, 6 OnCMD, 7 OnTimer, 8 Time, 9..16 Byte1..Byte8 (positions in
// the 2300-byte transmit array), 17 Mnemonic.
ListEditorDecl ReceiveCAN_Decl();
ListEditorDecl TransmitCAN_Decl();

// `Controllo_dati` of each list.
bool ReceiveCAN_Controllo_dati(ListEditor& editor);
bool TransmitCAN_Controllo_dati(ListEditor& editor);

// `MAX_Byte`: the size of the data array the frame bytes go to (receive) or come from (transmit).
inline constexpr int kReceiveCAN_MAX_Byte = 1440;
inline constexpr int kTransmitCAN_MAX_Byte = 2300;
// The Type text of an 11-bit identifier; any other text means 29 bits.
inline constexpr const char* kCAN_Type_20A = "2.0A (11 bits)";
inline constexpr const char* kCAN_Type_20B = "2.0B (29 bits)";
