#include "common/TypingRule.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

TypingRule::TypingRule(QLineEdit* edit, int maxLength, Case textCase, bool digitsOnly)
    : QValidator(edit), edit_(edit), maxLength_(maxLength), case_(textCase), digits_(digitsOnly),
      last_(edit->text())
{
    edit_->setValidator(this);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
}

void TypingRule::Load(const QString& text)
{
    last_ = text;  // seen as no change by validate: nothing of it is altered
    edit_->setText(text);
    last_ = edit_->text();
}

QValidator::State TypingRule::validate(QString& input, int& pos) const
{
    const QString& before = last_;
    if (input == before) return Acceptable;
    // The edit is what lies between the common start and the common end of the two texts.
    qsizetype head = 0;
    while (head < before.size() && head < input.size() && before.at(head) == input.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < input.size() - head &&
           before.at(before.size() - 1 - tail) == input.at(input.size() - 1 - tail))
        ++tail;
    QString typed = input.mid(head, input.size() - head - tail);
    if (digits_ && std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return Invalid;
    if (case_ == Case::Lower) typed = typed.toLower();
    if (case_ == Case::Upper) typed = typed.toUpper();
    if (maxLength_ > 0) {
        const qsizetype limit = std::max<qsizetype>(maxLength_, before.size());
        typed.truncate(std::max<qsizetype>(0, limit - head - tail));
    }
    QString result = input.left(head) + typed + input.right(tail);
    if (result == before) return Invalid;  // nothing of the keystroke fits
    if (pos >= head) pos = int(std::min(head + typed.size(), result.size()));
    input = result;
    return Acceptable;
}

void Show_Whole_Text(QLineEdit* edit, const QString& text)
{
    if (text.size() > edit->maxLength())
        edit->setMaxLength(int(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max())));
    if (auto* rule = qobject_cast<TypingRule*>(const_cast<QValidator*>(edit->validator()))) rule->Load(text);
    else edit->setText(text);
}
