#include "app/MarvaneFirmWare.h"
#include "app/WindowSet.h"
#include "common/AppContext.h"

#include <QDialog>

namespace {
// Shows a dialog of the set modally; the result is not used by the steps.
void Show_Modal(WindowSet& windows, const char* instance)
{
    if (auto* dialog = windows.Get<QDialog>(QString::fromLatin1(instance))) dialog->exec();
}
}  // namespace

WindowSet::Factory WindowSet::Factory_For(const QString& instance)
{
    (void)instance;
    return nullptr;
}

void Wire_Steps(AppContext& ctx, TFMarvaneFirmWare& main, WindowSet& windows)
{
    (void)ctx;
    StepActions& a = main.Actions();
    a[StepButton::Close] = [&main] { main.close(); };
    const struct {
        StepButton button;
        const char* instance;
    } modal[] = {
        {StepButton::Prm_Gen, "FParGen"},
        {StepButton::PROFINET_Master_Access, "FPROFINET_Network_Access"},
        {StepButton::SNMP_Trap, "FSNMP_Trap_Access"},
        {StepButton::MQTT_Set_Topic, "FMQTT_Set_Topic"},
        {StepButton::CAN_Rec_Frame, "FReceiveCAN"},
        {StepButton::CAN_Send_Frame, "FTransmitCAN"},
        {StepButton::TLS_List_Certificates, "FTLS_Server_Known_Cert"},
        {StepButton::IEC61850_Access, "FIEC61850_Variables"},
        {StepButton::OPC_UA_Server_Access, "FOPC_UA_Server_Access"},
        {StepButton::EtherCAT_Set_Access, "FEtherCATSlave"},
        {StepButton::EtherCAT_Set_Group, "FEtherCATSlave_Group"},
        {StepButton::PDO_CANopen, "FSet_PDO_Access"},
        {StepButton::SDO_Client_CANopen, "FSet_SDO_Client_Access"},
        {StepButton::SDO_Server_CANopen, "FSet_SDO_Server_Access"},
        {StepButton::KNX_Access, "FKNXAccess"},
        {StepButton::LoRaWAN_Access, "FLoRa_Set_Access"},
        {StepButton::IOLink_Set_Access, "FIOLinkSlave"},
    };
    for (const auto& m : modal) {
        if (!windows.Window(QString::fromLatin1(m.instance))) continue;
        const char* instance = m.instance;
        a[m.button] = [&windows, instance] { Show_Modal(windows, instance); };
    }
}
