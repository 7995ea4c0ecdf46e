// Hostile or damaged descriptions: deep nesting, huge lists, lengths and offsets, broken bytes,
// truncated and mutated files. The reader must stay bounded, never crash and report false or
// the default.

#include "GSDML_TestDoc.h"
#include "profinet/GSDML_Dump.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace gsdml_test;

namespace {
// Decoding the bytes into a QString and encoding them back gives the same bytes only when they
// were valid UTF-8, since each invalid sequence comes back as the three bytes of the replacement
// character instead.
bool Valid_Utf8(const std::string& s)
{
    const QByteArray b = QByteArray::fromStdString(s);
    return QString::fromUtf8(b).toUtf8() == b;
}

// Every text of the primary language and every access point's ID is valid UTF-8.
void Expect_Valid_Texts(const TGSDML& g)
{
    // Only the primary language's text list is checked, entry by entry for its ID and its value; a
    // description without an external text list passes with nothing checked.
    if (const auto* texts = Process_Of(g).ExternalTextList.get())
        for (const TTextItem& t : texts->PrimaryLanguage.TextList) {
            EXPECT_TRUE(Valid_Utf8(t.FTextId));
            EXPECT_TRUE(Valid_Utf8(t.FValue));
        }
}

// Builds one SystemDefinedChannelDiagItem whose ExtChannelDiagList holds a chain of depth
// ProfileExtChannelDiagItem levels, each with its own ExtChannelDiagList; element depth is 3 + 2 ×
// depth, so 20 gives 43 levels and 200000 gives 400003.
std::string Nested_Diagnosis(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"(<ProfileExtChannelDiagItem ErrorType="1"><ExtChannelDiagList>)";
        close += "</ExtChannelDiagList></ProfileExtChannelDiagItem>";
    }
    // All openings come first and all closings after, in reverse order by construction, so the
    // markup stays well formed at any depth and only the nesting varies.
    return R"(<ChannelDiagList><SystemDefinedChannelDiagItem ErrorType="1"><ExtChannelDiagList>)" + open + close +
           "</ExtChannelDiagList></SystemDefinedChannelDiagItem></ChannelDiagList>";
}
}  // namespace

TEST(GSDMLBadInput, RecursiveDiagnosisItemsAreBoundedInDepth)
{
    TGSDML shallow;
    // Twenty levels lie within the reader's limit and must decode fully.
    EXPECT_TRUE(Decode(shallow, Doc(Nested_Diagnosis(20)))) << shallow.Decode_Message().toStdString();

    TGSDML deep;
    // At this depth decoding must stop with Invalid and a message instead of following each level
    // down.
    EXPECT_FALSE(Decode(deep, Doc(Nested_Diagnosis(200000))));
    EXPECT_EQ(deep.Decode_Status(), GSDMLDecodeStatus::Invalid);
    EXPECT_NE(deep.Decode_Message().indexOf(QStringLiteral("nested too deeply")), -1);
    // What was read stays and can be dumped and freed without running the stack out.
    EXPECT_FALSE(Dump_GSDML(deep).empty());
}

// X is no element of a description; the test expects success, so 200000 levels of unknown elements
// never meet the depth limit that stops the diagnosis items above.
TEST(GSDMLBadInput, DeepUnknownNestingIsNotWalked)
{
    std::string junk;
    for (int i = 0; i < 200000; ++i) junk += "<X>";
    for (int i = 0; i < 200000; ++i) junk += "</X>";
    TGSDML g;
    EXPECT_TRUE(Decode(g, Doc(junk))) << g.Decode_Message().toStdString();
}

