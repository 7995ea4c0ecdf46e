#include "common/TypingRule.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>
#include <utility>

namespace {
// The lengths of the common start and the common end of two texts (the end not reaching into the
// start): what lies between them is what an edit changed.
std::pair<qsizetype, qsizetype> Common_Ends(const QString& before, const QString& after)
{
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before.at(head) == after.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    return {head, tail};
}
}  // namespace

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
    const auto [head, tail] = Common_Ends(before, input);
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

namespace {
HiddenText* Hidden_Of(const QLineEdit* edit)
{
    return edit->findChild<HiddenText*>(QString(), Qt::FindDirectChildrenOnly);
}

void Put_Text(QLineEdit* edit, const QString& text)
{
    if (text.size() > edit->maxLength())
        edit->setMaxLength(int(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max())));
    if (auto* rule = qobject_cast<TypingRule*>(const_cast<QValidator*>(edit->validator()))) rule->Load(text);
    else edit->setText(text);
}
}  // namespace

HiddenText::HiddenText(QLineEdit* edit, const QString& whole, qsizetype head, qsizetype tail)
    : QObject(edit), edit_(edit), whole_(whole), head_(head), tail_(tail), loaded_(edit->text()), shown_(loaded_),
      mark_(head)
{
    connect(edit_, &QLineEdit::textChanged, this, &HiddenText::Follow);
}

void HiddenText::Follow(const QString& now)
{
    if (now == shown_) return;
    if (mark_ < 0) {
        if (now == lastMarked_) mark_ = lastMark_;  // the edit that took the ellipsis in was undone
    } else {
        const auto [head, tail] = Common_Ends(shown_, now);
        if (mark_ >= shown_.size() - tail) {
            mark_ += now.size() - shown_.size();
        } else if (mark_ >= head) {
            lastMarked_ = shown_;
            lastMark_ = mark_;
            mark_ = -1;
        }
    }
    shown_ = now;
}

QString HiddenText::Whole()
{
    Follow(edit_->text());
    if (mark_ < 0) return shown_;
    if (mark_ == head_ && shown_ == loaded_) return whole_;
    const QStringView rest = QStringView(whole_).mid(head_, whole_.size() - head_ - tail_);
    QString whole;
    whole.reserve(shown_.size() - 1 + rest.size());
    whole.append(QStringView(shown_).left(mark_)).append(rest).append(QStringView(shown_).mid(mark_ + 1));
    return whole;
}

void Show_Whole_Text(QLineEdit* edit, const QString& text)
{
    delete Hidden_Of(edit);
    if (text.size() <= kLongest_Shown) {
        Put_Text(edit, text);
        return;
    }
    // A character is shown whole or not at all.
    qsizetype head = kLongest_Shown / 2, tail = kLongest_Shown / 2;
    if (text.at(head - 1).isHighSurrogate()) --head;
    if (text.at(text.size() - tail).isLowSurrogate()) --tail;
    Put_Text(edit, text.left(head) + QChar(0x2026) + text.right(tail));
    new HiddenText(edit, text, head, tail);
}

QString Whole_Text(const QLineEdit* edit)
{
    HiddenText* hidden = Hidden_Of(edit);
    return hidden ? hidden->Whole() : edit->text();
}
