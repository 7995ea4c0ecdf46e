// What the parser lets through although it is not well-formed XML is refused by the one reading
// rule, with its place: an attribute twice, a character XML 1.0 cannot hold (as itself or as a
// reference), an entity that is used or may be. An entity declared and never used changes no
// text: that file is read, its document type declaration kept for the readers to tell.
#include "platform/Xml.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QByteArray xml;
    QStringList mentions;  // empty: the file is read
};

void Expect_Read_Or_Refused(const Case& c)
{
    SCOPED_TRACE(c.name);
    pugi::xml_document doc;
    const XmlLoadResult r = Parse_Xml(c.xml, doc);
    if (c.mentions.isEmpty()) {
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return;
    }
    EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
    for (const QString& m : c.mentions) EXPECT_TRUE(r.message.contains(m)) << r.message.toStdString();
    EXPECT_FALSE(Xml_Root(doc)) << "a refused file leaves no document to read from";
}

QByteArray Utf16(const QString& text)
{
    return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QByteArray Many_Attributes(int count, bool twice)
{
    QByteArray row = "<row";
    for (int i = 0; i < count; ++i) row += " a" + QByteArray::number(count - i) + "=\"v\"";
    if (twice) row += " a7=\"w\"";
    return "<L><S>" + row + "/></S></L>";
}

TEST(XmlWellFormed, AnAttributeTwiceIsRefusedWithItsPlace)
{
    const Case cases[] = {
        {"a device's name of station twice",
         "<PROFINET_Master_Network><Network>\n<Device NameOfStation=\"dev-1\" IPAddress=\"10.0.0.1\" "
         "NameOfStation=\"dev-X\"/></Network></PROFINET_Master_Network>",
         {"the element \"Device\" holds the attribute \"NameOfStation\" twice", "line 2, column"}},
        {"a row's mnemonic twice", "<R><S><row Mnemonic=\"a\"/><row Mnemonic=\"gw\" Mnemonic=\"X\"/></S></R>",
         {"row 2 of \"S\" holds the attribute \"Mnemonic\" twice", "line 1, column 27"}},
        {"the same value twice", "<R a=\"1\" a=\"1\"/>", {"attribute \"a\" twice"}},
        {"among many attributes", Many_Attributes(40, true), {"attribute \"a7\" twice"}},
        {"among very many attributes", Many_Attributes(100, true), {"attribute \"a7\" twice"}},
        {"among names alike", "<R ab=\"1\" abc=\"2\" a=\"3\" ab_=\"4\" abc=\"5\"/>", {"attribute \"abc\" twice"}},
        // Names that differ in letter case or prefix are different attributes.
        {"many attributes all different", Many_Attributes(40, false), {}},
        {"names in other letter case", "<R Name=\"a\" name=\"b\" NAME=\"c\"/>", {}},
        {"a prefixed name", "<R x:Name=\"a\" Name=\"b\" xmlns:x=\"urn:x\"/>", {}},
        {"in UTF-16", Utf16(QStringLiteral("<R><S a=\"1\" a=\"2\"/></R>")), {"attribute \"a\" twice", "line 1, column 5"}},
    };
    for (const Case& c : cases) Expect_Read_Or_Refused(c);
}

// A text that ends with elements left open (a file cut short) is told so, at its end; an element
// closed by another name keeps the parser's words, at the closing tag.
TEST(XmlWellFormed, ATextCutShortIsToldSo)
{
    const QString cut = QStringLiteral("the text ends before all its elements are closed");
    const Case cases[] = {
        {"cut after an element", "<R><S>\n<T/>", {cut, "line 2, column"}},
        {"cut inside a text", "<R><Name>Plant", {cut}},
        {"cut, blanks after the last tag", "<R><S></S>\n  ", {cut, "line 2, column"}},
        {"closed by another name", "<R><S></T></R>", {"Start-end tags mismatch", "after the start of the element \"S\""}},
    };
    for (const Case& c : cases) Expect_Read_Or_Refused(c);
    pugi::xml_document doc;
    EXPECT_FALSE(Parse_Xml("<R><S></T></R>", doc).message.contains(cut));
}

TEST(XmlWellFormed, CharactersXmlCannotHoldAreRefusedAsThemselvesAndAsReferences)
{
    const Case cases[] = {
        {"a reference to U+0001 in a text", "<R><Name>gw&#1;x</Name></R>",
         {"the text of the element \"Name\"", "the character U+0001", "line 1, column 5"}},
        {"written with a leading zero", "<R><Name>gw&#01;x</Name></R>", {"U+0001"}},
        {"a hexadecimal reference to U+001F in an attribute", "<R><Row Name=\"gw&#x1f;\"/></R>",
         {"the element \"Row\", attribute \"Name\"", "U+001F"}},
        {"a reference to U+000B", "<R><Name>&#xB;</Name></R>", {"U+000B"}},
        {"a reference to U+FFFE", "<R><Name>&#xFFFE;</Name></R>", {"U+FFFE"}},
        {"a reference to U+FFFF", "<R><Row Name=\"&#65535;\"/></R>", {"U+FFFF"}},
        {"U+0001 as itself in a text", "<R>\n<Name>gw\x01x</Name></R>", {"the character U+0001", "line 2, column 9"}},
        {"U+001B as itself in an attribute", "<R><Row Name=\"\x1b[0m\"/></R>", {"U+001B"}},
        {"U+000C as itself in a comment", "<R><!-- \x0c --></R>", {"U+000C"}},
        {"U+FFFE as itself", "<R><Name>\xef\xbf\xbe</Name></R>", {"U+FFFE"}},
        {"U+FFFF as itself", "<R><Name>a\xef\xbf\xbf</Name></R>", {"U+FFFF", "line 1, column 11"}},
        {"U+0001 in UTF-16", Utf16(QStringLiteral("<R><Name>gw\u0001</Name></R>")), {"U+0001"}},
        {"U+FFFE in UTF-16", Utf16(QStringLiteral("<R><Name>gw\uFFFE</Name></R>")), {"U+FFFE"}},
        // What XML holds.
        {"tab, line feed and carriage return as references", "<R><Name>&#9;&#10;&#13;</Name></R>", {}},
        {"U+007F, U+0085 and U+FFFD", "<R><Name>\x7f\xc2\x85\xef\xbf\xbd</Name></R>", {}},
        {"a reference that only looks like one", "<R><Name>&amp;#1;</Name></R>", {}},
        {"a reference in a section of character data", "<R><Name><![CDATA[&#1;]]></Name></R>", {}},
        {"a character beyond the basic plane", "<R><Name>\xf0\x9f\x98\x80&#x1F600;</Name></R>", {}},
    };
    for (const Case& c : cases) Expect_Read_Or_Refused(c);
}

TEST(XmlWellFormed, AnEntityIsRefusedWhereItIsUsedOrMayBeAndAnUnusedOneIsRead)
{
    const Case cases[] = {
        {"declared and used in a text", "<!DOCTYPE R [<!ENTITY site \"Plant 1\">]>\n<R><Name>&site;</Name></R>",
         {"the text of the element \"Name\" uses the entity \"site\"", "line 2, column 5"}},
        {"declared and used in an attribute", "<!DOCTYPE R [<!ENTITY site \"Plant 1\">]><R><Row Name=\"a&site;\"/></R>",
         {"attribute \"Name\", uses the entity \"site\""}},
        {"used without a declaration", "<R><Name>&site;</Name></R>", {"the entity \"site\""}},
        {"a billion laughs",
         "<!DOCTYPE R [<!ENTITY lol \"lol\"><!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
         "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">]><R><Name>&lol2;</Name></R>",
         {"the entity \"lol2\""}},
        {"a parameter entity used", "<!DOCTYPE R [<!ENTITY % p \"<!ENTITY co 'x'>\"> %p;]><R><Name>a</Name></R>",
         {"the document type declaration uses the parameter entity \"p\"", "line 1, column"}},
        {"a parameter entity used in an entity's value",
         "<!DOCTYPE R [<!ENTITY % p \"x\"><!ENTITY co \"%p;\">]><R><Name>a</Name></R>", {"parameter entity \"p\""}},
        {"an entity beside an external subset", "<!DOCTYPE R SYSTEM \"r.dtd\" [<!ENTITY site \"Plant 1\">]><R><Name>a</Name></R>",
         {"declares the entity \"site\" beside an external subset"}},
        {"an entity in an attribute's default",
         "<!DOCTYPE R [<!ENTITY site \"Plant 1\"><!ATTLIST Row Name CDATA \"&site;\">]><R><Row/></R>",
         {"the document type declaration uses the entity \"site\""}},
        // Read: no text changes for want of expansion.
        {"declared and never used", "<!DOCTYPE Conf_Settings [<!ENTITY site \"Plant 1\">]><Conf_Settings/>", {}},
        {"declared with a percent sign in its value, never used",
         "<!DOCTYPE R [<!ENTITY rate \"50 %\"><!ENTITY ext SYSTEM \"x.txt\">]><R><Name>a</Name></R>", {}},
        {"declared, its name written escaped", "<!DOCTYPE R [<!ENTITY site \"Plant 1\">]><R><Name>&amp;site;</Name></R>", {}},
        {"declared, its name in a comment and in character data",
         "<!DOCTYPE R [<!ENTITY site \"Plant 1\">]><R><!-- &site; --><Name><![CDATA[&site;]]></Name></R>", {}},
        {"an external subset that declares nothing here", "<!DOCTYPE R SYSTEM \"r.dtd\"><R><Name>a</Name></R>", {}},
        {"the five entities of XML", "<R><Name>&amp;&lt;&gt;&quot;&apos;</Name></R>", {}},
    };
    for (const Case& c : cases) Expect_Read_Or_Refused(c);

    // The parser leaves a reference to an unknown entity as written, however long its name: every
    // length is refused alike, a long name shown by its start and its length.
    const auto named = [](int length) { return "<R><Name>gw-&" + QByteArray(length, 'x') + ";</Name></R>"; };
    const Case lengths[] = {
        {"a name of 200 characters", named(200), {"uses the entity \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" (200 characters)"}},
        {"of 255", named(255), {"(255 characters)"}},
        {"of 256", named(256), {"(256 characters)", "line 1, column 5"}},
        {"of 100000, in an attribute", "<R><Row Name=\"&" + QByteArray(100000, 'y') + ";\"/></R>",
         {"attribute \"Name\", uses the entity \"yyyy", "(100000 characters)"}},
        {"of 40, shown whole", named(40), {"uses the entity \"" + QString(40, QLatin1Char('x')) + "\", which"}},
    };
    for (const Case& c : lengths) Expect_Read_Or_Refused(c);

    // The declaration of an unused entity stays in the document for the readers to tell.
    pugi::xml_document doc;
    ASSERT_TRUE(Parse_Xml("<!DOCTYPE Conf_Settings [<!ENTITY site \"Plant 1\">]><Conf_Settings><a>x</a></Conf_Settings>", doc).ok());
    EXPECT_EQ(doc.first_child().type(), pugi::node_doctype);
    EXPECT_EQ(Xml_Child_Text(Xml_Root(doc), "a"), "x");
}

// XML holds nothing beside the document element but comments, instructions and blanks; the
// parser would drop a text there without a word (and a save with it). Refused as any file that is
// not well-formed, with the text and its place.
TEST(XmlWellFormed, TextBesideTheDocumentElementIsRefusedWithItsPlace)
{
    const Case cases[] = {
        {"a note after the root", "<Par_Gen><Eth_Conn_Device_Name>gw</Eth_Conn_Device_Name></Par_Gen>\nold gateway: 10.1.1.7\n",
         {"the file holds the text \"old gateway: 10.1.1.7\" after the document element", "line 2, column 1"}},
        {"a note before the root", "  Pump 3 is spare\r\n<R><S/></R>", {"\"Pump 3 is spare\" before the document element", "line 1, column 3"}},
        {"between two document elements", "<R/>\n<S/> x <T/>", {"\"x\" after", "line 2, column 6"}},
        {"after a comment after the root", "<R/><!-- c -->\n\tspare", {"\"spare\"", "line 2, column 2"}},
        {"a reference after the root", "<R/>&#65;&amp;", {"\"A&\" after", "line 1, column 5"}},
        {"character data after the root", "<R/>\n<![CDATA[ note ]]>", {"\"note\" after", "line 2, column 1"}},
        {"a long text, shown by its start", "<R/>" + QByteArray(5000, 'z'), {"\"" + QString(40, QLatin1Char('z')) + "...\""}},
        {"in UTF-16", Utf16(QStringLiteral("<R/>\r\nnote")), {"\"note\" after", "line 2, column 1"}},
        {"in a declared Windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><R/>M\xfcller \x80",
         {"\"M\u00fcller \u20ac\" after"}},
        {"not UTF-8, no declaration", "<R/>M\xfcller", {"\"M\u00fcller\" after"}},
        // Characters that do not show are named by code point: quoted, they would read as "".
        {"a Ctrl-Z an old editor left at the end", "<R/>\r\n\x1a",
         {"the file holds the character U+001A after the document element", "line 2, column 1"}},
        {"a byte-order mark after the root", "<R/>\xef\xbb\xbf", {"holds the character U+FEFF after", "line 1, column 5"}},
        {"a no-break space after a line break", "<R/>\n\xc2\xa0\n", {"holds the character U+00A0 after", "line 2, column 1"}},
        {"several, each named once", "<R/> \xc2\xa0\x1a\xc2\xa0\t", {"holds the characters U+00A0, U+001A after"}},
        {"one before the root", "\x1a<R/>", {"holds the character U+001A before", "line 1, column 1"}},
        {"a text that shows beside one that does not is quoted", "<R/>end\x1a", {"holds the text \"end"}},
        // Not a document: as before.
        {"nothing but a text", "abc", {"No document element found"}},
        {"nothing but blanks", " \n", {"No document element found", "line 2, column 1"}},
        {"nothing at all", "", {"No document element found", "line 1, column 1"}},
        {"nothing but a comment", "<!-- c -->", {"No document element found"}},
        // Blanks, line breaks, comments and instructions beside it are XML.
        {"blanks and line breaks around", "\xef\xbb\xbf\r\n\t <R><S>a</S></R>\r\n \n\t", {}},
        {"comments and an instruction after", "<R/>\n<!-- c -->\n<?pi x?>\n", {}},
    };
    for (const Case& c : cases) Expect_Read_Or_Refused(c);
}

}  // namespace
