#pragma once
#include "lists/ListEditor.h"

#include <functional>
#include <optional>

// The BACnet objects "BACnet_Slave.xml": the tables "BACnet in Read" and "BACnet in Write", each
// row 1 Data Type (key), 2 Eng. Unit, 3 Position, 4 Start Bit, 5 Length, 6 Swap (hidden),
// 7 Mnemonic. 2000 rows per table and in both together, 1000 when "ParGen.xml" limits the object
// descriptions to 32 characters.

// Opens the engineering-unit picker on a cell's text: the new text, or none when cancelled.
using EngUnitPick = std::function<std::optional<QString>(const QString& current, QWidget* parent)>;

ListEditorDecl BACnetSlaveSetAccess_Decl(EngUnitPick pick = {});

// `Controllo_dati` of the BACnet objects.
bool BACnetSlaveSetAccess_Controllo_dati(ListEditor& editor);

// `Desc_Lenght`: "ParGen.xml" holds BACnet_Desc_Chars_Limit "1". False when the file is
// missing or cannot be read.
bool BACnet_Desc_Lenght(const QString& parGenPath);

// The Length a Data Type chosen in the write table sets; none for a type without one.
std::optional<QString> BACnet_Write_Length(const QString& dataType);

inline constexpr int kBACnet_NByte = 1500;
inline constexpr int kBACnet_Max_Objects = 2000;
inline constexpr int kBACnet_Max_Objects_Short = 1000;
