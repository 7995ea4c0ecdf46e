#include "app/About.h"
#include "app/MarvaneFirmWare.h"
#include "app/SoftOptions.h"
#include "app/New_Project.h"
#include "app/WindowSet.h"
#include "app/WriterSteps.h"
#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "common/ProjectFolder.h"
#include "platform/TextCodec.h"
#include "platform/Xml.h"
#include "image/ImageTexts.h"
#include "lists/BACnetSlaveSetAccess.h"
#include "lists/BACnet_Eng_Unit.h"
#include "lists/CAN_Frames_Access.h"
#include "lists/EtherCATSlave.h"
#include "lists/EtherCATSlave_Group.h"
#include "lists/IEC61850_Variables.h"
#include "lists/IOLinkSlave.h"
#include "lists/KNXAccess.h"
#include "lists/LoRa_Set_Access.h"
#include "lists/MQTT_Set_Topic.h"
#include "lists/OPC_UA_Server_Access.h"
#include "lists/PROFINET_Master_Access.h"
#include "lists/SNMP_Trap_Access.h"
#include "lists/Set_PDO_Access.h"
#include "lists/Set_SDO_Client_Access.h"
#include "lists/Set_SDO_Server_Access.h"
#include "lists/TLS_Server_Known_Cert.h"
#include "lists/TopicTemplate.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Modules_Def.h"
#include "profinet/PROFINET_Network_Access.h"
#include "image/SaveBincc.h"
#include "platform/Prompt.h"
#include "settings/ParGen.h"
#include "update/Boot.h"
#include "update/DeviceUpdate.h"

#include <QDialog>
#include <map>
#include <memory>

namespace {
// Shows a dialog of the set modally; the result is not used by the steps.
void Show_Modal(WindowSet& windows, const char* instance)
{
    if (auto* dialog = windows.Get<QDialog>(QString::fromLatin1(instance))) dialog->exec();
}
}  // namespace

namespace {
template <typename T>
WindowSet::Factory Make()
{
    return [](AppContext& ctx, QWidget* parent) -> std::unique_ptr<QWidget> { return std::make_unique<T>(ctx, parent); };
}
}  // namespace

// The windows this build has; an instance missing here is simply not created (and its step,
// if a model shows one, does nothing until its factory is added here).
WindowSet::Factory WindowSet::Factory_For(const QString& instance)
{
    static const std::map<QString, Factory> factories = {
        {QStringLiteral("FNew_Project"), Make<TFNew_Project>()},
        {QStringLiteral("FOpenConf"), Make<TFOpenConf>()},
        {QStringLiteral("FAbout"), Make<TFAbout>()},
        {QStringLiteral("FSoftOptions"), Make<TFSoftOptions>()},
        {QStringLiteral("FBoot"), Make<TFBoot>()},
        {QStringLiteral("FParGen"), Make<TFParGen>()},
        {QStringLiteral("FPROFINET_Master_Access"), Make<TFPROFINET_Master_Access>()},
        {QStringLiteral("FSNMP_Trap_Access"), Make<TFSNMP_Trap_Access>()},
        {QStringLiteral("FMQTT_Set_Topic"), Make<TFMQTT_Set_Topic>()},
        {QStringLiteral("FTopicTemplate"), Make<TFTopicTemplate>()},
        {QStringLiteral("FBACnet_Eng_Unit"), Make<TFBACnet_Eng_Unit>()},
        // The BACnet editor uses the one unit picker, created just before it.
        {QStringLiteral("FBACnetSlaveSetAccess"),
         [](AppContext& ctx, QWidget* parent) -> std::unique_ptr<QWidget> {
             auto* picker = parent ? parent->findChild<TFBACnet_Eng_Unit*>(QStringLiteral("FBACnet_Eng_Unit"),
                                                                            Qt::FindDirectChildrenOnly)
                                   : nullptr;
             return std::make_unique<TFBACnetSlaveSetAccess>(ctx, picker, parent);
         }},
        {QStringLiteral("FReceiveCAN"), Make<TFReceiveCAN>()},
        {QStringLiteral("FTransmitCAN"), Make<TFTransmitCAN>()},
        {QStringLiteral("FIEC61850_Variables"), Make<TFIEC61850_Variables>()},
        {QStringLiteral("FTLS_Server_Known_Cert"), Make<TFTLS_Server_Known_Cert>()},
        {QStringLiteral("FOPC_UA_Server_Access"), Make<TFOPC_UA_Server_Access>()},
        {QStringLiteral("FSet_PDO_Access"), Make<TFSet_PDO_Access>()},
        {QStringLiteral("FSet_SDO_Client_Access"), Make<TFSet_SDO_Client_Access>()},
        {QStringLiteral("FSet_SDO_Server_Access"), Make<TFSet_SDO_Server_Access>()},
        {QStringLiteral("FKNXAccess"), Make<TFKNXAccess>()},
        {QStringLiteral("FLoRa_Set_Access"), Make<TFLoRa_Set_Access>()},
        {QStringLiteral("FIOLinkSlave"), Make<TFIOLinkSlave>()},
        {QStringLiteral("FEtherCATSlave"), Make<TFEtherCATSlave>()},
        {QStringLiteral("FEtherCATSlave_Group"), Make<TFEtherCATSlave_Group>()},
        {QStringLiteral("FPROFINETCatalog"), Make<TFPROFINETCatalog>()},
        {QStringLiteral("FPROFINET_Network_Access"), Make<TFPROFINET_Network_Access>()},
        {QStringLiteral("FPROFINET_Modules_Def"), Make<TFPROFINET_Modules_Def>()},
    };
    const auto it = factories.find(instance);
    return it == factories.end() ? Factory() : it->second;
}

