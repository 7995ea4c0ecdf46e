#pragma once
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>

// Closes the next modal dialog once it is up, with OK or Cancel, and counts the dialogs it closed.
// Its timers belong to it: when a dialog never came up, the timer dies with the closer at the end
// of the test instead of firing later into the next test's windows and a finished test's locals.
class ModalCloser {
public:
    enum class Answer { Accept, Reject };

    void Close_Next(Answer answer, int delayMs = 50)
    {
        QTimer::singleShot(delayMs, &context_, [this, answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            ++closed_;
            answer == Answer::Accept ? dialog->accept() : dialog->reject();
        });
    }
    int Closed() const { return closed_; }

private:
    QObject context_;
    int closed_ = 0;
};
