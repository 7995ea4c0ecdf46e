// What submodules declare: IO data lengths by data type, record images (GetConstData),
// F-parameter records, and the defaults of the interface, port and access-point properties.

#include "GSDML_TestDoc.h"

#include <gtest/gtest.h>

using namespace gsdml_test;

namespace {
// The IO data of the submodule that The_Submodule returns from a decoded description.
const TIOData& IO_Of(const TGSDML& g) { return The_Submodule(g)->IOData; }

// Decodes one submodule with the given IO data; fails the test when it does not decode.
std::unique_ptr<TGSDML> With_IOData(const std::string& ioData)
{
    auto g = std::make_unique<TGSDML>();
    // EXPECT rather than ASSERT: a failed decode still returns the object, and each case's own
    // checks then show what was read.
    EXPECT_TRUE(Decode(*g, Doc_With_Submodule(ioData))) << ioData << "\n" << g->Decode_Message().toStdString();
    return g;
}
}  // namespace

TEST(GSDMLData, LengthOfEachDataType)
{
    struct Case {
        const char* type;
        uint32_t bytes;
    };
    // The 43 types of fixed length, and names that only look like them.
    const Case cases[] = {
        {"Integer8", 1}, {"Unsigned8", 1}, {"Boolean", 1}, {"Unsigned8_S", 1},
        {"Integer16", 2}, {"Unsigned16", 2}, {"Unsigned8+Unsigned8", 2}, {"Unsigned16_S", 2}, {"Integer16_S", 2},
        {"N2", 2}, {"V2", 2}, {"L2", 2}, {"R2", 2}, {"T2", 2}, {"D2", 2}, {"E2", 2}, {"X2", 2}, {"Unipolar2.16", 2},
        {"OctetString2+Unsigned8", 3},
        {"Integer32", 4}, {"Unsigned32", 4}, {"Float32", 4}, {"TimeOfDay without date indication", 4},
        {"TimeDifference without date indication", 4}, {"F_MessageTrailer4Byte", 4}, {"N4", 4}, {"T4", 4}, {"C4", 4},
        {"X4", 4},
        {"Float32+Status8", 5}, {"Float32+Unsigned8", 5}, {"F_MessageTrailer5Byte", 5},
        {"TimeOfDay with date indication", 6}, {"TimeDifference with date indication", 6}, {"TimeStamp", 6},
        {"TimeStampDifference", 6},
        {"Date", 7},
        {"Integer64", 8}, {"Unsigned64", 8}, {"Float64", 8}, {"NetworkTime", 8}, {"NetworkTimeDifference", 8},
        {"TimeStampDifferenceShort", 8},
        {"unsigned16", 0}, {"UNSIGNED8", 0}, {"VisibleString", 0}, {"OctetString", 0}, {"Unsigned16 ", 0}, {"", 0},
    };
    // Only FDataType is set on a fresh item, so GetLenData works from the exact name alone: a
    // change of case, a trailing space or an empty name gives 0, as do VisibleString and
    // OctetString.
    for (const Case& c : cases) {
        TDataItem d;
        d.FDataType = c.type;
        EXPECT_EQ(d.GetLenData(), c.bytes) << c.type;
    }
}

TEST(GSDMLData, LengthAttributeWinsOverTheType)
{
    struct Case {
        const char* item;
        uint32_t input;
    };
    // A Length attribute replaces the type's size: 70000 keeps its low 16 bits, 70000 - 65536 =
    // 4464, and 0x10 reads as hex, 16. Length 0 or a non-number falls back to the type, 4 for
    // Unsigned32 and 1 for Unsigned8; VisibleString without a Length is 0.
    const Case cases[] = {
        {R"(<DataItem DataType="Unsigned16"/>)", 2},
        {R"(<DataItem DataType="Unsigned16" Length="3"/>)", 3},
        {R"(<DataItem DataType="VisibleString" Length="70000"/>)", 4464},
        {R"(<DataItem DataType="OctetString" Length="0x10"/>)", 16},
        {R"(<DataItem DataType="Unsigned32" Length="0"/>)", 4},
        {R"(<DataItem DataType="VisibleString"/>)", 0},
        {R"(<DataItem DataType="Unsigned8" Length="abc"/>)", 1},
    };
    for (const Case& c : cases) {
        // The item sits in Input only, so the output length stays 0 in every case.
        auto g = With_IOData(std::string("<IOData><Input>") + c.item + "</Input></IOData>");
        EXPECT_EQ(IO_Of(*g).Get_Input(), c.input) << c.item;
        EXPECT_EQ(IO_Of(*g).Get_Output(), 0u);
    }
}

