// Building a device from what the user clicked in the catalog: the very access point (several
// may share a name), kept through the network file, and a stored cycle that is the one shown and
// one the device supports. Expected values are read from the descriptions' XML directly.

#include "common/Parsers.h"
#include "profinet/PROFINETCatalog_Tree.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_Network_Project.h"
#include "text/Language.h"

#include "NetworkTestUtil.h"

#include <pugixml.hpp>
#include <set>

namespace {

// An access point as its description writes it, read without the program's reader.
struct Raw_Dap {
    std::string id;
    uint32_t identNumber = 0;
    int64_t minInterval = 0;
    std::set<int64_t> clocks{32};
    std::set<int64_t> ratios{2};
    std::string dnsName;
};

std::set<int64_t> Numbers(const char* text)
{
    std::set<int64_t> out;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) out.insert(std::stoll(word));
    return out;
}

std::map<std::string, Raw_Dap> Raw_Daps(const QString& path)
{
    std::map<std::string, Raw_Dap> daps;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.toStdString().c_str()));
    for (const pugi::xpath_node& n : doc.select_nodes("//*[local-name()='DeviceAccessPointItem']")) {
        const pugi::xml_node dap = n.node();
        Raw_Dap raw;
        raw.id = dap.attribute("ID").value();
        raw.identNumber = uint32_t(std::stoul(dap.attribute("ModuleIdentNumber").value(), nullptr, 0));
        raw.minInterval = dap.attribute("MinDeviceInterval").as_llong();
        raw.dnsName = dap.attribute("DNS_CompatibleName").value();
        const pugi::xpath_node timing = dap.select_node(
            "*[local-name()='SystemDefinedSubmoduleList']/*[local-name()='InterfaceSubmoduleItem']"
            "/*[local-name()='ApplicationRelations']/*[local-name()='TimingProperties']");
        if (timing) {
            if (const pugi::xml_attribute a = timing.node().attribute("SendClock")) raw.clocks = Numbers(a.value());
            if (const pugi::xml_attribute a = timing.node().attribute("ReductionRatio")) raw.ratios = Numbers(a.value());
        }
        daps[raw.id] = raw;
    }
    return daps;
}

// The access-point nodes of a tree, in tree order: what the user can click.
void Access_Point_Nodes(const std::vector<CatalogTreeNode>& nodes, std::vector<const CatalogTreeNode*>& out)
{
    for (const CatalogTreeNode& node : nodes) {
        if (node.image == 1) out.push_back(&node);
        Access_Point_Nodes(node.children, out);
    }
}

// The stored cycle agrees with what the editor shows and with what the description offers.
void Expect_Timing_Agrees(const TPROFINET_Device& d, const Raw_Dap& raw)
{
    const int64_t units = int64_t(d.FSendClock) * d.FReductionRadio;
    ASSERT_GE(d.FUpdateTime, 0);
    ASSERT_LT(d.FUpdateTime, d.UpdateTimeVal.size());
    EXPECT_EQ(d.UpdateTimeVal[d.FUpdateTime], Update_Time_Text(units));
    EXPECT_TRUE(raw.clocks.count(d.FSendClock)) << d.FSendClock;
    EXPECT_TRUE(raw.ratios.count(d.FReductionRadio)) << d.FReductionRadio;
    EXPECT_GE(units, raw.minInterval);
}

}  // namespace

