// A maker's description that is not well-formed XML is read by the same rule as the program's
// own files, but what the program's files would be refused for is told, not made a wall: the
// device stays in reach, and the user hears of the fault (file and place) in the catalog, when a
// device of it is added to the network and when a network that uses it opens, before its texts
// are saved as read.
#include "profinet/GSDML_Encoding.h"
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "NetworkTestUtil.h"
#include "support/TestContext.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using Kind = Prompt::Kind;

namespace {

void Write_All(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The network fixture, damaged as a maker's file may be.
struct Fault {
    const char* name;
    QByteArray (*damage)(QByteArray);
    QStringList told;  // what the warning says
};

QByteArray With_Name(QByteArray bytes, const QByteArray& name)
{
    bytes.replace("Value=\"NetA Device\"", "Value=\"" + name + "\"");
    return bytes;
}

const Fault kFaults[] = {
    {"an entity declared and used",
     [](QByteArray b) {
         b.replace("<ISO15745Profile", "<!DOCTYPE ISO15745Profile [<!ENTITY dev \"Acme\">]>\n<ISO15745Profile");
         return With_Name(b, "&dev; NetA Device");
     },
     {QStringLiteral("uses the entity \"dev\""), QStringLiteral("line ")}},
    {"a reference to half a surrogate pair", [](QByteArray b) { return With_Name(b, "NetA&#xD800; Device"); },
     {QStringLiteral("half of a surrogate pair (0xd800)"), QStringLiteral("line ")}},
    {"a character XML cannot hold", [](QByteArray b) { return With_Name(b, "NetA\x01 Device"); },
     {QStringLiteral("U+0001"), QStringLiteral("line ")}},
    {"an attribute twice",
     [](QByteArray b) {
         b.replace("<VendorName Value=\"Marvane Test\"", "<VendorName Value=\"Marvane Test\" Value=\"X\"");
         return b;
     },
     {QStringLiteral("the attribute \"Value\" twice"), QStringLiteral("DeviceIdentity/VendorName")}},
};

QByteArray Fixture() { return Read_All(Network_Fixture_Dir() + "/" + kNetA); }

bool Contains_All(const QString& text, const QStringList& parts)
{
    for (const QString& p : parts)
        if (!text.contains(p)) return false;
    return true;
}

}  // namespace

TEST(GSDMLReadPast, AFaultIsReadPastAndNamedWithItsPlace)
{
    TGSDML clean;
    ASSERT_TRUE(clean.Decode_GSDML_Buffer(Fixture()));
    EXPECT_TRUE(clean.Decode_Warning().isEmpty()) << clean.Decode_Warning().toStdString();
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.name);
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(f.damage(Fixture()))) << g.Decode_Message().toStdString();
        EXPECT_TRUE(Contains_All(g.Decode_Warning(), f.told)) << g.Decode_Warning().toStdString();
        EXPECT_FALSE(g.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.empty());
    }
}

// The catalog files the description and tells it when the catalog dialog opens.
TEST(GSDMLReadPast, TheCatalogFilesAFaultyDescriptionAndTellsIt)
{
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.name);
        TestContext t;
        const QString faulty = QStringLiteral("GSDML-faulty.xml");
        Write_All(QDir(t.ctx.state.Catalog_Dir).filePath(faulty), f.damage(Fixture()));
        Write_All(QDir(t.ctx.state.Catalog_Dir).filePath(QStringLiteral("GSDML-clean.xml")), Fixture());
        TCatalog_Load_Stats stats;
        TPROFINET_Catalog catalog = Load_Catalog(t.ctx.state.Catalog_Dir, 1, nullptr, &stats);
        EXPECT_EQ(stats.filed, 2);
        ASSERT_EQ(stats.faultyFiles, QStringList{faulty});
        catalog.Read_Past_Faults = stats.faultyFiles;
        catalog.Read_Past_Reasons = stats.faultyReasons;
        Tell_Catalog_Left_Out(t.ctx, catalog);
        const QStringList warnings = t.prompt.Texts(Kind::Warning);
        ASSERT_EQ(warnings.size(), 1) << t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(warnings[0].contains(faulty)) << "[" << warnings[0].toStdString() << "]";
        EXPECT_FALSE(warnings[0].contains(QLatin1String("GSDML-clean.xml"))) << warnings[0].toStdString();
        EXPECT_TRUE(Contains_All(warnings[0], f.told)) << warnings[0].toStdString();
        // Told once per load.
        t.prompt.Clear_Messages();
        Tell_Catalog_Left_Out(t.ctx, catalog);
        EXPECT_TRUE(t.prompt.Empty());
    }
}