TEST(GSDMLData, InputAndOutputLengths)
{
    struct Case {
        const char* ioData;
        uint32_t input, output;
    };
    // Lengths add up per direction: 5 for Float32+Status8 plus 1 for Unsigned8 gives 6, the
    // Channel adding nothing; Integer32 4 plus Date 7 gives 11; UseAsBits leaves Unsigned8 at 1
    // byte; 65535 + 65535 + 1 gives 131071.
    const Case cases[] = {
        {R"(<IOData><Input><DataItem DataType="Float32+Status8"/><DataItem DataType="Unsigned8"/><Channel Number="0"><Data BitLength="8"/></Channel></Input></IOData>)", 6, 0},
        {R"(<IOData><Output Consistency="All items consistency"><DataItem DataType="Integer32"/><DataItem DataType="Date"/></Output></IOData>)", 0, 11},
        {R"(<IOData/>)", 0, 0},
        {R"(<IOData><Input/><Output/></IOData>)", 0, 0},
        {R"(<IOData><Input><DataItem DataType="Unsigned8" UseAsBits="true"><BitDataItem BitOffset="0" TextId="B"/></DataItem></Input><Output><DataItem DataType="Unsigned16"/></Output></IOData>)", 1, 2},
        // The sum keeps 32 bits: a crafted description cannot make it overflow silently into small.
        {R"(<IOData><Input><DataItem Length="65535"/><DataItem Length="65535"/><DataItem Length="1"/></Input></IOData>)", 131071, 0},
    };
    for (const Case& c : cases) {
        auto g = With_IOData(c.ioData);
        EXPECT_EQ(IO_Of(*g).Get_Input(), c.input) << c.ioData;
        EXPECT_EQ(IO_Of(*g).Get_Output(), c.output) << c.ioData;
    }
}

// An access point ignores the result of its virtual submodule list: a submodule that fails there
// (its input reads false, so its output is not read) is dropped, the ones before it stay.
TEST(GSDMLData, FailedSubmoduleOfAnAccessPoint)
{
    TGSDML g;
    // V2's Input holds a Channel with no attributes, which fails; V3, after it, is absent too, so
    // the list is read only up to the first failing submodule while Decode still returns true.
    ASSERT_TRUE(Decode(g, Doc("", Dap_List(Dap(R"(ID="A")",
                                               R"(<VirtualSubmoduleList><VirtualSubmoduleItem ID="V1"><IOData><Output><DataItem DataType="Unsigned8"/></Output></IOData></VirtualSubmoduleItem>)"
                                               R"(<VirtualSubmoduleItem ID="V2"><IOData><Input><Channel/></Input><Output><DataItem DataType="Unsigned8"/></Output></IOData></VirtualSubmoduleItem>)"
                                               R"(<VirtualSubmoduleItem ID="V3"><IOData/></VirtualSubmoduleItem></VirtualSubmoduleList>)")))))
        << g.Decode_Message().toStdString();
    const auto& subs = Process_Of(g).DeviceAccessPointList->DevAccPointItemList.at(0).VirtualSubmoduleList->VirtualSubmoduleItelList;
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0].FID, "V1");
    EXPECT_EQ(subs[0].IOData.Get_Output(), 1u);
}

