#pragma once
#include "lists/ListEditor.h"

// The IO-Link variables and process data "IOLink_Slave.xml" (root `IOLinkSlave`, sections
// `Variables` and `Process_Data` holding `Process_Data_Input` and `Process_Data_Output`), 512 rows
// in each table.
//
// Variables: 1 Enable, 2 Index (key), 3 Name, 4 Access, 5 Length, 6 Gradient, 7 Offset, 8 Unit
// Code, 9 Default Value, 10 Position Read, 11 Start Bit Read, 12 Position Write, 13 Start Bit
// Write, 14 Description, 15 Mnemonic.
// Process data (input and output alike): 1 Enable, 2 Name, 3 Length (key), 4 Gradient, 5 Offset,
// 6 Unit Code, 7 Position and 8 Start Bit (computed by the packing), 9 Description, 10 Mnemonic.
ListEditorDecl IOLink_Slave_Decl();

// Tables in file order.
enum IOLinkTable : int { IOLink_Variables = 0, IOLink_PD_Input = 1, IOLink_PD_Output = 2 };

namespace IOLinkCol {
enum Var : int {
    Var_Enable = 1, Var_Index, Var_Name, Var_Access, Var_Length, Var_Gradient, Var_Offset, Var_UnitCode,
    Var_DefaultValue, Var_PositionRead, Var_StartBitRead, Var_PositionWrite, Var_StartBitWrite,
    Var_Description, Var_Mnemonic,
};
enum PD : int {
    PD_Enable = 1, PD_Name, PD_Length, PD_Gradient, PD_Offset, PD_UnitCode, PD_Position, PD_StartBit,
    PD_Description, PD_Mnemonic,
};
}  // namespace IOLinkCol

// The bytes of the read and of the write data area; a variable's positions stay below them.
inline constexpr int kIOLink_Max_Byte = 1400;
// IO-Link carries at most 32 octets of process data in each direction.
inline constexpr int kIOLink_Max_PD_Bytes = 32;

// `Get_Var_Access`: the text itself when it is exactly "Read Only", "Write Only" or "Read Write",
// otherwise an empty text.
QString Get_Var_Access(const QString& text);

// `Compile_Input_Pos_Bit` / `Compile_Output_Pos_Bit`: packs the enabled items of a process-data
// table (every row with a Length, whether listed or not) bit by bit without gaps, in row order,
// the first at byte 0, bit 0. Skipped rows keep their Position and Start Bit.
void IOLink_Compile_Pos_Bit(ListEditor& editor, int table);

// `Controllo_dati` of the IO-Link lists.
bool IOLink_Slave_Controllo_dati(ListEditor& editor);
