/*
 * Readable_Message builds the text and the details of a message box from a list of problems.
 * Show_Error and Show_Warning pass what it builds to the prompt's error or warning box.
 * Reason_Without_Path and Quoted shorten the texts that such messages quote.
 */
#include "common/MessageLines.h"

#include "common/AppContext.h"
#include "common/UnreadParts.h"
#include "platform/Prompt.h"
#include "text/Language.h"

namespace {
enum : int {
    kText_More_In_Details = 3439,
    kText_Cut_Here = 3557,
    kText_More_Counted_In_Details = 3780,  // more lines; the details name the first parts and count the others
};
}  // namespace

Message_Box_Text Readable_Message(const AppContext& ctx, const QString& text, const QString& tail, const QString& whole,
                                  bool partsCounted)
{
    Message_Box_Text box;
    // An empty text gives no lines at all, so a box with a tail shows the tail alone, without an
    // empty first line.
    QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    if (!whole.isEmpty() && whole != text) box.details = whole;
    if (lines.size() > kMax_Message_Lines) {
        // The whole text goes into the details only when no fuller version was given.
        if (box.details.isEmpty()) box.details = text;
        const qsizetype more = lines.size() - kMax_Message_Lines;
        lines.resize(kMax_Message_Lines);
        // A text of 11 lines keeps its first 8, and more is 3.
        lines << (partsCounted ? Fill_Text(ctx.Text(kText_More_Counted_In_Details), {qlonglong(more), qlonglong(kMax_Unread_Described)})
                               : Fill_Text(ctx.Text(kText_More_In_Details), {qlonglong(more)}));
    }
    if (!tail.isEmpty()) lines << tail;
    box.text = lines.join(QLatin1Char('\n'));
    return box;
}

void Show_Error(const AppContext& ctx, const QString& text, const QString& tail, const QString& whole, bool partsCounted)
{
    const Message_Box_Text box = Readable_Message(ctx, text, tail, whole, partsCounted);
    ctx.prompt.Error(box.text, box.details);
}

void Show_Warning(const AppContext& ctx, const QString& text, const QString& tail, const QString& whole, bool partsCounted)
{
    const Message_Box_Text box = Readable_Message(ctx, text, tail, whole, partsCounted);
    ctx.prompt.Warning(box.text, box.details);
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
    // The count is taken in UTF-16 units, so the cut steps back one unit rather than split a
    // surrogate pair.
    if (text[keep - 1].isHighSurrogate()) --keep;  // a character is cut whole or not at all
    // The note gives the length of the whole text in characters (code points), not in UTF-16
    // units.
    return text.left(keep) + Fill_Text(texts[kText_Cut_Here], {qlonglong(text.toUcs4().size())});
}
