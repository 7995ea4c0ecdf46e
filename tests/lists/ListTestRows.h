#pragma once
// What the list-editor tests share: filling a row as the user types it.
#include "common/GridModel.h"

#include <QStringList>

// Puts the texts into columns 1, 2, ... of the row.
inline void Fill_Row(GridModel& g, int r, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c) g.Set_Text(r, c + 1, cells[c]);
}
