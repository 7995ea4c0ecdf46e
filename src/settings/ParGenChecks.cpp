#include "settings/ParGenChecks.h"

#include "common/IntText.h"
#include "common/Parsers.h"
#include "settings/LoRaTables.h"
#include "text/Language.h"

#include <algorithm>

namespace {
bool Is_Hex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

long long LoRa_Limit(const FormValues& v)
{
    return Find_Max_PayLoad(v.Text(QStringLiteral("CB_LoRa_RF_Band")), v.Text(QStringLiteral("CB_LoRa_DataRate")));
}
}  // namespace

bool Check_Passes(const CheckDecl& c, const FormValues& v)
{
    if (!c.when.Eval(v)) return true;
    const QString text = v.Text(c.field);
    switch (c.kind) {
    case CheckDecl::Kind::Range: {
        const long long n = Int_Or(text, -1);
        return n >= c.lo && n <= c.hi && std::find(c.except.begin(), c.except.end(), n) == c.except.end();
    }
    case CheckDecl::Kind::RangeU32: return Parse_UInt32(text).has_value();
    case CheckDecl::Kind::NotEmpty: return !text.isEmpty();
    case CheckDecl::Kind::Charset:
        return std::all_of(text.begin(), text.end(), [&](QChar ch) { return c.chars.contains(ch); });
    case CheckDecl::Kind::NameOfStation: return Name_Of_Station_Chars_Only(text);
    case CheckDecl::Kind::HexBytes:
        return text.size() == c.lo * 2 && std::all_of(text.begin(), text.end(), Is_Hex);
    case CheckDecl::Kind::KnxAddress: return !Check_KNX_Address(text, false, false);
    case CheckDecl::Kind::FailWhen: return !c.failWhen.Eval(v);
    case CheckDecl::Kind::LoRaPayload: {
        const long long n = Int_Or(text, -1);
        return n >= 1 && n <= LoRa_Limit(v);
    }
    }
    return false;
}

std::optional<CheckFailure> Controllo_Dati(const std::vector<const PanelDecl*>& panels, const FormValues& values,
                                           const TLangList& texts)
{
    for (const PanelDecl* p : panels) {
        for (const CheckDecl& c : p->checks) {
            if (Check_Passes(c, values)) continue;
            CheckFailure f{c.message, texts[c.message]};
            if (c.kind == CheckDecl::Kind::LoRaPayload) f.message = Fill_Text(f.message, {LoRa_Limit(values)});
            else if (c.appendLimit) f.message += QString::number(c.hi);
            return f;
        }
    }
    return std::nullopt;
}