void Wire_Steps(AppContext& ctx, TFMarvaneFirmWare& main, WindowSet& windows)
{
    StepActions& a = main.Actions();
    a[StepButton::Close] = [&main] { main.close(); };
    a[StepButton::New] = [&main, &windows] {
        auto* dialog = windows.Get<TFNew_Project>(QStringLiteral("FNew_Project"));
        if (dialog && dialog->exec() == QDialog::Accepted) main.Show_Project();
    };
    a[StepButton::Info] = [&windows] { Show_Modal(windows, "FAbout"); };
    if (auto* options = windows.Get<TFSoftOptions>(QStringLiteral("FSoftOptions"))) {
        options->Change_Language = [&windows] { windows.Change_Language(); };
        a[StepButton::Opz] = [&main, options] {
            if (options->exec() != QDialog::Accepted) return;  // Cancel changes nothing
            main.Save_Setting(TFMarvaneFirmWare::SettingsSaveMoment::Options_OK);
            main.Update_Timer();
        };
    }
    a[StepButton::Open] = [&ctx, &main, &windows] {
        auto* dialog = windows.Get<TFOpenConf>(QStringLiteral("FOpenConf"));
        if (!dialog || dialog->exec() != QDialog::Accepted) return;
        ProjectOpenFault fault = ProjectOpenFault::None;
        const bool opened = Open_Project_Named(ctx.state, dialog->Name_Conf, &fault);
        main.Show_Project();
        // A listed folder that cannot be opened (gone since the listing, no permission, a name no
        // project can have) leaves no project open: say which and why.
        if (!opened && !dialog->Name_Conf.isEmpty())
            ctx.prompt.Error(Fill_Text(ctx.Text(kText_Project_Not_Opened),
                                       {dialog->Name_Conf, Project_Open_Fault_Text(ctx, dialog->Name_Conf, fault)}));
        // Opened, but its name cannot be kept as the last project's: the next start opens none.
        if (char32_t bad = 0; opened && !Xml_Can_Hold(ctx.state.Project_Name, &bad))
            ctx.prompt.Information(Fill_Text(ctx.Text(kText_Name_Not_Kept), {ctx.state.Project_Name, Code_Point_Name(bad)}));
    };
    // "Update Device UDP": both images are built and saved first; a failed build writes no file
    // and opens no update dialog, so the updater never sends stale images.
    a[StepButton::CreateBin] = [&ctx, &windows] {
        // An updater still running from an earlier update may not have read both images yet:
        // new ones written under it could reach the gateway as a pair that does not belong together.
        if (Updater_Still_Running(ctx)) return;
        auto images = std::make_unique<TBin_Images>();
        const Bin_Result built = Build_Bin_Files(ctx, *images);
        if (!built.ok) {
            const int title = built.stage == Bin_Result::Stage::Save ? Image_Text::Images_Not_Written
                                                                     : Image_Text::Images_Not_Built;
            // A refusal may name many parts of a file: the first lines in the box, all under its details.
            Show_Error(ctx, ctx.Text(title) + built.error, {},
                       built.error_details.isEmpty() ? QString() : ctx.Text(title) + built.error_details, built.parts_counted);
            return;
        }
        if (!built.settings_note.isEmpty()) ctx.prompt.Warning(built.settings_note);
        if (!built.warning.isEmpty()) ctx.prompt.Warning(built.warning, built.warning_details);
        if (auto* boot = windows.Get<TFBoot>(QStringLiteral("FBoot"))) boot->Show_Modal(TFBoot::Form_Type_Ethernet);
    };
    a[StepButton::Prm_Gen] = [&windows] {
        if (auto* dialog = windows.Get<TFParGen>(QStringLiteral("FParGen"))) dialog->Show_Modal();
    };
    const struct {
        StepButton button;
        const char* instance;
        const char* opens = nullptr;  // a window it opens that comes later in creation order
    } modal[] = {
        // The step is hidden in every build so far; it opens the BACnet objects like its sisters.
        {StepButton::BACnet_SetAccess, "FBACnetSlaveSetAccess"},
        {StepButton::PROFINET_Master_Access, "FPROFINET_Network_Access", "FPROFINET_Modules_Def"},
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
        if (!WindowSet::Has(QString::fromLatin1(m.instance))) continue;
        const char* instance = m.instance;
        const char* opens = m.opens;
        a[m.button] = [&windows, instance, opens] {
            if (opens) windows.Window(QString::fromLatin1(opens));  // made before the dialog looks for it
            Show_Modal(windows, instance);
        };
    }
    // The MQTT topics open their template picker: both are made, and joined, when first shown.
    if (WindowSet::Has(QStringLiteral("FMQTT_Set_Topic")))
        a[StepButton::MQTT_Set_Topic] = [&windows] {
            auto* topics = windows.Get<TFMQTT_Set_Topic>(QStringLiteral("FMQTT_Set_Topic"));
            if (!topics) return;
            topics->Set_Topic_Template(windows.Get<TFTopicTemplate>(QStringLiteral("FTopicTemplate")));
            topics->exec();
        };
    for (const WriterStep& w : Writer_Steps())
        if (w.run) a[w.button] = [&ctx, run = w.run] { run(ctx); };
}