// A device of such a description added to the network, or read back with the network file: its
// texts go into the network file as read, and the fault is told before OK saves them.
TEST(GSDMLReadPast, TheNetworkEditorTellsTheFaultBeforeItsTextsAreSaved)
{
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.name);
        TestContext t;
        const QString project = t.Open_Project(QStringLiteral("P"));
        const QString folder = t.Path(QStringLiteral("chosen"));
        QDir().mkpath(folder);
        Write_All(QDir(folder).filePath(kNetA), f.damage(Fixture()));
        auto chosen = std::make_shared<TGSDML>();
        ASSERT_TRUE(chosen->Decode_GSDML(folder, kNetA));
        {
            TNetwork_Editor editor(t.ctx);
            editor.Show();
            ASSERT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
            ASSERT_TRUE(editor.Add_Device(chosen, "IDT_NAME_DAP", "NetA Device", "CAT_IO", "DAP1"));
            const QStringList warnings = t.prompt.Texts(Kind::Warning);
            ASSERT_EQ(warnings.size(), 1) << t.prompt.Texts().join('|').toStdString();
            EXPECT_TRUE(warnings[0].contains(QLatin1String(kNetA))) << warnings[0].toStdString();
            EXPECT_TRUE(Contains_All(warnings[0], f.told)) << warnings[0].toStdString();
            t.prompt.Clear_Messages();
            editor.List_PROFINET_Device[0].FIPAddress = QStringLiteral("10.0.0.1");
            EXPECT_TRUE(editor.OK()) << t.prompt.Texts().join('|').toStdString();
        }
        // Opened again: told with the device that uses the description.
        t.prompt.Clear_Messages();
        TNetwork_Editor again(t.ctx);
        again.Show();
        ASSERT_EQ(again.List_PROFINET_Device.size(), 1u);
        const QStringList warnings = t.prompt.Texts(Kind::Warning);
        ASSERT_EQ(warnings.size(), 1) << t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(warnings[0].contains(QLatin1String(kNetA))) << warnings[0].toStdString();
        EXPECT_TRUE(Contains_All(warnings[0], f.told)) << warnings[0].toStdString();
        EXPECT_TRUE(QFile::exists(QDir(project).filePath(QStringLiteral("GSDML/") + kNetA)));
    }
}

// The makers' real descriptions are well-formed: none is told a fault (a fault found where there
// is none would teach the user to skip the warning). Each damaged as a maker's file may be, it is
// still read, and the fault is told.
TEST(GSDMLReadPast, RealDescriptionsAreToldNoFaultAndTheirDamagedCopiesAre)
{
    const QStringList samples = Sample_Gsdml_Files();
    REQUIRE_SAMPLES(!samples.isEmpty(), "GSDML samples");
    for (const QString& name : samples) {
        SCOPED_TRACE(name.toStdString());
        QFile file(Sample_Gsdml_Path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(bytes)) << g.Decode_Message().toStdString();
        EXPECT_TRUE(g.Decode_Warning().isEmpty()) << g.Decode_Warning().toStdString();
        // A used entity in its first text value, and a reference to half a surrogate pair.
        const qsizetype at = bytes.indexOf(" Value=\"", bytes.indexOf("<ExternalTextList"));
        ASSERT_GT(at, 0);
        const qsizetype value = at + 8;
        for (const QByteArray& damage : {QByteArray("&dev;"), QByteArray("&#xD800;")}) {
            QByteArray damaged = bytes;
            damaged.insert(value, damage);
            TGSDML h;
            ASSERT_TRUE(h.Decode_GSDML_Buffer(damaged)) << h.Decode_Message().toStdString();
            EXPECT_TRUE(h.Decode_Warning().contains(QLatin1String("line "))) << h.Decode_Warning().toStdString();
        }
    }
}

namespace {
QByteArray With_Declaration(QByteArray bytes, const QByteArray& declaration)
{
    bytes.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", declaration);
    return bytes;
}
}  // namespace

