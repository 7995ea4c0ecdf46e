#pragma once
#include <QStringList>

// Sorts names as a list shows them to the user: alphabetically without regard to letter case,
// by the locale's comparison; names that compare alike keep a fixed order (their code points).
void Sort_Names(QStringList& names);