TEST(GSDMLData, IODataDetails)
{
    // The CRC is given in decimal here and in hex below; the first DataItem holds an unknown
    // element and a bit offset larger than a byte can hold.
    auto g = With_IOData(R"(<IOData F_IO_StructureDescVersion="258" F_IO_StructureDescCRC="4294967295"><Input Consistency="Item consistency">)"
                         R"(<DataItem DataType="Unsigned8" TextId="T" UseAsBits="true" Subordinate="TRUE"><BitDataItem BitOffset="7" TextId="B7"/><Other/><BitDataItem BitOffset="300"/></DataItem>)"
                         R"(<Channel Number="3"><Data BitOffset="1" BitLength="2"/><Quality BitOffset="4" Format="Qualifier" OppositeDirection="true"/></Channel>)"
                         R"(</Input></IOData>)");
    const TIOData& io = IO_Of(*g);
    EXPECT_EQ(io.FF_IO_StructureDescVersion, 2);  // 258 keeps its low 8 bits
    EXPECT_EQ(io.FF_IO_StructureDescCRC, 0u);     // decimal beyond the signed range: the default
    const TDataItem& d = io.Input->DataItemList.at(0);
    EXPECT_TRUE(d.FUseAsBits);
    EXPECT_TRUE(d.FSubordinate);
    // The unknown Other element is passed over, leaving the two bit items.
    ASSERT_EQ(d.BitDataItemList.size(), 2u);
    EXPECT_EQ(d.BitDataItemList[0].FTextId, "B7");
    // 300 keeps its low 8 bits: 300 - 256 = 44.
    EXPECT_EQ(d.BitDataItemList[1].FBitOffset, 44);
    const TChannel& ch = io.Input->ChannelList.at(0);
    EXPECT_EQ(ch.FNumber, 3);
    EXPECT_EQ(ch.Data.FBitLength, 2);
    ASSERT_TRUE(ch.Quality);
    EXPECT_TRUE(ch.Quality->FOppositeDirection);
    auto hex = With_IOData(R"(<IOData F_IO_StructureDescCRC="0xFFFFFFFF"/>)");
    // The same value in hex is kept in full, so hex reaches the whole unsigned 32-bit range where
    // decimal does not.
    EXPECT_EQ(IO_Of(*hex).FF_IO_StructureDescCRC, 0xFFFFFFFFu);
}

// ----- record images ---------------------------------------------------------------------------------

TEST(GSDMLData, ConstDataImages)
{
    struct Case {
        int32_t length;
        std::vector<std::pair<int32_t, const char*>> consts;  // ByteOffset, Data
        const char* image;
    };
    // The image lists each byte as "0x" and two upper-case hex digits, joined by commas. Values
    // fill consecutive bytes from ByteOffset; an empty field, a number above 255, a word or a
    // negative number is skipped without taking a byte, so "0x01,,0x02" fills bytes 0 and 1.
    // Spaces around a value are allowed, "$FF" and "xFE" read as hex, "1;2" is no number, and a
    // later const overwrites an earlier one.
    const Case cases[] = {
        {4, {{1, "5,0x1f"}}, "0x00,0x05,0x1F,0x00"},
        {4, {{3, "0x01,0x02"}}, "0x00,0x00,0x00,0x01"},
        {4, {{0, "0x01,,0x02"}}, "0x01,0x02,0x00,0x00"},
        {4, {{0, "0x01,0x100,0x02"}}, "0x01,0x02,0x00,0x00"},
        {4, {{0, "1,word,-1,2"}}, "0x01,0x02,0x00,0x00"},
        {4, {{0, "0x01 ,  0x02"}}, "0x01,0x02,0x00,0x00"},
        {4, {{0, "1,2,"}}, "0x01,0x02,0x00,0x00"},
        {4, {{0, "1;2,3"}}, "0x03,0x00,0x00,0x00"},
        {4, {{0, "1,2,3,4"}, {2, "0xAA,0xBB"}}, "0x01,0x02,0xAA,0xBB"},
        {4, {{1, "$FF,xFE,255"}}, "0x00,0xFF,0xFE,0xFF"},
        {3, {}, "0x00,0x00,0x00"},
        {0, {{0, "1,2"}}, ""},
        {2, {{0, ""}}, "0x00,0x00"},
        {4, {{-1, "1,2,3"}}, "0x02,0x03,0x00,0x00"},  // values before the record are dropped
        {4, {{2147483647, "1,2"}}, "0x00,0x00,0x00,0x00"},
        {1, {{0, " 7 "}}, "0x07"},
    };
    // Values past the end are dropped: offset 3 with two values writes only 0x01, and offset
    // INT_MAX writes nothing; offset -1 drops the first value and puts 2 and 3 at bytes 0 and 1;
    // length 0 gives an empty image.
    for (const Case& c : cases) {
        TParameterRecordDataItem r;
        r.FLen = c.length;
        for (const auto& [offset, data] : c.consts) {
            TRecordDataConst& k = r.RecordDataConstList.emplace_back();
            k.FByteOffset = offset;
            k.FData = data;
        }
        // Preset to "junk" to show that the image replaces the output instead of being appended to
        // it.
        std::string image = "junk";
        EXPECT_TRUE(r.GetConstData(image));
        EXPECT_EQ(image, c.image) << "length " << c.length;
        std::string again;
        r.GetConstData(again);
        EXPECT_EQ(again, image);  // changes nothing
    }
}

