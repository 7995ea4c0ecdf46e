/*
 * Turns the panels' control declarations into form values and back into the key and text pairs
 * that OK writes. Default_Of gives each value-carrying control its declared default.
 * Values_From_ParGen starts from that default and replaces it with the file's text where the key
 * is held and the control can show it, and it can report the texts it could not show.
 * For_Each_Written fixes one writing order that ParGen_Entries and ParGen_Keys share.
 * ParGen_As_Shown loads the file and writes it again to learn what the window would write for each
 * key.
 */
#include "settings/ParGenPanels.h"

#include "common/IntText.h"

namespace {
bool Carries_Value(const ControlDecl& c) { return c.kind != CtlKind::Label && c.kind != CtlKind::Dot; }

// A positive itemsCount overrides the listed items, so an index beyond `items` can pass the range
// check and then take an empty text from items.value.
int Item_Count(const ControlDecl& c) { return c.itemsCount > 0 ? c.itemsCount : int(c.items.size()); }

// A combo box's value from its kept form; false when the text is no value of the list.
bool Combo_Value(const ControlDecl& c, const QString& kept, FieldValue& out)
{
    // Index form: on a list of three items "2" gives items[2] with index 2, while "3", "-1" or "x"
    // are refused.
    if (c.comboForm == ComboForm::Index) {
        const auto i = Parse_Int(kept);
        if (!i || *i < 0 || *i >= Item_Count(c)) return false;
        out = FieldValue{c.items.value(*i), *i};
        return true;
    }
    // Any text passes here and is kept with index -1.
    if (c.dynamicItems) {
        // A list filled at run time (the LoRa data rates): the dialog finds the item.
        out = FieldValue{kept, -1};
        return true;
    }
    // Text form: only an exact match with an item is taken, and its position becomes the index.
    const int i = int(c.items.indexOf(kept));
    if (i < 0) return false;
    out = FieldValue{kept, i};
    return true;
}

FieldValue Default_Of(const ControlDecl& c)
{
    FieldValue v;
    switch (c.kind) {
    case CtlKind::Combo:
        // A declared default that the list does not offer leaves the combo with an empty text and
        // index -1.
        if (!Combo_Value(c, c.def, v)) v = FieldValue{{}, -1};
        return v;
    case CtlKind::Check:
        // Only a default of exactly "1" ticks the box; any other default gives "0".
        v.text = c.def == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        return v;
    default:
        v.text = c.def;
        return v;
    }
}
}  // namespace

FormValues Default_Values(const std::vector<const PanelDecl*>& panels)
{
    FormValues out;
    for (const PanelDecl* p : panels)
        for (const ControlDecl* c : p->Controls())
            if (Carries_Value(*c)) out.Set(c->name, Default_Of(*c));
    return out;
}

FormValues Values_From_ParGen(const std::vector<const PanelDecl*>& panels, const ParGenValues& file,
                              std::vector<ParGenUnoffered>* unoffered)
{
    FormValues out;
    for (const PanelDecl* p : panels) {
        for (const ControlDecl* c : p->Controls()) {
            if (!Carries_Value(*c)) continue;
            FieldValue v = Default_Of(*c);
            // A control without a key, or with a key the file lacks, keeps its default.
            if (!c->key.isEmpty() && file.Has(c->key)) {
                const QString kept = file.Text(c->key);
                switch (c->kind) {
                case CtlKind::Check:
                    v.text = kept == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
                    // A held "yes" or "01" shows unticked and is reported with check set, because
                    // the normalised text differs from the held one.
                    if (unoffered && v.text != kept) unoffered->push_back({c->name, c->key, kept, true});
                    break;
                case CtlKind::Combo: {
                    FieldValue read;
                    // A text the list refuses leaves the default in place; it is reported only
                    // when a list was passed in.
                    if (Combo_Value(*c, kept, read)) v = read;
                    else if (unoffered) unoffered->push_back({c->name, c->key, kept});
                    break;
                }
                default: v.text = kept; break;
                }
            }
            out.Set(c->name, v);
        }
    }
    return out;
}

namespace {
// The controls that OK writes, in the order it writes them.
template <typename Fn>
void For_Each_Written(const std::vector<const PanelDecl*>& panels, Fn&& fn)
{
    auto add = [&](const ControlDecl& c) {
        if (!c.key.isEmpty() && Carries_Value(c)) fn(c);
    };
    for (const PanelDecl* p : panels) {
        for (const RowDecl& row : p->rows) {
            // Controls at or right of grid::Input_X go first, then those to their left, so a
            // leading check box is written after its inputs.
            for (const ControlDecl& c : row.controls)
                if (c.x >= grid::Input_X) add(c);
            for (const ControlDecl& c : row.controls)
                if (c.x < grid::Input_X) add(c);
        }
    }
}
}  // namespace

std::vector<ParGenEntry> ParGen_Entries(const std::vector<const PanelDecl*>& panels, const FormValues& values)
{
    std::vector<ParGenEntry> out;
    For_Each_Written(panels, [&](const ControlDecl& c) {
        const FieldValue v = values.Get(c.name);
        QString text = v.text;
        // A check box is written from Checked, not from its stored text, so it is always "1" or
        // "0".
        if (c.kind == CtlKind::Check) text = values.Checked(c.name) ? QStringLiteral("1") : QStringLiteral("0");
        // An index-kept combo writes its index number; any other combo writes its text.
        if (c.kind == CtlKind::Combo && c.comboForm == ComboForm::Index) text = QString::number(v.index);
        out.push_back(ParGenEntry{c.key, text});
    });
    return out;
}

QStringList ParGen_Keys(const std::vector<const PanelDecl*>& panels)
{
    // The keys alone: no values made for them.
    QStringList keys;
    For_Each_Written(panels, [&](const ControlDecl& c) { keys << c.key; });
    return keys;
}

ParGenValues ParGen_As_Shown(const std::vector<const PanelDecl*>& panels, const ParGenValues& file,
                             std::vector<ParGenReadOtherwise>* otherwise)
{
    // The copy keeps every key that the panels do not write exactly as held.
    ParGenValues out = file;
    // Loading and writing again gives what OK would store: a check box held as "yes" loads
    // unticked and writes "0".
    for (const ParGenEntry& e : ParGen_Entries(panels, Values_From_ParGen(panels, file))) {
        if (!file.Has(e.key)) {
            out.Set_Shown(e.key, e.value);
            continue;
        }
        const QString held = file.Text(e.key);
        // Keys already held as they would be written stay untouched and are not reported.
        if (held == e.value) continue;
        // A held "yes" under a check box becomes "0" here and is reported as key, "yes", "0".
        out = out.With(e.key, e.value);
        if (otherwise) otherwise->push_back({e.key, held, e.value});
    }
    return out;
}
