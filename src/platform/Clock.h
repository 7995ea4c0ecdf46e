#pragma once
#include <QDateTime>

// The time of day for files that carry a date (EDE, EDS, IODD), injected so that tests compare
// exact bytes.
class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now.
    virtual QDateTime Now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

// A clock that always tells the same time.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at = {}) : at_(std::move(at)) {}
    void Set(QDateTime at) { at_ = std::move(at); }
    QDateTime Now() const override { return at_; }

private:
    QDateTime at_;
};
