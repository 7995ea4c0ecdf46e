#pragma once

// A window whose texts come from the text table. `Set_Lang` fetches them all again; the main
// window runs it over every window after a language switch.
class LangWindow {
public:
    virtual ~LangWindow() = default;
    virtual void Set_Lang() = 0;
};
