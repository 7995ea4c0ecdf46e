// A file may hold parts its window does not read by the million: every one is counted by its kind,
// the first are named one a line, and the message says how many more of each kind there are, so
// that it stays one that can be read.
#include "common/UnreadParts.h"
#include "platform/Xml.h"
#include "support/TestContext.h"
#include "text/Language.h"

#include <gtest/gtest.h>

TEST(UnreadParts, ThousandsOfPartsAreToldByKindAndCountWithTheFirstNamed)
{
    constexpr int kEach = 1500;
    // Of every kind the same number: attributes of the document element, elements of a name not
    // read, second elements of the name read, comments, texts, processing instructions; and the
    // document type declaration before them all.
    QByteArray bytes = "<!DOCTYPE R><R";
    for (int i = 0; i < kEach; ++i) bytes += " a" + QByteArray::number(i) + "=\"v\"";
    bytes += "><s/>";
    for (int i = 0; i < kEach; ++i) {
        const QByteArray n = QByteArray::number(i);
        bytes += "<x/><s/><!--c" + n + "--><?p " + n + "?>t" + n;
    }
    bytes += "</R>";
    pugi::xml_document doc;
    ASSERT_TRUE(Parse_Xml(bytes, doc).ok());
    static const XmlShape leaf{.text = true};
    const XmlShape root{.children = {{"s", &leaf}}};
    const XmlUnreadParts parts = Xml_Unread_Parts(doc, {.rootName = "R", .root = &root});
    EXPECT_EQ(parts.count, 6 * kEach + 1);

    TestContext t;
    const auto text = [&](int number, std::initializer_list<QString> words) { return Fill_Text(t.ctx.Text(number), words); };
    const QStringList lines = Unread_Part_Lines(t.ctx.Lang_List, "f.xml", parts);
    // The declaration and the first attributes, named; then every kind by what is not named.
    QStringList expected{text(3547, {"f.xml", "R"})};
    for (int i = 0; i < kMax_Unread_Described - 1; ++i) expected << text(3537, {"R", "a" + QString::number(i)});
    const qlonglong more = kEach - (kMax_Unread_Described - 1);
    const auto count = [&](int number, qlonglong n) { return Fill_Text(t.ctx.Text(number), {n}); };
    expected << count(3644, kEach) << count(3645, kEach) << count(3646, more) << count(3647, kEach) << count(3648, kEach)
             << count(3649, kEach);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[kMax_Unread_Described + 2].toStdString(), "Attributes not read besides those above: 1401.");

    // A file of a few parts is named whole, with no count.
    pugi::xml_document few;
    ASSERT_TRUE(Parse_Xml("<R a=\"1\"><!--c--></R>", few).ok());
    EXPECT_EQ(Unread_Part_Lines(t.ctx.Lang_List, "f.xml", Xml_Unread_Parts(few, {.rootName = "R", .root = &root})),
              (QStringList{text(3537, {"R", "a"}), text(3538, {"R", "c"})}));
}
