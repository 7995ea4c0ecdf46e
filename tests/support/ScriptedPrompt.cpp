/*
 * Records every message box in messages_ and answers questions from the front of script_ through
 * Take. Take checks the scripted answer against the question's text and kind. An empty queue or
 * any mismatch adds a test failure and returns the answer that changes nothing. Kind_Name is
 * declared in the header for other tests' failure output; Answer_Name serves only this file.
 */
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

const char* Kind_Name(Prompt::Kind kind)
{
    switch (kind) {
    case Prompt::Kind::Error: return "Error";
    case Prompt::Kind::Warning: return "Warning";
    case Prompt::Kind::Information: return "Information";
    case Prompt::Kind::Question: return "Question";
    case Prompt::Kind::QuestionCancel: return "QuestionCancel";
    }
    // Reached only for a value that none of the cases names.
    return "?";
}

namespace {
const char* Answer_Name(Prompt::Answer a)
{
    switch (a) {
    case Prompt::Answer::Ok: return "Ok";
    case Prompt::Answer::Yes: return "Yes";
    case Prompt::Answer::No: return "No";
    case Prompt::Answer::Cancel: return "Cancel";
    }
    return "?";
}
}  // namespace

ScriptedPrompt::~ScriptedPrompt()
{
    // Each leftover answer fails the test once, quoting its expected text when one was given.
    for (const Scripted& s : script_)
        ADD_FAILURE() << "scripted answer " << Answer_Name(s.answer) << " was never asked for"
                      << (s.expectedText ? " (expected question: \"" + s.expectedText->toStdString() + "\")" : std::string());
}

ScriptedPrompt& ScriptedPrompt::Answer_Next(Answer answer, std::optional<QString> expectedText)
{
    script_.push_back({answer, std::move(expectedText)});
    return *this;
}

QStringList ScriptedPrompt::Texts(Kind kind) const
{
    QStringList out;
    for (const Message& m : messages_)
        if (m.kind == kind) out << m.text;
    return out;
}

QStringList ScriptedPrompt::Texts() const
{
    QStringList out;
    for (const Message& m : messages_) out << m.text;
    return out;
}

void ScriptedPrompt::Error(const QString& text) { messages_.push_back({Kind::Error, text, false, {}}); }
void ScriptedPrompt::Warning(const QString& text) { messages_.push_back({Kind::Warning, text, false, {}}); }
void ScriptedPrompt::Error(const QString& text, const QString& details)
{
    messages_.push_back({Kind::Error, text, false, details});
}
void ScriptedPrompt::Warning(const QString& text, const QString& details)
{
    messages_.push_back({Kind::Warning, text, false, details});
}
void ScriptedPrompt::Information(const QString& text) { messages_.push_back({Kind::Information, text, false, {}}); }

Prompt::Answer ScriptedPrompt::Take(Kind kind, const QString& text)
{
    // Cancel for a Yes/No/Cancel question, No for a plain Yes/No one.
    const Answer safe = kind == Kind::QuestionCancel ? Answer::Cancel : Answer::No;
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected " << Kind_Name(kind) << ": \"" << text.toStdString() << "\"";
        return safe;
    }
    // The answer is popped even when the checks below reject it, so one bad question uses up
    // exactly one scripted answer and the next question meets the next one.
    const Scripted s = script_.front();
    script_.pop_front();
    if (s.expectedText && *s.expectedText != text) {
        ADD_FAILURE() << Kind_Name(kind) << " \"" << text.toStdString() << "\" asked where \""
                      << s.expectedText->toStdString() << "\" was expected";
        return safe;
    }
    // Yes and No fit either kind of question, and Cancel fits only QuestionCancel. Ok fits none: a
    // scripted Ok, or a Cancel met by Ask_Yes_No, fails the test and returns the safe answer.
    const bool fits = s.answer == Answer::Yes || s.answer == Answer::No ||
                      (s.answer == Answer::Cancel && kind == Kind::QuestionCancel);
    if (!fits) {
        ADD_FAILURE() << "scripted answer " << Answer_Name(s.answer) << " does not fit the " << Kind_Name(kind)
                      << " \"" << text.toStdString() << "\"";
        return safe;
    }
    return s.answer;
}

bool ScriptedPrompt::Ask_Yes_No(const QString& text, bool errorIcon)
{
    // Recorded before Take, so a question that fails the test still appears in Messages().
    messages_.push_back({Kind::Question, text, errorIcon, {}});
    // Any answer but Yes reads as false, including the safe No returned after a failure.
    return Take(Kind::Question, text) == Answer::Yes;
}

Prompt::Answer ScriptedPrompt::Ask_Yes_No_Cancel(const QString& text)
{
    messages_.push_back({Kind::QuestionCancel, text, false, {}});
    return Take(Kind::QuestionCancel, text);
}
