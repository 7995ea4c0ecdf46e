// Lookups of a decoded description: access points by name and category, modules, submodules,
// value items, categories, subslot names.

#include "GSDML_TestDoc.h"

#include <gtest/gtest.h>

using namespace gsdml_test;

namespace {
std::string Named_Dap(const std::string& id, const std::string& nameId, const std::string& categoryRef)
{
    return Dap("ID=\"" + id + "\"", "",
               "<ModuleInfo CategoryRef=\"" + categoryRef + "\"><Name TextId=\"" + nameId +
                   "\"/><InfoText TextId=\"I\"/></ModuleInfo>");
}

// Four access points: two share the name text "Station", in different categories; CAT_B has a text
// of its own id, CAT_A has none.
std::string Access_Points_Doc()
{
    return Doc("",
               Dap_List(Named_Dap("D1", "T_Station", "CAT_A") + Named_Dap("D2", "T_Station2", "CAT_B") +
                        Named_Dap("D3", "T_Compact", "CAT_B") + Named_Dap("D4", "T_Station", "CAT_B") +
                        Named_Dap("D5", "T_Untexted", "")),
               Texts(R"(<Text TextId="T_Station" Value="Station"/><Text TextId="T_Station2" Value="Station"/>)"
                     R"(<Text TextId="T_Compact" Value="Compact"/><Text TextId="CAT_B" Value="Stations B"/>)"));
}

std::string Id_Of(const TDeviceAccessPointItem* d) { return d ? d->FID : std::string("null"); }
}  // namespace

TEST(GSDMLLookups, AccessPointByNameAndCategory)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Access_Points_Doc())) << g.Decode_Message().toStdString();
    const TDeviceAccessPointList& list = *Process_Of(g).DeviceAccessPointList;
    struct Case {
        const char* name;
        const char* category;
        const char* found;
    };
    const Case byName[] = {
        {"Station", "", "D1"},            // two of that name: the first
        {"Station", "Stations B", "D2"},  // category by its text
        {"Station", "CAT_B", "null"},     // a category with a text is not matched by its id
        {"Station", "CAT_A", "D1"},       // a reference without text is its own text
        {"Compact", "CAT_A", "null"},     // the name alone does not do
        {"Compact", "", "D3"},
        {"T_Station", "", "null"},        // the name text, not its id
        {"T_Untexted", "", "D5"},         // an untexted name is its id
        {"station", "", "null"},
        {"", "", "null"},
    };
    for (const Case& c : byName) {
        EXPECT_EQ(Id_Of(list.Get_DeviceAccessPointItem(c.name, c.category, g)), c.found) << c.name << " / " << c.category;
        EXPECT_EQ(Id_Of(g.Find_DeviceAccessPoint("", c.name, c.category)), c.found);
    }
    const Case byId[] = {
        {"T_Station", "", "D1"},
        {"T_Station", "Stations B", "D4"},
        {"T_Station2", "", "D2"},
        {"Station", "", "null"},  // compares the raw id
        {"T_Compact", "Stations B", "D3"},
    };
    for (const Case& c : byId) {
        EXPECT_EQ(Id_Of(list.Get_DeviceAccessPointItemByID(c.name, c.category, g)), c.found) << c.name << " / " << c.category;
        // The shared lookup prefers the id whenever it is given.
        EXPECT_EQ(Id_Of(g.Find_DeviceAccessPoint(c.name, "ignored name", c.category)), c.found);
    }
    EXPECT_EQ(list.Get_Index_DevAccPointItem("D3"), 2);
    EXPECT_EQ(list.Get_Index_DevAccPointItem("D9"), -1);
    EXPECT_EQ(TDeviceAccessPointList().Get_Index_DevAccPointItem(""), -1);
}

// The same answers from a list that was not indexed for these texts (built by hand).
TEST(GSDMLLookups, AccessPointLookupWithoutIndex)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Access_Points_Doc()));
    TGSDML other;
    TDeviceAccessPointList copy;
    for (const TDeviceAccessPointItem& d : Process_Of(g).DeviceAccessPointList->DevAccPointItemList) {
        TDeviceAccessPointItem& c = copy.DevAccPointItemList.emplace_back();
        c.FID = d.FID;
        c.ModuleInfo.FName = d.ModuleInfo.FName;
        c.ModuleInfo.FCategoryRef = d.ModuleInfo.FCategoryRef;
    }
    EXPECT_EQ(Id_Of(copy.Get_DeviceAccessPointItem("Station", "Stations B", g)), "D2");
    EXPECT_EQ(Id_Of(copy.Get_DeviceAccessPointItemByID("T_Station", "Stations B", g)), "D4");
    EXPECT_EQ(Id_Of(copy.Get_DeviceAccessPointItem("T_Station", "", other)), "D1");  // no texts: ids
    EXPECT_EQ(copy.Get_Index_DevAccPointItem("D4"), 3);
    // The decoded list asked with another description's texts searches with those.
    EXPECT_EQ(Id_Of(Process_Of(g).DeviceAccessPointList->Get_DeviceAccessPointItem("T_Compact", "", other)), "D3");
}

