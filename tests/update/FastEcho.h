#pragma once
#include "update/ReachabilityCheck.h"

// Short figures for the check, so that a silent device costs a fraction of a second; the rule
// is the same as with the real ones.
inline EchoTiming Fast_Echo()
{
    EchoTiming t;
    t.replyTimeoutMs = 30;
    t.totalMs = 250;
    return t;
}
