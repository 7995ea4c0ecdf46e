#pragma once
#include "lists/ListEditorDialog.h"

#include <optional>

// The OPC UA server variables "OPC_UA_Server.xml" (one section `OPC_UA_Server_Variables`): up to
// 250 rows of 1 Enable, 2 Node Type, 3 Type (key), 4 Position, 5 Start Bit, 6 Length, 7 Name,
// 8 R/W, 9 Swap, 10 Swap Word, 11 Swap All, 12 Mnemonic; columns 1 and 9 to 11 are check boxes
// drawn in the cells. The Length follows the Type and is read-only for the types of fixed size.
ListEditorDecl OPC_UA_Server_Decl();

// `Controllo_dati` of the OPC UA variables.
bool OPC_UA_Server_Controllo_dati(ListEditor& editor);

// The fixed Length of a data type; none for "String", "ByteString" (editable) and unknown texts.
std::optional<int> OPC_UA_Fixed_Length(const QString& type);

// `VarSetLength`: the Length that the type gives (kept for types without one), and "Read/Write"
// in an empty R/W cell.
void VarSetLength(ListEditor& editor, const QString& type, int row);

// Highest Position of a variable.
inline constexpr int kOPC_UA_Max_Position = 1439;

class TFOPC_UA_Server_Access : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFOPC_UA_Server_Access(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ASG() const { return View(0); }
    bool Controllo_dati() { return OPC_UA_Server_Controllo_dati(Editor()); }
};