TEST(GSDMLLookups, NoAccessPointListFindsNothing)
{
    const TGSDML g;
    EXPECT_EQ(g.Find_DeviceAccessPoint("", "x", ""), nullptr);
    EXPECT_EQ(g.Get_ModuleItem("x"), nullptr);
    EXPECT_EQ(g.Get_SubmoduleItem("x"), nullptr);
    EXPECT_EQ(g.Get_ValueItem("x"), nullptr);
    EXPECT_EQ(g.Get_CategoryItem("x"), nullptr);
}

TEST(GSDMLLookups, ModulesSubmodulesValueItemsCategories)
{
    TGSDML g;
    const char* mi = R"(<ModuleInfo><Name TextId="N"/><InfoText TextId="I"/></ModuleInfo>)";
    ASSERT_TRUE(Decode(g, Doc(std::string("<ModuleList><ModuleItem ID=\"M1\" ModuleIdentNumber=\"1\">") + mi +
                              "</ModuleItem><ModuleItem ID=\"M2\" ModuleIdentNumber=\"2\">" + mi +
                              "</ModuleItem><ModuleItem ID=\"M1\" ModuleIdentNumber=\"3\">" + mi +
                              "</ModuleItem><ModuleItem ModuleIdentNumber=\"4\">" + mi + "</ModuleItem></ModuleList>"
                              R"(<SubmoduleList><SubmoduleItem ID="S1"><IOData/></SubmoduleItem><PortSubmoduleItem ID="P1"/>)"
                              R"(<SubmoduleItem ID="P1"><IOData/></SubmoduleItem></SubmoduleList>)"
                              R"(<ValueList><ValueItem ID="V"><Assignments><Assign Content="1" TextId="A"/><Assign TextId="B"/></Assignments></ValueItem>)"
                              R"(<ValueItem ID="V"/><ValueItem/></ValueList>)"
                              R"(<CategoryList><CategoryItem ID="C" TextId="T_C" InfoText="ignored"><InfoText TextId="T_CI"/></CategoryItem></CategoryList>)")))
        << g.Decode_Message().toStdString();
    EXPECT_EQ(g.Get_ModuleItem("M1")->FModuleIdentNumber, 1u);  // the first of two
    EXPECT_EQ(g.Get_ModuleItem("M2")->FModuleIdentNumber, 2u);
    EXPECT_EQ(g.Get_ModuleItem("")->FModuleIdentNumber, 4u);  // the module without ID
    EXPECT_EQ(g.Get_ModuleItem("m1"), nullptr);
    EXPECT_EQ(Process_Of(g).ModuleList->Get_ModuleItem("M2"), &Process_Of(g).ModuleList->ModuleItemList[1]);

    ASSERT_TRUE(g.Get_SubmoduleItem("P1"));
    EXPECT_TRUE(g.Get_SubmoduleItem("P1")->Is<TPortSubmoduleItem>());  // the first, a port
    EXPECT_EQ(Submodule_ID(*g.Get_SubmoduleItem("S1")), "S1");
    EXPECT_EQ(g.Get_SubmoduleItem("S2"), nullptr);

    const TValueItem* v = g.Get_ValueItem("V");
    ASSERT_TRUE(v);
    ASSERT_EQ(v->AssignmentsList.size(), 2u);
    EXPECT_EQ(v->AssignmentsList[1].FContent, "");
    EXPECT_EQ(g.Get_ValueItem("")->AssignmentsList.size(), 0u);
    EXPECT_EQ(g.Get_ValueItem("W"), nullptr);

    const TCategoryItem* c = g.Get_CategoryItem("C");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->FTextId, "T_C");
    EXPECT_EQ(c->FInfoText, "T_CI");
    // An empty ID finds nothing when no module lacks its ID.
    TGSDML h;
    ASSERT_TRUE(Decode(h, Doc(std::string("<ModuleList><ModuleItem ID=\"M\">") + mi + "</ModuleItem></ModuleList>")));
    EXPECT_EQ(h.Get_ModuleItem(""), nullptr);
}

TEST(GSDMLLookups, SubslotNames)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc("", Dap_List(Dap(R"(ID="A")") +
                                           Dap(R"(ID="B")", R"(<SubslotList><SubslotItem SubslotNumber="1" TextId="T1"/>)"
                                                            R"(<SubslotItem SubslotNumber="2" TextId="T2"/><SubslotItem SubslotNumber="1" TextId="T1b"/>)"
                                                            R"(<SubslotItem SubslotNumber="0x8000" TextId="TX"/><SubslotItem TextId="T0"/></SubslotList>)")))));
    const auto& daps = Process_Of(g).DeviceAccessPointList->DevAccPointItemList;
    EXPECT_EQ(daps[0].Get_SubslotName(1), "");  // no subslot list
    EXPECT_EQ(daps[1].Get_SubslotName(1), "T1");
    EXPECT_EQ(daps[1].Get_SubslotName(2), "T2");
    EXPECT_EQ(daps[1].Get_SubslotName(32768), "TX");
    EXPECT_EQ(daps[1].Get_SubslotName(0), "T0");
    EXPECT_EQ(daps[1].Get_SubslotName(3), "");
    EXPECT_EQ(daps[1].Get_SubslotName(65536), "");  // not the same as subslot 0
}