TEST(GSDMLData, ConstDataRefusesImpossibleLengths)
{
    // Negative lengths, INT_MIN, one over kMaxRecordImageLength and INT_MAX must all be refused.
    for (const int32_t length : {-1, -2147483647 - 1, kMaxRecordImageLength + 1, 2147483647}) {
        TParameterRecordDataItem r;
        r.FLen = length;
        r.RecordDataConstList.emplace_back().FData = "1,2,3";
        std::string image = "junk";
        EXPECT_FALSE(r.GetConstData(image)) << length;
        EXPECT_TRUE(image.empty());
    }
    TParameterRecordDataItem largest;
    largest.FLen = kMaxRecordImageLength;
    std::string image;
    EXPECT_TRUE(largest.GetConstData(image));
    // Each byte takes four characters plus a comma except the last, so n bytes give 5n - 1: three
    // bytes give "0x00,0x00,0x00", 14 characters.
    EXPECT_EQ(image.size(), size_t(kMaxRecordImageLength) * 5 - 1);
}

TEST(GSDMLData, RecordsAndReferencesFromTheFile)
{
    TGSDML g;
    // The attributes mix hex, a negative bit offset, a length above 16 bits and a default with a
    // leading space; the later Refs spell their flags in different forms.
    ASSERT_TRUE(Decode(g, Doc_With_Submodule(R"(<IOData/><RecordDataList><ParameterRecordDataItem Index="0x8001" Length="4" TransferSequence="2" ChangeableWithBump="true">)"
                                             R"(<Name TextId="T_Rec"/><Const Data="1,2"/><Ref ID="P" TextId="T_P" ValueItemTarget="V" ByteOffset="0x2" BitOffset="-1" DataType="Unsigned8")"
                                             R"( Length="70000" BitLength="3" DefaultValue=" 5" AllowedValues="0..7"/>)"
                                             R"(<Ref Changeable="True" Visible=" TRUE "/><Ref Changeable="false" Visible="1"/><Const ByteOffset="3" Data="9"/></ParameterRecordDataItem>)"
                                             R"(<ParameterRecordDataItem Index="2"/></RecordDataList>)")))
        << g.Decode_Message().toStdString();
    const TRecordDataList& list = *The_Submodule(g)->RecordDataList;
    ASSERT_EQ(list.ParameterRecordDataItemList.size(), 2u);
    const TParameterRecordDataItem& r = list.ParameterRecordDataItemList[0];
    // Index 0x8001 is read as hex.
    EXPECT_EQ(r.FIndex_, 0x8001);
    EXPECT_EQ(r.FTransferSequence, 2);
    EXPECT_TRUE(r.FChangeableWithBump);
    EXPECT_EQ(r.FLen, 4);
    EXPECT_EQ(r.FName, "T_Rec");
    ASSERT_EQ(r.RecordDataConstList.size(), 2u);
    std::string image;
    r.GetConstData(image);
    // The Const without ByteOffset starts at byte 0 and writes 1 and 2, the one at offset 3 writes
    // 9, and byte 2 stays 0.
    EXPECT_EQ(image, "0x01,0x02,0x00,0x09");
    ASSERT_EQ(r.RecordDataReferenceList.size(), 3u);
    const TRecordDataReference& p = r.RecordDataReferenceList[0];
    EXPECT_EQ(p.FID, "P");
    EXPECT_EQ(p.FByteOffset, 2u);
    // The bit offset keeps its sign; Length 70000 keeps its low 16 bits, 4464.
    EXPECT_EQ(p.FBitOffset, -1);
    EXPECT_EQ(p.FLength, 4464);
    EXPECT_EQ(p.FBitLength, 3);
    // The default value stays text, its leading space kept.
    EXPECT_EQ(p.FDefaultValue, " 5");
    EXPECT_EQ(p.FAllowedValues, "0..7");
    EXPECT_TRUE(p.FChangeable);  // absent: true
    EXPECT_TRUE(p.FVisible);
    // Changeable "True" and Visible " TRUE " read true despite case and spaces, while "false" and
    // also "1" read false.
    EXPECT_TRUE(r.RecordDataReferenceList[1].FChangeable);
    EXPECT_TRUE(r.RecordDataReferenceList[1].FVisible);
    EXPECT_FALSE(r.RecordDataReferenceList[2].FChangeable);
    EXPECT_FALSE(r.RecordDataReferenceList[2].FVisible);
    // A record with only an Index has an empty name and length 0.
    const TParameterRecordDataItem& bare = list.ParameterRecordDataItemList[1];
    EXPECT_TRUE(bare.FName.empty());
    EXPECT_EQ(bare.FLen, 0);
    // Only plain records are given, so the F-parameter record stays absent.
    EXPECT_FALSE(list.F_ParameterRecordDataItem);
}

