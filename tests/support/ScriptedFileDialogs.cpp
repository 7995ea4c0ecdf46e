/*
 * Answers the save dialog and the folder picker from the queued paths in order, recording each
 * request first. Take fails the running test and answers with a cancel when the queue is empty;
 * the destructor fails it for answers never used.
 */
#include "support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    if (!script_.empty()) ADD_FAILURE() << script_.size() << " scripted file dialog answer(s) never asked for";
}

ScriptedFileDialogs& ScriptedFileDialogs::Choose(const QString& path)
{
    script_.push_back(path);
    return *this;
}

QString ScriptedFileDialogs::Take(const char* what)
{
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return QString();
    }
    QString answer = script_.front();
    script_.pop_front();
    return answer;
}

QString ScriptedFileDialogs::Save_File(const SaveDialogKind& kind, const QString& folder)
{
    // Recorded before the answer is taken, so even an unexpected dialog shows in Requests().
    requests_.push_back({false, kind, folder});
    return Take("save dialog");
}

QString ScriptedFileDialogs::Pick_Folder(const QString& folder)
{
    requests_.push_back({true, {}, folder});
    return Take("folder picker");
}
