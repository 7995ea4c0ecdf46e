#pragma once
#include "lists/ListEditor.h"

// The EtherCAT variable groups "EtherCAT_Slave_Group.xml" (root
// `PROFINET_Master_to_Modbus_TCP_Master`, sections `Slave_to_Master` and `Master_to_Slave`): up to
// 16 groups per direction. Columns: 1 Group Name (key), 2 Num Variables, 3 Mnemonic.
ListEditorDecl EtherCATSlave_Group_Decl();

// `Controllo_dati` of the groups.
bool EtherCATSlave_Group_Controllo_dati(ListEditor& editor);

// Variables of one direction: the most of one group, and of all groups together.
inline constexpr int kEtherCAT_Group_Max_Variables = 256;
