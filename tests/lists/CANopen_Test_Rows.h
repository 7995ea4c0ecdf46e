#pragma once
// Helpers shared by the tests of the three CANopen list editors.
#include "ListTestRows.h"
#include "common/GridModel.h"
#include "lists/ListEditor.h"
#include "support/TestContext.h"

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>
#include <QList>
#include <QStringList>
#include <utility>
#include <vector>

namespace canopen_test {

using Section = Expected_Section;

// The bytes of a CANopen list file: every CANopen list is written as version 1.001.
inline QByteArray Expected_File(const char* root, const std::vector<Section>& sections)
{
    return Expected_List_File(root, sections, "1.001");
}

// One cell of row 3 changed in lists whose rows 1 to 3 are valid, and what OK then says.
struct Check_Case {
    int table;
    int col;
    QString value;
    int text;       // 0: accepted
    QString bound;  // follows the text
};

// Runs each case on a fresh editor whose two tables hold `good[0]` and `good[1]` in rows 1 to 3:
// accepted cases save without a message, refused ones show "Error row 3", the text and the bound,
// and write no file.
inline void Expect_Checks(ListEditorDecl (*decl)(), QString ProjectFiles::*file, const QStringList (&good)[2],
                          const std::vector<Check_Case>& cases)
{
    for (const Check_Case& c : cases) {
        TestContext t;
        t.Open_Project("P");
        ListEditor editor(t.ctx, decl());
        editor.Show();
        for (int table = 0; table < 2; ++table)
            for (int r = 1; r <= 3; ++r) Fill_Row(editor.Grid(table), r, good[table]);
        editor.Grid(c.table).Set_Text(3, c.col, c.value);
        const bool ok = editor.OK();
        const std::string label = QString("table %1 col %2 '%3'").arg(c.table).arg(c.col).arg(c.value).toStdString();
        if (c.text == 0) {
            EXPECT_TRUE(ok) << label;
            EXPECT_TRUE(t.prompt.Empty()) << label << " " << t.prompt.Texts().join("|").toStdString();
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{"Error row 3" + t.ctx.Text(c.text) + c.bound})
                << label;
            EXPECT_FALSE(QFile::exists(t.ctx.state.Files.*file)) << label;
        }
    }
}

}  // namespace canopen_test
