#include "common/UnreadableFile.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "platform/Prompt.h"
#include "text/Language.h"

namespace {
enum : int {
    kText_Windows1252 = 3413,  // texts read as Windows-1252; OK saves UTF-8
    kText_Kept = 3414,         // the unreadable file's bytes are kept aside
    kText_Not_Kept = 3415,     // it cannot be kept: left as it is, nothing saved
};
}  // namespace

bool Tell_Unreadable_Save(AppContext& ctx, const QString& path, const UnreadableSave& saved, int saveFailedText)
{
    if (saved.notKept) {
        ctx.prompt.Error(Fill_Text(ctx.Text(kText_Not_Kept), {path, saved.error}));
        return false;
    }
    if (!saved.saved) {
        // The editors' texts for a failed save name the reason, or the file and the reason.
        const QString text = ctx.Text(saveFailedText);
        const auto places = text.count(QLatin1String("%s"));
        ctx.prompt.Error(places >= 2   ? Fill_Text(text, {path, saved.error})
                         : places == 1 ? Fill_Text(text, {saved.error})
                                       : text + saved.error);
        return false;
    }
    if (!saved.kept.isEmpty()) ctx.prompt.Information(Fill_Text(ctx.Text(kText_Kept), {path, saved.kept}));
    return true;
}

void Tell_Language_Windows1252(AppContext& ctx, const Language_Windows1252& found)
{
    if (!found.line.isEmpty())
        ctx.prompt.Warning(Fill_Text(ctx.Text(kText_Language_Windows1252), {found.file, Quoted(ctx.Lang_List, found.line)}));
}

void Tell_Windows1252(AppContext& ctx, const QString& path, const QString& firstText)
{
    if (!firstText.isEmpty()) ctx.prompt.Warning(Fill_Text(ctx.Text(kText_Windows1252), {path, firstText}));
}