TEST(DeviceBuilder, EveryClickedAccessPointIsBuiltSavedAndReadBackAsClicked)
{
    const QStringList files = Sample_Gsdml_Files();
    REQUIRE_SAMPLES(!files.isEmpty(), Samples_Gsdml_Dir().toStdString());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const std::map<std::string, Raw_Dap> raw = Raw_Daps(Sample_Gsdml_Path(name));
        Temp_Project project;
        project.Add_Copy(Sample_Gsdml_Path(name));
        TPROFINET_Catalog catalog;
        ASSERT_TRUE(catalog.Insert_in_Catalog(Decode_File(project.Gsdml_Dir(), name)));
        const std::vector<CatalogTreeNode> tree = Catalog_Tree(catalog);
        std::vector<const CatalogTreeNode*> nodes;
        Access_Point_Nodes(tree, nodes);
        ASSERT_EQ(nodes.size(), raw.size());

        std::set<QString> labels;
        std::vector<std::string> clicked;
        std::vector<TPROFINET_Device> network;
        for (const CatalogTreeNode* node : nodes) {
            EXPECT_TRUE(labels.insert(node->text).second) << "two nodes read " << node->text.toStdString();
            const TCat_Node& c = node->device;
            const auto it = raw.find(c.FAccessPointID.toStdString());
            ASSERT_NE(it, raw.end()) << c.FAccessPointID.toStdString();
            TPROFINET_Device d = Build_Device(c.GSDML, c.FModuleNameID, c.FModuleName, c.FCategoryRef, c.FAccessPointID);
            ASSERT_NE(d.Access_Point(), nullptr);
            EXPECT_EQ(d.Access_Point()->FID, it->first);
            EXPECT_EQ(d.Access_Point()->FModuleIdentNumber, it->second.identNumber);
            // The description's name as a device takes it: lower case ("FENA" becomes "fena").
            std::string lower = it->second.dnsName;
            for (char& ch : lower)
                if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
            EXPECT_EQ(d.FNameOfStation.toStdString(), lower);
            EXPECT_TRUE(Device_Name_Of_Station_Fits(d.FNameOfStation)) << d.FNameOfStation.toStdString();
            EXPECT_EQ(d.SlotList.at(0).Selected_Module->FID.toStdString(), it->first);
            Expect_Timing_Agrees(d, it->second);
            EXPECT_EQ(Network_File_Device(d).DeviceAccessPointID.toStdString(), it->first);
            clicked.push_back(it->first);
            network.push_back(std::move(d));
        }
        EXPECT_EQ(std::set<std::string>(clicked.begin(), clicked.end()).size(), raw.size());

        ASSERT_TRUE(Save_PROFINET_Netword_Project(network, project.Network_File(), "1.108"));
        const TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
        ASSERT_EQ(loaded.devices.size(), clicked.size());
        for (size_t i = 0; i < clicked.size(); ++i) {
            ASSERT_NE(loaded.devices[i].Access_Point(), nullptr);
            EXPECT_EQ(loaded.devices[i].Access_Point()->FID, clicked[i]) << "device " << i;
            EXPECT_EQ(loaded.devices[i].SlotList.at(0).Selected_Module->FID.toStdString(), clicked[i]);
            Expect_Timing_Agrees(loaded.devices[i], raw.at(clicked[i]));
        }
    }
}

namespace {
// Two access points with one name text (and one name id), told apart only by their IDs; the
// second one comes last and has other numbers and another name of station.
const QString kTwin = QStringLiteral("GSDML-V2.4-Marvane-Twin-20240101.xml");
}  // namespace

TEST(DeviceBuilder, AccessPointsOfOneNameAreBuiltByTheirIdAndAnOldFileStillLoadsByName)
{
    Temp_Project project;
    project.Add_Copy(Network_Fixture_Dir() + "/" + kTwin);
    const auto gsdml = Decode_File(project.Gsdml_Dir(), kTwin);

    // Each one as the user clicks it: its own ident number, name of station and timing (the
    // first offered ratio that reaches its minimum: 1 ms for the first, 8 ms for the second).
    struct Twin {
        const char* id;
        uint32_t identNumber;
        const char* station;
        int ratio;
        const char* shown;
    };
    std::vector<TPROFINET_Device> twins;
    for (const Twin& x : {Twin{"DAP_A", 0x11, "twin-a", 1, "1"}, Twin{"DAP_B", 0x22, "twin-b", 8, "8"}}) {
        SCOPED_TRACE(x.id);
        const TPROFINET_Device& d = twins.emplace_back(Build_Device(gsdml, "T_D", "Twin", "", x.id));
        ASSERT_NE(d.Access_Point(), nullptr);
        EXPECT_EQ(d.Access_Point()->FID, x.id);
        EXPECT_EQ(d.Access_Point()->FModuleIdentNumber, x.identNumber);
        EXPECT_EQ(d.FNameOfStation.toStdString(), x.station);
        EXPECT_EQ(d.FSendClock, 32);
        EXPECT_EQ(d.FReductionRadio, x.ratio);
        EXPECT_EQ(d.UpdateTimeVal.value(d.FUpdateTime), x.shown);
        EXPECT_EQ(d.Build_Flags, 0u);
    }

    // Saved and read back the second one stays the second one.
    TPROFINET_Device a = twins[0];
    const TPROFINET_Device& b = twins[1];
    a.FNameOfStation = "a";
    ASSERT_TRUE(Save_PROFINET_Netword_Project({a, b}, project.Network_File(), "1.108"));
    const QByteArray written = project.Network_Bytes();
    EXPECT_TRUE(written.contains("DeviceAccessPointID=\"DAP_B\""));
    TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    ASSERT_EQ(loaded.devices.size(), 2u);
    EXPECT_EQ(loaded.devices[1].Access_Point()->FID, "DAP_B");
    EXPECT_EQ(loaded.devices[1].FReductionRadio, 8);
    EXPECT_EQ(loaded.devices[1].FNameOfStation, "twin-b");

    // A file written before the ID was kept: found by name as it always was (the first one), and
    // from then on it names that access point. Its stored update time (the second offered one)
    // is the first access point's second one: 2 ms of "1 2 4", which the editor shows and saves.
    QByteArray old = written;
    old.replace(" DeviceAccessPointID=\"DAP_A\"", "").replace(" DeviceAccessPointID=\"DAP_B\"", "");
    old.replace("Module_ID=\"DAP_B\"", "Module_ID=\"DAP_A\"");  // what those builds wrote
    {
        QFile f(project.Network_File());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(old);
    }
    loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    ASSERT_EQ(loaded.devices.size(), 2u);
    // The second device's file still holds the reduction ratio (8) and the local index (2) of
    // the second access point; built as the first one now, each is told with the first one's.
    ASSERT_EQ(loaded.issues.size(), 2u);
    const struct {
        const char* attribute;
        const char* inFile;
        const char* described;
    } told[] = {{"ReductionRadio", "8", "2"}, {"ObjectUUID_LocalIndex", "2", "1"}};
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(loaded.issues[k].kind, NetLoadIssue::Derived_Differs);
        EXPECT_EQ(loaded.issues[k].position, 1);
        EXPECT_EQ(loaded.issues[k].attribute, told[k].attribute);
        EXPECT_EQ(loaded.issues[k].detail, told[k].inFile);
        EXPECT_EQ(loaded.issues[k].described, told[k].described);
    }
    for (const TPROFINET_Device& d : loaded.devices) {
        EXPECT_EQ(d.Access_Point()->FID, "DAP_A");
        EXPECT_EQ(d.FDeviceAccessPointID, "DAP_A");
    }
    EXPECT_EQ(loaded.devices[1].FReductionRadio, 2);  // the update time shown
    EXPECT_EQ(loaded.devices[1].FNameOfStation, "twin-b");

    // The catalog tells the two apart.
    TPROFINET_Catalog catalog;
    ASSERT_TRUE(catalog.Insert_in_Catalog(gsdml));
    std::vector<const CatalogTreeNode*> nodes;
    const std::vector<CatalogTreeNode> tree = Catalog_Tree(catalog);
    Access_Point_Nodes(tree, nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->text, "Twin [DAP_A] (GSDML-V2.4-Marvane-Twin-20240101.xml)");
    EXPECT_EQ(nodes[1]->text, "Twin [DAP_B] (GSDML-V2.4-Marvane-Twin-20240101.xml)");
    EXPECT_EQ(nodes[1]->device.FAccessPointID, "DAP_B");
}

