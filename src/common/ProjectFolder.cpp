#include "common/ProjectFolder.h"

#include "common/AppContext.h"
#include "platform/SafeSave.h"
#include "platform/SortNames.h"
#include "platform/TextCodec.h"
#include "platform/Xml.h"
#include "text/Language.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
// What makes a name unfit for a project folder; *bad: the character where one is to blame.
enum class NameFault : uint8_t { None, Dot_Name, Too_Long, Xml_Character, Bad_Character, Blanks_Only, Leading_Dot, Trailing };

// The names that could leave the folder or that no file system can hold.
NameFault Unsafe_Name_Fault(const QString& name, char32_t* bad)
{
    if (name == QLatin1String(".") || name == QLatin1String("..")) return NameFault::Dot_Name;
    // Longest name a common file system holds (in bytes of its UTF-8 form).
    if (name.toUtf8().size() > kProject_Name_Max_Bytes) return NameFault::Too_Long;
    // Half of a surrogate pair names no folder: no file name decodes to one.
    if (char32_t c = 0; !Xml_Can_Hold(name, &c) && QChar::isSurrogate(c)) {
        if (bad) *bad = c;
        return NameFault::Xml_Character;
    }
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Path separators, control characters, and the characters that the other side's file
        // systems refuse: a project folder is copied between machines.
        if (u < 0x20 || u == 0x7F || u == '/' || u == '\\' || u == ':' || u == '*' || u == '?' || u == '"' ||
            u == '<' || u == '>' || u == '|') {
            if (bad) *bad = u;
            return NameFault::Bad_Character;
        }
    }
    return NameFault::None;
}

// Beyond the safe names: what a new project may not be called (text 105 in every case).
NameFault New_Name_Fault(const QString& name, char32_t* bad)
{
    if (const NameFault f = Unsafe_Name_Fault(name, bad); f != NameFault::None) return f;
    // The settings file remembers the last project by its name: one it cannot hold (U+FFFE,
    // U+FFFF) could not be kept there. A folder of such a name made earlier still opens.
    if (!Xml_Can_Hold(name, bad)) return NameFault::Xml_Character;
    // A name of blanks only cannot be told from no name in the lists; one starting with "." is
    // a hidden folder that the open dialog never lists: either project would be lost to the user.
    if (name.trimmed().isEmpty()) return NameFault::Blanks_Only;
    if (name.startsWith(QLatin1Char('.'))) return NameFault::Leading_Dot;
    // A name ending in a blank or "." shows in the lists like the name without it, and the file
    // systems a project is copied to drop those characters: the project would change its name
    // there without a word.
    if (name.back().isSpace() || name.back() == QLatin1Char('.')) return NameFault::Trailing;
    return NameFault::None;
}
}  // namespace

bool Is_Safe_Project_Name(const QString& name)
{
    return !name.isEmpty() && Unsafe_Name_Fault(name, nullptr) == NameFault::None;
}

QString Project_Name_Refusal(const AppContext& ctx, const QString& name)
{
    char32_t bad = 0;
    switch (New_Name_Fault(name, &bad)) {
    case NameFault::None: return QString();
    case NameFault::Dot_Name: return ctx.Text(3900);
    case NameFault::Too_Long:
        return Fill_Text(ctx.Text(3901), {static_cast<long long>(name.toUtf8().size()), static_cast<long long>(kProject_Name_Max_Bytes)});
    case NameFault::Xml_Character: return Fill_Text(ctx.Text(kText_Name_Not_Held), {Code_Point_Name(bad)});
    case NameFault::Bad_Character:
        // A control character does not show: its code alone names it.
        return Fill_Text(ctx.Text(3902), {bad < 0x20 || bad == 0x7F
                                              ? Code_Point_Name(bad)
                                              : QStringLiteral("\"%1\" (%2)").arg(QChar(char16_t(bad)), Code_Point_Name(bad))});
    case NameFault::Blanks_Only: return ctx.Text(3903);
    case NameFault::Leading_Dot: return ctx.Text(3904);
    case NameFault::Trailing: return ctx.Text(3905);
    }
    return QString();
}

QString Project_Folder(const AppState& state, const QString& name)
{
    if (!Is_Safe_Project_Name(name) || state.Projects_Dir.isEmpty()) return QString();
    return QDir(state.Projects_Dir).filePath(name);
}

int Create_Project(AppState& state, const QString& name, QString* reason)
{
    if (name.isEmpty()) return 107;
    if (New_Name_Fault(name, nullptr) != NameFault::None) return 105;
    // Projects whose names differ only in letter case (of any letter, not only a-z) cannot live
    // side by side where the project is later copied to, so they count as the same project here too.
    const QStringList existing = Load_Existing_Configuration(state.Projects_Dir);
    const bool sameName = std::any_of(existing.begin(), existing.end(), [&name](const QString& folder) {
        return folder.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (sameName || QFileInfo::exists(Project_Folder(state, name))) return 106;
    const QString folder = Project_Folder(state, name);
    if (!Make_Folder(folder, reason)) return kText_Project_Folder_Not_Made;
    Make_Folder(QDir(folder).filePath(QStringLiteral("bin")));  // a failure shows when the images are saved
    state.Project_Name = name;
    state.Project_Path = folder;
    Set_Files(state);
    return 0;
}

bool Open_Project_Named(AppState& state, const QString& name, ProjectOpenFault* fault)
{
    state.Project_Name = name;
    const QString folder = Project_Folder(state, name);
    const QFileInfo info(folder);
    ProjectOpenFault why = ProjectOpenFault::None;
    if (folder.isEmpty()) why = ProjectOpenFault::Bad_Name;
    else if (!info.isDir()) why = ProjectOpenFault::No_Folder;
    else if (!info.isReadable() || !info.isExecutable()) why = ProjectOpenFault::No_Permission;
    const bool ok = why == ProjectOpenFault::None;
    if (fault) *fault = why;
    state.Project_Path = ok ? folder : QString();
    Set_Files(state);
    return ok;
}

QString Project_Open_Fault_Text(const AppContext& ctx, const QString& name, ProjectOpenFault fault)
{
    const QString folder = QDir::toNativeSeparators(Project_Folder(ctx.state, name));
    switch (fault) {
    case ProjectOpenFault::None: return QString();
    case ProjectOpenFault::Bad_Name: return ctx.Text(997);
    case ProjectOpenFault::No_Folder: return Fill_Text(ctx.Text(998), {folder});
    case ProjectOpenFault::No_Permission: return Fill_Text(ctx.Text(999), {folder});
    }
    return QString();
}

QStringList Load_Existing_Configuration(const QString& projectsDir)
{
    if (projectsDir.isEmpty()) return {};
    // In the order of the names: the file system's own order (hash order on many) would scatter
    // them, and the user looks a project up by its name.
    QStringList names = QDir(projectsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    Sort_Names(names);
    return names;
}

int Search_Open_Conf(const QStringList& list, const QString& name)
{
    const auto upper = [](const QString& s) {
        QString r = s;
        for (QChar& c : r)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
        return r;
    };
    const QString key = upper(name);
    for (int i = 0; i < list.size(); ++i)
        if (upper(list.at(i)) == key) return i;
    return -1;
}
