#pragma once
#include "lists/ListEditor.h"

// The SNMP trap list "SNMP_Trap.xml": the values the gateway sends as traps (table "SNMP Read")
// and the values managers write (table "SNMP Write"), 256 rows each, Enable in column 1 and the
// Community Name as key cell.
ListEditorDecl SNMP_Trap_Decl();

// `Controllo_dati` of the SNMP trap list.
bool SNMP_Trap_Controllo_dati(ListEditor& editor);

// `Check_Error_CommName_Desc`: true when the text, as typed, breaks the character rule of mode 0
// (community name: letters and digits) or mode 1 (description: a lower-case letter first, then
// letters and digits). An empty text breaks neither.
bool Check_Error_CommName_Desc(const QString& text, int mode);

// Columns of the read table; the write table has Enable, Community Name, Type, Position, Start
// Bit, Num Bits/Bytes, Description, Conversion and Mnemonic in columns 1 to 9.
namespace snmp_read {
enum : int {
    Enable = 1, Community_Name, Type, On_Change, On_Command, On_Timer, Time, Position, Bit, NumBits,
    Description, IP_Address, Conversion, Mnemonic,
};
}
namespace snmp_write {
enum : int { Enable = 1, Community_Name, Type, Position, Bit, NumBits, Description, Conversion, Mnemonic };
}

// Sizes of the input and output data arrays (`NByte_IN`, `NByte_OUT`), set at every showing.
inline constexpr int kSNMP_NByte = 1438;
