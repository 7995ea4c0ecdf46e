// Devices built from real descriptions of several makers: every access point of every sample
// becomes a device, gets choices on every level, and must come back whole from its file.

#include "profinet/PROFINET_Network_Project.h"

#include "NetworkTestUtil.h"

namespace {

// Only plain files ending in .xml, sorted by name so the per-sample traces come in a fixed order;
// a missing folder gives an empty list, which skips the test.
QStringList Sample_Files()
{
    return QDir(Samples_Gsdml_Dir()).entryList({"*.xml"}, QDir::Files, QDir::Name);
}

// Choices a user could make: the first module in each empty slot, the first candidate in each
// empty subslot, every parameter set to its default, names and options.
void Make_Choices(TPROFINET_Device& device, int n)
{
    device.FNameOfStation = QStringLiteral("dev-%1").arg(n);
    device.FIPAddress = QStringLiteral("192.168.0.%1").arg(n + 1);
    // Alternates between devices so both values of the flag go through the file.
    device.FResetDataOnFail = n % 2 == 0;
    // Index 1 only when a second update time exists and the device accepts it; otherwise the built
    // default stays.
    if (device.UpdateTimeVal.size() > 1 && device.CheckUpdateTime(1)) device.FUpdateTime = 1;
    for (TPROFINET_Slot& slot : device.SlotList) {
        // Slots that already hold a module keep it; the subslot list is copied from the chosen
        // module so the loop below walks that module's subslots.
        if (!slot.Selected_Module && !slot.ModulesList.empty()) {
            slot.Selected_Module = slot.ModulesList.front();
            slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
        }
        for (TPROFINET_Subslot& subslot : slot.SubSlotList) {
            if (!subslot.Selected_SubModule && !subslot.SubmodulesList.empty()) {
                subslot.Selected_SubModule = subslot.SubmodulesList.front();
                subslot.CopySubmoduleParamGroupList(subslot.Selected_SubModule->ParametersList);
            }
            // Subslots left without a submodule get no mnemonic and no values.
            if (!subslot.Selected_SubModule) continue;
            // Subslot 32768, for one, gets "m32768".
            subslot.FMnemonic = QStringLiteral("m%1").arg(subslot.FSubslotNum);
            for (TParametersGroup& group : subslot.ParametersList)
                for (TParam& p : group.Parameters_List) p.FValue = p.FDefaultValue;
        }
    }
}

}  // namespace

TEST(NetworkSamples, EveryAccessPointSurvivesSaveAndLoad)
{
    const QStringList files = Sample_Files();
    if (files.isEmpty()) GTEST_SKIP() << "no samples at " << Samples_Gsdml_Dir().toStdString();

    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        Temp_Project project;
        // Copied into the project's own GSDML folder, where the load below looks for it again.
        project.Add_Copy(Samples_Gsdml_Dir() + "/" + name);
        const auto gsdml = Decode_File(project.Gsdml_Dir(), name);
        const TDeviceAccessPointList* daps = gsdml->ProfileBody.ApplicationProcess.DeviceAccessPointList.get();
        ASSERT_TRUE(daps);

        std::vector<TPROFINET_Device> network;
        for (const TDeviceAccessPointItem& ap : daps->DevAccPointItemList) {
            TPROFINET_Device device =
                Build_Device(gsdml, QString::fromStdString(ap.ModuleInfo.FName), gsdml->Text(ap.ModuleInfo.FName),
                             gsdml->Text(ap.ModuleInfo.FCategoryRef));
            // A clean build sets no flag, and slot 0 must be fixed.
            EXPECT_EQ(device.Build_Flags, 0u);
            ASSERT_FALSE(device.SlotList.empty());
            EXPECT_TRUE(device.SlotList[0].FFixed);
            EXPECT_FALSE(device.UpdateTimeVal.isEmpty());
            // The current size is this device's index, so names and addresses never repeat within
            // one sample.
            Make_Choices(device, int(network.size()));
            network.push_back(std::move(device));
        }

        ASSERT_TRUE(Save_PROFINET_Netword_Project(network, project.Network_File(), "1.108"));
        // Kept so the second save below can be compared with it byte for byte.
        const QByteArray first = project.Network_Bytes();
        const TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
        EXPECT_TRUE(loaded.issues.empty());
        // The program's own file holds nothing its editor would tell as not read.
        EXPECT_FALSE(loaded.unread.Any()) << (loaded.unread.parts.empty() ? std::string()
                                                                          : loaded.unread.parts.front().what.toStdString());
        ASSERT_EQ(loaded.devices.size(), network.size());
        for (size_t i = 0; i < network.size(); ++i) {
            // Both the file-level fields and the slot layout must match, device by device in the
            // same order.
            EXPECT_EQ(Network_File_Device(loaded.devices[i]), Network_File_Device(network[i])) << "device " << i;
            EXPECT_EQ(Dump_Slots(loaded.devices[i]), Dump_Slots(network[i])) << "device " << i;
        }
        // Saving what was loaded must give exactly the first file's bytes, so nothing shifts over
        // a round trip.
        ASSERT_TRUE(Save_PROFINET_Netword_Project(loaded.devices, project.Network_File(), "1.108"));
        EXPECT_EQ(project.Network_Bytes(), first);
    }
}
