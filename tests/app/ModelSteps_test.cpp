#include "app/MarvaneFirmWare.h"
#include "app/WindowSet.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <cctype>
#include <map>
#include <set>

namespace {
using B = StepButton;

// What each model's main window offers beyond steps 1 to 3, step by step, as the family's
// protocols call for it.
const std::map<QString, std::vector<std::vector<B>>> kModelSteps = {
    {"Q409", {{B::IOLink_Set_Access}, {B::IOLink_IODD}}},
    {"Q410", {{B::OPC_UA_Server_Access}}},
    {"Q411", {}},
    {"Q412", {}},
    {"Q413", {{B::PROFIBUS_GSD}}},
    {"Q414", {{B::CAN_Rec_Frame, B::CAN_Send_Frame}}},
    {"Q415", {{B::PDO_CANopen}, {B::SDO_Client_CANopen}, {B::SDO_Server_CANopen}, {B::CANopen_EDS}}},
    {"Q416", {}},
    {"Q417", {{B::CreateBin}}},
    {"Q418", {{B::SNMP_Trap}, {B::SNMP_MIB}}},
    {"Q419", {}},
    {"Q420", {{B::KNX_Access}}},
    {"Q421", {{B::MQTT_Set_Topic}}},
    {"Q422", {{B::BACnet_SetAccess}, {B::BACnet_EDE_File}}},
    {"Q423", {{B::IEC61850_Access}, {B::TLS_List_Certificates}}},
    {"Q424", {}},
    {"Q425", {{B::LoRaWAN_Access}}},
    {"Q426", {{B::EtherCAT_Set_Group}, {B::EtherCAT_Set_Access}, {B::EtherCAT_ESI_File}}},
};

// What a step opens: a dialog (by instance name) or a writer's save dialog (by its filter) or
// the folder picker.
struct Opens {
    const char* dialog = nullptr;
    const char* saveFilter = nullptr;
    bool folder = false;
};
const std::map<B, Opens> kOpens = {
    {B::New, {"FNew_Project"}},
    {B::Open, {"FOpenConf"}},
    {B::Prm_Gen, {"FParGen"}},
    {B::PROFINET_Master_Access, {"FPROFINET_Network_Access"}},
    {B::CreateBin, {"FBoot"}},
    {B::SNMP_Trap, {"FSNMP_Trap_Access"}},
    {B::SNMP_MIB, {nullptr, "Management Information Base (*.mib)"}},
    {B::MQTT_Set_Topic, {"FMQTT_Set_Topic"}},
    {B::BACnet_SetAccess, {"FBACnetSlaveSetAccess"}},
    {B::BACnet_EDE_File, {nullptr, "CSV (MS-DOS) (*.csv)"}},
    {B::CAN_Rec_Frame, {"FReceiveCAN"}},
    {B::CAN_Send_Frame, {"FTransmitCAN"}},
    {B::IEC61850_Access, {"FIEC61850_Variables"}},
    {B::TLS_List_Certificates, {"FTLS_Server_Known_Cert"}},
    {B::OPC_UA_Server_Access, {"FOPC_UA_Server_Access"}},
    {B::EtherCAT_Set_Group, {"FEtherCATSlave_Group"}},
    {B::EtherCAT_Set_Access, {"FEtherCATSlave"}},
    {B::EtherCAT_ESI_File, {nullptr, "EtherCAT ESI File (*.xml)"}},
    {B::PDO_CANopen, {"FSet_PDO_Access"}},
    {B::SDO_Client_CANopen, {"FSet_SDO_Client_Access"}},
    {B::SDO_Server_CANopen, {"FSet_SDO_Server_Access"}},
    {B::CANopen_EDS, {nullptr, "Electronic Data Sheet (*.eds)"}},
    {B::KNX_Access, {"FKNXAccess"}},
    {B::LoRaWAN_Access, {"FLoRa_Set_Access"}},
    {B::IOLink_Set_Access, {"FIOLinkSlave"}},
    {B::IOLink_IODD, {nullptr, nullptr, true}},
    {B::PROFIBUS_GSD, {nullptr, "Generic Station Description (*.gsd)"}},
};

// Editors and writers still being built: their steps show but do nothing yet. Whoever hooks
// one in removes it here.
const std::set<B> kNotBuiltYet = {};

// Runs the step and returns the instance name of the modal dialog it opened (closed again at
// once), or empty.
QString Dialog_Opened_By(TFMarvaneFirmWare& main, B button)
{
    QString opened;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = d->objectName();
            d->reject();
        }
    });
    timer.start();
    main.Btn_Click(button);
    return opened;
}
}  // namespace

