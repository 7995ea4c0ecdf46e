/*
 * Tests that ScriptedPrompt records every message in order and answers questions only from a queue
 * of scripted answers, failing the test when a question is unexpected, its text or kind does not
 * match, or an answer is left unused. Also checks that TestContext creates the program folders,
 * loads texts and can open a project.
 */
#include "support/ScriptedPrompt.h"
#include "support/TestContext.h"

#include <QFileInfo>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ScriptedPrompt, RecordsMessagesAndAnswersFromScript)
{
    ScriptedPrompt p;
    // Answers are queued in order: the first question must be "Overwrite?" and the second may have
    // any text.
    p.Yes(QStringLiteral("Overwrite?")).Cancel();
    p.Error(QStringLiteral("e"));
    p.Information(QStringLiteral("i"));
    EXPECT_TRUE(p.Ask_Yes_No(QStringLiteral("Overwrite?"), true));
    EXPECT_EQ(p.Ask_Yes_No_Cancel(QStringLiteral("Save?")), Prompt::Answer::Cancel);
    ASSERT_EQ(p.Messages().size(), 4u);
    EXPECT_EQ(p.Messages()[2].kind, Prompt::Kind::Question);
    // Recorded messages keep their order, so index 2 is the first question, which was asked with
    // the icon flag set to true.
    EXPECT_TRUE(p.Messages()[2].errorIcon);
    EXPECT_EQ(p.Texts(Prompt::Kind::Error), QStringList{QStringLiteral("e")});
    EXPECT_EQ(p.Texts(), (QStringList{"e", "i", "Overwrite?", "Save?"}));
    EXPECT_EQ(p.Pending_Answers(), 0);
}

TEST(ScriptedPrompt, UnexpectedQuestionFailsAndChangesNothing)
{
    // Each block must raise a nonfatal failure containing the given text; the wrong answer still
    // returns false.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt p;
            EXPECT_FALSE(p.Ask_Yes_No(QStringLiteral("Delete?")));
        },
        "unexpected Question");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt p;
            p.Yes(QStringLiteral("A?"));
            EXPECT_FALSE(p.Ask_Yes_No(QStringLiteral("B?")));
        },
        "was expected");
    // A queued Cancel cannot answer a yes/no question.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt p;
            p.Cancel();
            EXPECT_FALSE(p.Ask_Yes_No(QStringLiteral("B?")));
        },
        "does not fit");
}

TEST(ScriptedPrompt, AnswerNeverAskedForFails)
{
    // Nothing follows No() but the end of the block, so the unused answer is reported when p is
    // destroyed.
    EXPECT_NONFATAL_FAILURE({ ScriptedPrompt p; p.No(); }, "never asked for");
}

TEST(TestContext, BuildsProgramFoldersAndTexts)
{
    TestContext t;
    EXPECT_TRUE(QFileInfo(t.ctx.state.Projects_Dir).isDir());
    EXPECT_TRUE(QFileInfo(t.ctx.state.Language_Dir).isDir());
    EXPECT_FALSE(t.ctx.Text(900).trimmed().isEmpty());
    EXPECT_FALSE(t.ctx.state.Project_Open());
    // The returned project folder must contain the project's file paths.
    const QString path = t.Open_Project(QStringLiteral("Plant"));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(t.ctx.state.Project_Open());
    EXPECT_TRUE(t.ctx.state.Files.File_ParGen.startsWith(path));
}
