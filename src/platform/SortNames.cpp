/*
 * Sorts names by the locale's case-insensitive collation, breaking ties by code points.
 */
#include "platform/SortNames.h"

#include <QCollator>
#include <algorithm>

void Sort_Names(QStringList& names)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        // Where the collator ties two names, code-point order decides: "A" before "a".
        return c != 0 ? c < 0 : a < b;
    });
}
