#pragma once
#include "lists/ListEditor.h"

// The slave list "PROFINET_Master.xml": up to 10 EtherNet/IP slaves, each with the PROFINET data
// it is paired with. Columns: 1 Enable, 2 IP Address (key), 3 Start Input, 4 Num Input,
// 5 Start Output, 6 Num Output, 7 Time Poll, 8 Name of Station, 9 PROFINET Num Input,
// 10 PROFINET Num Output, 11 Mnemonic.
ListEditorDecl PROFINET_Master_Decl();

// `Controllo_dati` of the slave list.
bool PROFINET_Master_Controllo_dati(ListEditor& editor);

// Limit of each byte total (`Num_Byte_In`, `Num_Byte_Out`), set at every showing.
inline constexpr int kPROFINET_Master_Num_Byte = 1438;
