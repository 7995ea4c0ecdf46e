#pragma once
#include <QString>

class QWidget;

// What a save dialog offers: its file type line ("Management Information Base (*.mib)") and the
// extension a name typed without one receives (empty: none).
struct SaveDialogKind {
    QString filter;
    QString defaultSuffix;
};

// The save dialogs and the folder picker of the description-file writers, as a service of the
// context so that tests answer them from a script. The dialogs never ask their own overwrite
// question: each writer asks its own, with its own buttons.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Shows a save dialog in folder; the chosen full file name, or empty when cancelled. The
    // name comes back as the user chose it (the caller adds the default extension).
    virtual QString Save_File(const SaveDialogKind& kind, const QString& folder) = 0;
    // Shows a folder picker starting in folder; the chosen folder, or empty when cancelled.
    virtual QString Pick_Folder(const QString& folder) = 0;
};

// The real dialogs (Qt's own, so that they behave alike on every platform), parented to the
// active window.
class QtFileDialogs : public FileDialogs {
public:
    QString Save_File(const SaveDialogKind& kind, const QString& folder) override;
    QString Pick_Folder(const QString& folder) override;
};
