/*
 * Judges settings values against each panel's declared checks and against what the XML file can
 * hold, and words the failures with the panel and row captions the window shows. Controllo_Dati
 * returns the first failing check in panel order, and Check_Storable tests the entries exactly as
 * they would be written. Check_Stored runs one panel's checks over values read from the file. The
 * near-miss and step functions compare the file's elements with the keys of the model's panels,
 * built from the model name, and with the keys of every panel, which are cached once.
 */
#include "settings/ParGenChecks.h"

#include "common/AppContext.h"
#include "common/IntText.h"
#include "common/MessageLines.h"
#include "common/Parsers.h"
#include "platform/TextCodec.h"
#include "platform/Trim.h"
#include "platform/Xml.h"
#include "settings/LoRaTables.h"
#include "settings/ModelPanels.h"
#include "settings/ParGenPanels.h"
#include "text/Language.h"

#include <algorithm>

namespace {
bool Is_Hex(QChar c)
{
    // ASCII hex digits only, either case.
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

long long LoRa_Limit(const FormValues& v)
{
    return Find_Max_PayLoad(v.Text(QStringLiteral("CB_LoRa_RF_Band")), v.Text(QStringLiteral("CB_LoRa_DataRate")));
}
}  // namespace

bool Check_Passes(const CheckDecl& c, const FormValues& v)
{
    // A check whose condition does not hold passes without looking at the field.
    if (!c.when.Eval(v)) return true;
    const QString text = v.Text(c.field);
    switch (c.kind) {
    case CheckDecl::Kind::Range: {
        // Text that is not a number reads as -1. For example, with lo 1, hi 10 and except {5}, "7"
        // passes while "5" and "abc" fail.
        const long long n = Int_Or(text, -1);
        return n >= c.lo && n <= c.hi && std::find(c.except.begin(), c.except.end(), n) == c.except.end();
    }
    case CheckDecl::Kind::RangeU32: {
        // 0 to 0xFFFFFFFF: the unsigned reading takes a negative number modulo 2^32, this check not.
        const auto n = Parse_UInt32(text);
        // "-5" parses, but it is refused for its sign; "-0" is accepted because it reads as 0.
        return n && (*n == 0 || !Trim_Blanks(text).startsWith(QLatin1Char('-')));
    }
    // Only a truly empty text fails; blanks count as content.
    case CheckDecl::Kind::NotEmpty: return !text.isEmpty();
    case CheckDecl::Kind::Charset:
        // Every character must be in the allowed set, so an empty text passes.
        return std::all_of(text.begin(), text.end(), [&](QChar ch) { return c.chars.contains(ch); });
    case CheckDecl::Kind::NameOfStation: return Name_Of_Station_Chars_Only(text);
    case CheckDecl::Kind::HexBytes:
        // lo is the byte count: lo 8 requires exactly 16 hex digits.
        return text.size() == c.lo * 2 && std::all_of(text.begin(), text.end(), Is_Hex);
    case CheckDecl::Kind::KnxAddress: return !Check_KNX_Address(text, false, false);
    // The field passes unless the failWhen condition holds over all values.
    case CheckDecl::Kind::FailWhen: return !c.failWhen.Eval(v);
    case CheckDecl::Kind::LoRaPayload: {
        const long long n = Int_Or(text, -1);
        // The payload must be from 1 to the limit of the chosen band and data rate: with a limit
        // of 51, "52" fails.
        return n >= 1 && n <= LoRa_Limit(v);
    }
    }
    // Reached only by a kind the switch does not name, which fails.
    return false;
}

namespace {
CheckFailure Failure_Of(const CheckDecl& c, const FormValues& values, const TLangList& texts)
{
    // The code is the message's text index, and the message is that text.
    CheckFailure f{c.message, texts[c.message]};
    if (c.kind == CheckDecl::Kind::LoRaPayload) f.message = Fill_Text(f.message, {LoRa_Limit(values)});
    else if (c.appendLimit) f.message += QString::number(c.hi);
    return f;
}
}  // namespace

std::optional<CheckFailure> Controllo_Dati(const std::vector<const PanelDecl*>& panels, const FormValues& values,
                                           const TLangList& texts)
{
    // Panels are taken in order and then checks in order; only the first failure is reported.
    for (const PanelDecl* p : panels)
        for (const CheckDecl& c : p->checks)
            if (!Check_Passes(c, values)) return Failure_Of(c, values, texts);
    return std::nullopt;
}

namespace {
constexpr int kText_Unstorable = 3609;  // a field holds a character the file cannot hold
constexpr int kText_Absent_Refused = 3953;  // key, the text shown for it: the window refuses that value
constexpr int kText_Read_Otherwise = 3952;  // file, key, text held, text shown

// How the window names a field: the caption of its row (a label, or the check box that leads the
// row), and the panel's caption.
QString Row_Caption(const PanelDecl& panel, const ControlDecl& control, const TLangList& texts)
{
    for (const RowDecl& row : panel.rows) {
        // The row is matched by the control's address, not by its name.
        const auto in = std::find_if(row.controls.begin(), row.controls.end(), [&](const ControlDecl& c) { return &c == &control; });
        if (in == row.controls.end()) continue;
        // The first captioned control of that row names the field; it may be a leading label or
        // check box rather than the control itself.
        for (const ControlDecl& c : row.controls)
            if (c.caption > 0) return texts[c.caption];
    }
    // Reached when no row holds the control or its row has no caption.
    return control.caption > 0 ? texts[control.caption] : control.name;
}

// The panel's caption as the window shows it at that position.
QString Panel_Caption(const PanelDecl& panel, size_t position, const TLangList& texts)
{
    // The same rule as Show_Panels, so position must be the panel's index in the shown list.
    return panel.captionText > 0 ? Numbered_Caption(int(position), texts[panel.captionText]) : panel.fixedCaption;
}
}  // namespace

std::optional<CheckFailure> Check_Storable(const std::vector<const PanelDecl*>& panels, const FormValues& values,
                                           const TLangList& texts)
{
    // The values exactly as OK writes them.
    for (const ParGenEntry& entry : ParGen_Entries(panels, values)) {
        char32_t bad = 0;
        // On failure, bad receives the character the file cannot hold.
        if (Xml_Can_Hold(entry.value, &bad)) continue;
        // The first control bound to the key names the field, and its panel's index gives the
        // numbered caption.
        for (size_t at = 0; at < panels.size(); ++at)
            for (const ControlDecl* c : panels[at]->Controls()) {
                if (c->key != entry.key) continue;
                return CheckFailure{kText_Unstorable, Fill_Text(texts[kText_Unstorable],
                                                                {Row_Caption(*panels[at], *c, texts), Panel_Caption(*panels[at], at, texts),
                                                                 entry.key, Code_Point_Name(bad)})};
            }
        // No control holds the key: the key stands in the field's place, with an empty panel
        // caption.
        return CheckFailure{kText_Unstorable, Fill_Text(texts[kText_Unstorable], {entry.key, QString(), entry.key, Code_Point_Name(bad)})};
    }
    return std::nullopt;
}

std::optional<StoredCheckFailure> Check_Stored(const PanelDecl& panel, const ParGenValues& file, const TLangList& texts,
                                               const QStringList& keys)
{
    // Values are read for this one panel only.
    const FormValues values = Values_From_ParGen({&panel}, file);
    for (const CheckDecl& c : panel.checks) {
        const ControlDecl* control = panel.Find(c.field);
        // Only checks whose field has a key that the file has, and that fail, are reported.
        if (!control || control->key.isEmpty() || !file.Has(control->key) || Check_Passes(c, values)) continue;
        // An empty keys list allows any key; otherwise only listed keys count.
        if (!keys.isEmpty() && !keys.contains(control->key)) continue;
        // The last field is true when the file has the key but does not hold it; it picks the
        // refusal text below.
        return StoredCheckFailure{Failure_Of(c, values, texts), control->key, file.Text(control->key), !file.Held(control->key)};
    }
    return std::nullopt;
}

QString Settings_Refusal_Text(const TLangList& texts, const StoredCheckFailure& failure)
{
    // Three lines: text 975, the check's message, and the key with its quoted value in one of two
    // texts.
    return texts[975] + QLatin1Char('\n') + failure.failure.message + QLatin1Char('\n') +
           Fill_Text(texts[failure.absent ? kText_Absent_Refused : 976], {failure.key, Quoted(texts, failure.value)});
}

namespace {
std::vector<const PanelDecl*> Model_Panel_Decls(const AppContext& ctx)
{
    std::vector<const PanelDecl*> panels;
    // Names the model lists without a declared panel are dropped, and the order is kept.
    for (const QString& name : Panels_Of_Model(ctx.model.Model))
        if (const PanelDecl* p = Find_Panel(name)) panels.push_back(p);
    return panels;
}

// The keys of every panel: an element named so belongs to some model, never a misspelling.
const QStringList& Every_Panel_Key()
{
    // Built once, on the first call, from every declared panel.
    static const QStringList keys = [] {
        std::vector<const PanelDecl*> panels;
        for (const PanelDecl& p : All_Panels()) panels.push_back(&p);
        return ParGen_Keys(panels);
    }();
    return keys;
}
}  // namespace

std::vector<ParGenNearMiss> ParGen_Window_Near_Misses(const std::vector<const PanelDecl*>& panels, const ParGenValues& file)
{
    QStringList lacking;
    for (const QString& key : ParGen_Keys(panels))
        if (!file.Held(key)) lacking << key;
    std::vector<ParGenNearMiss> out;
    ParGen_For_Each_Near_Miss(file, lacking, Every_Panel_Key(), [&](pugi::xml_node element, const QStringList& keys) {
        // Records the first key matched, the element's name and the element's text.
        out.push_back({keys.front(), Xml_String(element.name()), Xml_String(element.text().get())});
    });
    return out;
}

ParGenValues ParGen_Shown(const AppContext& ctx, const ParGenValues& file) { return ParGen_As_Shown(Model_Panel_Decls(ctx), file); }

ParGenStepCheck Check_ParGen_Step(const AppContext& ctx, const ParGenValues& file, const QStringList& used,
                                  const ParGenReading& reading)
{
    const std::vector<const PanelDecl*> panels = Model_Panel_Decls(ctx);
    // With no reading given, each used key becomes "=" and its shown text, or "-" when absent,
    // each ended by a NUL. For example, A = "1" with B absent gives "=1\0-\0", so two files read
    // alike only when every used key agrees.
    const ParGenReading shownReading = [&](const ParGenValues& values) {
        const ParGenValues shown = ParGen_As_Shown(panels, values);
        if (reading) return reading(shown);
        QString all;
        for (const QString& key : used) all += (shown.Has(key) ? QStringLiteral("=") + shown.Text(key) : QStringLiteral("-")) + QChar(0);
        return all;
    };
    const ParGenStepParts parts = ParGen_Step_Parts(file, ParGen_Keys(panels), used, shownReading, Every_Panel_Key());
    const QString& path = ctx.state.Files.File_ParGen;
    // A key the step uses that the file holds with a text the window shows otherwise: the step
    // takes what the window shows, and says so.
    std::vector<ParGenReadOtherwise> otherwise;
    // otherwise collects the keys whose held text the window shows differently.
    const ParGenValues shown = ParGen_As_Shown(panels, file, &otherwise);
    QStringList more;
    // Only keys the step uses add a line to what is told.
    for (const ParGenReadOtherwise& o : otherwise)
        if (used.contains(o.key))
            more << Fill_Text(ctx.Lang_List[kText_Read_Otherwise],
                              {QStringLiteral("ParGen.xml"), o.key, Quoted(ctx.Lang_List, o.held), Quoted(ctx.Lang_List, o.shown)});
    return {ParGen_Step_Refusal(ctx.Lang_List, path, shown, parts), ParGen_Step_Told(ctx.Lang_List, path, parts, more)};
}
