#pragma once
#include "lists/ListEditor.h"

// The KNX telegram list "KNX_SetAccess.xml" (root `BACnet_to_KNX`, section `KNX_in_Write`): up
// to 1024 telegrams. Columns: 1 Enable, 2 Source Add (key), 3 Dest/Group, 4 APCI, 5 Priority,
// 6 Format, 7 Extended, 8 ReTest, 9 OnCMD, 10 OnChange, 11 OnTimer, 12 Poll Time, 13 Position,
// 14 Bit Mode, 15 Length, 16 Mnemonic.
ListEditorDecl KNX_Decl();

// `Controllo_dati` of the KNX list.
bool KNX_Controllo_dati(ListEditor& editor);

// `Max_Num_Byte`: the size of the data array the telegrams' data lie in.
inline constexpr int kKNX_Max_Num_Byte = 1500;
