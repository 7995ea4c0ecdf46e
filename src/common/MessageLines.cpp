#include "common/MessageLines.h"

#include "common/AppContext.h"
#include "text/Language.h"

namespace {
enum : int { kText_And_More = 1151, kText_Cut_Here = 3557 };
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

QString Reason_Without_Path(const QString& path, const QString& reason)
{
    const QString lead = path + QStringLiteral(": ");
    return reason.startsWith(lead) ? reason.mid(lead.size()) : reason;
}

QString Quoted(const TLangList& texts, const QString& text)
{
    if (text.size() <= kMax_Quoted) return text;
    qsizetype keep = kMax_Quoted;
    if (text[keep - 1].isHighSurrogate()) --keep;  // a character is cut whole or not at all
    return text.left(keep) + Fill_Text(texts[kText_Cut_Here], {qlonglong(text.toUcs4().size())});
}
