// What the common XML loader hands to every reader of our own files: texts exactly as written,
// no silent cut, no unbounded read.
#include "platform/Xml.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Element texts and attribute values, written by hand as another program would, read back as
// they stand: blanks only, blanks around, leading zeros, tabs, line breaks, non-ASCII.
TEST(XmlLoad, TextsMadeOfBlanksAndOtherAwkwardValuesReadAsWritten)
{
    struct Case {
        const char* name;
        QByteArray written;  // the element text or attribute value in the file
        QString expected;
    };
    const Case cases[] = {
        {"one blank", " ", QStringLiteral(" ")},
        {"two blanks", "  ", QStringLiteral("  ")},
        {"blanks around", "  x ", QStringLiteral("  x ")},
        {"leading zero", "012", QStringLiteral("012")},
        {"tab only", "\t", QStringLiteral("\t")},
        {"tab inside", "a\tb", QStringLiteral("a\tb")},
        {"line break only", "\n", QStringLiteral("\n")},
        {"non-ASCII", "Stra\xc3\x9f" "e \xe2\x82\xac", QStringLiteral("Stra\u00dfe \u20ac")},
        {"escaped blank", "&#32;", QStringLiteral(" ")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("f.xml"));
        Write(path, "<Root>\n  <Value>" + c.written + "</Value>\n  <Other>x</Other>\n</Root>");
        pugi::xml_document doc;
        ASSERT_TRUE(Load_Xml(path, doc).ok());
        EXPECT_EQ(Xml_Child_Text(Xml_Root(doc), "Value"), c.expected);
        // Blanks between elements are layout, not data.
        EXPECT_EQ(Xml_Root(doc).first_child().type(), pugi::node_element);

        // Written by our writer and read back: the same value.
        pugi::xml_document out;
        Xml_Add_Text_Child(out.append_child("Root"), "Value", c.expected);
        Write(path, Xml_Bytes(out));
        ASSERT_TRUE(Load_Xml(path, doc).ok());
        EXPECT_EQ(Xml_Child_Text(Xml_Root(doc), "Value"), c.expected);
    }
}

// A reference to U+0000 would end the text where it stands, losing the rest without a word:
// the file is refused instead, in whatever encoding and wherever the reference is.
TEST(XmlLoad, ReferenceToCharacterZeroRefusesTheFile)
{
    struct Case {
        const char* name;
        QByteArray xml;
        bool refused;
    };
    const Case cases[] = {
        {"decimal in a text", "<R><Name>ab&#0;cd</Name></R>", true},
        {"hex in a text", "<R><Name>ab&#x0;cd</Name></R>", true},
        {"padded hex in an attribute", "<R><Row Name=\"ab&#x0000;cd\"/></R>", true},
        {"padded decimal", "<R><Name>&#000;</Name></R>", true},
        {"reference to 10 is fine", "<R><Name>a&#10;b</Name></R>", false},
        {"reference to 48 is fine", "<R><Name>&#48;</Name></R>", false},
        {"text that only looks like one", "<R><Name>&amp;#0;</Name></R>", false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(path, c.xml);
        pugi::xml_document doc;
        const XmlLoadResult r = Load_Xml(path, doc);
        EXPECT_EQ(r.status, c.refused ? XmlLoadStatus::Malformed : XmlLoadStatus::Ok) << r.message.toStdString();
        if (c.refused) {
            EXPECT_TRUE(r.message.contains(path)) << r.message.toStdString();
            EXPECT_TRUE(r.message.contains(QLatin1String("U+0000"))) << r.message.toStdString();
        }
    }
    // The same in UTF-16 with a byte-order mark.
    const QString text = QStringLiteral("<R><Name>ab&#0;cd</Name></R>");
    QByteArray wide("\xff\xfe", 2);
    wide.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    Write(path, wide);
    pugi::xml_document doc;
    EXPECT_EQ(Load_Xml(path, doc).status, XmlLoadStatus::Malformed);
}

TEST(XmlLoad, FileBeyondTheLimitIsRefusedWithItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Big.xml"));
    const QByteArray body = "<R><V>" + QByteArray(2000, 'x') + "</V></R>";
    Write(path, body);
    pugi::xml_document doc;
    const XmlLoadResult r = Load_Xml(path, doc, kXml_Read_Options, 1000);
    EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
    EXPECT_TRUE(r.message.contains(path)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QString::number(body.size()))) << r.message.toStdString();
    EXPECT_TRUE(Load_Xml(path, doc, kXml_Read_Options, body.size()).ok());
}

}  // namespace
