#pragma once
#include "lists/ListEditor.h"
#include "support/TestContext.h"

// What a list's own editor says when the user confirms the list of the open project as it
// stands: the error of its OK, or empty when OK passes (and saves). The messages shown before are
// forgotten. The description writers must refuse the same lists in the same words.
inline QString Editor_Refusal_At_OK(TestContext& t, ListEditorDecl decl)
{
    ListEditor editor(t.ctx, std::move(decl));
    editor.Show();
    t.prompt.Clear_Messages();
    if (editor.OK()) return QString();
    const QStringList errors = t.prompt.Texts(Prompt::Kind::Error);
    return errors.isEmpty() ? QStringLiteral("<no error>") : errors.last();
}
