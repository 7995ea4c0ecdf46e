// What the common XML loader hands to every reader of our own files: texts exactly as written,
// no silent cut, no unbounded read.
#include "platform/Xml.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Processing instructions stay in the document where they stand (for the checks that tell what a
// save drops) and change no text that is read: a name of blanks after one still reads as those
// blanks. An XML declaration is not kept. In UTF-8 and in UTF-16 alike.
TEST(XmlLoad, ProcessingInstructionsStayInPlaceAndChangeNoText)
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<?top a b?>\n<R>\n  <?first?>\n  <Name><?in?>  </Name>x<?mid m?><B><?deep?></B>"
        "<C>  <?c?>\t</C><D> <!--d--><?d?></D>\n</R>\n<?last?>");
    QByteArray wide("\xff\xfe", 2);
    wide.append(reinterpret_cast<const char*>(xml.utf16()), xml.size() * 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.xml"));
    for (const QByteArray& bytes : {xml.toUtf8(), wide}) {
        SCOPED_TRACE(bytes.startsWith('<') ? "UTF-8" : "UTF-16");
        Write(path, bytes);
        pugi::xml_document doc;
        ASSERT_TRUE(Load_Xml(path, doc).ok());
        const pugi::xml_node root = Xml_Root(doc);
        EXPECT_EQ(Xml_Child_Text(root, "Name"), QStringLiteral("  "));
        EXPECT_EQ(Xml_Child_Text(root, "C"), QStringLiteral("\t"));
        EXPECT_EQ(Xml_Child_Text(root, "D"), QString());
        EXPECT_EQ(Xml_Text(root), QStringLiteral("x"));
        // Each instruction with its data, the element holding it ("" for the document) and the
        // node before it there.
        QStringList found;
        Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
            if (n.type() == pugi::node_declaration) found << QStringLiteral("declaration");
            if (n.type() != pugi::node_pi) return false;
            const pugi::xml_node before = n.previous_sibling();
            found << QStringLiteral("%1 %2 in %3 after %4")
                         .arg(n.name(), n.value(), n.parent().name(),
                              before.type() == pugi::node_element ? before.name() : before.type() == pugi::node_pcdata ? before.value() : "");
            return false;
        });
        EXPECT_EQ(found, (QStringList{"top a b in  after ", "first  in R after ", "in  in Name after ", "mid m in R after x",
                                      "deep  in B after ", "c  in C after ", "d  in D after ", "last  in  after R"}));
    }
}

