#pragma once
#include <QString>
#include <functional>
#include <map>

struct AppContext;

// Every button of the main window, in the order the click handler tests them.
enum class StepButton {
    New, Open, Close, Info, Opz,
    Prm_Gen, PROFINET_Master_Access, PROFIBUS_GSD, SNMP_Trap, SNMP_MIB, MQTT_Set_Topic,
    BACnet_SetAccess, CAN_Rec_Frame, CAN_Send_Frame, TLS_List_Certificates, IEC61850_Access,
    OPC_UA_Server_Access, EtherCAT_Set_Access, EtherCAT_Set_Group, EtherCAT_ESI_File, PDO_CANopen,
    SDO_Client_CANopen, SDO_Server_CANopen, CANopen_EDS, KNX_Access, LoRaWAN_Access,
    IOLink_Set_Access, IOLink_IODD, BACnet_EDE_File, CreateBin,
};

// Object name of a button ("Btn_New", ...) and the other way round.
QString Step_Button_Name(StepButton b);
bool Step_Button_From_Name(const QString& name, StepButton& out);
// All buttons in click-handler order.
const std::vector<StepButton>& All_Step_Buttons();

// The action behind each button; a step whose dialog or writer is not part of this build has none
// and does nothing visible.
using StepActions = std::map<StepButton, std::function<void()>>;

// `Btn_Click`: runs the button's action. Steps other than New, Open, Close, Info and Options need
// an open project (text 18); the PROFINET step waits for the catalog (text 27).
void Btn_Click(AppContext& ctx, StepButton button, const StepActions& actions, bool catalogLoading);
