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

// The child elements read are found by name whatever their number (a settings file reads hundreds
// of keys): a second element of a name read, a name read in other letter case or behind a prefix,
// and a name read twice (the first is meant) are told alike for a few names read and for many.
TEST(UnreadParts, ChildrenReadAreFoundByNameAmongFewOrMany)
{
    using Kind = XmlUnreadPart::Kind;
    struct Told {
        Kind kind;
        QString what;
        int meant;  // -1: it spells none read otherwise
        bool operator==(const Told&) const = default;
    };
    const QByteArray file = "<R><K5/><K5/><k5/><x:K4/><X:k1/><?K2 v?><K2/><Other/><K3/><K3/><k3/><K/><K39/><K39/>"
                            "<k39/><K0a/><b:k0/></R>";
    for (const int names : {6, 40}) {
        SCOPED_TRACE(names);
        static const XmlShape leaf{.text = true};
        XmlShape root;
        for (int i = 0; i < names; ++i) root.children.emplace_back("K" + QByteArray::number(i), &leaf);
        root.children.emplace_back("K3", &leaf);  // read twice: the first is the one read
        pugi::xml_document doc;
        ASSERT_TRUE(Parse_Xml(file, doc).ok());
        std::vector<Told> told;
        for (const XmlUnreadPart& p : Xml_Unread_Parts(doc, {.rootName = "R", .root = &root}).parts)
            told.push_back({p.kind, p.what, p.respells ? p.meant : -1});
        std::vector<Told> expected{{Kind::Second, "K5", -1},   {Kind::Element, "k5", 5},   {Kind::Element, "x:K4", 4},
                                   {Kind::Element, "X:k1", 1}, {Kind::Instruction, "K2 v", -1}, {Kind::Second, "K2", -1},
                                   {Kind::Element, "Other", -1}, {Kind::Second, "K3", -1}, {Kind::Element, "k3", 3},
                                   {Kind::Element, "K", -1}};
        if (names == 40) {
            expected.push_back({Kind::Second, "K39", -1});
            expected.push_back({Kind::Element, "k39", 39});
        } else {
            expected.push_back({Kind::Element, "K39", -1});
            expected.push_back({Kind::Element, "K39", -1});
            expected.push_back({Kind::Element, "k39", -1});
        }
        expected.push_back({Kind::Element, "K0a", -1});
        expected.push_back({Kind::Element, "b:k0", 0});
        EXPECT_EQ(told, expected);
    }
}
