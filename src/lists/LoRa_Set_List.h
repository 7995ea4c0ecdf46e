#pragma once
#include "lists/ListEditor.h"

// The LoRaWAN rules "LoRaWAN_SetAccess.xml" (root `LoRaWAN_Set_Access`, sections `LoRaWAN_Uplink`
// and `LoRaWAN_Downlink`), 256 of each. Uplink columns: 1 Enable, 2 Start Byte (key), 3 Num.
// Byte, 4 On Change, 5 On CMD, 6 On Timer, 7 Time (s), 8 Mnemonic. Downlink columns: 1 Enable,
// 2 Start Byte (key), 3 Num. Byte, 4 Mnemonic. Column 0 shows the rule number, the row less one.
ListEditorDecl LoRa_Set_Decl();

// `Controllo_dati` of the LoRaWAN rules.
bool LoRa_Set_Controllo_dati(ListEditor& editor);

// The "ParGen.xml" key of the LoRaWAN maximum application payload, read at every showing.
inline constexpr const char* kLoRa_Payload_Size_Key = "LoRa_Payload_Size";
// Name of the showing's constant `MaxPayloadSize` (0 when the key is missing or no number).
inline constexpr const char* kLoRa_MaxPayloadSize = "MaxPayloadSize";
