/*
 * Builds a test AppContext. It hands the scripted prompt, dialogs and fixed clock to the context,
 * places its program folders in the temporary folder, and opens projects as folders below
 * Projects_Dir.
 */
#include "support/TestContext.h"

#include <QDir>
#include <gtest/gtest.h>

TestContext::TestContext(const ModelConstants& model)
    : clock(QDateTime(QDate(2025, 3, 4), QTime(9, 5, 3))), ctx(prompt, model)
{
    ctx.File_Dialogs = &dialogs;
    ctx.Wall_Clock = &clock;
    // An unusable temporary folder fails the test, but construction carries on so that the members
    // stay usable.
    if (!dir.isValid()) ADD_FAILURE() << "no temporary folder: " << dir.errorString().toStdString();
    Set_Program_Folders(ctx.state, dir.path());
    ctx.state.Main_Title = model.Main_Title;
    ctx.state.SW_Code = model.SW_Code;
    ctx.state.SW_Desc = model.SW_Desc;
    ctx.Lang_List.Load_Default_Lang();
}

QString TestContext::Open_Project(const QString& name)
{
    const QString path = QDir(ctx.state.Projects_Dir).filePath(name);
    if (!QDir().mkpath(path)) ADD_FAILURE() << "cannot make project folder " << path.toStdString();
    ctx.state.Project_Name = name;
    ctx.state.Project_Path = path;
    Set_Files(ctx.state);
    return path;
}
