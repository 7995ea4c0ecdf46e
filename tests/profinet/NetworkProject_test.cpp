#include "profinet/PROFINET_Network_Project.h"

#include "NetworkTestUtil.h"
#include "common/IntText.h"

#include <algorithm>
#include <functional>

namespace {

const QString kVersion = QStringLiteral("1.108");

// Compares with a golden file of tests/fixtures/network; on a difference the actual bytes are
// left beside the test program for inspection.
void Expect_Golden(const QByteArray& actual, const QString& goldenName)
{
    const QByteArray golden = Read_All(Network_Fixture_Dir() + "/" + goldenName);
    if (actual != golden) {
        QFile out(goldenName + ".actual");
        if (out.open(QIODevice::WriteOnly)) out.write(actual);
    }
    EXPECT_EQ(actual.toStdString(), golden.toStdString()) << goldenName.toStdString();
}

// Two devices of the NetA description with the user's choices on every level that the file keeps.
std::vector<TPROFINET_Device> NetA_Network()
{
    const auto gsdml = Decode_Fixture(kNetA);
    TPROFINET_Device a = Build_Device(gsdml, "IDT_NAME_DAP", "NetA Device", "CAT_IO");
    a.FNameOfStation = "io-a";
    a.FIPAddress = "192.168.1.10";
    a.FNewSessionSPI = true;
    EXPECT_TRUE(a.CheckUpdateTime(2));
    a.FUpdateTime = 2;
    a.FAnswerTime = 5;
    // The access point's head record: a named value and a mnemonic.
    TParam& mode = a.SlotList[0].SubSlotList[0].ParametersList[0].Parameters_List[0];
    mode.FValue = "2";
    mode.FMnemonic = "head mode";
    // Slot 1 keeps its module; its subslot gets an IO area and the two options.
    TPROFINET_Subslot& in = a.SlotList[1].SubSlotList[0];
    in.FStartAddIn = 10;
    in.FQuantityIn = 1;
    in.FStatus = true;
    in.FMnemonic = "inputs & <more>";
    // Slot 2 gets the second candidate, and its second subslot a submodule.
    TPROFINET_Slot& s2 = a.SlotList[2];
    s2.Selected_Module = s2.ModulesList[1];
    s2.Copy_SubSlot_List(s2.Selected_Module->SubslotsList);
    TPROFINET_Subslot& out2 = s2.SubSlotList[1];
    out2.Selected_SubModule = out2.SubmodulesList[0];
    out2.CopySubmoduleParamGroupList(out2.Selected_SubModule->ParametersList);
    out2.FWord_Pos = true;
    out2.FStartAddOut = 4;
    out2.FQuantityOut = 2;
    // Slot 3's fixed submodule: a parameter value.
    a.SlotList[3].SubSlotList[0].ParametersList[0].Parameters_List[1].FValue = "12";

    TPROFINET_Device b = Build_Device(gsdml, "IDT_NAME_DAP", "NetA Device", "Other devices");
    b.FNameOfStation = "io-b";
    b.FIPAddress = "10.0.0.2";
    b.FResetDataOnFail = true;
    return {a, b};
}

// The content of one device as the file keeps it: equal contents mean the device came back.
TNetFile_Device Content(const TPROFINET_Device& device) { return Network_File_Device(device); }

}  // namespace

TEST(NetworkProject, SaveLoadSaveIsByteIdentical)
{
    Temp_Project project;
    project.Add_Copy(Network_Fixture_Dir() + "/" + kNetA);
    const std::vector<TPROFINET_Device> network = NetA_Network();

    QString error;
    ASSERT_TRUE(Save_PROFINET_Netword_Project(network, project.Network_File(), kVersion, &error))
        << error.toStdString();
    const QByteArray first = project.Network_Bytes();
    Expect_Golden(first, "NetA.network.xml");

    const TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    EXPECT_EQ(loaded.status, NetFileStatus::Ok);
    EXPECT_TRUE(loaded.issues.empty());
    ASSERT_EQ(loaded.devices.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Content(loaded.devices[i]), Content(network[i])) << i;

    // What the editor works with came back, not only the file's text.
    const TPROFINET_Device& a = loaded.devices[0];
    EXPECT_EQ(a.FSendClock, 32);
    EXPECT_EQ(a.FReductionRadio, 4);
    EXPECT_EQ(a.FAnswerTime, 5);
    EXPECT_TRUE(a.FNewSessionSPI);
    EXPECT_EQ(a.SlotList[2].Selected_Module, a.SlotList[2].ModulesList[1]);
    EXPECT_EQ(a.SlotList[2].SubSlotList[1].Selected_SubModule->FID, "S_OUT");
    EXPECT_EQ(a.SlotList[0].SubSlotList[0].ParametersList[0].Parameters_List[0].FMnemonic, "head mode");
    EXPECT_EQ(a.SlotList[1].SubSlotList[0].FMnemonic, "inputs & <more>");
    // Both devices share the one decode of their description copy.
    EXPECT_EQ(loaded.devices[0].FGSDML, loaded.devices[1].FGSDML);

    ASSERT_TRUE(Save_PROFINET_Netword_Project(loaded.devices, project.Network_File(), kVersion, &error));
    EXPECT_EQ(project.Network_Bytes(), first);
}