// A reference to U+0000 would end the text where it stands, losing the rest without a word:
// the file is refused instead, in whatever encoding and wherever the reference is. A fault is
// placed the way a person finds it: the row of the list and its attribute where known, the line
// and column always, never a byte offset (our list files are one line long: the column counts).
TEST(XmlLoad, FaultsAreRefusedNamingTheRowTheAttributeAndTheLine)
{
    struct Case {
        const char* name;
        QByteArray xml;
        bool refused;
        QStringList mentions;
    };
    const QString zero = QStringLiteral("U+0000");
    const Case cases[] = {
        {"decimal in a text", "<R><Name>ab&#0;cd</Name></R>", true, {zero, "the text of the element \"Name\""}},
        {"hex in a text", "<R><Name>ab&#x0;cd</Name></R>", true, {zero}},
        {"padded hex in an attribute", "<R><Row Name=\"ab&#x0000;cd\"/></R>", true,
         {zero, "the element \"Row\", attribute \"Name\""}},
        {"padded decimal", "<R><Name>&#000;</Name></R>", true, {zero}},
        // Half of a surrogate pair or a value beyond Unicode would read as other letters.
        {"half of a surrogate pair in a text", "<R><Name>gw&#xD800;x</Name></R>", true,
         {"half of a surrogate pair (0xd800)", "the text of the element \"Name\""}},
        {"the second half, decimal, in an attribute", "<R><Row Name=\"gw&#57343;x\"/></R>", true,
         {"half of a surrogate pair (0xdfff)", "attribute \"Name\""}},
        {"beyond Unicode", "<R><Name>gw&#x110000;x</Name></R>", true, {"beyond Unicode"}},
        {"so far beyond that it would wrap round to a letter", "<R><Name>gw&#x100000041;x</Name></R>", true,
         {"beyond Unicode"}},
        {"a pair written as one reference is fine", "<R><Name>&#x1F600;</Name></R>", false, {}},
        {"reference to 10 is fine", "<R><Name>a&#10;b</Name></R>", false, {}},
        {"reference to 48 is fine", "<R><Name>&#48;</Name></R>", false, {}},
        {"text that only looks like one", "<R><Name>&amp;#0;</Name></R>", false, {}},
        {"in an attribute of a list row",
         "<BACnet_Slave><BACnet_in_Read><row Mnemonic=\"a\"/><!-- c --><row Mnemonic=\"b\"/>"
         "<row Data_Type=\"x\" Mnemonic=\"ab&#0;cd\"/></BACnet_in_Read></BACnet_Slave>",
         true, {zero, "row 3 of \"BACnet_in_Read\", attribute \"Mnemonic\"", "line 1, column 80"}},  // at "row"
        {"in a text on the second line", "<Par_Gen>\n  <Name>ab&#0;cd</Name>\n</Par_Gen>", true,
         {zero, "the text of the element \"Name\"", "line 2, column 4"}},
        {"an attribute without its closing quote", "<L><S><row A=\"1\" B=\"2\"/><row A=\"1\" B=\"2 C=\"3\"/></S></L>", true,
         {"row 2 of \"S\", attribute \"B\"", "line 1, column"}},
        {"a row never closed", "<L><S><row A=\"1\"/><row A=\"\u00e9\"></S></L>", true,
         {"after the start of row 2 of \"S\"", "line 1, column 32"}},  // at "S" of "</S>": the é is one character
        {"a fault before any element", "\n\n<", true, {"line 3, column"}},
        // The program does not expand entities: a text that uses one would read as its letters;
        // the use is named (a declaration alone changes no text).
        {"an internal entity", "<!DOCTYPE R [\n<!ENTITY co \"Plant\">]>\n<R><Name>&co;-gw</Name></R>", true,
         {"the entity \"co\"", "line 3, column"}},
        {"a billion laughs",
         "<!DOCTYPE R [<!ENTITY lol \"lol\"><!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
         "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">]><R><Name>&lol2;</Name></R>",
         true, {"the entity \"lol2\""}},
        {"a parameter entity", "<!DOCTYPE R [<!ENTITY % p \"<!ENTITY co 'x'>\"> %p;]><R><Name>a</Name></R>", true,
         {"the parameter entity \"p\""}},
        {"a document type that declares none", "<!DOCTYPE R [<!-- <!ENTITY co \"x\"> --><!ELEMENT R ANY>]><R><Name>a</Name></R>",
         false, {}},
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
            for (const QString& m : c.mentions) EXPECT_TRUE(r.message.contains(m)) << r.message.toStdString();
            EXPECT_FALSE(r.message.contains(QLatin1String("offset"))) << r.message.toStdString();
        }
    }
    // The same in UTF-16 with a byte-order mark.
    const QString text = QStringLiteral("<R><Name>ab&#0;cd</Name></R>");
    QByteArray wide("\xff\xfe", 2);
    wide.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    Write(path, wide);
    pugi::xml_document doc;
    const XmlLoadResult r = Load_Xml(path, doc);
    EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
    EXPECT_TRUE(r.message.contains(QLatin1String("line 1, column"))) << r.message.toStdString();
}

