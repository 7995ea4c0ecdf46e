/*
 * Maps each main-window step button to its object name and back through one table, and sends a
 * click to the button's action after two guards. Name lookups scan the table linearly, so a name
 * or button absent from it yields false or an empty string. All_Step_Buttons copies the table
 * order once into a static vector. Btn_Click first refuses any step other than New, Open, Close,
 * Info and Opz while no project is open, then holds back the PROFINET step while the catalog
 * loads, and only then runs the action if one is set.
 */
#include "app/StepDispatch.h"

#include "common/AppContext.h"
#include "platform/Prompt.h"

#include <vector>

namespace {
struct NamedButton {
    StepButton button;
    const char* name;
};
// The table order is the order All_Step_Buttons returns; a button missing here has no name and is
// never listed.
const NamedButton kButtons[] = {
    {StepButton::New, "Btn_New"},
    {StepButton::Open, "Btn_Open"},
    {StepButton::Close, "Btn_Close"},
    {StepButton::Info, "Btn_Info"},
    {StepButton::Opz, "Btn_Opz"},
    {StepButton::Prm_Gen, "Btn_Prm_Gen"},
    {StepButton::PROFINET_Master_Access, "Btn_PROFINET_Master_Access"},
    {StepButton::PROFIBUS_GSD, "Btn_PROFIBUS_GSD"},
    {StepButton::SNMP_Trap, "Btn_SNMP_Trap"},
    {StepButton::SNMP_MIB, "Btn_SNMP_MIB"},
    {StepButton::MQTT_Set_Topic, "Btn_MQTT_Set_Topic"},
    {StepButton::BACnet_SetAccess, "Btn_BACnet_SetAccess"},
    {StepButton::CAN_Rec_Frame, "Btn_CAN_Rec_Frame"},
    {StepButton::CAN_Send_Frame, "Btn_CAN_Send_Frame"},
    {StepButton::TLS_List_Certificates, "Btn_TLS_List_Certificates"},
    {StepButton::IEC61850_Access, "Btn_IEC61850_Access"},
    {StepButton::OPC_UA_Server_Access, "Btn_OPC_UA_Server_Access"},
    {StepButton::EtherCAT_Set_Access, "Btn_EtherCAT_Set_Access"},
    {StepButton::EtherCAT_Set_Group, "Btn_EtherCAT_Set_Group"},
    {StepButton::EtherCAT_ESI_File, "Btn_EtherCAT_ESI_File"},
    {StepButton::PDO_CANopen, "Btn_PDO_CANopen"},
    {StepButton::SDO_Client_CANopen, "Btn_SDO_Client_CANopen"},
    {StepButton::SDO_Server_CANopen, "Btn_SDO_Server_CANopen"},
    {StepButton::CANopen_EDS, "Btn_CANopen_EDS"},
    {StepButton::KNX_Access, "Btn_KNX_Access"},
    {StepButton::LoRaWAN_Access, "Btn_LoRaWAN_Access"},
    {StepButton::IOLink_Set_Access, "Btn_IOLink_Set_Access"},
    {StepButton::IOLink_IODD, "Btn_IOLink_IODD"},
    {StepButton::BACnet_EDE_File, "Btn_BACnet_EDE_File"},
    {StepButton::CreateBin, "Btn_CreateBin"},
};

bool Needs_No_Project(StepButton b)
{
    return b == StepButton::New || b == StepButton::Open || b == StepButton::Close || b == StepButton::Info ||
           b == StepButton::Opz;
}
}  // namespace

QString Step_Button_Name(StepButton b)
{
    for (const auto& nb : kButtons)
        if (nb.button == b) return QString::fromLatin1(nb.name);
    return QString();
}

// On no match out is left untouched, so the caller must check the result.
bool Step_Button_From_Name(const QString& name, StepButton& out)
{
    for (const auto& nb : kButtons)
        if (name == QLatin1String(nb.name)) {
            out = nb.button;
            return true;
        }
    return false;
}

const std::vector<StepButton>& All_Step_Buttons()
{
    static const std::vector<StepButton> all = [] {
        std::vector<StepButton> v;
        for (const auto& nb : kButtons) v.push_back(nb.button);
        return v;
    }();
    return all;
}

void Btn_Click(AppContext& ctx, StepButton button, const StepActions& actions, bool catalogLoading)
{
    // The project test comes first: with no project open, the PROFINET step reports text 18, not
    // the catalog message.
    if (!Needs_No_Project(button) && !ctx.state.Project_Open()) {
        ctx.prompt.Error(ctx.Text(18));
        return;
    }
    if (button == StepButton::PROFINET_Master_Access && catalogLoading) {
        ctx.prompt.Information(ctx.Text(27));
        return;
    }
    // A button with no entry, or with an empty function, is silently ignored.
    const auto it = actions.find(button);
    if (it != actions.end() && it->second) it->second();
}
