#pragma once
#include "settings/PanelDecl.h"

#include <array>
#include <span>

// Small builders that keep the panel declarations readable: each returns plain declaration data
// placed on the design grid.
namespace panel_build {

constexpr int kCheckFullWidth = 415;
constexpr int kCheckBeforeOctets = 175;

inline PanelDecl Panel(const QString& name, int captionText, const QString& fixedCaption = {})
{
    PanelDecl p;
    p.name = name;
    p.captionText = captionText;
    p.fixedCaption = fixedCaption;
    return p;
}

inline ControlDecl Label(const QString& name, int caption)
{
    ControlDecl c;
    c.name = name;
    c.kind = CtlKind::Label;
    c.caption = caption;
    c.x = grid::Left_X;
    c.width = grid::Input_X - grid::Left_X - 4;
    c.height = grid::Label_Height;
    return c;
}

inline ControlDecl Input(CtlKind kind, const QString& name, int hint, const QString& key, const QString& def)
{
    ControlDecl c;
    c.name = name;
    c.kind = kind;
    c.hint = hint;
    c.key = key;
    c.def = def;
    c.x = grid::Input_X;
    c.dy = -grid::Input_Offset;
    c.width = grid::Input_Width;
    c.height = kind == CtlKind::Combo ? grid::Combo_Height : kind == CtlKind::RichEdit ? grid::Rich_Height : grid::Edit_Height;
    return c;
}

inline ControlDecl Edit(const QString& name, int hint, const QString& key = {}, const QString& def = {})
{
    return Input(CtlKind::Edit, name, hint, key, def);
}

inline ControlDecl Rich(const QString& name, int hint, const QString& key = {}, const QString& def = {})
{
    return Input(CtlKind::RichEdit, name, hint, key, def);
}

// A fixed list kept by item text; chosen: the default item (-1: none).
inline ControlDecl Combo(const QString& name, int hint, const QString& key, const QStringList& items, int chosen = 0)
{
    ControlDecl c = Input(CtlKind::Combo, name, hint, key, chosen >= 0 && chosen < items.size() ? items[chosen] : QString());
    c.items = items;
    return c;
}

// A list whose items come from the text table (they change with the language): kept by index.
inline ControlDecl Text_Combo(const QString& name, int hint, const QString& key, int firstText, int count)
{
    ControlDecl c = Input(CtlKind::Combo, name, hint, key, QStringLiteral("0"));
    c.comboForm = ComboForm::Index;
    c.itemsText = firstText;
    c.itemsCount = count;
    return c;
}

inline ControlDecl Check(const QString& name, int caption, int hint, const QString& key = {}, const QString& def = QStringLiteral("0"),
                         int width = kCheckFullWidth)
{
    ControlDecl c;
    c.name = name;
    c.kind = CtlKind::Check;
    c.caption = caption;
    c.hint = hint;
    c.key = key;
    c.def = def;
    c.x = grid::Left_X;
    c.width = width;
    c.height = grid::Check_Height;
    return c;
}

inline ControlDecl Max(ControlDecl c, int n) { c.maxLen = n; return c; }
inline ControlDecl Case(ControlDecl c, TextCase tc) { c.textCase = tc; return c; }
inline ControlDecl Relayout(ControlDecl c) { c.relayout = true; return c; }
inline ControlDecl Disabled(ControlDecl c) { c.disabled = true; return c; }
inline ControlDecl Hidden(ControlDecl c) { c.hidden = true; return c; }
inline ControlDecl Password(ControlDecl c) { c.password = true; return c; }
inline ControlDecl Digits(ControlDecl c) { c.digitsOnly = true; return c; }
inline ControlDecl Read_Only(ControlDecl c) { c.readOnly = true; return c; }
inline ControlDecl At(ControlDecl c, int x, int width) { c.x = x; c.width = width; return c; }
inline ControlDecl Dy(ControlDecl c, int dy) { c.dy = dy; return c; }
inline ControlDecl Index_Form(ControlDecl c) { c.comboForm = ComboForm::Index; c.def = QStringLiteral("0"); return c; }
inline ControlDecl Chosen(ControlDecl c, int i)
{
    c.def = c.comboForm == ComboForm::Index ? QString::number(i) : (i >= 0 && i < c.items.size() ? c.items[i] : QString());
    return c;
}

inline RowDecl Row(std::vector<ControlDecl> controls, Cond visible = Cond::Always())
{
    RowDecl r;
    r.controls = std::move(controls);
    r.visible = std::move(visible);
    return r;
}

inline RowDecl Shown_If(RowDecl r, Cond c) { r.visible = std::move(c); return r; }

// A dotted-address row: the left control (label or check box), four octet edits <prefix>1..4 with
// hints firstHint..firstHint+3, kept under <keyPrefix>1..4, and the three "." labels between them.
inline RowDecl Octet_Row(ControlDecl left, const QString& prefix, int firstHint, const QString& keyPrefix,
                         const std::array<QString, 4>& defs)
{
    RowDecl r;
    const bool checkLeft = left.kind == CtlKind::Check;
    r.controls.push_back(std::move(left));
    for (int i = 0; i < 4; ++i) {
        ControlDecl e = Edit(prefix + QString::number(i + 1), firstHint ? firstHint + i : 0,
                             keyPrefix.isEmpty() ? QString() : keyPrefix + QString::number(i + 1), defs[size_t(i)]);
        e.octet = true;
        e.x = grid::Input_X + i * 61;
        e.width = grid::Octet_Width;
        r.controls.push_back(e);
        if (i < 3) {
            ControlDecl dot = Label(prefix + QStringLiteral("_Dot") + QString::number(i + 1), 0);
            dot.kind = CtlKind::Dot;
            dot.fixedCaption = QStringLiteral(".");
            dot.x = grid::Input_X + 56 + i * 61;
            dot.width = 5;
            dot.dy = checkLeft ? 1 : 0;
            r.controls.push_back(dot);
        }
    }
    return r;
}

// Marks the address controls of a row for the cable-DHCP rule (octet edits and a gateway check box).
inline RowDecl Dhcp(RowDecl r)
{
    for (ControlDecl& c : r.controls)
        if (c.octet || c.kind == CtlKind::Check) c.dhcp = true;
    return r;
}

// The chain of the "." key through the octet groups with these prefixes.
inline QStringList Chain(std::initializer_list<QString> prefixes)
{
    QStringList out;
    for (const QString& p : prefixes)
        for (int i = 1; i <= 4; ++i) out << p + QString::number(i);
    return out;
}

inline CheckDecl Range(const QString& field, long long lo, long long hi, int message, std::vector<long long> except = {},
                       Cond when = Cond::Always())
{
    CheckDecl c;
    c.kind = CheckDecl::Kind::Range;
    c.field = field;
    c.lo = lo;
    c.hi = hi;
    c.except = std::move(except);
    c.message = message;
    c.when = std::move(when);
    return c;
}

inline CheckDecl Not_Empty(const QString& field, int message, Cond when = Cond::Always())
{
    CheckDecl c;
    c.kind = CheckDecl::Kind::NotEmpty;
    c.field = field;
    c.message = message;
    c.when = std::move(when);
    return c;
}

// The characters of a PROFINET name of station, by the rule the network's devices follow too.
inline CheckDecl Name_Of_Station_Chars(const QString& field, int message)
{
    CheckDecl c;
    c.kind = CheckDecl::Kind::NameOfStation;
    c.field = field;
    c.message = message;
    return c;
}

inline CheckDecl Charset(const QString& field, const QString& chars, int message, Cond when = Cond::Always())
{
    CheckDecl c;
    c.kind = CheckDecl::Kind::Charset;
    c.field = field;
    c.chars = chars;
    c.message = message;
    c.when = std::move(when);
    return c;
}

// Octets <prefix>1..4 in 0..255, messages firstMessage..firstMessage+3.
inline void Add_Octet_Checks(PanelDecl& p, const QString& prefix, int firstMessage, Cond when = Cond::Always())
{
    for (int i = 0; i < 4; ++i) p.checks.push_back(Range(prefix + QString::number(i + 1), 0, 255, firstMessage + i, {}, when));
}

// The text numbers of an address block: labels, first hints of each octet group, the gateway
// box's caption and hint, and the first of its twelve octet messages (0: no checks).
struct AddressTexts {
    int ipLabel, ipHints, smLabel, smHints, gatBox, gatBoxHint, gatHints, messages;
};

using Octets4 = std::array<QString, 4>;

// The address, subnet-mask and gateway rows that several panels share: octet edits <edit>IP1..4,
// <edit>SM1..4 and <edit>GAT1..4 with labels <label>IP and <label>SM and the gateway box; kept
// under <key>IP1.., <key>SM1.., <key>GAT1.. and gatKey; under the cable-DHCP rule; checked
// (the gateway only while its box is ticked); one "." chain through the twelve octets.
inline void Add_Address_Block(PanelDecl& p, const QString& edit, const QString& label, const QString& gatBox,
                              const QString& key, const QString& gatKey, const AddressTexts& t, const Octets4& ip,
                              const Octets4& sm, const Octets4& gat)
{
    auto k = [&](const char* part) { return key.isEmpty() ? QString() : key + QLatin1String(part); };
    p.rows.push_back(Dhcp(Octet_Row(Label(label + "IP", t.ipLabel), edit + "IP", t.ipHints, k("IP"), ip)));
    p.rows.push_back(Dhcp(Octet_Row(Label(label + "SM", t.smLabel), edit + "SM", t.smHints, k("SM"), sm)));
    p.rows.push_back(Dhcp(Octet_Row(Check(gatBox, t.gatBox, t.gatBoxHint, gatKey, "0", kCheckBeforeOctets), edit + "GAT",
                                    t.gatHints, k("GAT"), gat)));
    if (t.messages) {
        Add_Octet_Checks(p, edit + "IP", t.messages);
        Add_Octet_Checks(p, edit + "SM", t.messages + 4);
        Add_Octet_Checks(p, edit + "GAT", t.messages + 8, Cond::Checked(gatBox));
    }
    p.dotChains.push_back(Chain({edit + "IP", edit + "SM", edit + "GAT"}));
}

}  // namespace panel_build

// A panel by its name, and what makes it (given that name), so that a panel is made only when asked for.
struct PanelMaker {
    const char* name;
    PanelDecl (*make)(const char* name);
};

// The panels of the other models of the family, in the order of the panel group after the first three.
std::span<const PanelMaker> Other_Panel_Makers();
