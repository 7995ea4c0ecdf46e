#include "app/SoftOptionsLogic.h"

#include "common/AppContext.h"
#include "common/UnreadableFile.h"
#include "platform/Prompt.h"

#include <QDir>
#include <algorithm>

namespace {
constexpr int kText_Language_File_Gone = 3906;  // %s: the file, %s: the language shown instead
}  // namespace

int LanguagePaging::On_Page(int n, int p)
{
    return std::clamp(n - (p - 1) * kPlaces, 0, kPlaces);
}

int LanguagePaging::Index(int n, int p, int place)
{
    if (place < 1 || place > On_Page(n, p)) return -1;
    return (p - 1) * kPlaces + place - 1;
}

QString Selected_Language_Text(const AppContext& ctx, const QString& language)
{
    return ctx.Text(304) + language;
}

QString Page_Text(const AppContext& ctx, int page, int pages)
{
    return ctx.Text(305) + QString::number(page) + ctx.Text(306) + QString::number(pages);
}

QString Change_Language_Question(const AppContext& ctx, const QString& from, const QString& to)
{
    return ctx.Text(316) + from + ctx.Text(317) + to + ctx.Text(318);
}

QString Load_Trial_Language(AppContext& ctx, const QString& language)
{
    // Load_Language turns the name into "English" when the file is missing; that is the trial's
    // business only, the saved name is not touched.
    QString trial = language;
    Language_Windows1252 windows1252;
    const QString problem = Load_Language(ctx.Lang_List, ctx.state.Language_Dir, trial, &windows1252);
    // The file was listed when the window opened and is gone now: the user chose a language and
    // sees English, which is what is selected from now on.
    if (trial != language)
        ctx.prompt.Warning(Fill_Text(ctx.Text(kText_Language_File_Gone),
                                     {QDir(ctx.state.Language_Dir).filePath(language + QStringLiteral(".lng")), trial}));
    if (!problem.isEmpty()) ctx.prompt.Warning(Fill_Text(ctx.Text(kText_Language_Unreadable), {problem}));
    Tell_Language_Windows1252(ctx, windows1252);
    return trial;
}

OptionEnabling Option_Enabling(bool enableInternet, bool enableUpdate)
{
    OptionEnabling e;
    e.Update_Enabled = enableInternet;
    e.Check_Enabled = e.Update_Enabled && enableUpdate;
    return e;
}

void Commit_Options(AppState& state, const QString& languageInUse, const OptionTicks& ticks)
{
    state.Language_Name = languageInUse;
    state.Enable_Internet = ticks.Enable_Internet;
    state.Enable_Update = ticks.Enable_Update;
    state.Enable_Jump_Field_Tables = ticks.Enable_Jump_Field_Tables;
    state.Double_Click_Auto_Size = ticks.Double_Click_Auto_Size;
}
