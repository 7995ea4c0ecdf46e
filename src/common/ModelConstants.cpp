/*
 * Build_Table turns each kFamily row into a ModelConstants. The shared codes come from Family_Row,
 * the description and the title are built from the side name, and the steps are three common ones
 * followed by the model's own. Updater settings are filled in for Q417 and Q421 only. Model_Table
 * builds the table once, on its first call, Find_Model searches it, and Build_Model returns the
 * row named by MARVANE_BUILD_MODEL, which a static_assert checks at compile time.
 */
#include "common/ModelConstants.h"

#ifndef MARVANE_BUILD_MODEL
// The model that a build gets when it names none.
#define MARVANE_BUILD_MODEL "Q417"
#endif

namespace {
// The external updater's file name on this platform.
QString Updater_Program()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Ethernet_Update.exe");
#else
    return QStringLiteral("Ethernet_Update");
#endif
}

// The codes are prefixes before the model name: "Q417" gives "CTQ417", "GWQ417" and "DMQ417";
// SW_Name repeats SW_Code.
ModelConstants Family_Row(const char* model)
{
    ModelConstants m;
    m.Model = QString::fromLatin1(model);
    m.SW_Code = QStringLiteral("CT") + m.Model;
    m.HW_Code = QStringLiteral("GW") + m.Model;
    m.Doc_Code = QStringLiteral("DM") + m.Model;
    m.SW_Name = m.SW_Code;
    m.Web_Server = QStringLiteral("https://www.velanto.com/");
    m.Web_Address = QStringLiteral("www.velanto.com");
    return m;
}

// What each model has on the other side of its PROFINET master, as its title and description
// name it, and the main-window steps of that side's lists and description files (one step each,
// numbered from 4; the CAN frames share one step). Only Q417's title and description are known;
// the others follow its pattern.
struct FamilyRow {
    const char* model;
    const char* side;
    std::vector<std::vector<const char*>> steps;
};

// Each inner list is one step, with its buttons left to right; an empty list leaves the model with
// the common steps only.
const FamilyRow kFamily[] = {
    {"Q409", "IO-Link Slave", {{"Btn_IOLink_Set_Access"}, {"Btn_IOLink_IODD"}}},
    {"Q410", "OPC UA Server", {{"Btn_OPC_UA_Server_Access"}}},
    {"Q411", "Serial", {}},
    {"Q412", "Modbus Slave", {}},
    {"Q413", "PROFIBUS Slave", {{"Btn_PROFIBUS_GSD"}}},
    {"Q414", "CAN", {{"Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame"}}},
    {"Q415", "CANopen", {{"Btn_PDO_CANopen"}, {"Btn_SDO_Client_CANopen"}, {"Btn_SDO_Server_CANopen"}, {"Btn_CANopen_EDS"}}},
    {"Q416", "DeviceNet Slave", {}},
    {"Q417", "Modbus TCP Slave", {}},
    {"Q418", "SNMP Agent", {{"Btn_SNMP_Trap"}, {"Btn_SNMP_MIB"}}},
    {"Q419", "EtherNet/IP", {}},
    {"Q420", "KNX", {{"Btn_KNX_Access"}}},
    {"Q421", "MQTT", {{"Btn_MQTT_Set_Topic"}}},
    {"Q422", "BACnet Slave", {{"Btn_BACnet_SetAccess"}, {"Btn_BACnet_EDE_File"}}},
    {"Q423", "IEC61850 Server", {{"Btn_IEC61850_Access"}, {"Btn_TLS_List_Certificates"}}},
    {"Q424", "Ethernet", {}},
    {"Q425", "LoRaWAN", {{"Btn_LoRaWAN_Access"}}},
    // The variable editor reads the groups: they come first.
    {"Q426", "EtherCAT Slave", {{"Btn_EtherCAT_Set_Group"}, {"Btn_EtherCAT_Set_Access"}, {"Btn_EtherCAT_ESI_File"}}},
};

