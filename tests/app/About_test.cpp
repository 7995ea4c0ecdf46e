#include "app/About.h"
#include "common/VersionCheck.h"
#include "platform/UrlOpener.h"
#include "support/LayoutCheck.h"
#include "support/MouseClick.h"
#include "support/TestContext.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace {
class RecordingOpener : public UrlOpener {
public:
    void Open(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};

}  // namespace

TEST(About, ShowsTheBuildsModelWhateverTheLanguage)
{
    TestContext t;
    t.ctx.Lang_List.Set(312, QStringLiteral("Bestätigen"));
    TFAbout a(t.ctx);
    a.show();
    EXPECT_EQ(a.windowTitle(), QStringLiteral("About..."));
    EXPECT_EQ(a.Label1->text(), QStringLiteral("Software Marvane "));
    EXPECT_EQ(a.Label2->text(), QStringLiteral("PROFINET Master / Modbus TCP Slave - Converter"));
    EXPECT_EQ(a.Label9->text(), QStringLiteral("CTQ417"));
    EXPECT_EQ(a.Label10->text(), QStringLiteral("1.108"));
    EXPECT_EQ(a.Label12->text(), QStringLiteral("DMQ417"));
    EXPECT_EQ(a.LbButton1->text(), QStringLiteral("OK"));
    // The address as shown: the label holds it as a link.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(a.Label4->text()).toPlainText(), t.ctx.model.Web_Address);
    // The design size, or larger where the machine's font needs more room.
    EXPECT_GE(a.width(), 425);
    EXPECT_GE(a.height(), 148);
    a.LbButton1->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
}

TEST(About, LogoAndAddressOpenTheHomePage)
{
    TestContext t;
    RecordingOpener urls;
    t.ctx.Url_Opener = &urls;
    TFAbout a(t.ctx);
    Mouse_Click(a.Label4);
    Mouse_Click(a.Image2);
    Mouse_Click(a.Label2);  // not a link
    ASSERT_EQ(urls.opened.size(), 2u);
    EXPECT_EQ(urls.opened[0], Home_Page_Url(t.ctx.model));
    EXPECT_EQ(urls.opened[1], Home_Page_Url(t.ctx.model));
    EXPECT_TRUE(urls.opened[0].toString().endsWith(QStringLiteral("/HOME/default.asp?frompg=CTQ417")));

    // Without an opener nothing happens.
    t.ctx.Url_Opener = nullptr;
    Mouse_Click(a.Label4);
}

// At the machine's default font no text of the box is cut and no two of its texts overlap.
TEST(About, NothingIsCutOrOverlapsAtTheDefaultFont)
{
    TestContext t;
    TFAbout a(t.ctx);
    a.show();
    const QStringList cut = Cut_Texts(&a);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    const QStringList overlaps = Overlapping_Controls(&a);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join('\n').toStdString();
}
