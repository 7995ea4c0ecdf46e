#pragma once
#include "common/ParGenFile.h"
#include "settings/FormValues.h"
#include "settings/PanelDecl.h"

#include <vector>

// The communication-settings panels and "ParGen.xml": defaults, loading and the keys that OK writes.

// Every value-carrying control of the panels at its default. Items from the text table are not
// known here: such combo boxes get their default index only.
FormValues Default_Values(const std::vector<const PanelDecl*>& panels);

// The controls' values from the file, key by key; a missing key (or file) gives the default.
// A check box is ticked exactly by "1"; a fixed list takes a value only when it is one of its
// items; a list kept by index only an index in range. Edit texts are taken as they stand: the
// edits' length and case rules are for typing.
// A kept value that a fixed list does not offer (the control shows its default instead), or that
// is neither "0" nor "1" under a check box (shown unticked), when `unoffered` is given: the
// control's name, the key and the kept text, in panel order.
struct ParGenUnoffered {
    QString control;
    QString key;
    QString kept;
    bool check = false;  // a check box's
};
FormValues Values_From_ParGen(const std::vector<const PanelDecl*>& panels, const ParGenValues& file,
                              std::vector<ParGenUnoffered>* unoffered = nullptr);

// The keys and values that OK writes, in writing order: panel by panel, row by row, within a row
// the inputs before the check box that leads them.
std::vector<ParGenEntry> ParGen_Entries(const std::vector<const PanelDecl*>& panels, const FormValues& values);

// The keys that OK writes for these panels, in writing order.
QStringList ParGen_Keys(const std::vector<const PanelDecl*>& panels);

// A key held with a text that the panels show otherwise (a check box's text other than "0" or "1",
// a text a fixed list does not offer, an index beyond the list): OK writes `shown` in its place.
struct ParGenReadOtherwise {
    QString key;
    QString held;
    QString shown;
};
// "ParGen.xml" as these panels show it, so that a step takes what the window shows: every key they
// write that the file lacks holds the value shown for it (Set_Shown), a key held otherwise the value
// OK writes in its place (told through `otherwise`, in writing order); other keys stay as held.
ParGenValues ParGen_As_Shown(const std::vector<const PanelDecl*>& panels, const ParGenValues& file,
                             std::vector<ParGenReadOtherwise>* otherwise = nullptr);
