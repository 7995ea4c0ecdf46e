#pragma once
#include <QString>

class QWidget;

// Every message box of the program goes through this interface, so that tests can record the
// messages and answer the questions from a script.
class Prompt {
public:
    enum class Kind { Error, Warning, Information, Question, QuestionCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Prompt() = default;

    // An error box with one OK button.
    virtual void Error(const QString& text) = 0;
    virtual void Warning(const QString& text) = 0;
    // A message whose full list is too long for the box: text shows its first lines, details
    // (shown on request) every line. Empty details: a plain box.
    virtual void Error(const QString& text, const QString& details) = 0;
    virtual void Warning(const QString& text, const QString& details) = 0;
    virtual void Information(const QString& text) = 0;
    // A Yes/No confirmation; true only for Yes. errorIcon shows it with the error icon.
    virtual bool Ask_Yes_No(const QString& text, bool errorIcon = false) = 0;
    // A Yes/No/Cancel question.
    virtual Answer Ask_Yes_No_Cancel(const QString& text) = 0;
};

// The real message boxes, parented to the active window.
class QtPrompt : public Prompt {
public:
    void Error(const QString& text) override;
    void Warning(const QString& text) override;
    void Error(const QString& text, const QString& details) override;
    void Warning(const QString& text, const QString& details) override;
    void Information(const QString& text) override;
    bool Ask_Yes_No(const QString& text, bool errorIcon = false) override;
    Answer Ask_Yes_No_Cancel(const QString& text) override;
};
