#include "profinet/PROFINET_Device_Builder.h"

#include "NetworkTestUtil.h"

#include <QBuffer>

namespace {

TPROFINET_Device NetA_Device(const QString& category = QStringLiteral("CAT_IO"))
{
    return Build_Device(Decode_Fixture(kNetA), QStringLiteral("IDT_NAME_DAP"), QStringLiteral("NetA Device"),
                        category);
}

TPROFINET_Device Small_Device(const QString& dapAttributes, const QString& timing, const QString& moduleRefs = {})
{
    return Build_Device(Small_Description(dapAttributes, timing, moduleRefs), {}, QStringLiteral("Dev"), {});
}

}  // namespace

TEST(NetworkModel, BuildsTheLayoutTheDescriptionGives)
{
    const TPROFINET_Device device = NetA_Device();
    EXPECT_EQ(device.Build_Flags, 0u);
    // Worked out by hand from the fixture: the access point's slot first with its fixed virtual,
    // interface and port subslots and an allowed one; slot 1 with a used module; slot 2 with
    // three candidates and nothing chosen; slot 3 with its fixed module, whose fixed submodule
    // stands in a subslot that the module's layout made and brings its records there.
    EXPECT_EQ(Dump_Slots(device),
              "S0F sel=DAP1 cand=DAP1 names=\n"
              "  s1F 'Head subslot' sel=DAP1_VS cand=DAP1_VS names= groups=1\n"
              "  s32768F 'Interface X1' sel=IF cand=IF names= groups=0\n"
              "  s32769F '' sel=P1 cand=P1 names= groups=0\n"
              "  s2 '' sel=- cand=S_PAR names=Param channel groups=0\n"
              "S1 sel=M_IN8 cand=M_IN8,M_OUT names=8 DI (DI-8)|16 DO (DO-16)\n"
              "  s1F 'Head subslot' sel=VS_IN8 cand=VS_IN8 names= groups=0\n"
              "S2 sel=- cand=M_IN8,M_OUT,M_NONE names=8 DI (DI-8)|16 DO (DO-16)|Empty module\n"
              "S3 sel=M_FIX cand=M_FIX names=8 DI (DI-8)|16 DO (DO-16)\n"
              "  s1 '' sel=S_PAR cand=S_PAR names=Param channel groups=2\n");
    EXPECT_EQ(device.FFixedInSlots, 0);
    EXPECT_EQ(device.FMinDevInterval, 32);
    // Every module of the description, and the pluggable submodules without the port item.
    ASSERT_EQ(device.ModulesList.size(), 4u);
    ASSERT_EQ(device.SubmoduleList.size(), 2u);
    EXPECT_EQ(device.SubmoduleList[0]->FID, "S_OUT");
    EXPECT_EQ(device.SubmoduleList[0]->FDataLenOut, 2);
    EXPECT_EQ(device.SubmoduleList[1]->FDataLenIn, 4);
    EXPECT_EQ(device.SubmoduleList[1]->FDataLenOut, 1);

    // M_OUT's own layout: "1 2 3" gives subslots 1 and 2, the fixed submodule appends 3 with
    // the name from the module's subslot list; the reference with only a used list places nothing.
    const TPROFINET_Module& out = *device.ModulesList[1];
    ASSERT_EQ(out.SubslotsList.size(), 3);
    EXPECT_EQ(out.SubslotsList[0].Selected_SubModule->FID, "S_OUT");
    EXPECT_EQ(out.SubslotsList[1].FSubSlotName, "Output 2");
    EXPECT_FALSE(out.SubslotsList[1].Selected_SubModule);
    EXPECT_EQ(out.SubslotsList[2].FSubSlotName, "Output 3");
    EXPECT_EQ(out.SubslotsList[2].ParametersList.size(), 2);

    // Identifiers that need all 32 bits.
    const TPROFINET_Module& in8 = *device.ModulesList[0];
    EXPECT_EQ(in8.FModuleIdentNumber, 4294967295u);
    EXPECT_EQ(in8.SubslotsList[0].Selected_SubModule->FIdentNumber, 4294967295u);
    EXPECT_EQ(in8.SubslotsList[0].Selected_SubModule->FAPI, 4294967294u);

    // The access point's interface: its flag and the access point's API.
    const TPROFINET_Subslot& itf = device.SlotList[0].SubSlotList[1];
    EXPECT_TRUE(itf.Selected_SubModule->FParameterizationDisallowed);
    EXPECT_EQ(itf.Selected_SubModule->FName, "X1");
    EXPECT_EQ(itf.Selected_SubModule->FIdentNumber, 0x8000u);
}

