#include "common/UnreadableFile.h"
#include "platform/SafeSave.h"
#include "support/TestContext.h"

#include <QFile>
#include <gtest/gtest.h>

// A save over a file that could not be read, failed after the file was moved aside and unable to
// move it back: the message says what is under the kept name. A link to a missing file has no
// bytes, so the message names the link and where it leads instead.
TEST(UnreadableFile, AFailedSaveNamesWhatWasMovedAsideAsItIs)
{
    struct Case {
        const char* name;
        bool link;
    };
    for (const Case c : {Case{"a damaged file", false}, Case{"a link to a missing file", true}}) {
        SCOPED_TRACE(c.name);
        TestContext t;
        const QString path = t.Path("list.xml");
        const QString kept = t.Path("list.xml.unreadable");
        const QString missing = t.Path("gone.xml");
        if (c.link) {
            ASSERT_TRUE(QFile::link(missing, kept));
        } else {
            QFile f(kept);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<list>");
        }
        UnreadableSave saved;
        saved.kept = kept;
        saved.error = QStringLiteral("No space left on device");
        EXPECT_FALSE(Tell_Unreadable_Save(t.ctx, path, saved, 945));
        ASSERT_EQ(t.prompt.Messages().size(), 1u);
        const QString told = t.prompt.Messages().front().text;
        EXPECT_TRUE(told.contains(kept)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("No space left on device"))) << told.toStdString();
        EXPECT_EQ(told.contains(missing), c.link) << told.toStdString();
        EXPECT_EQ(told.contains(QStringLiteral("bytes")), !c.link) << told.toStdString();
    }
}