std::vector<ModelConstants> Build_Table()
{
    std::vector<ModelConstants> rows;
    for (const FamilyRow& f : kFamily) {
        ModelConstants m = Family_Row(f.model);
        const QString side = QString::fromLatin1(f.side);
        m.SW_Desc = QStringLiteral("PROFINET Master / ") + side + QStringLiteral(" - Converter");
        m.Main_Title = QStringLiteral("Velanto - Configurator ") + m.SW_Code + QStringLiteral(" - PROFINET Master / ") +
                       side + QLatin1Char(' ');
        m.SW_Version = QStringLiteral("1.108");
        m.Steps = {
            {1, {QStringLiteral("Btn_New"), QStringLiteral("Btn_Open")}},
            {2, {QStringLiteral("Btn_Prm_Gen")}},
            {3, {QStringLiteral("Btn_PROFINET_Master_Access")}},
        };
        for (const auto& step : f.steps) {
            // Labels continue from the steps already pushed. Q415 has 3 common steps, so its four
            // own steps get labels 4 to 7, and Q417, which has none of its own, gets label 4 for
            // its image step.
            StepRow row{int(m.Steps.size()) + 1, {}};
            for (const char* button : step) row.buttons << QString::fromLatin1(button);
            m.Steps.push_back(row);
        }
        // "Update Device UDP" builds the configuration image, whose layout is known for this
        // model only; another model would be sent an image it cannot read.
        if (m.Model == QLatin1String("Q417"))
            m.Steps.push_back({int(m.Steps.size()) + 1, {QStringLiteral("Btn_CreateBin")}});
        rows.push_back(m);
    }
    // Every other model keeps an empty Program, so UpdaterConstants::Present() is false for it.
    for (auto& m : rows) {
        if (m.Model == QLatin1String("Q417")) {
            UpdaterConstants& u = m.Updater;
            u.Job_Title = QStringLiteral("Velanto - CTQ417 Ethernet Update");
            u.Firmware_Image = QStringLiteral("SimQ417.sim");
            u.Program = Updater_Program();
            u.Address_Protection = QStringLiteral("0x7F000");
            u.Protection = QStringLiteral("0x417");
            u.Firmware_Start = QStringLiteral("0x8000");
            u.Bank1_Start = QStringLiteral("0x68000");
            u.Bank2_Start = QStringLiteral("0x50000");
            u.Firmware_Address_CSS = QStringLiteral("0x78100");
            u.Bank_Address_CSS = QStringLiteral("0x50100");
            u.Command_CSS = QStringLiteral("0x0B");
            u.WID_Address = QStringLiteral("0x78200");
            u.WID_In_Firmware = false;
            u.Bank2_GoToApp_After = true;
        }
        if (m.Model == QLatin1String("Q421")) {
            UpdaterConstants& u = m.Updater;
            u.Job_Title = QStringLiteral("Velanto - Ethernet Update");
            u.Firmware_Image = QStringLiteral("SimQ421.sim");
            u.Program = Updater_Program();
            u.Address_Protection = QStringLiteral("0x07F00");
            u.Protection = QStringLiteral("0x421");
            u.Firmware_Start = QStringLiteral("0x8000");
            u.Bank1_Start = QStringLiteral("0x07000");
            u.Bank2_Start = QStringLiteral("0x80000");
            u.Firmware_Address_CSS = QStringLiteral("0x07A00");
            u.Bank_Address_CSS = QStringLiteral("0x07A00");
            u.Command_CSS = QStringLiteral("0x02");
            u.WID_Address = QStringLiteral("0x07810");
            u.WID_In_Firmware = true;
            u.Bank2_GoToApp_After = false;
        }
    }
    return rows;
}
}  // namespace

const std::vector<ModelConstants>& Model_Table()
{
    // A function-local static: it is built on the first call, and the initialisation runs only
    // once even when threads race to it.
    static const std::vector<ModelConstants> table = Build_Table();
    return table;
}

const ModelConstants* Find_Model(const QString& model)
{
    // Returns a pointer into the static table, which stays valid until the program ends.
    for (const auto& m : Model_Table())
        if (m.Model == model) return &m;
    return nullptr;
}

namespace {
// A constexpr string equality, since the static_assert below cannot compare QStrings.
constexpr bool Same(const char* a, const char* b)
{
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}
// Build_Model dereferences Find_Model's result, so every model accepted here has to have a kFamily
// row as well.
constexpr bool Known_Model(const char* model)
{
    for (const char* m : {"Q409", "Q410", "Q411", "Q412", "Q413", "Q414", "Q415", "Q416", "Q417", "Q418", "Q419",
                          "Q420", "Q421", "Q422", "Q423", "Q424", "Q425", "Q426"})
        if (Same(m, model)) return true;
    return false;
}
static_assert(Known_Model(MARVANE_BUILD_MODEL), "MARVANE_MODEL names no model of the family (Q409 to Q426)");
}  // namespace

const ModelConstants& Build_Model()
{
    // The reference is bound on the first call; later calls return the same row without searching
    // again.
    static const ModelConstants& m = *Find_Model(QStringLiteral(MARVANE_BUILD_MODEL));
    return m;
}
