#include "common/TypingRule.h"

#include "common/DialogFrame.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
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
    // Both come after the edit has validated a change, so they hold the span it replaced.
    const auto follow = [this] {
        const bool selected = edit_->hasSelectedText();
        spanFrom_ = selected ? edit_->selectionStart() : edit_->cursorPosition();
        spanLength_ = selected ? edit_->selectionLength() : 0;
    };
    connect(edit_, &QLineEdit::selectionChanged, this, follow);
    connect(edit_, &QLineEdit::cursorPositionChanged, this, follow);
    follow();
}

QString TypingRule::Cased(const QString& text) const
{
    if (case_ == Case::Lower) return text.toLower();
    if (case_ == Case::Upper) return text.toUpper();
    return text;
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
    typed = Cased(typed);
    if (maxLength_ > 0) {
        const qsizetype limit = std::max<qsizetype>(maxLength_, before.size());
        const qsizetype room = std::max<qsizetype>(0, limit - head - tail);
        if (typed.size() > room) {
            // A key typed at the limit is simply not taken, as in any limited edit. A text put in
            // at once (a paste) that does not fit is refused whole, and the user is told: keeping
            // its first characters would store a value the user never saw cut.
            if (typed.size() > 1) Tell_Refused(input, head, tail, typed);
            return Invalid;
        }
    }
    QString result = input.left(head) + typed + input.right(tail);
    if (result == before) return Invalid;  // the keystroke changes nothing
    if (pos >= head) pos = int(std::min(head + typed.size(), result.size()));
    input = result;
    return Acceptable;
}

namespace {
enum : int {
    kText_Paste_Too_Long = 3700,         // pasted length, room, the field's typing limit
    kText_Paste_Past_Loaded = 3940,      // the same, then the length of the longer value the field was given
    kText_Key_Made_Longer = 3941,        // what the key gives, its length, room, the typing limit
    kText_Paste_Cased_Longer = 3971,     // pasted length, its length in the field's case, room, the typing limit
    kText_Paste_Cased_Past_Loaded = 3972,  // the same, then the length of the longer value the field was given
};
}  // namespace

void TypingRule::Tell_Refused(const QString& input, qsizetype head, qsizetype tail, const QString& converted) const
{
    const QString& before = last_;
    // What was put in, and what of the field it leaves: the span that the edit's selection (or
    // cursor) held is what the change replaced, where the texts agree with it; otherwise the part
    // in which they differ.
    const qsizetype from = spanFrom_, after = before.size() - spanFrom_ - spanLength_;
    if (from >= 0 && after >= 0 && input.size() >= from + after && QStringView(input).left(from) == QStringView(before).left(from) &&
        QStringView(input).right(after) == QStringView(before).right(after)) {
        head = from;
        tail = after;
    }
    const qsizetype typed = input.size() - head - tail;
    const qsizetype limit = std::max<qsizetype>(maxLength_, before.size());
    const qsizetype room = std::max<qsizetype>(0, limit - head - tail);
    const auto n = [](qsizetype v) { return QString::number(v); };
    // One character put in is a key: the edit's case made it longer than the room.
    const bool key = typed == 1 || (typed == 2 && input.at(head).isHighSurrogate() && input.at(head + 1).isLowSurrogate());
    // What the field's case makes of the text put in, where that alone made it too long.
    const qsizetype cased = key ? converted.size() : Cased(input.mid(head, typed)).size();
    const bool longer = cased != typed;
    int text = longer ? kText_Paste_Cased_Longer : kText_Paste_Too_Long;
    QStringList args{n(typed)};
    if (longer) args << n(cased);
    args << n(room) << n(maxLength_);
    if (key) {
        text = kText_Key_Made_Longer;
        args = QStringList{QLatin1Char('"') + converted + QLatin1Char('"'), n(converted.size()), n(room), n(maxLength_)};
    } else if (before.size() > maxLength_) {
        text = longer ? kText_Paste_Cased_Past_Loaded : kText_Paste_Past_Loaded;
        args << n(before.size());
    }
    // Told once the edit has finished with the change: a message box is not shown from inside
    // the edit's own handling of a key.
    const QPointer<QLineEdit> edit = edit_;
    QMetaObject::invokeMethod(
        edit_,
        [edit, text, args] {
            if (!edit) return;
            if (auto* frame = qobject_cast<DialogFrame*>(edit->window())) frame->Tell_Typing_Refused(text, args);
        },
        Qt::QueuedConnection);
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
    edit_->installEventFilter(this);
}