TEST(ModelSteps, EveryModelHasItsSteps) { ASSERT_EQ(Model_Table().size(), kModelSteps.size()); }

// One test per model, so that they run side by side.
class ModelStepsOf : public ::testing::TestWithParam<size_t> {};

TEST_P(ModelStepsOf, EveryModelShowsItsStepsAndEachOpensItsEditorOrWriter)
{
    const ModelConstants& model = Model_Table().at(GetParam());
    SCOPED_TRACE(model.Model.toStdString());
    TestContext t(model);
    TFMarvaneFirmWare main(t.ctx, t.dir.path());
    WindowSet windows(t.ctx, main);
    windows.Create_All();
    Wire_Steps(t.ctx, main, windows);
    main.Set_Catalog_Loading(false);

    std::vector<std::vector<B>> steps = {{B::New, B::Open}, {B::Prm_Gen}, {B::PROFINET_Master_Access}};
    for (const auto& s : kModelSteps.at(model.Model)) steps.push_back(s);
    std::set<B> shown = {B::Info, B::Opz, B::Close};
    for (size_t i = 0; i < steps.size(); ++i) {
        int left = 80;
        for (B b : steps[i]) {
            shown.insert(b);
            EXPECT_EQ(main.Button(b)->pos(), QPoint(left, 112 + int(i) * 44)) << Step_Button_Name(b).toStdString();
            left += 178;
        }
    }
    for (B b : All_Step_Buttons())
        EXPECT_EQ(main.Button(b)->isHidden(), !shown.count(b)) << Step_Button_Name(b).toStdString();
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(main.Label(QStringLiteral("L_Step_%1").arg(i).toLatin1().constData())->isHidden(),
                  i > int(steps.size()))
            << i;
    EXPECT_EQ(main.height(), 112 + (int(steps.size()) - 1) * 44 + 152);
    EXPECT_EQ(main.windowTitle(), "Velanto - Configurator CT" + model.Model + " - PROFINET Master / " +
                                      model.SW_Desc.section(" / ", 1).section(" - Converter", 0, 0) + " ");

    t.Open_Project("P");
    // Byte counts for the GSD step, a device instance for the EDE step and a node address for the
    // ESI step (the window shows 0 for a missing one, which it refuses), which need them before they
    // ask for a file.
    Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen><PROFINET_NB_IN>8</PROFINET_NB_IN><PROFINET_NB_OUT>8</PROFINET_NB_OUT>"
                                             "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"
                                             "<EtherCAT_Slave_Node_Address>1</EtherCAT_Slave_Node_Address></Par_Gen>");
    for (B b : shown) {
        if (b == B::Close || b == B::Info || b == B::Opz) continue;
        SCOPED_TRACE(Step_Button_Name(b).toStdString());
        const Opens& o = kOpens.at(b);
        if (kNotBuiltYet.count(b)) continue;
        if (o.dialog) {
            EXPECT_EQ(Dialog_Opened_By(main, b), o.dialog);
        } else {
            t.dialogs.Cancel();
            const size_t before = t.dialogs.Requests().size();
            EXPECT_EQ(Dialog_Opened_By(main, b), "");
            ASSERT_EQ(t.dialogs.Requests().size(), before + 1);
            EXPECT_EQ(t.dialogs.Requests().back().folder, o.folder);
            if (o.saveFilter) {
                EXPECT_EQ(t.dialogs.Requests().back().kind.filter, o.saveFilter);
            }
            EXPECT_EQ(t.dialogs.Requests().back().start, t.ctx.state.Project_Path);
        }
    }
    t.prompt.Discard_Script();
    // The update step's image build may warn; nothing else is told.
    EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 0) << t.prompt.Texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryModel, ModelStepsOf, ::testing::Range<size_t>(0, Model_Table().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = Model_Table().at(info.param).Model.toStdString();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