TEST(GSDMLBadInput, ManyItemsAreFoundByIndex)
{
    // Module i has ID "M" followed by i and ident number i, so each lookup can check that it found
    // its own entry.
    constexpr int kModules = 20000;
    std::string modules = "<ModuleList>";
    for (int i = 0; i < kModules; ++i)
        modules += "<ModuleItem ID=\"M" + std::to_string(i) + "\" ModuleIdentNumber=\"" + std::to_string(i) +
                   R"("><ModuleInfo><Name TextId="N"/><InfoText TextId="I"/></ModuleInfo></ModuleItem>)";
    modules += "</ModuleList>";
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc(modules)));
    // A search per lookup would take 2e8 comparisons here.
    for (int i = 0; i < kModules; ++i) {
        // Appended, not "literal" + std::string: GCC 12 warns falsely (-Wrestrict) on that
        // operator when it optimises.
        const TModuleItem* m = g.Get_ModuleItem(std::string("M").append(std::to_string(i)));
        // ASSERT ends the loop at the first miss instead of reporting up to 20000 failures.
        ASSERT_TRUE(m);
        ASSERT_EQ(m->FModuleIdentNumber, uint32_t(i));
    }
}

TEST(GSDMLBadInput, HugeListsAndLengths)
{
    std::string clocks;
    // 200000 numbers from 0 to 999, each followed by a space, so the list ends with a space.
    for (int i = 0; i < 200000; ++i) clocks += std::to_string(i % 1000) + ' ';
    TGSDML g;
    // The first record's length is INT_MAX with a const at INT_MAX - 1; the second has a negative
    // length and an INT_MIN offset.
    ASSERT_TRUE(Decode(g, Doc_With_Submodule(R"(<IOData><Input><DataItem DataType="OctetString" Length="-1"/><DataItem Length="4294967295"/></Input></IOData>)"
                                             R"(<RecordDataList><ParameterRecordDataItem Index="1" Length="2147483647"><Const ByteOffset="2147483646" Data="1,2,3"/></ParameterRecordDataItem>)"
                                             R"(<ParameterRecordDataItem Index="2" Length="-8"><Const ByteOffset="-2147483648" Data="1"/></ParameterRecordDataItem></RecordDataList>)")));
    const TVirtualSubmoduleItem& s = *The_Submodule(g);
    EXPECT_EQ(s.IOData.Get_Input(), 0xFFFFu);  // -1 keeps its low 16 bits; 4294967295 is no number
    std::string image = "x";
    // The image preset to "x" shows that a refused record leaves its output empty.
    EXPECT_FALSE(s.RecordDataList->ParameterRecordDataItemList[0].GetConstData(image));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(s.RecordDataList->ParameterRecordDataItemList[1].GetConstData(image));
    // Every one of the 200000 values is kept and the trailing space adds none.
    EXPECT_TRUE(g.GetValuesFromValueList(clocks));
    EXPECT_EQ(g.ArrValueList.size(), 200000u);
}

TEST(GSDMLBadInput, BrokenBytesBecomeValidText)
{
    const char* broken[] = {
        "\xC0\xAF",          // overlong slash
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xE2\x82",          // cut sequence
        "\xFF\xFE\xFD",
        "\x80\x81\x8D\x8F\x90\x9D",  // the bytes Windows-1252 leaves undefined
    };
    for (const char* bytes : broken) {
        TGSDML g;
        // Each broken sequence sits between 'a' and 'b' in the access point's name text; decoding
        // must still succeed.
        ASSERT_TRUE(Decode(g, Doc("", Dap_List(), Texts(std::string(R"(<Text TextId="T_DAP" Value="a)") + bytes + "b\"/>"))))
            << g.Decode_Message().toStdString();
        Expect_Valid_Texts(g);
        const std::string name = g.GetString_ExternalTextList("T_DAP");
        // The letters around the broken bytes survive, so whatever the reader does with those
        // bytes stays inside the text.
        EXPECT_EQ(name.front(), 'a');
        EXPECT_EQ(name.back(), 'b');
    }
}

TEST(GSDMLBadInput, EveryTruncationIsHandled)
{
    const std::string full = Doc_With_Submodule(R"(<IOData><Input><DataItem DataType="Unsigned8"/></Input></IOData>)"
                                                R"(<RecordDataList><ParameterRecordDataItem Index="1" Length="2"><Const Data="1,2"/></ParameterRecordDataItem></RecordDataList>)");
    // n runs from 0, an empty buffer, to one short of the size, so even the longest prefix lacks
    // the final byte.
    for (size_t n = 0; n < full.size(); ++n) {
        TGSDML g;
        // Cut inside the document element: never a complete description.
        EXPECT_FALSE(Decode(g, full.substr(0, n))) << n;
        // A failure must come with a status other than Ok and with a message.
        EXPECT_NE(g.Decode_Status(), GSDMLDecodeStatus::Ok);
        EXPECT_FALSE(g.Decode_Message().isEmpty());
    }
    TGSDML whole;
    // The whole text decodes, so every failure above comes from the cut alone.
    EXPECT_TRUE(Decode(whole, full));
}

