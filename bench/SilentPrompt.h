#pragma once
// The message boxes of a benchmark: every question answered No, every message counted.

#include "platform/Prompt.h"

namespace bench {

class Silent_Prompt : public Prompt {
public:
    void Error(const QString&) override { ++told; }
    void Warning(const QString&) override { ++told; }
    void Error(const QString&, const QString&) override { ++told; }
    void Warning(const QString&, const QString&) override { ++told; }
    void Information(const QString&) override { ++told; }
    bool Ask_Yes_No(const QString&, bool) override { return false; }
    Answer Ask_Yes_No_Cancel(const QString&) override { return Answer::Cancel; }
    int told = 0;
};

}  // namespace bench