TEST(GSDMLData, FParameterRecordDefaultsAndValues)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc_With_Submodule(
                              R"(<IOData/><RecordDataList><F_ParameterRecordDataItem F_ParamDescCRC="0x12345" F_SupportedParameters="F_Block_ID" Index="0x64" TransferSequence="1">)"
                              R"(<F_Check_iPar/><F_SIL/><F_CRC_Length/><F_CRC_Seed DefaultValue="CRC-Seed32"/><F_Block_ID DefaultValue="-3"/><F_Par_Version/>)"
                              R"(<F_Source_Add DefaultValue="70000"/><F_Dest_Add/><F_WD_Time DefaultValue="0x96"/><F_Par_CRC/>)"
                              R"(</F_ParameterRecordDataItem></RecordDataList>)")))
        << g.Decode_Message().toStdString();
    const TF_ParameterRecordDataItem& f = *The_Submodule(g)->RecordDataList->F_ParameterRecordDataItem;
    // 0x12345 keeps its low 16 bits, 0x2345; Index 0x64 is 100.
    EXPECT_EQ(f.FF_ParamDescCRC, 0x2345);
    EXPECT_EQ(f.FF_SupportedParameters, "F_Block_ID");
    EXPECT_EQ(f.FIndex, 100);
    // Defaults of the shared fields differ per parameter.
    EXPECT_FALSE(f.F_Check_iPar.FChangeable);
    EXPECT_FALSE(f.F_Check_iPar.FVisible);
    EXPECT_TRUE(f.F_SIL.FChangeable);
    EXPECT_TRUE(f.F_SIL.FVisible);
    EXPECT_FALSE(f.F_CRC_Length.FVisible);
    // F_CRC_Seed exists as an object because its element is present; F_Passivation and F_iPar_CRC
    // have no element and stay empty.
    ASSERT_TRUE(f.F_CRC_Seed);
    EXPECT_EQ(f.F_CRC_Seed->FDefaultValue, "CRC-Seed32");
    EXPECT_FALSE(f.F_CRC_Seed->FChangeable);
    EXPECT_TRUE(f.F_CRC_Seed->FVisible);
    EXPECT_FALSE(f.F_Passivation);
    // -3 keeps its sign, 70000 keeps its low 16 bits, 4464, and 0x96 reads as 150.
    EXPECT_EQ(f.F_Block_ID.FDefaultValue, -3);
    EXPECT_FALSE(f.F_Block_ID.FChangeable);
    EXPECT_EQ(f.F_Source_Add.FDefaultValue, 4464);
    EXPECT_TRUE(f.F_Dest_Add.FChangeable);
    EXPECT_EQ(f.F_WD_Time.FDefaultValue, 150);
    EXPECT_FALSE(f.F_iPar_CRC);

    // A record that stops at a missing mandatory parameter: nothing after it is read.
    TGSDML h;
    ASSERT_TRUE(Decode(h, Doc_With_Submodule(R"(<IOData/><RecordDataList><F_ParameterRecordDataItem><F_Check_iPar/><F_SIL/><F_CRC_Length/>)"
                                             R"(<F_Passivation DefaultValue="Channel"/><F_Par_Version DefaultValue="1"/><F_WD_Time DefaultValue="9"/><F_iPar_CRC DefaultValue="1"/>)"
                                             R"(</F_ParameterRecordDataItem></RecordDataList>)")));
    const TF_ParameterRecordDataItem& s = *The_Submodule(h)->RecordDataList->F_ParameterRecordDataItem;
    // F_Passivation is read, yet F_Par_Version and F_WD_Time keep 0 instead of 1 and 9, so reading
    // stops after F_Passivation; Decode still returns true.
    ASSERT_TRUE(s.F_Passivation);  // before the stop
    EXPECT_EQ(s.F_Par_Version.FDefaultValue, 0);
    EXPECT_EQ(s.F_WD_Time.FDefaultValue, 0);
    EXPECT_FALSE(s.F_iPar_CRC);
}

// ----- interface, port and access-point properties -------------------------------------------------------