// A description is read by the encoding rule of the program's own files, by the same decoder:
// its UTF-8 texts stay UTF-8 beside a stray byte, a declaration is read as it names the
// encoding, and what the program's own files are told (or refused) for, a description is told.
TEST(GSDMLReadPast, EncodingsAreReadByTheOneRuleAndTold)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString name;       // the device name the description gives, as shown
        QStringList told;   // what the warning says; nothing told when empty
    };
    const Case cases[] = {
        {"UTF-8 with one stray byte in a comment",
         With_Name(Fixture(), "Leseger\xC3\xA4t").replace("<!-- A small", "<!-- A sm\xFC" "ll"),
         QStringLiteral("Leseger\u00E4t"), {QStringLiteral("not UTF-8"), QStringLiteral("line 2, column 10")}},
        {"UTF-8 with one stray byte in another text",
         With_Name(Fixture(), "Leseger\xC3\xA4t").replace("Head of the NetA", "Head \xFC of the NetA"),
         QStringLiteral("Leseger\u00E4t"), {QStringLiteral("\"Head \u00FC of the NetA device\""), QStringLiteral("Windows-1252")}},
        {"ISO-8859-1 named over UTF-8",
         With_Declaration(With_Name(Fixture(), "Ger\xC3\xA4t"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
         QStringLiteral("Ger\u00C3\u00A4t"), {QStringLiteral("\"ISO-8859-1\""), QStringLiteral("\"Ger\u00E4t\" in UTF-8")}},
        {"ISO-8859-15, which the program does not decode",
         With_Declaration(With_Name(Fixture(), "5 \xA4"), "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"),
         QStringLiteral("5 \u00A4"), {QStringLiteral("\"ISO-8859-15\""), QStringLiteral("does not decode")}},
        {"ISO-8859-15 in ASCII reads alike under every name",
         With_Declaration(Fixture(), "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"), QStringLiteral("NetA Device"), {}},
        {"a UTF-8 byte-order mark before another declaration",
         "\xEF\xBB\xBF" + With_Declaration(With_Name(Fixture(), "Ger\xC3\xA4t"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
         QStringLiteral("Ger\u00E4t"), {}},
        // The only bytes in question stand in a comment: its place is named, and no text quoted.
        {"ISO-8859-1 named over UTF-8 bytes that stand only in a comment",
         With_Declaration(Fixture().replace("<!-- A small", "<!-- A sm\xC3\xA4ll"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
         QStringLiteral("NetA Device"), {QStringLiteral("\"ISO-8859-1\""), QStringLiteral("in a comment (line 2, column 10)")}},
        {"ISO-8859-15 whose only byte above 0x7F stands in a comment",
         With_Declaration(Fixture().replace("<!-- A small", "<!-- A sm\xA4ll"), "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"),
         QStringLiteral("NetA Device"), {QStringLiteral("\"ISO-8859-15\""), QStringLiteral("in a comment (line 2, column 10)")}},
        {"Windows-1252 named", With_Declaration(With_Name(Fixture(), "Ger\xE4t \x80"), "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"),
         QStringLiteral("Ger\u00E4t \u20AC"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(c.bytes)) << g.Decode_Message().toStdString();
        EXPECT_EQ(g.Text("IDT_NAME_DAP"), c.name);
        if (c.told.isEmpty())
            EXPECT_TRUE(g.Decode_Warning().isEmpty()) << g.Decode_Warning().toStdString();
        else
            EXPECT_TRUE(Contains_All(g.Decode_Warning(), c.told)) << g.Decode_Warning().toStdString();
        EXPECT_FALSE(g.Decode_Warning().contains(QLatin1String("well-formed"))) << g.Decode_Warning().toStdString();
        // Never an empty quote, nor the very start of the file for a place that holds nothing.
        EXPECT_FALSE(g.Decode_Warning().contains(QLatin1String("\"\""))) << g.Decode_Warning().toStdString();
        EXPECT_FALSE(g.Decode_Warning().contains(QLatin1String("line 1, column 1)"))) << g.Decode_Warning().toStdString();
    }
}

// Each kind of fault is told, the first of each with its place, so that the worse one is not
// hidden behind another.
TEST(GSDMLReadPast, EveryKindOfFaultIsTold)
{
    QByteArray bytes = With_Name(Fixture(), "NetA&#xFFFE; Device");
    bytes.replace("Value=\"Head of the NetA device\"", "Value=\"Head &reg; of the NetA device\"");
    bytes.replace("<VendorName Value=\"Marvane Test\"", "<VendorName Value=\"Marvane Test\" Value=\"X\"");
    bytes.replace("<!-- A small", "<!-- A sm\xFC" "ll");
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML_Buffer(bytes)) << g.Decode_Message().toStdString();
    EXPECT_TRUE(Contains_All(g.Decode_Warning(),
                             {QStringLiteral("not well-formed"), QStringLiteral("U+FFFE"), QStringLiteral("\"reg\""),
                              QStringLiteral("the attribute \"Value\" twice"), QStringLiteral("not UTF-8")}))
        << g.Decode_Warning().toStdString();
}

// An entity that the document type declaration declares is well-formed XML: the message says
// what is the case, that the program does not expand it; one that nothing declares is not
// well-formed. Places are counted in lines that end with CR alone too.
TEST(GSDMLReadPast, AnEntityIsToldAsWhatItIsAtItsPlace)
{
    const auto doctype = [](const char* subset) {
        QByteArray b = With_Name(Fixture(), "&dev; Device");
        b.replace("<ISO15745Profile", QByteArray("<!DOCTYPE ISO15745Profile [") + subset + "]>\n<ISO15745Profile");
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        bool wellFormed;
    };
    const Case cases[] = {
        {"declared", doctype("<!ENTITY dev \"Acme\">"), true},
        {"declared, CR-only lines", doctype("<!ENTITY dev \"Acme\">").replace('\n', '\r'), true},
        {"not declared", doctype("<!ENTITY other \"Acme\">"), false},
    };
    // The line of the text that uses it, counted in the file as written.
    const qsizetype at = cases[0].bytes.indexOf("<Text TextId=\"IDT_NAME_DAP\"");
    const QString line = QStringLiteral("line %1,").arg(cases[0].bytes.left(at).count('\n') + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(c.bytes)) << g.Decode_Message().toStdString();
        EXPECT_EQ(g.Text("IDT_NAME_DAP"), QStringLiteral("&dev; Device"));
        EXPECT_TRUE(Contains_All(g.Decode_Warning(), {QStringLiteral("uses the entity \"dev\""), line}))
            << g.Decode_Warning().toStdString();
        EXPECT_EQ(g.Decode_Warning().contains(QLatin1String("not well-formed")), !c.wellFormed) << g.Decode_Warning().toStdString();
    }
}

// A character reference that no text can carry is read as the characters XML cannot hold are,
// as U+FFFD, and told: "&#0;" would end its text there ("DI " for "DI &#0; module"), half of a
// surrogate pair or a value beyond Unicode would leave bytes that are no UTF-8, which one lookup
// reads one way and another another.
TEST(GSDMLReadPast, AReferenceNoTextCanCarryReadsAsTheReplacementCharacter)
{
    struct Case {
        const char* what;
        QByteArray written;  // the module's name as the file writes it
        QString read;
        char32_t named;      // the character told as replaced
    };
    const Case cases[] = {
        {"U+0000 inside a text", "DI &#0; module", QStringLiteral("DI \uFFFD module"), 0},
        {"U+0000 in hexadecimal, at the end", "DI&#x0000;", QStringLiteral("DI\uFFFD"), 0},
        {"beside the references the parser reads", "A &amp; &#0;&#65; &lt;B&gt;", QStringLiteral("A & \uFFFDA <B>"), 0},
        {"half of a surrogate pair", "DI &#xD800; x", QStringLiteral("DI \uFFFD x"), 0xD800},
        {"the other half", "&#57343;", QStringLiteral("\uFFFD"), 0xDFFF},
        {"a value beyond Unicode", "x&#x110000;y", QStringLiteral("x\uFFFDy"), 0x110000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = Fixture();
        bytes.replace("Value=\"8 DI\"", "Value=\"" + c.written + "\"");
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(bytes)) << g.Decode_Message().toStdString();
        EXPECT_EQ(g.Text("IDT_M_IN8"), c.read);
        EXPECT_EQ(g.Replaced_Characters(), std::vector<char32_t>{c.named});
        EXPECT_TRUE(g.Decode_Warning().contains(QLatin1String("line 222,"))) << g.Decode_Warning().toStdString();
    }
    // In an element's text, too.
    QByteArray bytes = Fixture();
    bytes.replace("<ProfileName>", "<ProfileName>A&#0;B ");
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML_Buffer(bytes)) << g.Decode_Message().toStdString();
    EXPECT_TRUE(QString::fromStdString(g.ProfileHeader.FProfileName).startsWith(QStringLiteral("A\uFFFDB ")));
}

// A module whose ID holds half of a surrogate pair: the ID the editor shows and stores (a text)
// finds the module again in the lookup the image build makes, by the same bytes.
TEST(GSDMLReadPast, AnIdHoldingHalfASurrogateIsFoundByTheTextStored)
{
    QByteArray bytes = Fixture();
    bytes.replace("\"M_OUT\"", "\"M_OUT&#xDC00;\"");
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML_Buffer(bytes)) << g.Decode_Message().toStdString();
    const QString stored = QStringLiteral("M_OUT\uFFFD");
    const TModuleItem* module = g.Get_ModuleItem(stored.toStdString());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->FModuleIdentNumber, 0x20u);
    EXPECT_EQ(QString::fromStdString(module->FID), stored);
    const TDeviceAccessPointItem& dap = g.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.at(0);
    EXPECT_EQ(QString::fromStdString(dap.UseableModules->ModuleItemRefList.at(1).FModuleItemTarget), stored);
}

// Two modules whose IDs differ only in characters XML cannot hold read alike: the second cannot
// be told from the first. Told with both places; IDs that differ otherwise are not.
TEST(GSDMLReadPast, TwoIdsThatReadAlikeAreToldWithBothPlaces)
{
    const QByteArray plain = Fixture();
    const auto place = [&plain](const char* at) {
        const qsizetype offset = plain.indexOf(at) + 1;  // the element's name
        return QStringLiteral("line %1, column %2").arg(plain.left(offset).count('\n') + 1).arg(offset - plain.lastIndexOf('\n', offset));
    };
    const QString first = place("<ModuleItem ID=\"M_OUT\""), second = place("<ModuleItem ID=\"M_FIX\"");
    struct Case {
        const char* what;
        QByteArray out, fix;  // the two modules' IDs as written
        bool told;
    };
    const Case cases[] = {
        {"references to two control characters", "M&#1;", "M&#2;", true},
        {"a control character as itself and a reference", "M\x01", "M&#x1F;", true},
        {"U+0000 and a half surrogate", "M&#0;", "M&#xD800;", true},
        {"alike but for another letter", "M&#1;a", "M&#1;b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = plain;
        bytes.replace("\"M_OUT\"", "\"" + c.out + "\"").replace("\"M_FIX\"", "\"" + c.fix + "\"");
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(bytes)) << g.Decode_Message().toStdString();
        const QString told = QStringLiteral("the elements \"ModuleItem\" at %1 and at %2 both have the ID \"M\uFFFD\" as read")
                                 .arg(first, second);
        EXPECT_EQ(g.Decode_Warning().contains(told), c.told) << g.Decode_Warning().toStdString();
    }
}

// A DNS name holding a character XML cannot hold is proposed without it: the name a new device is
// given is one the build sends.
TEST(GSDMLReadPast, ADnsNameHoldingARefusedCharacterProposesANameADeviceTakes)
{
    QByteArray bytes = Fixture();
    bytes.replace("DNS_CompatibleName=\"neta-first\"", "DNS_CompatibleName=\"NetA&#1;-first\"");
    auto g = std::make_shared<TGSDML>();
    ASSERT_TRUE(g->Decode_GSDML_Buffer(bytes)) << g->Decode_Message().toStdString();
    const TPROFINET_Device device = Build_Device(g, "IDT_NAME_DAP", "NetA Device", "CAT_IO", "DAP1");
    EXPECT_EQ(device.FNameOfStation, QStringLiteral("neta-first"));
}

// A file's encoding note is worked out once: decoded again, and after another file, each file is
// told its own note, as the first time.
TEST(GSDMLReadPast, AFileDecodedAgainIsToldItsOwnNote)
{
    const QByteArray overUtf8 =
        With_Declaration(With_Name(Fixture(), "Ger\xC3\xA4t"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    const QByteArray other = With_Declaration(With_Name(Fixture(), "5 \xA4"), "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>");
    const QString first = QStringLiteral("\"Ger\u00E4t\" in UTF-8"), second = QStringLiteral("\"ISO-8859-15\"");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TGSDML a, b;
        ASSERT_TRUE(a.Decode_GSDML_Buffer(overUtf8));
        ASSERT_TRUE(b.Decode_GSDML_Buffer(other));
        EXPECT_TRUE(a.Decode_Warning().contains(first) && !a.Decode_Warning().contains(second)) << a.Decode_Warning().toStdString();
        EXPECT_TRUE(b.Decode_Warning().contains(second) && !b.Decode_Warning().contains(first)) << b.Decode_Warning().toStdString();
        EXPECT_EQ(a.Text("IDT_NAME_DAP"), QStringLiteral("Ger\u00C3\u00A4t"));
    }
}

// A file of a single-byte encoding is looked at once, as it is up to its first letter beyond
// ASCII and decoded from there: a reference whose name holds that letter is still found whole,
// and one after it too.
TEST(GSDMLReadPast, AReferenceAtTheFirstLetterBeyondAsciiIsFoundWhole)
{
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
    struct Case {
        const char* what;
        QByteArray name;  // the device name as the file writes it
        QString told;
    };
    const Case cases[] = {
        {"an entity named with the first such letter", "&d\xE4v; x", QStringLiteral("uses the entity \"d\u00E4v\"")},
        {"a reference to U+0000 after the first such letter", "Ger\xE4t &#0;", QStringLiteral("U+0000")},
        {"a control character after it", "Ger\xE4t \x02", QStringLiteral("U+0002")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(With_Declaration(With_Name(Fixture(), c.name), declaration)))
            << g.Decode_Message().toStdString();
        EXPECT_TRUE(g.Decode_Warning().contains(c.told)) << g.Decode_Warning().toStdString();
        EXPECT_TRUE(g.Decode_Warning().contains(QLatin1String("line 204,"))) << g.Decode_Warning().toStdString();
    }
}

namespace {

// "line L, column C" of offset in bytes whose lines up to it are ASCII: counted here, not by the
// program.
QString Place_In(const QByteArray& bytes, qsizetype offset)
{
    return QStringLiteral("line %1, column %2").arg(bytes.left(offset).count('\n') + 1).arg(offset - bytes.lastIndexOf('\n', offset - 1));
}

}  // namespace

// IDs and text IDs that read alike are told however they come to: a character XML cannot hold read
// as U+FFFD, or bytes that are not UTF-8 read as Windows-1252 beside the same letter in UTF-8 (a
// file declared UTF-8). Both elements are named by their places; IDs that differ as read are not
// told.
TEST(GSDMLReadPast, IdsAndTextIdsThatReadAlikeAreToldHoweverTheyCameToBeAlike)
{
    struct Case {
        const char* what;
        const char *first, *second;  // what stands in place of the first and the second ID
        const char* element;         // the element whose ID it is
        QString read;                // the ID as read, both alike; empty: not told
        const char* how;
    };
    const Case cases[] = {
        {"module IDs: \"M\u00E4\" in UTF-8 and M with the byte E4", "\"M\xC3\xA4\"", "\"M\xE4\"", "ModuleItem",
         QStringLiteral("M\u00E4"), "bytes that are not UTF-8 read as Windows-1252"},
        {"module IDs: the byte E4 first, UTF-8 second", "\"M\xE4\"", "\"M\xC3\xA4\"", "ModuleItem", QStringLiteral("M\u00E4"),
         "bytes that are not UTF-8 read as Windows-1252"},
        {"module IDs: two letters in UTF-8", "\"M\xC3\xA4\"", "\"M\xC3\xB6\"", "ModuleItem", {}, ""},
        {"module IDs: two bytes that are not UTF-8", "\"M\xE4\"", "\"M\xF6\"", "ModuleItem", {}, ""},
        {"text IDs: references to two control characters", "\"IDT_M&#1;\"", "\"IDT_M&#2;\"", "Text",
         QStringLiteral("IDT_M\uFFFD"), "a character XML cannot hold read as U+FFFD"},
        {"text IDs: \"T\u00E4\" in UTF-8 and T with the byte E4", "\"T\xC3\xA4\"", "\"T\xE4\"", "Text", QStringLiteral("T\u00E4"),
         "bytes that are not UTF-8 read as Windows-1252"},
        {"text IDs: alike but for another letter", "\"IDT_M&#1;a\"", "\"IDT_M&#1;b\"", "Text", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool text = std::strcmp(c.element, "Text") == 0;
        QByteArray bytes = Fixture();
        ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // Every reference to the two changes with them, so that the description still reads.
        bytes.replace(text ? "\"IDT_M_OUT\"" : "\"M_OUT\"", c.first).replace(text ? "\"IDT_M_FIX\"" : "\"M_FIX\"", c.second);
        const QByteArray start = text ? QByteArray("<Text TextId=") : QByteArray("<ModuleItem ID=");
        const qsizetype first = bytes.indexOf(start + c.first), second = bytes.indexOf(start + c.second);
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(bytes)) << g.Decode_Message().toStdString();
        const QString told = QStringLiteral("the elements \"%1\" at %2 and at %3 both have the %4 \"%5\" as read (%6)")
                                 .arg(QLatin1String(c.element), Place_In(bytes, first + 1), Place_In(bytes, second + 1),
                                      QLatin1String(text ? "TextId" : "ID"), c.read, QLatin1String(c.how));
        if (c.read.isEmpty()) {
            EXPECT_FALSE(g.Decode_Warning().contains(QLatin1String("as read"))) << g.Decode_Warning().toStdString();
            EXPECT_TRUE(g.Same_Read_IDs().isEmpty()) << g.Same_Read_IDs().toStdString();
        } else {
            EXPECT_TRUE(g.Decode_Warning().contains(told)) << g.Decode_Warning().toStdString();
            EXPECT_TRUE(g.Same_Read_IDs().contains(told)) << g.Same_Read_IDs().toStdString();
        }
    }
}

// The note on texts that are not UTF-8 places the text it quotes where that text stands; where the
// first such byte stands before it, in a comment, it says so with that place too.
TEST(GSDMLReadPast, TheNoteOnTextsNotUtf8PlacesTheTextItQuotes)
{
    struct Case {
        const char* what;
        bool inComment;  // a stray byte in the comment at the top too
    };
    const Case cases[] = {{"a stray byte in a text only", false}, {"and one in a comment hundreds of lines before", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = Fixture().replace("Value=\"Head of the NetA", "Value=\"Head \xFC of the NetA");
        if (c.inComment) bytes.replace("<!-- A small", "<!-- A sm\xFC" "ll");
        const qsizetype quoted = bytes.indexOf("Head \xFC of the NetA");
        const QString textPlace = Place_In(bytes, quoted);
        ASSERT_EQ(textPlace.section(QLatin1Char(','), 0, 0), QStringLiteral("line 206"));
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Buffer(bytes)) << g.Decode_Message().toStdString();
        const QString warning = g.Decode_Warning();
        EXPECT_TRUE(warning.contains(QStringLiteral("such as \"Head \u00FC of the NetA device\" (%1)").arg(textPlace)))
            << warning.toStdString();
        const QString comment = QStringLiteral("stands in a comment (line 2, column 10)");
        EXPECT_EQ(warning.contains(comment), c.inComment) << warning.toStdString();
        EXPECT_EQ(g.Text("IDT_INFO_DAP"), QStringLiteral("Head \u00FC of the NetA device"));
    }
}

// The walk that finds these faults reads the parser's nodes directly where the library lays them out
// as the walk expects, and goes through the library's calls otherwise: both ways tell the same, and
// read the same texts, for files holding each kind of thing the walk looks for.
TEST(GSDMLReadPast, TheWalkThroughTheLibrarysCallsFindsWhatTheDirectWalkFinds)
{
    QByteArray mixed = Fixture();
    mixed.replace("Value=\"Head of the NetA", "Value=\"Head \xFC of the NetA").replace("<!-- A small", "<!-- A sm\xFC" "ll");
    mixed.replace("\"M_OUT\"", "\"M\xC3\xA4\"").replace("\"M_FIX\"", "\"M\xE4\"");
    mixed.replace("<VendorName Value=\"Marvane Test\"", "<VendorName Value=\"Marvane Test\" Value=\"X\"");
    QByteArray many = Fixture();  // an attribute twice among more than the walk takes at once
    QByteArray attributes;
    for (int i = 0; i < 70; ++i) attributes += " A" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    many.replace("<VendorName Value=\"Marvane Test\"", "<VendorName" + attributes + " A3=\"x\" Value=\"Marvane Test\"");
    const struct {
        const char* what;
        QByteArray bytes;
        QString told;  // a part of what is told; nothing told when empty
    } cases[] = {
        {"texts not UTF-8, IDs alike, an attribute twice", mixed, QStringLiteral("both have the ID \"M\u00E4\" as read")},
        {"ISO-8859-1 named over UTF-8", With_Declaration(With_Name(Fixture(), "Ger\xC3\xA4t"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
         QStringLiteral("\"Ger\u00E4t\" in UTF-8")},
        {"ISO-8859-15 over a letter beyond ASCII", With_Declaration(With_Name(Fixture(), "5 \xA4"), "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"),
         QStringLiteral("such as \"5 \u00A4\"")},
        {"an attribute twice among seventy", many, QStringLiteral("the attribute \"A3\" twice")},
        {"a sound file", Fixture(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGSDML direct, byCalls;
        ASSERT_TRUE(direct.Decode_GSDML_Buffer(c.bytes)) << direct.Decode_Message().toStdString();
        GSDML_Walk_By_Calls(true);
        const bool decoded = byCalls.Decode_GSDML_Buffer(c.bytes);
        GSDML_Walk_By_Calls(false);
        ASSERT_TRUE(decoded) << byCalls.Decode_Message().toStdString();
        EXPECT_EQ(direct.Decode_Warning(), byCalls.Decode_Warning());
        EXPECT_EQ(direct.Same_Read_IDs(), byCalls.Same_Read_IDs());
        EXPECT_EQ(direct.Text("IDT_NAME_DAP"), byCalls.Text("IDT_NAME_DAP"));
        EXPECT_EQ(direct.Text("IDT_INFO_DAP"), byCalls.Text("IDT_INFO_DAP"));
        if (c.told.isEmpty()) EXPECT_TRUE(direct.Decode_Warning().isEmpty()) << direct.Decode_Warning().toStdString();
        else EXPECT_TRUE(direct.Decode_Warning().contains(c.told)) << direct.Decode_Warning().toStdString();
    }
}

// A description read from its file is parsed without a copy of its bytes, which are read again
// only where a place is told: the places and the notes are those of the same bytes decoded from
// memory, and a place names the line the fault stands on.
TEST(GSDMLReadPast, AFileIsToldTheSamePlacesAsItsBytes)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray at;  // the fault's first bytes: its line is the one told
    };
    const QByteArray fixture = Fixture();
    QByteArray everyKind = With_Name(fixture, "NetA&#xFFFE; Device");
    everyKind.replace("<VendorName Value=\"Marvane Test\"", "<VendorName Value=\"Marvane Test\" Value=\"X\"");
    everyKind.replace("<!-- A small", "<!-- A sm\xFC" "ll");
    QByteArray crOnly = With_Name(fixture, "NetA&#x1; Device");
    crOnly.replace("\r\n", "\r").replace("\n", "\r");
    const Case cases[] = {
        {"a character XML cannot hold", With_Name(fixture, "NetA\x01 Device"), "NetA\x01"},
        {"half a surrogate", With_Name(fixture, "NetA&#xD800; Device"), "NetA&#xD800;"},
        {"every kind, a byte not UTF-8 in a comment", everyKind, "NetA&#xFFFE;"},
        {"lines ended by CR alone", crOnly, "NetA&#x1;"},
        {"not well-formed", QByteArray(fixture).replace("</DeviceIdentity>", "</DeviceIdentitx>"), "</DeviceIdentitx>"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype at = c.bytes.indexOf(c.at);
        ASSERT_GE(at, 0);
        const QByteArray before = c.bytes.left(at);
        const qsizetype line = 1 + (before.contains('\n') ? before.count('\n') : before.count('\r'));
        Write_All(dir.filePath(QStringLiteral("d.xml")), c.bytes);
        TGSDML fromFile, fromMemory;
        const bool read = fromFile.Decode_GSDML(dir.path(), QStringLiteral("d.xml"));
        EXPECT_EQ(read, fromMemory.Decode_GSDML_Buffer(c.bytes));
        EXPECT_EQ(fromFile.Decode_Warning(), fromMemory.Decode_Warning());
        const QString told = read ? fromFile.Decode_Warning() : fromFile.Decode_Message();
        EXPECT_TRUE(told.contains(QStringLiteral("line %1,").arg(line))) << told.toStdString();
        // The file's place in the message: the same text but for the name it is shown by.
        EXPECT_EQ(fromFile.Decode_Message().section(QLatin1Char(':'), 1), fromMemory.Decode_Message().section(QLatin1Char(':'), 1));
    }
}
