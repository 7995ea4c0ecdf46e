#pragma once
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompt.h"
#include "platform/Clock.h"
#include "common/AppContext.h"
#include "common/ModelConstants.h"

#include <QTemporaryDir>

// An AppContext for tests: a temporary program folder (with MASTER, PROJECTS, LANGUAGE and
// PROFINET_Catalog made below it), the built-in English texts loaded, a ScriptedPrompt as
// its message boxes, ScriptedFileDialogs as the writers' dialogs and a FixedClock (set to
// 2025-03-04 09:05:03 local time) as its clock. Everything is removed when the object goes.
//
//   TestContext t;
//   t.prompt.Yes(t.ctx.Text(900));
//   Grid_Paste_Row(t.ctx, grid, 3);
class TestContext {
public:
    explicit TestContext(const ModelConstants& model = Build_Model());
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    // Makes PROJECTS/<name>, opens it as the current project (Project_Name, Project_Path and
    // the project file paths set) and returns its folder. Writes no project file.
    QString Open_Project(const QString& name);

    // A path inside the temporary program folder.
    QString Path(const QString& relative) const { return dir.filePath(relative); }

    QTemporaryDir dir;
    ScriptedPrompt prompt;
    ScriptedFileDialogs dialogs;
    FixedClock clock;
    AppContext ctx;
};