TEST(GSDMLData, AccessPointCommunicationDefaults)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc("", Dap_List(Dap(R"(ID="A")", R"(<ApplicationRelations AR_BlockVersion="257"/><SystemRedundancy/>)") +
                                           Dap(R"(ID="B")", R"(<ApplicationRelations><TimingProperties/></ApplicationRelations>)"
                                                            R"(<SystemRedundancy NumberOfAR_Sets="300" MinRDHT="x" MaxSwitchOverTime="0"/>)"
                                                            R"(<FieldbusIntegrationSlots/><ARVendorBlock><Request API="0x3A00" APStructureIdentifier="7"/><Other/></ARVendorBlock>)"
                                                            R"(<SlotGroups><SlotGroup SlotList="1 2"><Name TextId="G"/></SlotGroup><SlotGroup/></SlotGroups>)")))));
    const auto& daps = Process_Of(g).DeviceAccessPointList->DevAccPointItemList;
    // 257 is kept whole, so this field holds more than 8 bits.
    EXPECT_EQ(daps[0].ApplicationRelations->FAR_BlockVersion, 257);
    EXPECT_FALSE(daps[0].ApplicationRelations->TimingProperties);
    const TSystemRedundancy& r0 = *daps[0].SystemRedundancy;
    // An empty SystemRedundancy element gives 1 for each of these values.
    EXPECT_EQ(r0.FMaxSwitchOverTime, 1);
    EXPECT_EQ(r0.FNumberOfAR_Sets, 1);
    EXPECT_EQ(r0.FMinRDHT, 1);
    EXPECT_EQ(r0.FS2MaxInputOnBackupDelay, 1);
    EXPECT_EQ(r0.FR2MaxInputOnBackupDelay, 1);
    const TTimingPropertiesAppRel& t = *daps[1].ApplicationRelations->TimingProperties;
    // An empty TimingProperties element still fills in its SendClock and ReductionRatio texts.
    EXPECT_EQ(t.FSendClock, "32");
    EXPECT_EQ(t.FReductionRatio, "1 2 4 8 16 32 64 128 256 512");
    const TSystemRedundancy& r1 = *daps[1].SystemRedundancy;
    // 300 keeps its low 8 bits: 300 - 256 = 44.
    EXPECT_EQ(r1.FNumberOfAR_Sets, 44);
    EXPECT_EQ(r1.FMinRDHT, 1);  // not a number: its default 1
    // An explicit 0 is kept, not replaced by the default 1.
    EXPECT_EQ(r1.FMaxSwitchOverTime, 0);
    // An empty FieldbusIntegrationSlots element gives FMaxSupported 1.
    EXPECT_EQ(daps[1].FieldbusIntegrationSlots->FMaxSupported, 1);
    ASSERT_EQ(daps[1].ARVendorBlock->RequestList.size(), 1u);
    // 0x3A00 is read as hex; the unknown Other element adds no request.
    EXPECT_EQ(daps[1].ARVendorBlock->RequestList[0].FAPI, 0x3A00u);
    ASSERT_EQ(daps[1].SlotGroups->SlotGroupList.size(), 2u);
    EXPECT_EQ(daps[1].SlotGroups->SlotGroupList[0].FName, "G");
    // The second slot group has no Name element and keeps an empty name.
    EXPECT_TRUE(daps[1].SlotGroups->SlotGroupList[1].FName.empty());
}

