#include "common/UnreadableFile.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "platform/Prompt.h"
#include "text/Language.h"

#include <QFileInfo>

namespace {
enum : int {
    kText_Windows1252 = 3413,  // texts read as Windows-1252; OK saves UTF-8
    kText_Kept = 3414,         // the unreadable file's bytes are kept aside
    kText_Not_Kept = 3415,     // it cannot be kept: left as it is, nothing saved
    kText_Earlier_Kept = 3580,  // after a failed save: the file there before is as it was
    kText_None_Made = 3581,     // after a failed save: there was no file, and none was made
    kText_Earlier_Aside = 3582, // after a failed save: the unreadable file's bytes stay in the file named
    kText_Link_Kept = 3490,     // what was kept aside is a link to a missing file: where the link is now
    kText_Link_Leaves = 3497,   // why OK cannot replace a link to a missing file that leads out of its folder
    kText_Link_Left = 3498,     // after a failed save: the link to a missing file is as it was
    kText_Link_Aside = 3499,    // after a failed save: that link, moved aside, could not go back
    kText_Link_Self = 3653,     // why OK cannot replace a link that points to itself
    kText_Link_Circle = 3654,   // why OK cannot replace a link that leads round a circle of links
    kText_Self_Left = 3655,     // after a failed save: the link that points to itself is as it was
    kText_Circle_Left = 3656,   // after a failed save: the link that leads round a circle is as it was
};

// What a link to no file in the place of path is, in the words of a message: one that points to
// itself or leads round a circle of links (its words), or one to a missing file (empty).
QString Link_Circle_Text(AppContext& ctx, const QString& path, int self, int circle)
{
    QString next;
    switch (Link_Circle(path, &next)) {
    case LinkCircle::Self: return Fill_Text(ctx.Text(self), {path});
    case LinkCircle::Circle: return Fill_Text(ctx.Text(circle), {path, next});
    case LinkCircle::None: break;
    }
    return QString();
}
}  // namespace

namespace {
// The editors' texts for a failed save name the reason, or the file and the reason.
QString Save_Failed_Text(AppContext& ctx, int saveFailedText, const QString& path, const QString& error)
{
    const QString text = ctx.Text(saveFailedText);
    const auto places = text.count(QLatin1String("%s"));
    return places >= 2 ? Fill_Text(text, {path, error}) : places == 1 ? Fill_Text(text, {error}) : text + error;
}
}  // namespace

QString Save_Failed_Message(AppContext& ctx, int saveFailedText, const QString& path, const QString& error)
{
    // A failed save leaves whatever was at the path as it was (the save writes a new file and
    // renames it over the old one only once it is whole).
    const QFileInfo there(path);
    const bool earlier = !path.isEmpty() && (there.exists() || there.isSymLink());
    // A link to a missing file is no earlier file: it is the link that stays.
    const QString target = Dangling_Link_Target(path);
    const QString circle = target.isEmpty() ? QString() : Link_Circle_Text(ctx, path, kText_Self_Left, kText_Circle_Left);
    return Save_Failed_Text(ctx, saveFailedText, path, error) + QLatin1Char(' ') +
           (!circle.isEmpty()   ? circle
            : !target.isEmpty() ? Fill_Text(ctx.Text(kText_Link_Left), {path, target})
                                : ctx.Text(earlier ? kText_Earlier_Kept : kText_None_Made));
}

namespace {
// A link to a missing file in the place of path that OK neither moves aside nor writes through,
// since it leads out of the file's folder.
bool Link_Out_Of_Reach(const QString& path)
{
    return !Dangling_Link_Target(path).isEmpty() && !Link_Leaves_Folder(path).isEmpty();
}
}  // namespace

bool Can_Replace_Unreadable(const QString& path)
{
    return Not_Regular_File(path).isEmpty() && !Link_Out_Of_Reach(path);
}

