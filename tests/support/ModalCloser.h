#pragma once
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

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

// Runs `act` on the modal dialog that the next call opens; a dialog still open after that is
// closed (and the test fails) so that nothing waits for ever.
inline void On_Next_Modal(std::function<void(QDialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog opened";
            return;
        }
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the modal dialog was left open";
            dialog->reject();
        }
    });
}