TEST(GSDMLData, InterfaceAndPorts)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc("", Dap_List(Dap(R"(ID="A")",
                                               R"(<SystemDefinedSubmoduleList><InterfaceSubmoduleItem ID="IF" IsochroneModeSupported=" true " DCP_HelloSupported="1">)"
                                               R"(<ApplicationRelations NumberOfAR="3"><RT_Class3TimingProperties SendClock="8 16"/></ApplicationRelations></InterfaceSubmoduleItem>)"
                                               R"(<PortSubmoduleItem ID="P1" MaxPortTxDelay="0x20"><RecordDataList><ParameterRecordDataItem Index="1"/></RecordDataList></PortSubmoduleItem>)"
                                               R"(<PortSubmoduleItem ID="P2"/>)"
                                               R"(<PortSubmoduleItem ID="P3" MaxPortTxDelay="abc" MaxPortRxDelay="5" PortDeactivationSupported="true" SubslotNumber="9"/>)"
                                               R"(</SystemDefinedSubmoduleList>)")))));
    const TSystemDefinedSubmoduleList& sdl = *Process_Of(g).DeviceAccessPointList->DevAccPointItemList[0].SystemDefinedSubmoduleList;
    const TInterfaceSubmoduleItem& itf = sdl.InterfaceSubmoduleItem;
    // " true " with spaces reads true, while "1" reads false.
    EXPECT_TRUE(itf.FIsochroneModeSupported);
    EXPECT_FALSE(itf.FDCP_HelloSupported);
    ASSERT_TRUE(itf.ApplicationRelationsIntSubItem);
    // Only the class 3 timing element is given, so the plain timing properties stay absent.
    EXPECT_FALSE(itf.ApplicationRelationsIntSubItem->TimingProperties);
    EXPECT_EQ(itf.ApplicationRelationsIntSubItem->RT_Class3TimingProperties->FSendClock, "8 16");
    // The third port fails its read: the list ends there, the first two stay.
    ASSERT_EQ(sdl.PortSubmoduleItemList.size(), 2u);
    // 0x20 is read as hex, 32.
    EXPECT_EQ(sdl.PortSubmoduleItemList[0].FMaxPortTxDelay, 32);
    EXPECT_EQ(sdl.PortSubmoduleItemList[0].RecordDataList.ParameterRecordDataItemList.size(), 1u);
    EXPECT_TRUE(sdl.PortSubmoduleItemList[1].MAUTypeList.MAUTypeItemList.empty());  // made with the port
    EXPECT_TRUE(sdl.PortSubmoduleItemList[1].RecordDataList.ParameterRecordDataItemList.empty());

    // A port whose delay is no number keeps the attributes before it only.
    TGSDML h;
    EXPECT_FALSE(Decode(h, Doc(R"(<SubmoduleList><PortSubmoduleItem ID="P3" MAUType="16" MaxPortTxDelay="abc" MaxPortRxDelay="5" SubslotNumber="9"/></SubmoduleList>)")));
    // The failing port is not added, and here the failure reaches Decode's result, unlike under
    // the access point above.
    EXPECT_TRUE(Process_Of(h).SubmoduleList->SubmoduleList.empty());
}

TEST(GSDMLData, PROFIenergyAndReportingSystemEvents)
{
    TGSDML g;
    // The mode list has an XML comment between its items; the IDs, Number, T_IO_Base in decimal,
    // T_DC_Max in hex and Count each test how a field is cut or refused.
    ASSERT_TRUE(Decode(g, Doc_With_Submodule(R"(<IOData/><PROFIenergy ProfileVersion="V1.2" PESAP_uses_PROFIenergyASE="TRUE">)"
                                             R"(<EnergySavingModeList><EnergySavingModeItem ID="1"/><!-- x --><EnergySavingModeItem ID="258"/><EnergySavingModeItem ID="3"/></EnergySavingModeList>)"
                                             R"(<MeasurementList><MeasurementItem Number="0x10"><MeasurementValue ID="70000" AccuracyDomain="2"/></MeasurementItem></MeasurementList>)"
                                             R"(</PROFIenergy><IsochroneMode T_IO_Base="4294967295" T_DC_Max="0x80"/><SlotCluster Count="70000"/>)"
                                             R"(<ReportingSystemEvents><Observer/><Noise/><Observer Type="Power"/></ReportingSystemEvents>)")))
        << g.Decode_Message().toStdString();
    const TVirtualSubmoduleItem& s = *The_Submodule(g);
    EXPECT_TRUE(s.PROFIenergy->FPESAP_uses_PROFIenergyASE);
    const auto& modes = s.PROFIenergy->EnergySavingModeList->EnergySavingModeItemList;
    // The XML comment counts as no item.
    ASSERT_EQ(modes.size(), 3u);
    // 258 keeps its low 8 bits: 258 - 256 = 2.
    EXPECT_EQ(modes[1].FID, 2);
    const auto& m = s.PROFIenergy->MeasurementList->MeasurementItemList;
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].FNumber, 16);
    // 0x10 is 16; 70000 keeps its low 16 bits, 4464.
    EXPECT_EQ(m[0].MeasurementValueList.at(0).FID, 4464);
    // Decimal 4294967295 gives the default 0, while hex 0x80 gives 128; IsochroneModeRequired is
    // not given and reads false.
    EXPECT_EQ(s.IsochroneMode->FT_IO_Base, 0u);
    EXPECT_EQ(s.IsochroneMode->FT_DC_Max, 128);
    EXPECT_FALSE(s.IsochroneMode->FIsochroneModeRequired);
    // 70000 keeps its low 16 bits, 4464.
    EXPECT_EQ(s.SlotCluster->FCount, 4464);
    // The unknown Noise element is passed over; an Observer without Type keeps an empty type.
    ASSERT_EQ(s.ReportingSystemEvents->ObserverList.size(), 2u);
    EXPECT_TRUE(s.ReportingSystemEvents->ObserverList[0].FTypeObserver.empty());
    EXPECT_EQ(s.ReportingSystemEvents->ObserverList[1].FTypeObserver, "Power");
}