TEST(NetworkProject, WritesWhatTheCompilerReads)
{
    const TNetFile file = Network_File_From_Devices(NetA_Network());
    const TNetFile_Device& a = file.Devices[0];
    EXPECT_EQ(a.GSDML_FileName, kNetA);
    EXPECT_EQ(a.ObjectUUID_LocalIndex, "7");
    EXPECT_EQ(file.Devices[1].ObjectUUID_LocalIndex, "8");
    EXPECT_EQ(a.NewSessionSPI, "1");
    EXPECT_EQ(a.ResetDataOnFail, "0");
    ASSERT_TRUE(a.Slots);
    const TNetFile_Slot& dap = (*a.Slots)[0];
    EXPECT_EQ(dap.Module_ID, "DAP1");
    EXPECT_EQ(dap.ModuleIdentNumber, "0");  // the access point's own slot
    const TNetFile_Subslot& itf = (*dap.Subslots)[1];
    EXPECT_EQ(itf.SubslotNumber, "32768");
    EXPECT_EQ(itf.ParameterizationDisallowed, "true");
    EXPECT_EQ(itf.Submodule_IdentNumber, "32768");

    // Unsigned 32-bit identifiers are written whole and read back whole.
    const TNetFile_Slot& in8 = (*a.Slots)[1];
    EXPECT_EQ(in8.ModuleIdentNumber, "4294967295");
    const TNetFile_Subslot& vs = (*in8.Subslots)[0];
    EXPECT_EQ(vs.Submodule_IdentNumber, "4294967295");
    EXPECT_EQ(vs.API, "4294967294");
    EXPECT_EQ(Parse_UInt32(vs.API), 4294967294u);
    EXPECT_EQ(vs.Submodule_LenIN, "1");
    EXPECT_EQ(vs.Status, "Y");
    EXPECT_EQ(vs.Word_Pos, "N");

    // A slot without a module: empty ID, ident 0, no Subslots.
    const TNetFile_Device& b = file.Devices[1];
    EXPECT_EQ((*b.Slots).size(), 1u);
    TPROFINET_Device empty = NetA_Network()[0];
    empty.SlotList[1].Selected_Module = nullptr;
    const TNetFile_Slot none = (*Network_File_Device(empty).Slots)[1];
    EXPECT_EQ(none.Module_ID, "");
    EXPECT_EQ(none.ModuleIdentNumber, "0");
    EXPECT_FALSE(none.Subslots.has_value());

    // A subslot without a submodule keeps its own values but no identity.
    const TNetFile_Subslot& open = (*(*a.Slots)[0].Subslots)[3];
    EXPECT_EQ(open.Submodule_ID, "");
    EXPECT_EQ(open.Submodule_IdentNumber, "0");
    EXPECT_EQ(open.Submodule_LenIN, "0");
    EXPECT_EQ(open.API, "0");
    EXPECT_EQ(open.ParameterizationDisallowed, "false");
    EXPECT_FALSE(open.Parameters.has_value());

    // A device without slots (no access point found: no ID, and no name in that category) has
    // no Slots element.
    TPROFINET_Device lost = NetA_Network()[0];
    lost.FDeviceAccessPointID.clear();
    lost.FDeviceCategoryRef = "Nothing";
    lost.ReadInfoFromGSDML();
    const TNetFile_Device lostFile = Network_File_Device(lost);
    EXPECT_FALSE(lostFile.Slots.has_value());
    EXPECT_EQ(lostFile.ObjectUUID_LocalIndex, "1");
}

