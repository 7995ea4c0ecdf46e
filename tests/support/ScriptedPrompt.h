#pragma once
#include "platform/Prompt.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

// A Prompt for tests: records every message (kind and text) and answers the questions from a
// script queued beforehand. A question that the script does not expect, or whose kind or text
// differs from the next scripted answer, fails the running test (ADD_FAILURE) and is answered
// with No (or Cancel), the answer that changes nothing. Scripted answers left over when the
// prompt is destroyed fail the test too: the question the test expected never came.
class ScriptedPrompt : public Prompt {
public:
    struct Message {
        Kind kind;
        QString text;
        bool errorIcon = false;  // only for Ask_Yes_No
        QString details;         // the box's details (an error or warning with details)
    };

    ScriptedPrompt() = default;
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    // Queues the answer to the next question. Yes/No answer either kind of question; Cancel
    // only a Yes/No/Cancel question. With expectedText the question must have exactly that text.
    ScriptedPrompt& Answer_Next(Answer answer, std::optional<QString> expectedText = std::nullopt);
    ScriptedPrompt& Yes(std::optional<QString> expectedText = std::nullopt) { return Answer_Next(Answer::Yes, std::move(expectedText)); }
    ScriptedPrompt& No(std::optional<QString> expectedText = std::nullopt) { return Answer_Next(Answer::No, std::move(expectedText)); }
    ScriptedPrompt& Cancel(std::optional<QString> expectedText = std::nullopt) { return Answer_Next(Answer::Cancel, std::move(expectedText)); }

    // Every message so far, questions included, in order.
    const std::vector<Message>& Messages() const { return messages_; }
    // The texts of the messages of one kind, in order.
    QStringList Texts(Kind kind) const;
    // The texts of all messages, in order.
    QStringList Texts() const;
    int Count(Kind kind) const { return int(Texts(kind).size()); }
    bool Empty() const { return messages_.empty(); }
    // Forgets the recorded messages (the script stays).
    void Clear_Messages() { messages_.clear(); }
    // Answers still queued.
    int Pending_Answers() const { return int(script_.size()); }
    // Drops the answers still queued, so that their absence does not fail the test.
    void Discard_Script() { script_.clear(); }

    void Error(const QString& text) override;
    void Warning(const QString& text) override;
    void Error(const QString& text, const QString& details) override;
    void Warning(const QString& text, const QString& details) override;
    void Information(const QString& text) override;
    bool Ask_Yes_No(const QString& text, bool errorIcon = false) override;
    Answer Ask_Yes_No_Cancel(const QString& text) override;

private:
    struct Scripted {
        Answer answer;
        std::optional<QString> expectedText;
    };
    Answer Take(Kind kind, const QString& text);

    std::vector<Message> messages_;
    std::deque<Scripted> script_;
};

// Readable output of a message kind in test failures.
const char* Kind_Name(Prompt::Kind kind);
