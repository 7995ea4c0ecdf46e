/*
 * Checks the table that maps each model to its panels, the lookup of panels by name, and how a
 * model's dialog shows those panels. Model_Panels is the source: its rows are checked for size,
 * order and coverage against Find_Model, Find_Panel and All_Panels. The parameterized test builds
 * a TestContext and a TFParGen dialog for each model, then reads the CategoryPanel widgets for
 * caption, order and count.
 */
#include "settings/ModelPanels.h"
#include "settings/PanelDecl.h"
#include "settings/PanelWidgets.h"
#include "settings/ParGen.h"

#include "support/ModelParams.h"
#include "support/TestContext.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

TEST(ModelPanels, EveryModelOfTheFamilyHasItsRow)
{
    // The rows must together name 24 distinct panels, matching All_Panels, so every declared panel
    // belongs to at least one model.
    ASSERT_EQ(Model_Panels().size(), 18u);
    QSet<QString> seen;
    for (const ModelPanelRow& row : Model_Panels()) {
        EXPECT_NE(Find_Model(row.model), nullptr) << row.model.toStdString();
        ASSERT_GE(row.panels.size(), 3) << row.model.toStdString();
        EXPECT_EQ(row.panels[0], "CP_Ethernet_Connection");
        EXPECT_EQ(row.panels[1], "CP_PROFINET_Master");
        EXPECT_EQ(QSet<QString>(row.panels.begin(), row.panels.end()).size(), row.panels.size()) << "no panel twice";
        for (const QString& p : row.panels) {
            EXPECT_NE(Find_Panel(p), nullptr) << p.toStdString();
            seen.insert(p);
        }
        // Q421 must have 7 panels, Q410 and Q423 must have 4, and every other model 3.
        const qsizetype expected = row.model == "Q421" ? 7 : (row.model == "Q410" || row.model == "Q423") ? 4 : 3;
        EXPECT_EQ(row.panels.size(), expected) << row.model.toStdString();
    }
    EXPECT_EQ(seen.size(), 24) << "every panel is some model's";
    EXPECT_EQ(All_Panels().size(), 24u);
    EXPECT_EQ(Panels_Of_Model("Q421"),
              (QStringList{"CP_Ethernet_Connection", "CP_PROFINET_Master", "CP_MQTT", "CP_Ethernet", "CP_WiFi", "CP_TLS", "CP_NTP"}));
    EXPECT_EQ(Panels_Of_Model("Q417"), (QStringList{"CP_Ethernet_Connection", "CP_PROFINET_Master", "CP_Modbus_TCP_Slave"}));
    // An unknown model yields an empty list rather than a failure.
    EXPECT_TRUE(Panels_Of_Model("Q999").isEmpty());
}

// A panel found by its name is that panel, and stays where it was found once every panel is made.
TEST(PanelCatalogue, APanelFoundByNameIsThePanelOfTheWholeList)
{
    // A name and whether the lookup should succeed; matching is exact, so a different case, a
    // trailing space, an extra suffix or an empty name all miss.
    struct Case {
        QString name;
        bool found;
    };
    const Case cases[] = {
        {"CP_MQTT", true},          {"CP_Modbus_TCP_Slave", true}, {"CP_Ethernet_Connection", true},
        {"CP_BACnet_Slave", true},  {"CP_Ethernet", true},         {"cp_mqtt", false},
        {"CP_MQTT ", false},        {"", false},                   {"CP_Ethernet_Connection_", false},
    };
    // All lookups run before All_Panels is called; the address comparison below then requires
    // Find_Panel to point into the vector All_Panels returns.
    std::vector<const PanelDecl*> foundFirst;
    for (const Case& c : cases) foundFirst.push_back(Find_Panel(c.name));
    const std::vector<PanelDecl>& all = All_Panels();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const auto inList = std::find_if(all.begin(), all.end(), [&c](const PanelDecl& p) { return p.name == c.name; });
        if (!c.found) {
            EXPECT_EQ(foundFirst[i], nullptr) << c.name.toStdString();
            EXPECT_EQ(inList, all.end()) << c.name.toStdString();
            continue;
        }
        ASSERT_NE(inList, all.end()) << c.name.toStdString();
        EXPECT_EQ(foundFirst[i], &*inList) << c.name.toStdString();
        // Every panel that is found must declare at least one row.
        EXPECT_FALSE(inList->rows.empty()) << c.name.toStdString();
    }
    // Every panel of the list is found under its own name, as itself.
    for (const PanelDecl& p : all) EXPECT_EQ(Find_Panel(p.name), &p) << p.name.toStdString();
}

// Each model's dialog shows its row's panels, numbered, in order, and no other; one model per
// test, so that they run side by side.
class ModelPanelsOfModel : public ::testing::TestWithParam<std::string> {};

TEST_P(ModelPanelsOfModel, EachModelsDialogShowsItsPanelsNumbered)
{
    const QString name = QString::fromStdString(GetParam());
    const auto row = std::find_if(Model_Panels().begin(), Model_Panels().end(), [&name](const ModelPanelRow& r) { return r.model == name; });
    ASSERT_NE(row, Model_Panels().end());
    const ModelConstants* model = Find_Model(row->model);
    ASSERT_NE(model, nullptr);
    // The context is built for the model, and the dialog is built on it and shown before any panel
    // is read.
    TestContext t(*model);
    TFParGen d(t.ctx);
    d.show();
    int lastTop = -1;
    for (int k = 0; k < row->panels.size(); ++k) {
        CategoryPanel* p = d.Panels().Panel(row->panels[k]);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isHidden());
        const PanelDecl* decl = Find_Panel(row->panels[k]);
        // A panel with a caption text gets its position and a dot before the translated text, so
        // the third panel of Q421 reads "3. MQTT"; a panel without one shows fixedCaption
        // unnumbered.
        const QString caption = decl->captionText ? QString::number(k + 1) + ". " + t.ctx.Text(decl->captionText) : decl->fixedCaption;
        EXPECT_EQ(p->Caption(), caption);
        // lastTop starts at -1 so a panel at y 0 passes; strictly rising tops mean the panels
        // appear in the row's order.
        EXPECT_GT(p->y(), lastTop);
        lastTop = p->y();
    }
    int shown = 0;
    // Counts every CategoryPanel in the dialog that is not hidden; the count must equal the row's
    // size, so no other model's panel shows.
    for (CategoryPanel* p : d.findChildren<CategoryPanel*>()) shown += p->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, row->panels.size());
}

// One test instance per model, named by Model_Param_Name.
INSTANTIATE_TEST_SUITE_P(Models, ModelPanelsOfModel, ::testing::ValuesIn(Model_Params(Model_Panels(), &ModelPanelRow::model)),
                         Model_Param_Name);

TEST(ModelPanels, FixedAndNumberedCaptions)
{
    TestContext t419(*Find_Model("Q419"));
    // Slot 530 is changed before the dialog is built, yet the expected EtherNet/IP caption is
    // still "3. EtherNet/IP".
    t419.ctx.Lang_List.Set(530, "anders");
    TFParGen d419(t419.ctx);
    EXPECT_EQ(d419.Panels().Panel("CP_EtherNetIP")->Caption(), "3. EtherNet/IP");

    TestContext t425(*Find_Model("Q425"));
    TFParGen d425(t425.ctx);
    EXPECT_EQ(d425.Panels().Panel("CP_LoRa")->Caption(), "3. LoRaWAN");
}
