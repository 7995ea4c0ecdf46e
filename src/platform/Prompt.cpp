/*
 * Shows the program's message boxes with Qt. Each box is modal, titled with the application name
 * and parented to whichever window is active. Boxes with details are built by hand, because the
 * static helpers cannot take detail text. Questions default to the answer that changes nothing:
 * No, or Cancel.
 */
#include "platform/Prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// activeWindow is null when none of our windows has focus, and the box then opens without a
// parent.
QWidget* Parent() { return QApplication::activeWindow(); }
QString Caption() { return QApplication::applicationName(); }

void Show_With_Details(QMessageBox::Icon icon, const QString& text, const QString& details)
{
    QMessageBox box(icon, Caption(), text, QMessageBox::Ok, Parent());
    box.setDetailedText(details);
    box.exec();
}
}

void QtPrompt::Error(const QString& text) { QMessageBox::critical(Parent(), Caption(), text); }
void QtPrompt::Warning(const QString& text) { QMessageBox::warning(Parent(), Caption(), text); }
void QtPrompt::Error(const QString& text, const QString& details)
{
    Show_With_Details(QMessageBox::Critical, text, details);
}
void QtPrompt::Warning(const QString& text, const QString& details)
{
    Show_With_Details(QMessageBox::Warning, text, details);
}

void QtPrompt::Information(const QString& text) { QMessageBox::information(Parent(), Caption(), text); }

bool QtPrompt::Ask_Yes_No(const QString& text, bool errorIcon)
{
    QMessageBox box(errorIcon ? QMessageBox::Critical : QMessageBox::Question, Caption(), text,
                    QMessageBox::Yes | QMessageBox::No, Parent());
    // With No as the default, pressing Enter declines the confirmation.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Prompt::Answer QtPrompt::Ask_Yes_No_Cancel(const QString& text)
{
    const auto r = QMessageBox::question(Parent(), Caption(), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Cancel);
    if (r == QMessageBox::Yes) return Answer::Yes;
    if (r == QMessageBox::No) return Answer::No;
    // Any other result, such as the box closed with Escape, counts as Cancel.
    return Answer::Cancel;
}
