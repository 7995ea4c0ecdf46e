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
    QLineEdit* edit_;
    int maxLength_;
    Case case_;
    bool digits_;
    QString last_;  // the edit's text before the change being validated
};

// Puts a text read from a file into a one-line edit whole, however long: QLineEdit cuts what is
// set beyond its maximum length (32767 characters unless raised), so the limit is raised to the
// text's length first. Through the edit's typing rule when it has one.
void Show_Whole_Text(QLineEdit* edit, const QString& text);