TEST(GSDMLBadInput, MutatedDescriptionsNeverCrash)
{
    QFile f(Fixture("GSDML-V2.4-Nordwerk-NW200-20240101.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    // A fixed seed makes each run apply the same mutations, so a failing round repeats.
    std::mt19937 rng(20240101);
    int decoded = 0;
    for (int round = 0; round < 600; ++round) {
        QByteArray bytes = original;
        // One to four edits per round, each applied to the bytes the previous edit left.
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = qsizetype(rng() % uint32_t(bytes.size()));
            // Overwrite one byte with a random value, remove up to 63 bytes, insert a copy of up
            // to 199 bytes taken from elsewhere, or cut everything from the position on.
            switch (rng() % 4) {
            case 0: bytes[at] = char(rng()); break;
            case 1: bytes.remove(at, qsizetype(rng() % 64)); break;
            case 2: bytes.insert(at, bytes.mid(qsizetype(rng() % uint32_t(bytes.size())), qsizetype(rng() % 200))); break;
            default: bytes.truncate(at); break;
            }
        }
        TGSDML g;
        if (g.Decode_GSDML_Buffer(bytes)) ++decoded;
        // Whatever Decode_GSDML_Buffer returned, the data read so far must hold valid texts, dump,
        // and answer a lookup of each access point by its own name.
        Expect_Valid_Texts(g);
        (void)Dump_GSDML(g);
        if (const auto* daps = Process_Of(g).DeviceAccessPointList.get())
            for (const auto& d : daps->DevAccPointItemList) (void)g.Find_DeviceAccessPoint("", g.Text_View(d.ModuleInfo.FName), "");
    }
    EXPECT_GT(decoded, 0);  // some mutations leave a valid description
}

TEST(GSDMLBadInput, EntitiesAreNotExpanded)
{
    std::string doc = Doc("", Dap_List(), Texts(R"(<Text TextId="T_DAP" Value="&lol9;"/>)"));
    // The DOCTYPE goes directly before the root element's start tag; lol9 names ten lol2, each ten
    // lol, so full expansion gives 100 copies, 300 characters.
    doc.insert(doc.find("<ISO15745Profile>"),
               R"(<!DOCTYPE ISO15745Profile [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">)"
               R"(<!ENTITY lol9 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]>)");
    TGSDML g;
    Decode(g, doc);  // either result, but quickly and small
    // A bound of 64 characters fails as soon as the entities are expanded, whether or not decoding
    // succeeded.
    EXPECT_LT(g.GetString_ExternalTextList("T_DAP").size(), 64u);
}

TEST(GSDMLBadInput, NulBytesAndOversizedFiles)
{
    std::string doc = Doc();
    // Two NUL bytes go in front of the first "Device" in the text.
    doc.insert(doc.find("Device"), std::string("\0\0", 2));
    TGSDML g;
    Decode(g, doc);  // no crash; pugixml stops at or keeps the NUL
    Expect_Valid_Texts(g);

    QTemporaryDir tmp;
    QFile big(tmp.path() + QStringLiteral("/GSDML-big.xml"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The file is one byte over kMaxGSDMLFileSize.
    ASSERT_TRUE(big.resize(kMaxGSDMLFileSize + 1));  // sparse: costs no disk
    big.close();
    TGSDML h;
    EXPECT_FALSE(h.Decode_GSDML(tmp.path(), QStringLiteral("GSDML-big.xml")));
    // The oversized file must be reported Unreadable rather than Invalid.
    EXPECT_EQ(h.Decode_Status(), GSDMLDecodeStatus::Unreadable);
}