TEST(NetworkProject, StoredChoicesApplyOnlyWhereCountsMatch)
{
    const TNetFile saved = Network_File_From_Devices(NetA_Network());
    using Edit = std::function<void(TNetFile_Device&)>;
    using Check = std::function<void(const TPROFINET_Device&)>;
    const struct {
        const char* what;
        Edit edit;
        Check check;
    } cases[] = {
        {"one slot fewer: the slot level keeps what the description built",
         [](TNetFile_Device& d) { d.Slots->pop_back(); },
         [](const TPROFINET_Device& d) {
             EXPECT_EQ(d.FNameOfStation, "io-a");  // the device level still applies
             EXPECT_FALSE(d.SlotList[2].Selected_Module);
             EXPECT_TRUE(d.SlotList[0].SubSlotList[0].ParametersList[0].Parameters_List[0].FValue.isEmpty());
         }},
        {"one subslot fewer: the module applies, its subslots stay as built",
         [](TNetFile_Device& d) { (*d.Slots)[2].Subslots->pop_back(); },
         [](const TPROFINET_Device& d) {
             EXPECT_EQ(d.SlotList[2].Selected_Module->FID, "M_OUT");
             EXPECT_FALSE(d.SlotList[2].SubSlotList[1].Selected_SubModule);
             EXPECT_FALSE(d.SlotList[2].SubSlotList[1].FWord_Pos);
             EXPECT_EQ(d.SlotList[1].SubSlotList[0].FMnemonic, "inputs & <more>");
         }},
        {"a group with a parameter fewer: only that group keeps its defaults",
         [](TNetFile_Device& d) { (*(*(*d.Slots)[3].Subslots)[0].Parameters)[0].Params.pop_back(); },
         [](const TPROFINET_Device& d) {
             EXPECT_TRUE(d.SlotList[3].SubSlotList[0].ParametersList[0].Parameters_List[1].FValue.isEmpty());
             EXPECT_EQ(d.SlotList[0].SubSlotList[0].ParametersList[0].Parameters_List[0].FValue, "2");
         }},
        {"a group fewer: no value of the subslot applies",
         [](TNetFile_Device& d) { (*(*d.Slots)[3].Subslots)[0].Parameters->pop_back(); },
         [](const TPROFINET_Device& d) {
             EXPECT_TRUE(d.SlotList[3].SubSlotList[0].ParametersList[0].Parameters_List[1].FValue.isEmpty());
         }},
        {"a module the description no longer offers: the slot keeps its built state",
         [](TNetFile_Device& d) { (*d.Slots)[1].Module_ID = "GONE"; },
         [](const TPROFINET_Device& d) {
             EXPECT_EQ(d.SlotList[1].Selected_Module->FID, "M_IN8");
             EXPECT_EQ(d.SlotList[1].SubSlotList[0].FMnemonic, "inputs & <more>");
         }},
        {"an empty module: no module and no subslots",
         [](TNetFile_Device& d) { (*d.Slots)[1].Module_ID = ""; },
         [](const TPROFINET_Device& d) {
             EXPECT_FALSE(d.SlotList[1].Selected_Module);
             EXPECT_TRUE(d.SlotList[1].SubSlotList.isEmpty());
         }},
        {"an unknown submodule: built state, then the stored values",
         [](TNetFile_Device& d) { (*(*d.Slots)[1].Subslots)[0].Submodule_ID = "GONE"; },
         [](const TPROFINET_Device& d) {
             EXPECT_EQ(d.SlotList[1].SubSlotList[0].Selected_SubModule->FID, "VS_IN8");
             EXPECT_EQ(d.SlotList[1].SubSlotList[0].FStartAddIn, 10);
         }},
        {"an empty submodule: none chosen, no records, stored values not applied",
         [](TNetFile_Device& d) { (*(*d.Slots)[3].Subslots)[0].Submodule_ID = ""; },
         [](const TPROFINET_Device& d) {
             EXPECT_FALSE(d.SlotList[3].SubSlotList[0].Selected_SubModule);
             EXPECT_TRUE(d.SlotList[3].SubSlotList[0].ParametersList.isEmpty());
         }},
        {"an update-time index the device does not offer is kept as stored",
         [](TNetFile_Device& d) { d.UpdateTime = "99"; },
         [](const TPROFINET_Device& d) { EXPECT_EQ(d.FUpdateTime, 99); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Temp_Project project;
        project.Add_Copy(Network_Fixture_Dir() + "/" + kNetA);
        TNetFile file = saved;
        c.edit(file.Devices[0]);
        ASSERT_TRUE(Write_Network_File(project.Network_File(), file, kVersion));
        const TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
        ASSERT_EQ(loaded.devices.size(), 2u);
        // A stored choice the description no longer takes is told; the device stays.
        const std::string what = c.what;
        const bool lost = what.find("fewer") != std::string::npos || what.find("no longer") != std::string::npos ||
                          what.find("unknown") != std::string::npos;
        // Values the editor shows otherwise are told too: the emptied subslot's lengths (saved as 0),
        // the update time that names none offered (shown empty).
        const size_t otherwise = what.find("empty submodule") != std::string::npos ? 2u
                                 : what.find("update-time") != std::string::npos   ? 1u
                                                                                   : 0u;
        EXPECT_EQ(loaded.issues.size(), lost ? 1u : otherwise);
        for (const TNetLoad_Issue& issue : loaded.issues) {
            EXPECT_FALSE(issue.Left_Out());
            EXPECT_EQ(issue.position, 0);
        }
        c.check(loaded.devices[0]);
    }
}

TEST(NetworkProject, BadRequiredNumbersKeepTheBuiltValueAndAreReported)
{
    Temp_Project project;
    project.Add_Copy(Network_Fixture_Dir() + "/" + kNetA);
    TNetFile file = Network_File_From_Devices(NetA_Network());
    file.Devices[0].SendClock = "fast";
    (*(*file.Devices[0].Slots)[1].Subslots)[0].StartAddIn = "";
    ASSERT_TRUE(Write_Network_File(project.Network_File(), file, kVersion));
    const TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    ASSERT_EQ(loaded.devices.size(), 2u);
    EXPECT_EQ(loaded.devices[0].FSendClock, 32);
    EXPECT_EQ(loaded.devices[0].FReductionRadio, 4);
    EXPECT_EQ(loaded.devices[0].SlotList[1].SubSlotList[0].FStartAddIn, 0);
    EXPECT_EQ(loaded.devices[0].SlotList[1].SubSlotList[0].FQuantityIn, 1);
    ASSERT_EQ(loaded.issues.size(), 2u);
    EXPECT_EQ(loaded.issues[0].kind, NetLoadIssue::Bad_Number);
    EXPECT_EQ(loaded.issues[0].attribute, "SendClock");
    EXPECT_EQ(loaded.issues[1].attribute, "StartAddIn");
    EXPECT_TRUE(loaded.Left_Out().empty());
}

TEST(NetworkProject, DevicesWithoutTheirCopyAreLeftOutAndListed)
{
    Temp_Project project;
    project.Add_Copy(Network_Fixture_Dir() + "/" + kNetA);
    // A copy that is there but is no description.
    QFile broken(QDir(project.Gsdml_Dir()).filePath("GSDML-Broken.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<ISO15745Profile><ProfileHeader>");
    broken.close();

    const TNetFile_Device good = Network_File_From_Devices(NetA_Network()).Devices[0];
    TNetFile file;
    auto named = [&](const QString& name) {
        TNetFile_Device d = good;
        d.GSDML_FileName = name;
        d.DeviceName = "Dev " + name;
        return d;
    };
    file.Devices = {named("GSDML-Missing.xml"), named("../GSDML-V2.4-Marvane-NetA-20240101.xml"), good,
                    named("GSDML-Broken.xml"), named(""), good};
    ASSERT_TRUE(Write_Network_File(project.Network_File(), file, kVersion));

    const TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    ASSERT_EQ(loaded.devices.size(), 2u);
    EXPECT_EQ(loaded.devices[0].FNameOfStation, "io-a");
    const std::vector<TNetLoad_Issue> out = loaded.Left_Out();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, NetLoadIssue::Missing_Copy);
    EXPECT_EQ(out[0].position, 0);
    EXPECT_EQ(out[0].DeviceName, "Dev GSDML-Missing.xml");
    EXPECT_EQ(out[1].kind, NetLoadIssue::Refused_File_Name);
    EXPECT_EQ(out[1].position, 1);
    EXPECT_EQ(out[2].kind, NetLoadIssue::Not_Decoded);
    EXPECT_EQ(out[2].position, 3);
    EXPECT_FALSE(out[2].detail.isEmpty());
    EXPECT_EQ(out[3].kind, NetLoadIssue::Missing_Copy);
    EXPECT_EQ(out[3].position, 4);
}

TEST(NetworkProject, MissingOrDamagedFile)
{
    Temp_Project project;
    TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    EXPECT_EQ(loaded.status, NetFileStatus::Missing);
    EXPECT_TRUE(loaded.devices.empty());

    QFile f(project.Network_File());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<PROFINET_Master_Network><Network><Device");
    f.close();
    loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    EXPECT_EQ(loaded.status, NetFileStatus::Malformed);
    EXPECT_FALSE(loaded.message.isEmpty());

    // An empty network is written as the root, the version comment and an empty Network.
    ASSERT_TRUE(Save_PROFINET_Netword_Project({}, project.Network_File(), kVersion));
    EXPECT_EQ(project.Network_Bytes().toStdString(),
              "<PROFINET_Master_Network><Network/></PROFINET_Master_Network><!--SW_VERSION = 1.108-->");
}

TEST(NetworkProject, DescriptionCopyNamesStayInTheFolder)
{
    Temp_Project project;
    const QString dir = project.Gsdml_Dir();
    project.Add_Copy(Network_Fixture_Dir() + "/" + kNetA);
    QFile::link(Network_Fixture_Dir() + "/" + kNetA, QDir(dir).filePath("GSDML-Outside.xml"));
    QFile::link(QDir(dir).filePath(kNetA), QDir(dir).filePath("GSDML-Inside.xml"));

    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"GSDML-V2.4-Marvane-NetA-20240101.xml", true},
        {"GSDML-Not-There-Yet.xml", true},
        {"GSDML-Inside.xml", true},
        {"GSDML-Outside.xml", false},
        {"", false},
        {".", false},
        {"..", false},
        {"../PROFINET_Master_Network.xml", false},
        {"sub/GSDML-A.xml", false},
        {"..\\GSDML-A.xml", false},
        {"C:GSDML-A.xml", false},
        {"/etc/passwd", false},
        {"GSDML\nA.xml", false},
    };
    for (const auto& c : cases) {
        const QString path = GSDML_Copy_Path(dir, QString::fromUtf8(c.name));
        EXPECT_EQ(!path.isEmpty(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(dir).absoluteFilePath());
        }
    }
}