// A file that names its encoding in its declaration: the single-byte encodings the program
// decodes are read, every name of ISO-8859-1 as Windows-1252 (the bytes 0x80-0x9F are letters and
// signs, not controls: a Windows editor saves "€" as 0x80 under that name); any other name is
// refused with that name where the file holds a byte above 0x7F, never read as if it were UTF-8,
// and read where it holds ASCII only (which reads the same under every name). Texts and
// attribute values alike.
TEST(XmlLoad, ANamedEncodingIsReadWhenTheProgramDecodesItAndRefusedByNameOtherwise)
{
    struct Case {
        const char* encoding;  // as the declaration names it
        QByteArray written;    // the text in the file
        QString expected;      // empty: the file is refused
    };
    const QByteArray ansi = "M\xfcller \x80 \x84" "a\x93 \x9f \x8a";  // saved by a Windows editor ("ANSI")
    const QString fromAnsi = QStringLiteral("M\u00fcller \u20ac \u201ea\u201c \u0178 \u0160");
    const Case cases[] = {
        {"windows-1252", ansi, fromAnsi},
        {"Windows-1252", ansi, fromAnsi},
        {"CP1252", ansi, fromAnsi},
        {"x-cp1252", ansi, fromAnsi},
        {"ISO-8859-1", ansi, fromAnsi},
        {"ISO-8859-1", "M\xfcller \xa4", QStringLiteral("M\u00fcller \u00a4")},
        {"latin1", "\x80 5", QStringLiteral("\u20ac 5")},
        {"ISO_8859-1", "M\xfcller \x80", QStringLiteral("M\u00fcller \u20ac")},  // a name the parser does not know itself
        {"iso-ir-100", "\x80", QStringLiteral("\u20ac")},
        {"ISO88591", "\x80", QStringLiteral("\u20ac")},    // as browsers label it
        {"ISO8859_1", "\x80", QStringLiteral("\u20ac")},   // as Java writes it
        {"iso_8859_1", "\x80", QStringLiteral("\u20ac")},  // as Python writes it
        {"8859_1", "\x80", QStringLiteral("\u20ac")},
        {"US-ASCII", "Muller", QStringLiteral("Muller")},
        {"UTF-8", "M\xc3\xbcller \xe2\x82\xac", QStringLiteral("M\u00fcller \u20ac")},
        {"ISO-8859-15", "M\xfcller \xa4", QString()},
        {"ISO-8859-15", "Plant 7", QStringLiteral("Plant 7")},
        {"Shift_JIS", "abc", QStringLiteral("abc")},
        {"Shift_JIS", "\x83\x41", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding + (" " + c.written.toHex().toStdString()));
        const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding='") + c.encoding + "'?>\r\n<R><V A=\"" +
                               c.written + "\">" + c.written + "</V></R>";
        pugi::xml_document doc;
        const XmlLoadResult r = Parse_Xml(xml, doc, kXml_Read_Options | pugi::parse_declaration);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
            EXPECT_TRUE(r.message.contains(QStringLiteral("the encoding \"%1\"").arg(QLatin1String(c.encoding))))
                << r.message.toStdString();
            EXPECT_TRUE(r.message.contains(QLatin1String("not supported"))) << r.message.toStdString();
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_FALSE(r.windows1252());  // the file said what it is: nothing to warn about
        const pugi::xml_node v = Xml_Root(doc).child("V");
        EXPECT_EQ(Xml_Text(v), c.expected);
        EXPECT_EQ(Xml_Attr(v, "A"), c.expected);
        // The document holds UTF-8: a declaration kept says so.
        const bool unicode = std::string_view(c.encoding) == "US-ASCII" || std::string_view(c.encoding) == "UTF-8";
        EXPECT_EQ(std::string(doc.first_child().attribute("encoding").value()), unicode ? c.encoding : "UTF-8");
    }
    // A fault in such a file is placed in characters, as an editor shows them.
    pugi::xml_document doc;
    const XmlLoadResult r = Parse_Xml("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<R>\x80\xfc<", doc);
    EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
    EXPECT_TRUE(r.message.contains(QLatin1String("line 2, column"))) << r.message.toStdString();
}

// A file that names a single-byte encoding while its bytes read as UTF-8 too (a declaration pasted
// into a file a UTF-8 editor saved): read as the file names it, and the first such text is given
// as read and as UTF-8 gives it. Not where a byte is no UTF-8, nor in ASCII, nor under UTF-8.
TEST(XmlLoad, ASingleByteEncodingNamedOverUtf8BytesIsNamedWithBothReadings)
{
    const struct {
        const char* encoding;
        QByteArray host;  // the bytes of the text and of the attribute before it
        QString asRead, asUtf8;  // empty: nothing to tell
    } cases[] = {
        {"windows-1252", "gw-M\xc3\xbcller", QStringLiteral("gw-M\u00c3\u00bcller"), QStringLiteral("gw-M\u00fcller")},
        // 0x81 is one of the bytes Windows-1252 leaves undefined.
        {"ISO-8859-1", "\xc5\x81\xc3\xb3" "d\xc5\xba", QStringLiteral("\u00c5\u0081\u00c3\u00b3" "d\u00c5\u00ba"),
         QStringLiteral("\u0141\u00f3d\u017a")},
        {"windows-1252", "gw-M\xfcller \xc3\xbc", QString(), QString()},
        {"windows-1252", "gw-Mueller", QString(), QString()},
        {"UTF-8", "gw-M\xc3\xbcller", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding + (" " + c.host.toHex().toStdString()));
        const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>\n<R><!-- plain -->"
                               "<Row City=\"" + c.host + "\"><Host>" + c.host + "</Host></Row></R>";
        pugi::xml_document doc;
        const XmlLoadResult r = Parse_Xml(xml, doc);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(r.declaredOverUtf8.found(), !c.asRead.isEmpty());
        EXPECT_EQ(r.declaredOverUtf8.asRead, c.asRead);
        EXPECT_EQ(r.declaredOverUtf8.asUtf8, c.asUtf8);
        if (c.asRead.isEmpty()) continue;
        EXPECT_EQ(r.declaredOverUtf8.encoding, QLatin1String(c.encoding));
        EXPECT_EQ(Xml_Child_Text(Xml_Root(doc).child("Row"), "Host"), c.asRead);  // read as the file names it
        EXPECT_FALSE(r.windows1252());
    }
}