TEST(NetworkModel, ParameterRecordsWithNamedValues)
{
    const TPROFINET_Device device = NetA_Device();
    const TParametersGroup& g = device.SlotList[0].SubSlotList[0].ParametersList[0];
    EXPECT_EQ(g.FGroupName, "Head settings");
    EXPECT_EQ(g.FInd, 100);
    EXPECT_EQ(g.FDataConst, "0x01,0x02,0x00,0x00");
    EXPECT_EQ(g.FDataByteOffset, 0);
    EXPECT_EQ(g.FLength, 4);
    ASSERT_EQ(g.Parameters_List.size(), 2);
    const TParam& mode = g.Parameters_List[0];
    EXPECT_EQ(mode.FName, "Mode");
    EXPECT_EQ(mode.FByteOffset, 2);
    EXPECT_EQ(mode.FDataType, "Unsigned8");
    EXPECT_EQ(mode.FDefaultValue, "1");
    EXPECT_EQ(mode.FAllowedValues, "0..2");
    EXPECT_TRUE(mode.FValue.isEmpty());
    EXPECT_EQ(mode.DiscreteSL, QStringList({"Off", "On", "Auto"}));
    EXPECT_EQ(mode.GetValueByDiscrete("Auto"), 2);
    EXPECT_EQ(mode.GetValueByDiscrete("Manual"), -1);
    EXPECT_EQ(mode.GetDiscreteByValue(1), "On");
    EXPECT_EQ(mode.GetDiscreteByValue(7), "");
    const TParam& bits = g.Parameters_List[1];
    EXPECT_EQ(bits.FBitOffset, 2);
    EXPECT_EQ(bits.FBitLength, 3);
    EXPECT_FALSE(bits.FChangeable);
    EXPECT_TRUE(bits.DiscreteList.isEmpty());
}

TEST(NetworkModel, AccessPointChoiceByIdNameAndCategory)
{
    // Both access points carry the same name: the id lookup takes the first that also matches the
    // category; the default name of station comes from the last access point of that name.
    const TPROFINET_Device first = NetA_Device();
    EXPECT_EQ(first.SlotList.size(), 4u);
    EXPECT_EQ(first.FNameOfStation, "neta-second");
    EXPECT_EQ(first.Access_Point()->FID, "DAP1");

    const TPROFINET_Device second = NetA_Device(QStringLiteral("Other devices"));
    EXPECT_EQ(second.Access_Point()->FID, "DAP2");
    EXPECT_EQ(Dump_Slots(second), "S0F sel=DAP2 cand=DAP2 names=\n"
                                  "  s1F '' sel=DAP2_VS cand=DAP2_VS names= groups=0\n");
    // No timing properties: one update time of 32 x 2.
    EXPECT_EQ(second.UpdateTimeVal, QStringList({"2"}));

    // No access point of that category: an empty device that stays usable.
    const TPROFINET_Device none = NetA_Device(QStringLiteral("Nothing"));
    EXPECT_TRUE(none.SlotList.empty());
    EXPECT_TRUE(none.UpdateTimeVal.isEmpty());
    EXPECT_TRUE(none.Build_Flags & Build_No_Access_Point);
    double ms = 0;
    EXPECT_FALSE(TPROFINET_Device(none).CheckUpdateTime(0));
    EXPECT_TRUE(none.CheckAnswerTime(0, ms));  // falls back to the device's own 32 x 2
    EXPECT_EQ(ms, 6.0);
}