// A description whose DNS_CompatibleName has capitals: the new device is offered the name in
// lower case, which a device takes and the network's check does not warn of; a name with
// capitals that the user stored in the network file is read back as it stands.
TEST(DeviceBuilder, ANewDeviceFromADescriptionWhoseDnsNameHasCapitals)
{
    Temp_Project project;
    const QString name = QStringLiteral("GSDML-V2.4-Marvane-Caps-20240101.xml");
    {
        QFile copy(QDir(project.Gsdml_Dir()).filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(Small_Description_Xml(QStringLiteral("DNS_CompatibleName=\"RSL400P-Line.B2\""), {}).toUtf8());
    }
    const auto gsdml = Decode_File(project.Gsdml_Dir(), name);
    TPROFINET_Device added = Build_Device(gsdml, "T_D", "Dev", "", "D");
    EXPECT_EQ(added.FNameOfStation, "rsl400p-line.b2");
    TPROFINET_Device stored = Build_Device(gsdml, "T_D", "Dev", "", "D");
    stored.FNameOfStation = "Kept-AS-Typed";
    ASSERT_TRUE(Save_PROFINET_Netword_Project({added, stored}, project.Network_File(), "1.108"));
    // Nothing but the stored names of station is asked of the network's check.
    TLangList texts;
    texts.Load_Default_Lang();
    const QStringList warnings = Network_Warnings(Network_File_From_Devices({added}), texts);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

    const TNetLoad_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml_Dir());
    ASSERT_EQ(loaded.devices.size(), 2u);
    EXPECT_EQ(loaded.devices[0].FNameOfStation, "rsl400p-line.b2");
    EXPECT_EQ(loaded.devices[1].FNameOfStation, "Kept-AS-Typed");
    EXPECT_TRUE(project.Network_Bytes().contains("NameOfStation=\"Kept-AS-Typed\""));
}

TEST(DeviceBuilder, NoOfferedCycleReachesTheMinimum)
{
    // 32 x 4 units = 4 ms offered at most, 8 ms required: the first entry is stored and shown,
    // and the build says so.
    const auto gsdml = Small_Description(QStringLiteral("MinDeviceInterval=\"256\""),
                                         QStringLiteral("<TimingProperties SendClock=\"32\" ReductionRatio=\"2 4\"/>"));
    const TPROFINET_Device d = Build_Device(gsdml, "T_D", "Dev", "");
    EXPECT_TRUE(d.Build_Flags & Build_Timing_Unsupported);
    EXPECT_EQ(d.FUpdateTime, 0);
    EXPECT_EQ(d.FSendClock * d.FReductionRadio, 64);
}