TEST(NetworkProject, SubmodulesWithoutIdKeepTheirPlaceAfterReading)
{
    // Older descriptions give their interface submodule no ID; it is written with an empty ID
    // and must still be the chosen submodule when the file is read back.
    Temp_Project project;
    QFile copy(QDir(project.Gsdml_Dir()).filePath("GSDML-NoId.xml"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(Small_Description_Xml("PhysicalSlots=\"0..1\"", {}, "<ModuleItemRef ModuleItemTarget=\"M\" AllowedInSlots=\"1\"/>", {})
                   .toUtf8());
    copy.close();
    const auto gsdml = Decode_File(project.Gsdml_Dir(), "GSDML-NoId.xml");
    const TPROFINET_Device device = Build_Device(gsdml, {}, "Dev", {});
    ASSERT_TRUE(device.SlotList[0].SubSlotList[0].Selected_SubModule);
    EXPECT_EQ(device.SlotList[0].SubSlotList[0].Selected_SubModule->FID, "");

    ASSERT_TRUE(Save_PROFINET_Netword_Project({device}, project.Network_File(), kVersion));
    const QByteArray first = project.Network_Bytes();
    const TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    ASSERT_EQ(loaded.devices.size(), 1u);
    EXPECT_TRUE(loaded.devices[0].SlotList[0].SubSlotList[0].Selected_SubModule);
    // The slot left empty by the user stays empty.
    EXPECT_FALSE(loaded.devices[0].SlotList[1].Selected_Module);
    ASSERT_TRUE(Save_PROFINET_Netword_Project(loaded.devices, project.Network_File(), kVersion));
    EXPECT_EQ(project.Network_Bytes(), first);
}

namespace {
// The network file of a project holding the NetA description, as the editor opens it.
TNetLoad_Result Load_Edited(Temp_Project& project, const QByteArray& bytes)
{
    project.Add_Copy(Network_Fixture_Dir() + "/" + kNetA);
    QFile f(project.Network_File());
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    return Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
}
}  // namespace

// A value that the description gives, edited by hand in the file: the device opens with the
// description's value, the opening names the place, the file's value and the description's, and
// a save writes the description's back. Expected values are the fixture description's; places
// name slots and subslots by the numbers the module window shows.
TEST(NetworkProject, ValuesTheDescriptionGivesEditedInTheFileAreTold)
{
    const QByteArray saved = Read_All(Network_Fixture_Dir() + "/NetA.network.xml");
    const struct {
        const char* attribute;
        QByteArray from, to;  // the first place in the saved file, and what the hand made of it
        const char* where;
        const char* inFile;
        const char* described;
    } cases[] = {
        {"Submodule_LenIN", "Submodule_ID=\"VS_IN8\" Submodule_IdentNumber=\"4294967295\" Submodule_LenIN=\"1\"",
         "Submodule_ID=\"VS_IN8\" Submodule_IdentNumber=\"4294967295\" Submodule_LenIN=\"99\"", "Slot 1 / Subslot 1", "99",
         "1"},
        {"DataConst", "DataConst=\"0x7F\"", "DataConst=\"0x7E\"", "Slot 2 / Subslot 3 / ParamGroup 2", "0x7E", "0x7F"},
        {"DefaultValue", "Name=\"Level\" Length=\"0\" DataType=\"Unsigned8\" DefaultValue=\"9\"",
         "Name=\"Level\" Length=\"0\" DataType=\"Unsigned8\" DefaultValue=\"200\"",
         "Slot 2 / Subslot 3 / ParamGroup 1 / Param 2", "200", "9"},
        {"SlotNumber", "Module_ID=\"M_IN8\" ModuleIdentNumber=\"4294967295\" SlotNumber=\"1\"",
         "Module_ID=\"M_IN8\" ModuleIdentNumber=\"4294967295\" SlotNumber=\"5\"", "Slot 1", "5", "1"},
        {"ModuleIdentNumber", "Module_ID=\"M_FIX\" ModuleIdentNumber=\"48\"", "Module_ID=\"M_FIX\" ModuleIdentNumber=\"0x30\"",
         "Slot 3", "0x30", "48"},
        // The access point's interface: the module window shows it in slot 0 as subslot 32768, the
        // second subslot of the first slot.
        {"Submodule_IdentNumber", "Submodule_ID=\"IF\" Submodule_IdentNumber=\"32768\"",
         "Submodule_ID=\"IF\" Submodule_IdentNumber=\"99\"", "Slot 0 / Subslot 32768", "99", "32768"},
        {"ObjectUUID_LocalIndex", "ObjectUUID_LocalIndex=\"7\"", "ObjectUUID_LocalIndex=\"3\"", "Device", "3", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        Temp_Project project;
        const qsizetype at = saved.indexOf(c.from);
        ASSERT_GE(at, 0);
        const QByteArray edited = QByteArray(saved).replace(at, c.from.size(), c.to);
        const TNetLoad_Result loaded = Load_Edited(project, edited);
        ASSERT_EQ(loaded.issues.size(), 1u);
        const TNetLoad_Issue& issue = loaded.issues[0];
        EXPECT_EQ(issue.kind, NetLoadIssue::Derived_Differs);
        EXPECT_FALSE(issue.Left_Out());
        EXPECT_EQ(issue.position, 0);
        EXPECT_EQ(issue.attribute, c.attribute);
        EXPECT_EQ(issue.where, c.where);
        EXPECT_EQ(issue.detail, c.inFile);
        EXPECT_EQ(issue.described, c.described);
        // What the editor's OK writes: the description's value, as the program saved it.
        ASSERT_TRUE(Save_PROFINET_Netword_Project(loaded.devices, project.Network_File(), kVersion));
        EXPECT_EQ(project.Network_Bytes().toStdString(), saved.toStdString());
    }
}

// The image build's check of a device entry finds what the network editor's opening finds, issue
// for issue, though it builds no texts and builds each access point's device once: over the
// network fixture with hand edits on every level (and a device whose slots no longer fit), and
// over a device of every access point of every sample description with its derived values edited.
namespace {
std::vector<QStringList> Issue_Rows(const std::vector<TNetLoad_Issue>& issues)
{
    std::vector<QStringList> rows;
    for (const TNetLoad_Issue& i : issues)
        rows.push_back({QString::number(int(i.kind)), QString::number(i.position), i.GSDML_FileName, i.DeviceName,
                        i.attribute, i.detail, i.where, i.described});
    return rows;
}

// Fails where the check and the opening differ; the opening's issues of every entry.
std::vector<TNetLoad_Issue> Expect_Check_Finds_As_The_Opening(const std::shared_ptr<const TGSDML>& gsdml,
                                                              const std::vector<TNetFile_Device>& entries)
{
    TNetwork_Device_Check check(gsdml);
    std::vector<TNetLoad_Issue> all;
    for (size_t d = 0; d < entries.size(); ++d) {
        SCOPED_TRACE(d);
        std::vector<TNetLoad_Issue> opened, checked;
        Rebuild_Network_Device(gsdml, entries[d], int(d), opened);
        check.Check(entries[d], int(d), checked);
        EXPECT_EQ(Issue_Rows(checked), Issue_Rows(opened));
        all.insert(all.end(), opened.begin(), opened.end());
    }
    return all;
}

bool Has_Kind(const std::vector<TNetLoad_Issue>& issues, NetLoadIssue kind)
{
    return std::any_of(issues.begin(), issues.end(), [&](const TNetLoad_Issue& i) { return i.kind == kind; });
}
}  // namespace

TEST(NetworkProject, TheBuildsCheckFindsWhatTheOpeningFinds)
{
    QByteArray bytes = Read_All(Network_Fixture_Dir() + "/NetA.network.xml");
    for (const auto& [from, to] : std::vector<std::pair<QByteArray, QByteArray>>{
             {"Submodule_ID=\"S_OUT\" Submodule_IdentNumber=\"257\"", "Submodule_ID=\"S_OUT\" Submodule_IdentNumber=\"\""},
             {"Module_ID=\"M_FIX\" ModuleIdentNumber=\"48\"", "Module_ID=\"M_FIX\""},
             {"Module_ID=\"M_IN8\"", "Module_ID=\"M_GONE\""},
             {"SendClock=\"32\" ReductionRadio=\"4\"", "SendClock=\"64\" ReductionRadio=\"33\""},
             {"DefaultValue=\"9\"", "DefaultValue=\"\""},
             {"Submodule_ID=\"DAP1_VS\"", "Submodule_ID=\"GONE_VS\""},
             // The second device: one slot more than its access point has.
             {"</Slot></Slots></Device></Network>", "</Slot><Slot Module_ID=\"X\" SlotNumber=\"1\"/></Slots></Device></Network>"},
         }) {
        const qsizetype at = bytes.indexOf(from);  // the first place
        ASSERT_GE(at, 0) << from.toStdString();
        bytes.replace(at, from.size(), to);
    }
    TNetFile_Read read = Parse_Network_File(bytes);
    ASSERT_EQ(read.status, NetFileStatus::Ok);
    ASSERT_EQ(read.file.Devices.size(), 2u);
    // A third device of the first one's access point: found once, applied twice.
    read.file.Devices.push_back(read.file.Devices[0]);
    read.file.Devices[2].Slots->at(2).Subslots->at(2).Parameters->at(1).Length = "2";
    const std::vector<TNetLoad_Issue> found = Expect_Check_Finds_As_The_Opening(Decode_Fixture(kNetA), read.file.Devices);
    for (const NetLoadIssue kind : {NetLoadIssue::Derived_Differs, NetLoadIssue::Lost_Module, NetLoadIssue::Lost_Submodules,
                                    NetLoadIssue::Lost_Slots})
        EXPECT_TRUE(Has_Kind(found, kind)) << int(kind);

    const QStringList samples = Sample_Gsdml_Files();
    REQUIRE_SAMPLES(!samples.isEmpty(), "sample descriptions");
    for (const QString& name : samples) {
        SCOPED_TRACE(name.toStdString());
        const auto gsdml = Decode_File(Samples_Gsdml_Dir(), name);
        std::vector<TNetFile_Device> entries;
        for (const TDeviceAccessPointItem& ap : gsdml->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList) {
            TPROFINET_Device device = Build_Device(gsdml, QString::fromStdString(ap.ModuleInfo.FName), gsdml->Text(ap.ModuleInfo.FName),
                                                   gsdml->Text(ap.ModuleInfo.FCategoryRef), QString::fromStdString(ap.FID));
            // Every slot with its last candidate (seldom the one the description puts there), and
            // every subslot of it with its last submodule.
            for (TPROFINET_Slot& slot : device.SlotList) {
                if (slot.ModulesList.empty()) continue;
                slot.Selected_Module = slot.ModulesList.back();
                slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
                for (TPROFINET_Subslot& subslot : slot.SubSlotList) {
                    if (subslot.SubmodulesList.empty()) continue;
                    subslot.Selected_SubModule = subslot.SubmodulesList.back();
                    subslot.CopySubmoduleParamGroupList(subslot.Selected_SubModule->ParametersList);
                }
            }
            TNetFile_Device entry = Network_File_Device(device);
            entries.push_back(entry);
            // The same with every derived value of its last slot's subslots and records edited or emptied.
            entry.SendClock = "33";
            if (entry.Slots && !entry.Slots->empty()) {
                TNetFile_Slot& slot = entry.Slots->back();
                slot.ModuleIdentNumber += "0";
                if (slot.Subslots)
                    for (TNetFile_Subslot& sub : *slot.Subslots) {
                        sub.Submodule_LenIN.clear();
                        sub.API = "7";
                        if (sub.Parameters)
                            for (TNetFile_ParamGroup& group : *sub.Parameters) {
                                group.DataConst.clear();
                                for (TNetFile_Param& param : group.Params) param.DefaultValue += "1";
                            }
                    }
            }
            entries.push_back(std::move(entry));
        }
        EXPECT_TRUE(Has_Kind(Expect_Check_Finds_As_The_Opening(gsdml, entries), NetLoadIssue::Derived_Differs));
    }
}

// A value typed by hand that the editor shows otherwise is told at opening, naming the attribute,
// its place and the text held, and the build's check finds it as well; OK saves what the editor
// shows. A flag exactly "Y" or "N" and a length of 0 on an empty subslot are silent.
TEST(NetworkProject, ValuesTypedByHandThatTheEditorShowsOtherwiseAreTold)
{
    const QByteArray saved = Read_All(Network_Fixture_Dir() + "/NetA.network.xml");
    const QByteArray slot1 = "StartAddIn=\"10\" QuantityIn=\"1\" StartAddOut=\"0\" QuantityOut=\"0\" ";
    const QByteArray slot2 = "StartAddOut=\"4\" QuantityOut=\"2\" Status=\"N\" ";
    const QByteArray empty = "Submodule_ID=\"\" Submodule_IdentNumber=\"0\" Submodule_LenIN=\"0\" ";
    const struct {
        const char* name;
        QByteArray from, to, savedAs;  // the first place in the saved file, the hand's edit, what OK saves there
        NetLoadIssue kind;
        const char* attribute;
        const char* where;
        const char* held;
        const char* shown;
    } cases[] = {
        {"a flag in lower case", slot1 + "Status=\"Y\"", slot1 + "Status=\"y\"", slot1 + "Status=\"N\"", NetLoadIssue::Read_Otherwise,
         "Status", "Slot 1 / Subslot 1", "y", "N"},
        {"a flag of 9", slot2 + "Word_Pos=\"Y\"", slot2 + "Word_Pos=\"9\"", slot2 + "Word_Pos=\"N\"", NetLoadIssue::Read_Otherwise,
         "Word_Pos", "Slot 2 / Subslot 2", "9", "N"},
        {"a flag after a blank", slot1 + "Status=\"Y\"", slot1 + "Status=\" Y\"", slot1 + "Status=\"N\"", NetLoadIssue::Read_Otherwise,
         "Status", "Slot 1 / Subslot 1", " Y", "N"},
        {"a length on an empty subslot", empty + "Submodule_LenOUT=\"0\"", empty + "Submodule_LenOUT=\".\"",
         empty + "Submodule_LenOUT=\"0\"", NetLoadIssue::Read_Otherwise, "Submodule_LenOUT", "Slot 0 / Subslot 2", ".", "0"},
        {"an update time not offered", "UpdateTime=\"2\"", "UpdateTime=\"99\"", {}, NetLoadIssue::Update_Time_Unoffered, "UpdateTime",
         "Device", "99", ""},
        // As the editor writes them: nothing to tell.
        {"a flag switched off", slot1 + "Status=\"Y\"", slot1 + "Status=\"N\"", slot1 + "Status=\"N\"", NetLoadIssue::Derived_Differs, nullptr,
         nullptr, nullptr, nullptr},
        {"a flag switched on", slot2 + "Word_Pos=\"Y\"", slot2 + "Word_Pos=\"Y\"", slot2 + "Word_Pos=\"Y\"", NetLoadIssue::Derived_Differs,
         nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Temp_Project project;
        const qsizetype at = saved.indexOf(c.from);
        ASSERT_GE(at, 0);
        const QByteArray edited = QByteArray(saved).replace(at, c.from.size(), c.to);
        const TNetLoad_Result loaded = Load_Edited(project, edited);
        TNetFile_Read read = Parse_Network_File(edited);
        ASSERT_EQ(read.status, NetFileStatus::Ok);
        Expect_Check_Finds_As_The_Opening(Decode_Fixture(kNetA), read.file.Devices);
        if (!c.attribute) {
            EXPECT_TRUE(loaded.issues.empty()) << loaded.issues.size();
            continue;
        }
        ASSERT_EQ(loaded.issues.size(), 1u);
        const TNetLoad_Issue& issue = loaded.issues[0];
        EXPECT_EQ(issue.kind, c.kind);
        EXPECT_FALSE(issue.Left_Out());
        EXPECT_EQ(issue.position, 0);
        EXPECT_EQ(issue.attribute, c.attribute);
        EXPECT_EQ(issue.detail, c.held);
        if (c.kind == NetLoadIssue::Read_Otherwise) {
            EXPECT_EQ(issue.where, c.where);
            EXPECT_EQ(issue.described, c.shown);
            ASSERT_TRUE(Save_PROFINET_Netword_Project(loaded.devices, project.Network_File(), kVersion));
            QByteArray expected = saved;
            expected.replace(at, c.from.size(), c.savedAs);
            EXPECT_EQ(project.Network_Bytes().toStdString(), expected.toStdString());
        }
    }
}

// Which module of a slot the file's Module_ID names, where the description's placements overlap:
// a module allowed in slots 1 to 3, then another fixed in slot 2 (which then offers only it and
// what is allowed after it), a module of the access point's own ID allowed in the access point's
// slot and in slot 4, an ID given to two modules (the first is the one placed), and a module the
// access point does not use. The check names a module lost exactly where the editor's opening
// does, and the rows say where that is, from the placements above.
TEST(NetworkProject, TheBuildsCheckFindsTheModuleEachSlotOffers)
{
    const QString refs = QStringLiteral(
        "<ModuleItemRef ModuleItemTarget=\"A\" AllowedInSlots=\"1..3\"/>"
        "<ModuleItemRef ModuleItemTarget=\"B\" FixedInSlots=\"2\"/>"
        "<ModuleItemRef ModuleItemTarget=\"C\" AllowedInSlots=\"2\"/>"
        "<ModuleItemRef ModuleItemTarget=\"D\" AllowedInSlots=\"0 4\"/>");
    QString xml = Small_Description_Xml(QStringLiteral("PhysicalSlots=\"0..4\" FixedInSlots=\"0\" ModuleIdentNumber=\"16\""), {}, refs);
    QString modules;
    for (const auto& [id, ident] : std::vector<std::pair<const char*, int>>{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"A", 99}, {"Z", 6}})
        modules += QStringLiteral("<ModuleItem ID=\"%1\" ModuleIdentNumber=\"%2\"><ModuleInfo><Name TextId=\"T_M\"/><InfoText TextId=\"T_M\"/></ModuleInfo></ModuleItem>")
                       .arg(QLatin1String(id))
                       .arg(ident);
    const qsizetype from = xml.indexOf(QStringLiteral("<ModuleList>")) + 12, to = xml.indexOf(QStringLiteral("</ModuleList>"));
    xml.replace(from, to - from, modules);
    auto gsdml = std::make_shared<TGSDML>();
    ASSERT_TRUE(gsdml->Decode_GSDML_Buffer(xml.toUtf8())) << gsdml->Decode_Message().toStdString();

    const TPROFINET_Device device = Build_Device(gsdml, QStringLiteral("T_D"), QStringLiteral("Dev"), {}, QStringLiteral("D"));
    ASSERT_EQ(device.SlotList.size(), 5u);
    struct Row {
        size_t slot;
        const char* module;
        bool lost;
    };
    const Row rows[] = {
        {1, "A", false}, {3, "A", false}, {2, "B", false}, {2, "C", false},
        {2, "A", true},   // allowed before B was fixed there
        {1, "C", true},  {4, "A", true}, {1, "Z", true}, {3, "a", true},
        {0, "D", false},  // the access point's own module, first in its slot
        {4, "D", false},  // the module of that ID
        {0, "A", true},
    };
    std::vector<TNetFile_Device> entries;
    for (const Row& r : rows) {
        TNetFile_Device entry = Network_File_Device(device);
        TNetFile_Slot& slot = entry.Slots->at(r.slot);
        slot.Module_ID = QString::fromLatin1(r.module);
        slot.Subslots.reset();
        entries.push_back(std::move(entry));
    }
    const std::vector<TNetLoad_Issue> found = Expect_Check_Finds_As_The_Opening(gsdml, entries);
    for (size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(std::to_string(rows[k].slot) + " " + rows[k].module);
        const bool lost = std::any_of(found.begin(), found.end(), [&](const TNetLoad_Issue& i) {
            return i.position == int(k) && i.kind == NetLoadIssue::Lost_Module && i.detail == QLatin1String(rows[k].module);
        });
        EXPECT_EQ(lost, rows[k].lost);
    }
}
