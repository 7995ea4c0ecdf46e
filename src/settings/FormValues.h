#pragma once
#include <QHash>
#include <QString>
#include <initializer_list>
#include <vector>

// The value of one control of the communication-settings panels, without the widget:
// an edit's text, a check box as "1"/"0", a combo box's current item text and index (-1: none).
struct FieldValue {
    QString text;
    int index = -1;
};

// Control object name -> value. What the panels show, as plain data: loaded from and saved to
// "ParGen.xml", checked and laid out without any widget.
class FormValues {
public:
    void Set(const QString& name, FieldValue v) { values_.insert(name, std::move(v)); }
    void Set_Text(const QString& name, const QString& text) { values_[name].text = text; }
    void Set_Check(const QString& name, bool on) { values_[name].text = on ? QStringLiteral("1") : QStringLiteral("0"); }
    void Set_Index(const QString& name, int index, const QString& text = {}) { values_.insert(name, FieldValue{text, index}); }

    bool Has(const QString& name) const { return values_.contains(name); }
    QString Text(const QString& name) const { return values_.value(name).text; }
    bool Checked(const QString& name) const { return values_.value(name).text == QLatin1String("1"); }
    int Index(const QString& name) const { return values_.value(name, FieldValue{{}, -1}).index; }
    FieldValue Get(const QString& name) const { return values_.value(name, FieldValue{{}, -1}); }
    const QHash<QString, FieldValue>& All() const { return values_; }

private:
    QHash<QString, FieldValue> values_;
};

// A condition on the panel's controls: when a row is shown, when a check applies.
struct Cond {
    enum class Op { Always, Never, Checked, Unchecked, IndexIn, IndexNotIn, All, Any, Not };
    Op op = Op::Always;
    QString name;
    std::vector<int> set;
    std::vector<Cond> subs;

    bool Eval(const FormValues& v) const;

    static Cond Always() { return {}; }
    static Cond Never() { return Cond{Op::Never, {}, {}, {}}; }
    static Cond Checked(const QString& n) { return Cond{Op::Checked, n, {}, {}}; }
    static Cond Unchecked(const QString& n) { return Cond{Op::Unchecked, n, {}, {}}; }
    static Cond Index_In(const QString& n, std::vector<int> s) { return Cond{Op::IndexIn, n, std::move(s), {}}; }
    static Cond Index_Not_In(const QString& n, std::vector<int> s) { return Cond{Op::IndexNotIn, n, std::move(s), {}}; }
    static Cond All(std::vector<Cond> c) { return Cond{Op::All, {}, {}, std::move(c)}; }
    static Cond Any(std::vector<Cond> c) { return Cond{Op::Any, {}, {}, std::move(c)}; }
    static Cond Not(Cond c) { return Cond{Op::Not, {}, {}, {std::move(c)}}; }
};
