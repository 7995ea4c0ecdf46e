#pragma once
#include "platform/FileDialogs.h"

#include <QString>
#include <deque>
#include <vector>

// The writers' save dialogs and folder picker for tests: each request is recorded, and answered
// by the next scripted answer (an empty one is a cancel). A dialog the script does not expect
// fails the running test and is cancelled; answers left over at the end fail it too.
class ScriptedFileDialogs : public FileDialogs {
public:
    struct Request {
        bool folder = false;     // the folder picker (else a save dialog)
        SaveDialogKind kind;     // the save dialog's filter and extension
        QString start;           // the folder it opens in
    };

    ScriptedFileDialogs() = default;
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // Queues the name (or folder) the next dialog returns; Cancel() queues a cancel.
    ScriptedFileDialogs& Choose(const QString& path);
    ScriptedFileDialogs& Cancel() { return Choose(QString()); }

    const std::vector<Request>& Requests() const { return requests_; }
    int Pending() const { return int(script_.size()); }

    QString Save_File(const SaveDialogKind& kind, const QString& folder) override;
    QString Pick_Folder(const QString& folder) override;

private:
    QString Take(const char* what);
    std::vector<Request> requests_;
    std::deque<QString> script_;
};
