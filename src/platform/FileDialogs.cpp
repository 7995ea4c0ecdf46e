/*
 * Shows Qt's own save dialog and folder picker over the active window. Each one returns the first
 * selected path, or an empty string when the user cancels.
 */
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

QString QtFileDialogs::Save_File(const SaveDialogKind& kind, const QString& folder)
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, kind.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The writers ask their own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The dialog is Qt's own rather than the system's, so it behaves the same on every platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // An empty suffix leaves a typed name without an extension.
    if (!kind.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(kind.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList files = dialog.selectedFiles();
    // Only the first selected file is returned.
    return files.isEmpty() ? QString() : files.front();
}

QString QtFileDialogs::Pick_Folder(const QString& folder)
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder);
    dialog.setFileMode(QFileDialog::Directory);
    // Files are hidden, so only folders can be picked.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList dirs = dialog.selectedFiles();
    return dirs.isEmpty() ? QString() : dirs.front();
}
