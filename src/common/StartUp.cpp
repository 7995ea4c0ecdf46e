#include "common/StartUp.h"

#include "common/ProjectFolder.h"
#include "common/SettingsFile.h"

SettingsReadResult Start_Up(AppContext& ctx, const QString& exeDir, QString* languageProblem,
                            Language_Windows1252* languageWindows1252)
{
    AppState& s = ctx.state;
    Set_Program_Folders(s, exeDir);
    s.Project_Name.clear();
    s.Read_Back = true;
    const SettingsReadResult settings = Read_Settings(s);
    s.Main_Title = ctx.model.Main_Title;
    s.SW_Code = ctx.model.SW_Code;
    s.SW_Desc = ctx.model.SW_Desc;
    const QString problem = Load_Language(ctx.Lang_List, s.Language_Dir, s.Language_Name, languageWindows1252);
    if (languageProblem) *languageProblem = problem;
    // The name stays as read, even when its folder is gone, so it is written back on close.
    const QString lastName = s.Project_Name;
    if (!lastName.isEmpty()) Open_Project_Named(s, lastName);
    s.Project_Name = lastName;
    Set_Files(s);
    ctx.Copy_Row.Clear();
    s.MIB_Read_List.clear();
    s.MIB_Write_List.clear();
    return settings;
}
