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
// A kept value that a fixed list does not offer (the control shows its default instead), when
// `unoffered` is given: the control's name, the key and the kept text, in panel order.
struct ParGenUnoffered {
    QString control;
    QString key;
    QString kept;
};
FormValues Values_From_ParGen(const std::vector<const PanelDecl*>& panels, const ParGenValues& file,
                              std::vector<ParGenUnoffered>* unoffered = nullptr);

// The keys and values that OK writes, in writing order: panel by panel, row by row, within a row
// the inputs before the check box that leads them.
std::vector<ParGenEntry> ParGen_Entries(const std::vector<const PanelDecl*>& panels, const FormValues& values);

// The keys that OK writes for these panels, in writing order.
QStringList ParGen_Keys(const std::vector<const PanelDecl*>& panels);
