/*
 * Evaluates a condition tree over form values. Leaves test a named check box, or whether a named
 * choice's index is in a set; All, Any and Not combine sub-conditions recursively.
 */
#include "settings/FormValues.h"

#include <algorithm>

bool Cond::Eval(const FormValues& v) const
{
    auto in = [&] { return std::find(set.begin(), set.end(), v.Index(name)) != set.end(); };
    switch (op) {
    case Op::Always: return true;
    case Op::Never: return false;
    case Op::Checked: return v.Checked(name);
    case Op::Unchecked: return !v.Checked(name);
    case Op::IndexIn: return in();
    case Op::IndexNotIn: return !in();
    case Op::All: return std::all_of(subs.begin(), subs.end(), [&](const Cond& c) { return c.Eval(v); });
    case Op::Any: return std::any_of(subs.begin(), subs.end(), [&](const Cond& c) { return c.Eval(v); });
    // Not with no sub-condition is true and uses only its first one; All of none is true, Any of
    // none is false.
    case Op::Not: return subs.empty() || !subs.front().Eval(v);
    }
    return false;
}
