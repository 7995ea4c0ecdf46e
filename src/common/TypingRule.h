#pragma once
#include <QString>
#include <QValidator>

class QLineEdit;

// The rules of a one-line edit (longest text, letter case, digits only) applied to what the user
// types, and only to that. A text put in by code through Load (a value read from a file) is
// shown exactly as it stands, however long or in whatever case: cutting or lowering it would
// change the user's stored value without their knowing. Typing never makes a text longer than
// the limit or than it already was, and the characters typed (or pasted) take the edit's case;
// those already there are left alone. Whether a loaded value is acceptable is the checks' job.
// A text pasted (put in at once) that does not fit is refused whole and the user told why, in the
// dialog the edit belongs to: it is never kept cut to the limit.
class TypingRule : public QValidator {
    Q_OBJECT
public:
    enum class Case { As_Typed, Lower, Upper };

    // Installs itself as the edit's validator. maxLength 0: no limit.
    TypingRule(QLineEdit* edit, int maxLength, Case textCase, bool digitsOnly);

    // Puts text into the edit as it stands.
    void Load(const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    // A paste (or a key that the edit's case makes longer) refused as longer than the room left:
    // told in the edit's dialog, with the numbers that hold for what the user put in.
    // input: the edit's text after the change; head, tail: what it shares with the text before it.
    // The text as this edit's letter case puts it in (the case may make it longer: "ß" is "SS").
    QString Cased(const QString& text) const;
    void Tell_Refused(const QString& input, qsizetype head, qsizetype tail, const QString& converted) const;

    QLineEdit* edit_;
    int maxLength_;
    Case case_;
    bool digits_;
    QString last_;  // the edit's text before the change being validated
    // The span the edit's selection (or its cursor, when nothing is selected) held before the
    // change: a change replaces it, which tells what was put in even where the new text begins or
    // ends like the old one.
    qsizetype spanFrom_ = 0;
    qsizetype spanLength_ = 0;
};

// The longest text a one-line edit lays out whole. A text read from a file can be megabytes long;
// laying out and painting all of it at every open and keystroke takes seconds, and no one reads
// it in a one-line edit.
inline constexpr qsizetype kLongest_Shown = 4096;

// Puts a text read from a file into a one-line edit whole, however long, through the edit's typing
// rule when it has one. A text longer than kLongest_Shown is shown as its beginning and its end
// with an ellipsis between them, which stands for the rest: the edit keeps the whole text, and
// Whole_Text gives it back unchanged. Typing before or after the ellipsis changes the whole text
// there; while the ellipsis stands, the shown text grows and shrinks as much as the whole one, so
// that a typing rule (its limits far below kLongest_Shown) holds for the whole text. An edit that takes in the ellipsis (deleting it, or typing over a selection across it)
// takes in the rest with it, so that what is shown is then all that is kept. Undoing that edit
// brings the rest back. The text's own ellipses are never taken for the mark: an edit beside the
// mark acts where the cursor shows it. Copy or Cut of a selection across the mark puts the whole
// text it stands for on the clipboard.
void Show_Whole_Text(QLineEdit* edit, const QString& text);

// The text of a one-line edit: what Show_Whole_Text put in, as the user changed it since.
QString Whole_Text(const QLineEdit* edit);

// What an edit filled by Show_Whole_Text keeps for the ellipsis it shows. It follows the edit's
// changes as they come, and catches up with those made while the edit's signals were blocked
// when asked for the whole text.
class HiddenText : public QObject {
    Q_OBJECT
public:
    HiddenText(QLineEdit* edit, const QString& whole, qsizetype head, qsizetype tail);

    QString Whole();
    // The whole text that the shown characters [from, to) stand for: the mark, when it lies in
    // the span, gives the rest it stands for.
    QString Whole_Of(qsizetype from, qsizetype to);
    // Copy (cut: and remove) a selection of the edit that holds the mark: the clipboard gets the
    // whole text it stands for. False, and nothing done, when the selection leaves the mark out.
    bool Copy_Selection(bool cut);

protected:
    // Copy and Cut, from the keyboard or the edit's menu, over the mark.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(const QString& now);

    QLineEdit* edit_;
    QString whole_;        // the text put in
    qsizetype head_;       // whole_'s first head_ and last tail_ characters are shown around the mark
    qsizetype tail_;
    QString loaded_;       // the text shown when it was put in
    QString shown_;        // the edit's text as last followed
    qsizetype mark_;       // where the ellipsis stands in shown_; -1 once an edit took it in
    QString lastMarked_;   // the text just before an edit took the ellipsis in, and where it stood
    qsizetype lastMark_ = -1;
};