// UTF-16 and UTF-32, either byte order, with or without a byte-order mark: read as written. Half
// of a surrogate pair (or a value beyond Unicode), which the parser would drop without a word,
// makes the file one that cannot be read, placed by line and column.
TEST(XmlLoad, WideFilesReadAsWrittenAndHalfASurrogatePairIsRefusedWithItsPlace)
{
    const QString name = QStringLiteral("Gr\u00fc\u00dfe \U0001F600");
    const auto encode = [](const QString& text, QStringConverter::Encoding e, bool mark) {
        QStringEncoder encoder(e, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder(text));
    };
    const QStringConverter::Encoding encodings[] = {QStringConverter::Utf16LE, QStringConverter::Utf16BE,
                                                    QStringConverter::Utf32LE, QStringConverter::Utf32BE};
    for (const QStringConverter::Encoding e : encodings) {
        for (const bool mark : {true, false}) {
            SCOPED_TRACE(QStringConverter::nameForEncoding(e) + std::string(mark ? " with mark" : " without mark"));
            pugi::xml_document doc;
            XmlLoadResult r = Parse_Xml(encode("<R>\n<Name>" + name + "</Name></R>", e, mark), doc);
            ASSERT_TRUE(r.ok()) << r.message.toStdString();
            EXPECT_EQ(Xml_Child_Text(Xml_Root(doc), "Name"), name);

            // A high half with no low half after it: "gw", the half, "x".
            QByteArray bytes = encode(QStringLiteral("<R>\n<Name>gw?x</Name></R>"), e, mark);
            const bool wide32 = e == QStringConverter::Utf32LE || e == QStringConverter::Utf32BE;
            const bool little = e == QStringConverter::Utf16LE || e == QStringConverter::Utf32LE;
            const qsizetype at = bytes.indexOf(little ? QByteArray(wide32 ? QByteArray("?\0\0\0", 4) : QByteArray("?\0", 2))
                                                      : QByteArray(wide32 ? QByteArray("\0\0\0?", 4) : QByteArray("\0?", 2)));
            ASSERT_GE(at, 0);
            const QByteArray half = wide32 ? (little ? QByteArray("\x00\xd8\x00\x00", 4) : QByteArray("\x00\x00\xd8\x00", 4))
                                           : (little ? QByteArray("\x00\xd8", 2) : QByteArray("\xd8\x00", 2));
            bytes.replace(at, half.size(), half);
            r = Parse_Xml(bytes, doc);
            EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
            EXPECT_TRUE(r.message.contains(QLatin1String("0xd800"))) << r.message.toStdString();
            EXPECT_TRUE(r.message.contains(QLatin1String("line 2, column 9"))) << r.message.toStdString();
        }
    }
}