TEST(GSDMLData, SubmoduleDefaults)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc_With_Submodule("<IOData/>", R"(ID="SM")")));
    const TVirtualSubmoduleItem& s = *The_Submodule(g);
    // A virtual submodule without FixedInSubslots gets "1"; optional parts without elements stay
    // absent.
    EXPECT_EQ(s.FFixedInSubslots, "1");
    EXPECT_FALSE(s.ModuleInfo);
    EXPECT_FALSE(s.RecordDataList);
    const TModuleItem& m = *g.Get_ModuleItem("MOD");
    EXPECT_EQ(m.FModuleIdentNumber, 1u);
    TGSDML h;
    ASSERT_TRUE(Decode(h, Doc(R"(<ModuleList><ModuleItem ID="M" ModuleIdentNumber="zz"><ModuleInfo><Name/><InfoText/></ModuleInfo>)"
                              R"(<UseableSubmodules><SubmoduleItemRef SubmoduleItemTarget="S" AllowedInSubslots="1..2"/></UseableSubmodules></ModuleItem></ModuleList>)")));
    // The ident number "zz" is no number and gives 1.
    EXPECT_EQ(h.Get_ModuleItem("M")->FModuleIdentNumber, 1u);
    const TSubmoduleItemRef& ref = h.Get_ModuleItem("M")->UseableSubmodules->SubmoduleItemRefList.at(0);
    EXPECT_EQ(ref.FAllowedInSubslots, "1..2");
    // A SubmoduleItemRef without FixedInSubslots keeps it empty, unlike the virtual submodule's
    // "1".
    EXPECT_TRUE(ref.FFixedInSubslots.empty());
}

TEST(GSDMLData, LogBookAndProcessAlarms)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc(R"(<ChannelProcessAlarmList><SystemDefinedChannelProcessAlarmItem Reason="2"><ExtChannelProcessAlarmList>)"
                              R"(<ExtChannelProcessAlarmItem Reason="3"><Name TextId="A"/></ExtChannelProcessAlarmItem><ProfileExtChannelProcessAlarmItem Reason="4" API="5"><Name TextId="B"/></ProfileExtChannelProcessAlarmItem>)"
                              R"(</ExtChannelProcessAlarmList></SystemDefinedChannelProcessAlarmItem></ChannelProcessAlarmList>)"
                              R"(<LogBookEntryList><LogBookEntryItem Status="1"><ErrorCode2Value><Name/></ErrorCode2Value></LogBookEntryItem>)"
                              R"(<LogBookEntryItem><ErrorCode2List/></LogBookEntryItem>)"
                              R"(<LogBookEntryItem><ErrorCode2List><ErrorCode2Item ErrorCode2="300"><Name TextId="E"/></ErrorCode2Item><ErrorCode2Item><Name/></ErrorCode2Item></ErrorCode2List></LogBookEntryItem></LogBookEntryList>)")))
        << g.Decode_Message().toStdString();
    const auto& sys = Process_Of(g).ChannelProcessAlarmList->SystemDefinedChannelProcessAlarmItem.at(0);
    ASSERT_EQ(sys.ExtChannelProcessAlarmList.size(), 2u);
    // Ext and ProfileExt items share one list, in the order of the file, reached through pointers.
    EXPECT_EQ(sys.ExtChannelProcessAlarmList[0]->FReason, 3);
    EXPECT_EQ(sys.ExtChannelProcessAlarmList[1]->FAPI, 5u);
    const auto& log = Process_Of(g).LogBookEntryList->LogBookEntryList;
    ASSERT_EQ(log.size(), 3u);
    // An ErrorCode2Value element with an empty Name is kept with an empty name.
    ASSERT_TRUE(log[0].ErrorCode2Value);
    EXPECT_TRUE(log[0].ErrorCode2Value->FName.empty());
    // An empty ErrorCode2List element gives an empty list.
    EXPECT_TRUE(log[1].ErrorCode2List.empty());
    ASSERT_EQ(log[2].ErrorCode2List.size(), 2u);
    // 300 keeps its low 8 bits, 44; the second item, without attributes, is kept too.
    EXPECT_EQ(log[2].ErrorCode2List[0].FErrorCode2, 44);
}
