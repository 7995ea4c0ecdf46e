#pragma once
#include <functional>

// Serves the event loop (timers, sockets, queued calls) until done() holds or limitMs have
// passed; done is asked again every few milliseconds.
void Serve_Events_Until(const std::function<bool()>& done, int limitMs);

// Serves the event loop for ms milliseconds.
inline void Serve_Events(int ms)
{
    Serve_Events_Until([] { return false; }, ms);
}
