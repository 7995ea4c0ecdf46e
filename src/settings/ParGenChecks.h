#pragma once
#include "common/ParGenFile.h"
#include "settings/FormValues.h"
#include "settings/PanelDecl.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TLangList;
struct AppContext;

struct CheckFailure {
    int text = 0;      // number of the message in the text table
    QString message;   // the message as shown
};

// `Controllo_Dati` without the dialog: runs the checks of the panels in order and returns the
// first that fails, or nothing when every check passes. Numbers follow the integer text rule; a
// text that is no number counts as -1. Values are only read, never changed.
std::optional<CheckFailure> Controllo_Dati(const std::vector<const PanelDecl*>& panels, const FormValues& values,
                                           const TLangList& texts);

// The first value that OK would write into "ParGen.xml" and that the file cannot hold (a
// character XML cannot hold, typed or pasted into an edit): the message names the field by its
// row's caption and its panel, the key and the character. None when every value can be stored.
std::optional<CheckFailure> Check_Storable(const std::vector<const PanelDecl*>& panels, const FormValues& values,
                                           const TLangList& texts);

// What a reader of "ParGen.xml" outside the dialog checks: the panel's own checks on the keys
// that the file holds (a key that it lacks stands for the reader's default and is not checked).
// The first that fails, with the key and the text it holds; none when every check passes.
// keys, when not empty, limits the checks to the controls stored under these keys (what a
// reader takes from the file).
struct StoredCheckFailure {
    CheckFailure failure;
    QString key;
    QString value;
    bool absent = false;  // the file lacks the key: value is what the window shows for it (ParGen_As_Shown)
};
std::optional<StoredCheckFailure> Check_Stored(const PanelDecl& panel, const ParGenValues& file, const TLangList& texts,
                                               const QStringList& keys = {});
// What the reader tells the user then: text 975, the dialog's own words, then the key and the
// text it holds (a long text cut, saying so).
QString Settings_Refusal_Text(const TLangList& texts, const StoredCheckFailure& failure);

// One check against the values: true when it passes (or does not apply).
bool Check_Passes(const CheckDecl& check, const FormValues& values);

// Elements of the file that the window keeps as elements of their own whose names may be
// misspellings of keys its panels show and the file lacks ("PROFINET_Master_IPP3"): each with the
// first such key and its first text, in document order.
std::vector<ParGenNearMiss> ParGen_Window_Near_Misses(const std::vector<const PanelDecl*>& panels, const ParGenValues& file);

// A step's reading of "ParGen.xml" (ParGen_Step_Parts) with the keys that Set Communication
// writes for the context's model and the step's reading of the keys it uses: `refusal`, when not
// empty, is the message that stops the step (nothing written); `told`, when not empty, the lines
// it tells and writes all the same.
struct ParGenStepCheck {
    QString refusal;
    QStringList told;
};
// The step reads the values as the window shows them (ParGen_Shown): `reading` is given them. A
// misspelt element standing for a key the file lacks is looked at as the other parts are, and a
// key it uses held with a text the window shows otherwise is told.
ParGenStepCheck Check_ParGen_Step(const AppContext& ctx, const ParGenValues& file, const QStringList& used,
                                  const ParGenReading& reading = {});

// "ParGen.xml" as Set Communication shows it for the context's model (ParGen_As_Shown): what a
// step takes, so that a key the file lacks gives what the window shows, not a default of the step's.
ParGenValues ParGen_Shown(const AppContext& ctx, const ParGenValues& file);
