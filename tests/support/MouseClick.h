#pragma once
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

// A left click (press and release) delivered straight to a widget, for widgets that react to
// the mouse themselves (clickable labels and pictures).
inline void Mouse_Click(QWidget* w)
{
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}