// Bytes that are not UTF-8 in a file that names no other encoding (a name saved by an 8-bit
// editor): that text reads as Windows-1252, a UTF-8 text beside it stays as it is, and the first
// such text is named for the reader's warning. A file without such bytes names none.
TEST(XmlLoad, TextsThatAreNotUtf8ReadAsWindows1252AndAreNamed)
{
    const struct {
        const char* what;
        QByteArray xml;
        QString host, city, first;
    } cases[] = {
        {"no declaration", "<R><Host>gw-M\xfcller</Host><City>K\xc3\xb6ln</City></R>", QStringLiteral("gw-M\u00fcller"),
         QStringLiteral("K\u00f6ln"), QStringLiteral("gw-M\u00fcller")},
        {"declared UTF-8", "<?xml version='1.0' encoding='UTF-8'?><R City='K\xc3\xb6ln'><Host>\x80 7</Host></R>",
         QStringLiteral("\u20ac 7"), QStringLiteral("K\u00f6ln"), QStringLiteral("\u20ac 7")},
        {"in an attribute", "<R City='K\xf6ln'><Host>gw</Host></R>", QStringLiteral("gw"), QStringLiteral("K\u00f6ln"),
         QStringLiteral("K\u00f6ln")},
        {"all UTF-8", "<R><Host>gw-M\xc3\xbcller</Host><City>K\xc3\xb6ln</City></R>", QStringLiteral("gw-M\u00fcller"),
         QStringLiteral("K\u00f6ln"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pugi::xml_document doc;
        const XmlLoadResult r = Parse_Xml(c.xml, doc);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        const pugi::xml_node root = Xml_Root(doc);
        EXPECT_EQ(Xml_Child_Text(root, "Host"), c.host);
        EXPECT_EQ(root.attribute("City") ? Xml_Attr(root, "City") : Xml_Child_Text(root, "City"), c.city);
        EXPECT_EQ(r.firstWindows1252, c.first);
        EXPECT_EQ(r.windows1252(), !c.first.isEmpty());
    }
}

// Elements nested deeper than any stack allows, with the text an 8-bit editor saved at the bottom:
// found and named, without the program running out of stack.
TEST(XmlLoad, ATextNotUtf8DeepInsideIsNamed)
{
    constexpr int depth = 200000;
    QByteArray xml;
    for (int i = 0; i < depth; ++i) xml += "<a>";
    xml += "M\xfcller";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    pugi::xml_document doc;
    const XmlLoadResult r = Parse_Xml(xml, doc);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.firstWindows1252, QStringLiteral("M\u00fcller"));
}

// Only a regular file is read: a link to a device that never ends, a FIFO that no one writes to
// and a folder are named and not read (the read would never end, or hang).
TEST(XmlLoad, WhatIsNoRegularFileIsNamedAndNotRead)
{
    QTemporaryDir dir;
    const QString zero = dir.filePath(QStringLiteral("zero.xml"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    const QString folder = dir.filePath(QStringLiteral("folder.xml"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& [path, what] : {std::pair{zero, "a device"}, std::pair{fifo, "a FIFO"}, std::pair{folder, "a folder"}}) {
        pugi::xml_document doc;
        const XmlLoadResult r = Load_Xml(path, doc);
        EXPECT_EQ(r.status, XmlLoadStatus::Malformed) << path.toStdString();
        EXPECT_TRUE(r.message.contains(path)) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QLatin1String(what))) << r.message.toStdString();
    }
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

// Carriage returns, line feeds and tabs in element texts and attribute values, however they came
// into the document (a reference read from a file, typed), are written so that every reader,
// this program included, reads them back as they were: no raw carriage return (read as a line
// feed) and no raw line break or tab in an attribute (read as a blank). A comment that holds the
// references the writer might use meanwhile keeps its letters.
TEST(XmlLoad, CarriageReturnsLineFeedsAndTabsReadBackAsTheyWere)
{
    const QString values[] = {
        QStringLiteral("gw\r1"), QStringLiteral("-----BEGIN-----\r\nAB\r\n-----END-----\r\n"), QStringLiteral("\r"),
        QStringLiteral("\r\r\n\n"), QStringLiteral("a\tb\nc"), QStringLiteral("\t"),
    };
    const char* comments[] = {"", "&#01; &#02; &#03;"};
    for (const char* comment : comments)
        for (const QString& value : values) {
            SCOPED_TRACE(value.toStdString() + " / comment: " + comment);
            pugi::xml_document out;
            pugi::xml_node root = out.append_child("Root");
            if (*comment) root.append_child(pugi::node_comment).set_value(comment);
            Xml_Add_Text_Child(root, "Value", value).append_attribute("Attr").set_value(value.toUtf8().constData());
            const QByteArray bytes = Xml_Bytes(out);
            EXPECT_FALSE(bytes.contains('\r')) << bytes.toStdString();
            const QByteArray attr = bytes.mid(bytes.indexOf("Attr=\""));
            EXPECT_FALSE(attr.left(attr.indexOf('>')).contains('\n')) << bytes.toStdString();
            EXPECT_FALSE(attr.left(attr.indexOf('>')).contains('\t')) << bytes.toStdString();
            pugi::xml_document in;
            ASSERT_TRUE(Parse_Xml(bytes, in).ok()) << bytes.toStdString();
            const pugi::xml_node read = Xml_Root(in).child("Value");
            EXPECT_EQ(Xml_Text(read), value);
            EXPECT_EQ(Xml_Attr(read, "Attr"), value);
            if (*comment) {
                EXPECT_STREQ(Xml_Root(in).first_child().value(), comment);
            }
        }
}
