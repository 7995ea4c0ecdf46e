#include "common/MessageLines.h"

#include "common/AppContext.h"
#include "text/Language.h"

namespace {
enum : int { kText_And_More = 1151 };
}  // namespace

QString Bounded_Lines(const AppContext& ctx, QStringList lines, int maxLines)
{
    if (lines.size() > maxLines) {
        const qsizetype more = lines.size() - maxLines;
        lines.resize(maxLines);
        lines << Fill_Text(ctx.Text(kText_And_More), {qlonglong(more)});
    }
    return lines.join(QLatin1Char('\n'));
}
