/*
 * Runs short nested event loops, each quit by a 5 ms timer, and rechecks done between them until
 * it holds or limitMs has elapsed.
 */
#include "support/EventLoop.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void Serve_Events_Until(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
