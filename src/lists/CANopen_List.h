#pragma once
#include "lists/ListEditor.h"

#include <QColor>

// What the three CANopen list editors (PDOs, SDO client requests, SDO server objects) share:
// two tables keyed on column 1 without an Enable column, their own row deletion, a click on a row
// number selecting the row, and the two data arrays whose positions the address cells name.

// Size in bytes of each data array, set at every showing.
inline constexpr int kCANopen_NByte = 1500;
inline const QString kCANopen_NByte_IN = QStringLiteral("PROFINET_NByte_IN");
inline const QString kCANopen_NByte_OUT = QStringLiteral("PROFINET_NByte_OUT");

namespace canopen_colour {
inline const QColor Key(224, 250, 254);      // identifiers and sizes
inline const QColor Address(252, 214, 244);  // positions in the data arrays
inline const QColor Time(168, 255, 168);     // times and switches
inline const QColor Plain(255, 255, 255);    // Mnemonic
}  // namespace canopen_colour

// A table of a CANopen list: section, tab caption, data rows and columns; no Enable column, key
// in column 1, own row deletion, plain row numbers.
ListTable CANopen_Table(const char* id, int tab, int rows, std::vector<ListColumn> columns);

// The declaration's frame: instance, file, document element (version 1.001), window texts from
// `first` on (caption, subtitle, six button captions, six hints), row error and delete texts.
// On_Show sets both array sizes; every showing starts on the first tab.
ListEditorDecl CANopen_Decl(const char* instance, QString ProjectFiles::*file, const char* root, int first,
                            int rowErrorText, int deleteText, QSize clientSize);

// The positions of bytes 1 .. count (columns firstCol ..) lie in 0 .. size - 1; otherwise the row
// error with firstText + k - 1 followed by size - 1.
bool CANopen_Check_Addresses(ListEditor& e, int table, int row, int firstCol, int count, int firstText, int size);
