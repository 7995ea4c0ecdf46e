#pragma once
#include "lists/ListEditor.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The EtherCAT slave variables "EtherCAT_Slave.xml" (root `EtherCAT_Slave`, sections
// `EtherCAT_Slave_Variables`/`EtherCAT_Slave_To_Master` and .../`EtherCAT_Master_To_Slave`):
// 256 variables per direction. Slave-to-Master columns: 1 Enable (check box), 2 Type (key),
// 3 Length, 4 Name, 5 Init Value, 6 Position, 7 Start Bit, 8 Group, 9 Mnemonic; the
// Master-to-Slave table has no Init Value, so its columns 5 to 8 are Position, Start Bit, Group,
// Mnemonic. Position, Start Bit and Group are computed: the byte layout of the enabled variables
// and the variable groups read from "EtherCAT_Slave_Group.xml".
ListEditorDecl EtherCATSlave_Decl();

namespace EtherCATSlave {

// Tables of the editor, in file order.
enum Table : int { Slave_To_Master = 0, Master_To_Slave = 1 };

inline constexpr int kRows = 256;
inline constexpr int kMax_Length = 255;

// `VarType`: the type names of the Type column, in pick-list order.
const QStringList& VarType();

// The Length that a type fixes ("1", "2", "4"); none for "Array", "String" and texts that are no
// type.
std::optional<int> Fixed_Length(const QString& type);
bool Known_Type(const QString& type);

// Columns of a table.
struct Columns {
    int position, startBit, group, mnemonic;
};
Columns Columns_Of(int table);
inline constexpr int Col_Enable = 1, Col_Type = 2, Col_Length = 3, Col_Name = 4, Col_InitValue = 5;

// `TGroup`: a variable group of one direction.
struct TGroup {
    QString Name;
    int32_t Num_Var = 0;
};
// The groups of a direction as read at the last showing.
std::vector<TGroup> Groups(const ListEditor& editor, int table);

// `VarSetLength`: the Length the type gives ("Array" and "String": "10"); other texts change
// nothing. Whether the Length can be typed follows from the Type by itself.
void VarSetLength(ListEditor& editor, int table, int row, const QString& type);
// `Calc_Position_Bit`: Position and Start Bit of every listed row of the table.
void Calc_Position_Bit(ListEditor& editor, int table);
// `Show_Group`: the Group column of the table from its groups.
void Show_Group(ListEditor& editor, int table);

// `Controllo_dati` of the variables.
bool Controllo_dati(ListEditor& editor);

// `CheckArraySting`: every character, upper-cased, is 0-9 or A-F (an empty text passes).
bool CheckArraySting(const QString& text);

}  // namespace EtherCATSlave