void HiddenText::Follow(const QString& now)
{
    if (now == shown_) return;
    if (mark_ < 0) {
        if (now == lastMarked_) mark_ = lastMark_;  // the edit that took the ellipsis in was undone
    } else {
        auto [head, tail] = Common_Ends(shown_, now);
        // Beside a run of equal characters (the value's own "…" next to the mark) the same change
        // could stand at several places, and the longest common start puts it after the run.
        // The cursor, which ends where a typed, pasted or deleted span ends, tells where it was.
        const qsizetype inserted = now.size() - head - tail;
        const qsizetype atTail = now.size() - edit_->cursorPosition(), atHead = now.size() - inserted - atTail;
        if (atTail != tail && atTail >= 0 && atHead >= 0 &&
            QStringView(shown_).left(atHead) == QStringView(now).left(atHead) &&
            QStringView(shown_).right(atTail) == QStringView(now).right(atTail)) {
            head = atHead;
            tail = atTail;
        }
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

QString HiddenText::Whole_Of(qsizetype from, qsizetype to)
{
    Follow(edit_->text());
    if (mark_ < from || mark_ >= to) return shown_.mid(from, to - from);
    QString whole;
    whole.reserve(to - from - 1 + whole_.size() - head_ - tail_);
    whole.append(QStringView(shown_).mid(from, mark_ - from))
        .append(QStringView(whole_).mid(head_, whole_.size() - head_ - tail_))
        .append(QStringView(shown_).mid(mark_ + 1, to - mark_ - 1));
    return whole;
}

bool HiddenText::Copy_Selection(bool cut)
{
    if (!edit_->hasSelectedText() || edit_->echoMode() != QLineEdit::Normal) return false;
    const qsizetype from = edit_->selectionStart(), to = from + edit_->selectedText().size();
    Follow(edit_->text());
    if (mark_ < from || mark_ >= to) return false;  // the edit's own copy is right
    QGuiApplication::clipboard()->setText(Whole_Of(from, to));
    if (cut && !edit_->isReadOnly()) edit_->del();
    return true;
}

bool HiddenText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) return Copy_Selection(false);
        if (key->matches(QKeySequence::Cut)) return Copy_Selection(true);
    } else if (event->type() == QEvent::ContextMenu) {
        // The edit's own menu, with Copy and Cut taking the whole text the mark stands for.
        QMenu* menu = edit_->createStandardContextMenu();
        const QPointer<QLineEdit> edit = edit_;
        const QPointer<HiddenText> self = this;
        // The menu's entries carry their key after a tab ("&Copy\tCtrl+C").
        const auto is = [](const QAction* action, const char* name, QKeySequence::StandardKey key) {
            if (action->objectName() == QLatin1String(name)) return true;
            const QString keyText = QKeySequence(key).toString(QKeySequence::NativeText);
            return !keyText.isEmpty() && action->text().endsWith(QLatin1Char('\t') + keyText);
        };
        for (QAction* action : menu->actions()) {
            const bool cut = is(action, "edit-cut", QKeySequence::Cut);
            if (!cut && !is(action, "edit-copy", QKeySequence::Copy)) continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, menu, [edit, self, cut] {
                if (!edit) return;
                if (self && self->Copy_Selection(cut)) return;
                cut ? edit->cut() : edit->copy();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return false;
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