TEST(NetworkModel, SlotListTexts)
{
    const struct {
        const char* text;
        int32_t max;
        bool skipLast;
        std::vector<int32_t> numbers;
    } cases[] = {
        {"0..2 5", 0x7FFF, false, {0, 1, 2, 5}},
        {"3..1 x -1 1..x ..2 2..", 0x7FFF, false, {}},
        {"4 4", 0x7FFF, false, {4, 4}},
        {"  7   9  ", 0x7FFF, false, {7, 9}},
        {"0x10 $11", 0x7FFF, false, {16, 17}},
        {"1 2 3", 0xFFFF, true, {1, 2}},
        {"3", 0xFFFF, true, {3}},
        {"1..2 5..6", 0xFFFF, true, {1, 2}},
        {"32767..40000", 0x7FFF, false, {32767}},
        {"40000 1", 0x7FFF, false, {1}},
        {"1\t2", 0x7FFF, false, {}},
        {"", 0x7FFF, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Slot_List_Numbers(c.text, c.max, c.skipLast), c.numbers) << c.text;

    // A range of the whole number line yields a bounded list.
    const std::vector<int32_t> huge = Slot_List_Numbers("0..2147483647", 0x7FFF);
    ASSERT_EQ(huge.size(), size_t(NetLimits::kMaxNumbersPerList));
    EXPECT_EQ(huge.back(), NetLimits::kMaxNumbersPerList - 1);
}

TEST(NetworkModel, HugeSlotRangesAreBounded)
{
    const TPROFINET_Device device = Small_Device(
        "PhysicalSlots=\"0..2147483647\" PhysicalSubslots=\"1..2147483647 2\"",
        "<TimingProperties SendClock=\"32\" ReductionRatio=\"1\"/>",
        "<ModuleItemRef ModuleItemTarget=\"M\" AllowedInSlots=\"5..2147483647\"/>"
        "<ModuleItemRef ModuleItemTarget=\"M\" AllowedInSlots=\"0..4294967295\"/>");
    EXPECT_LE(device.SlotList.size(), size_t(NetLimits::kMaxSlots));
    EXPECT_LE(device.SlotList[0].SubSlotList.size(), NetLimits::kMaxSubslots);
    EXPECT_TRUE(device.Build_Flags & Build_List_Truncated);
    EXPECT_EQ(device.SlotList[1].FSlotNum, 1);
    // The second range is no number at its top: it places nothing.
    EXPECT_EQ(device.SlotList[5].ModulesList.size(), 1u);
}

// A slot number named again, out of order or at the top of the range is one slot, where it was
// first named, and takes every module offered to it.
TEST(NetworkModel, SlotsNamedOutOfOrderAreEachOneSlot)
{
    const struct {
        const char* physical;
        const char* allowed;
        std::vector<int32_t> numbers;   // the slot list, in order
        std::vector<size_t> modules;    // candidates of each slot after the access point's
    } cases[] = {
        {"0 9 3", "3 32767 9 1", {0, 9, 3, 32767, 1}, {1, 1, 1, 1}},
        {"0 32767", "5 32767", {0, 32767, 5}, {1, 1}},
        {"0 2 1", "", {0, 2, 1}, {0, 0}},
        {"0", "40000 6", {0, 6}, {1}},
    };
    for (const auto& c : cases) {
        const QString refs = *c.allowed ? QStringLiteral("<ModuleItemRef ModuleItemTarget=\"M\" AllowedInSlots=\"%1\"/>").arg(c.allowed)
                                        : QString();
        const TPROFINET_Device device = Small_Device(QStringLiteral("PhysicalSlots=\"%1\"").arg(c.physical),
                                                     "<TimingProperties SendClock=\"32\" ReductionRatio=\"1\"/>", refs);
        std::vector<int32_t> numbers;
        std::vector<size_t> modules;
        for (const TPROFINET_Slot& slot : device.SlotList) numbers.push_back(slot.FSlotNum);
        for (size_t i = 1; i < device.SlotList.size(); ++i) modules.push_back(size_t(device.SlotList[i].ModulesList.size()));
        EXPECT_EQ(numbers, c.numbers) << c.physical << " / " << c.allowed;
        EXPECT_EQ(modules, c.modules) << c.physical << " / " << c.allowed;
    }
}

TEST(NetworkModel, UpdateTimesAndTheirChecks)
{
    TPROFINET_Device device = Small_Device(
        "PhysicalSlots=\"0\" MinDeviceInterval=\"64\"",
        "<TimingProperties SendClock=\"32\" ReductionRatio=\"1 2 4 8 16 32 64 128 256 512\"/>");
    EXPECT_EQ(device.UpdateTimeVal,
              QStringList({"1", "2", "4", "8", "16", "32", "64", "128", "256", "512"}));
    EXPECT_EQ(device.Values_SendClock, std::vector<int32_t>({32}));

    // 32 x 1 is below the minimum interval of 64 units: refused, the device keeps its timing.
    device.FSendClock = 32;
    device.FReductionRadio = 2;
    EXPECT_FALSE(device.CheckUpdateTime(0));
    EXPECT_EQ(device.FReductionRadio, 2);
    EXPECT_TRUE(device.CheckUpdateTime(1));
    EXPECT_TRUE(device.CheckUpdateTime(9));
    EXPECT_EQ(device.FSendClock, 32);
    EXPECT_EQ(device.FReductionRadio, 512);
    EXPECT_FALSE(device.CheckUpdateTime(10));
    EXPECT_FALSE(device.CheckUpdateTime(-1));

    // Answer time of 512 ms: factor 3 gives 1536 ms, factor 4 gives 2048 ms.
    device.FUpdateTime = 9;
    double ms = 0;
    EXPECT_TRUE(device.CheckAnswerTime(0, ms));
    EXPECT_EQ(ms, 1536.0);
    EXPECT_FALSE(device.CheckAnswerTime(1, ms));
    EXPECT_EQ(ms, 2048.0);
    // 1920 ms exactly is accepted: 64 ms x 30.
    device.FUpdateTime = 6;
    EXPECT_TRUE(device.CheckAnswerTime(27, ms));
    EXPECT_EQ(ms, 1920.0);
    EXPECT_FALSE(device.CheckAnswerTime(28, ms));
    // Factor indexes outside 3..255 are refused.
    EXPECT_FALSE(device.CheckAnswerTime(-1, ms));
    EXPECT_FALSE(device.CheckAnswerTime(253, ms));
    // A stored index beyond the offered list: the device's own send clock and ratio count.
    device.FUpdateTime = 42;
    device.FSendClock = 32;
    device.FReductionRadio = 4;
    EXPECT_TRUE(device.CheckAnswerTime(0, ms));
    EXPECT_EQ(ms, 12.0);
}

TEST(NetworkModel, TimingListsWithoutNumbersFallBack)
{
    const struct {
        const char* timing;
        QStringList times;
        uint32_t flags;
    } cases[] = {
        {"<TimingProperties SendClock=\"8 16\" ReductionRatio=\"1 2\"/>", {"0.25", "0.5", "0.5", "1"}, 0},
        {"<TimingProperties SendClock=\"x\" ReductionRatio=\"1..4 y\"/>", {"2"}, Build_Timing_Fallback},
        {"<TimingProperties SendClock=\"\" ReductionRatio=\"\"/>", {"2"}, 0},
        {"<TimingProperties SendClock=\"-32\" ReductionRatio=\"4\"/>", {"4"}, Build_Timing_Fallback},
        {"", {"2"}, 0},
    };
    for (const auto& c : cases) {
        TPROFINET_Device device = Small_Device("PhysicalSlots=\"0\"", c.timing);
        EXPECT_EQ(device.UpdateTimeVal, c.times) << c.timing;
        EXPECT_EQ(device.Build_Flags, c.flags) << c.timing;
        EXPECT_FALSE(device.Values_SendClock.empty());
        EXPECT_FALSE(device.Values_ReductionRadio.empty());
        EXPECT_TRUE(device.CheckUpdateTime(0)) << c.timing;
    }

    // Ratios beyond the list's bound are cut, and the entries stay consistent with the lists.
    QString many;
    for (int i = 1; i <= 300; ++i) many += QString::number(i) + ' ';
    const TPROFINET_Device device = Small_Device(
        "PhysicalSlots=\"0\"", QStringLiteral("<TimingProperties SendClock=\"32\" ReductionRatio=\"%1\"/>").arg(many));
    EXPECT_EQ(device.Values_ReductionRadio.size(), size_t(NetLimits::kMaxTimingValues));
    EXPECT_EQ(device.UpdateTimeVal.size(), NetLimits::kMaxTimingValues);
    EXPECT_TRUE(device.Build_Flags & Build_Timing_Truncated);
}

TEST(NetworkModel, WorkingCopiesAreIndependent)
{
    const TPROFINET_Device original = NetA_Device();
    TPROFINET_Device copy = original;
    TPROFINET_Subslot& head = copy.SlotList[0].SubSlotList[0];
    head.ParametersList[0].Parameters_List[0].FValue = "2";
    head.FMnemonic = "changed";
    copy.SlotList[3].SubSlotList[0].ParametersList.clear();
    copy.SlotList[1].Selected_Module = nullptr;

    const TPROFINET_Subslot& kept = original.SlotList[0].SubSlotList[0];
    EXPECT_TRUE(kept.ParametersList[0].Parameters_List[0].FValue.isEmpty());
    EXPECT_TRUE(kept.FMnemonic.isEmpty());
    EXPECT_EQ(original.SlotList[3].SubSlotList[0].ParametersList.size(), 2);
    EXPECT_TRUE(original.SlotList[1].Selected_Module);
    // The description's submodules and their default records are untouched.
    EXPECT_TRUE(kept.Selected_SubModule->ParametersList[0].Parameters_List[0].FValue.isEmpty());
    // The copy shares the chosen submodule and the candidates with the original.
    EXPECT_EQ(head.Selected_SubModule, kept.Selected_SubModule);

    // Copy_SubSlot_List and CopySubmoduleParamGroupList replace what was there.
    TPROFINET_Slot slot = original.SlotList[3];
    slot.Copy_SubSlot_List(original.SlotList[0].SubSlotList);
    EXPECT_EQ(slot.SubSlotList.size(), 4);
    TPROFINET_Subslot target = original.SlotList[3].SubSlotList[0];
    target.CopySubmoduleParamGroupList(original.SlotList[0].SubSlotList[0].ParametersList);
    ASSERT_EQ(target.ParametersList.size(), 1);
    EXPECT_EQ(target.ParametersList[0].FGroupName, "Head settings");
    target.ParametersList[0].Parameters_List[0].FValue = "1";
    EXPECT_TRUE(original.SlotList[0].SubSlotList[0].ParametersList[0].Parameters_List[0].FValue.isEmpty());
}

TEST(NetworkModel, PickListLookups)
{
    const TPROFINET_Device device = NetA_Device();
    const TPROFINET_Slot& slot2 = device.SlotList[2];
    EXPECT_EQ(slot2.GetIndexModule("16 DO (DO-16)"), 1);
    EXPECT_EQ(slot2.GetIndexModule("16 DO"), -1);  // the name alone is not the pick text
    EXPECT_EQ(slot2.Selected_Index(), -1);
    EXPECT_EQ(device.SlotList[1].Selected_Index(), 0);
    const TPROFINET_Subslot& s = device.SlotList[0].SubSlotList[3];
    EXPECT_EQ(s.GetIndexSubmodule("Param channel"), 0);
    EXPECT_EQ(s.GetIndexSubmodule("Nothing"), -1);
}
