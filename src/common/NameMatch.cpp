#include "common/NameMatch.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {
// A name without its prefix ("x:Enable" -> "Enable").
QStringView Local(QStringView name) { return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1); }

bool Same_Letter(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }

bool Starts_With(QStringView text, QStringView start)
{
    if (start.size() > text.size()) return false;
    for (qsizetype i = 0; i < start.size(); ++i)
        if (!Same_Letter(text[i], start[i])) return false;
    return true;
}

// The most letters a near miss may be off.
constexpr int kMost_Edits = 2;

// Whether x reads as y with at most `allowed` (up to kMost_Edits) letters changed, added, left out or
// swapped with a neighbour. Only the cells of the distance table that lie within `allowed` of its
// diagonal can end within it, so three short rows of that band serve any length.
bool Within_Edits(QStringView x, QStringView y, int allowed)
{
    constexpr int width = 2 * kMost_Edits + 1, beyond = kMost_Edits + 1;
    const qsizetype n = x.size(), m = y.size();
    if (std::abs(n - m) > allowed) return false;
    // Row i, column j of the table is kept at band position j - i + kMost_Edits.
    std::array<int, width> before, previous, current;
    before.fill(beyond);
    for (int d = 0; d < width; ++d) {
        const qsizetype j = d - kMost_Edits;
        previous[size_t(d)] = j >= 0 && j <= m ? int(j) : beyond;
    }
    for (qsizetype i = 1; i <= n; ++i) {
        int least = beyond;
        for (int d = 0; d < width; ++d) {
            const qsizetype j = i + d - kMost_Edits;
            int& cell = current[size_t(d)];
            if (j < 0 || j > m) {
                cell = beyond;
                continue;
            }
            if (j == 0) {
                cell = int(std::min<qsizetype>(i, beyond));
            } else {
                cell = previous[size_t(d)] + (Same_Letter(x[i - 1], y[j - 1]) ? 0 : 1);
                if (d + 1 < width) cell = std::min(cell, previous[size_t(d + 1)] + 1);
                if (d > 0) cell = std::min(cell, current[size_t(d - 1)] + 1);
                if (i > 1 && j > 1 && Same_Letter(x[i - 1], y[j - 2]) && Same_Letter(x[i - 2], y[j - 1]))
                    cell = std::min(cell, before[size_t(d)] + 1);
                cell = std::min(cell, beyond);
            }
            least = std::min(least, cell);
        }
        if (least > allowed) return false;
        before = previous;
        previous = current;
    }
    return previous[size_t(m - n + kMost_Edits)] <= allowed;
}
}  // namespace

int Name_Distance(QStringView a, QStringView b)
{
    const QStringView x = Local(a), y = Local(b);
    std::vector<int> before(size_t(y.size()) + 1), previous(before.size()), current(before.size());
    for (size_t j = 0; j < previous.size(); ++j) previous[j] = int(j);
    for (qsizetype i = 1; i <= x.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const size_t at = size_t(j);
            int d = std::min({previous[at] + 1, current[at - 1] + 1, previous[at - 1] + (Same_Letter(x[i - 1], y[j - 1]) ? 0 : 1)});
            if (i > 1 && j > 1 && Same_Letter(x[i - 1], y[j - 2]) && Same_Letter(x[i - 2], y[j - 1]))
                d = std::min(d, before[at - 2] + 1);
            current[at] = d;
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous.back();
}

bool Name_Could_Mean(QStringView name, QStringView read)
{
    const QStringView x = Local(name), y = Local(read);
    const qsizetype shorter = std::min(x.size(), y.size());
    if (shorter >= 3 && (Starts_With(x, y) || Starts_With(y, x))) return true;
    const int allowed = shorter > 4 ? kMost_Edits : 1;
    return Within_Edits(x, y, allowed);
}

int Name_Meant(QStringView name, const QStringList& read)
{
    const QStringView local = Local(name);
    for (qsizetype i = 0; i < read.size(); ++i)
        if (local.compare(Local(read[i]), Qt::CaseInsensitive) == 0) return int(i);
    for (qsizetype i = 0; i < read.size(); ++i)
        if (Name_Could_Mean(name, read[i])) return int(i);
    return -1;
}