QString Unreadable_Opening_Message(AppContext& ctx, const QString& path, const QString& reason,
                                   const UnreadableOpeningTexts& texts)
{
    if (const QString what = Not_Regular_File(path); !what.isEmpty())
        return Fill_Text(ctx.Text(texts.cannotReplace), {reason});
    // A link to a missing file has no bytes that OK could keep: OK moves the link aside, where it
    // stays in the file's folder.
    if (const QString target = Dangling_Link_Target(path); !target.isEmpty()) {
        // A link that leads to no file at all is not moved aside: moved, it might then point to
        // the file saved in its place.
        if (const QString circle = Link_Circle_Text(ctx, path, kText_Link_Self, kText_Link_Circle); !circle.isEmpty())
            return Fill_Text(ctx.Text(texts.cannotReplace), {circle});
        return Link_Out_Of_Reach(path)
                   ? Fill_Text(ctx.Text(texts.cannotReplace),
                               {Fill_Text(ctx.Text(kText_Link_Leaves), {path, target, QFileInfo(path).absolutePath()})})
                   : Fill_Text(ctx.Text(texts.linkInPlace), {target});
    }
    return Fill_Text(ctx.Text(texts.unreadable), {reason});
}

bool Tell_Unreadable_Save(AppContext& ctx, const QString& path, const UnreadableSave& saved, int saveFailedText)
{
    if (saved.notKept) {
        ctx.prompt.Error(Fill_Text(ctx.Text(kText_Not_Kept), {path, saved.error}));
        return false;
    }
    if (!saved.saved) {
        // Where the file could not go back to its name, its bytes are under the name it was kept
        // under; a link to a missing file has no bytes: it is the link that is there.
        if (saved.kept.isEmpty()) {
            ctx.prompt.Error(Save_Failed_Message(ctx, saveFailedText, path, saved.error));
            return false;
        }
        const QString target = Dangling_Link_Target(saved.kept);
        ctx.prompt.Error(Save_Failed_Text(ctx, saveFailedText, path, saved.error) + QLatin1Char(' ') +
                         (target.isEmpty() ? Fill_Text(ctx.Text(kText_Earlier_Aside), {saved.kept})
                                           : Fill_Text(ctx.Text(kText_Link_Aside), {path, target, saved.kept})));
        return false;
    }
    if (!saved.kept.isEmpty()) ctx.prompt.Information(Kept_Aside_Message(ctx, path, saved.kept));
    return true;
}

QString Dangling_Link_Target(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() && !info.exists() ? info.symLinkTarget() : QString();
}

QString Kept_Aside_Message(AppContext& ctx, const QString& path, const QString& kept)
{
    // A link to a missing file has no bytes: what was moved aside is the link itself.
    if (const QString target = Dangling_Link_Target(kept); !target.isEmpty())
        return Fill_Text(ctx.Text(kText_Link_Kept), {path, target, kept, path});
    return Fill_Text(ctx.Text(kText_Kept), {path, kept});
}

void Tell_Language_Windows1252(AppContext& ctx, const Language_Windows1252& found)
{
    if (!found.line.isEmpty())
        ctx.prompt.Warning(Fill_Text(ctx.Text(kText_Language_Windows1252), {found.file, Quoted(ctx.Lang_List, found.line)}));
    if (!found.halfSurrogateLine.isEmpty())
        ctx.prompt.Warning(Fill_Text(ctx.Text(kText_Language_Half_Surrogate),
                                     {found.file, Quoted(ctx.Lang_List, found.halfSurrogateLine)}));
}

QString Declared_Over_Utf8_Text(const TLangList& texts, int text, const QString& path, const XmlDeclaredOverUtf8& declared)
{
    return Fill_Text(texts[text], {path, Quoted(texts, declared.encoding), Quoted(texts, declared.asRead),
                                   Quoted(texts, declared.asUtf8)});
}

void Tell_Windows1252(AppContext& ctx, const QString& path, const QString& firstText, const XmlDeclaredOverUtf8& declared)
{
    // Quoted cut: a long text would make a box that cannot be read.
    if (!firstText.isEmpty())
        ctx.prompt.Warning(Fill_Text(ctx.Text(kText_Windows1252), {path, Quoted(ctx.Lang_List, firstText)}));
    if (declared.found())
        ctx.prompt.Warning(Declared_Over_Utf8_Text(ctx.Lang_List, kText_Declared_Over_Utf8, path, declared));
}
