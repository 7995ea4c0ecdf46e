#include "app/WindowSet.h"

#include "app/MarvaneFirmWare.h"
#include "common/AppContext.h"
#include "common/LangWindow.h"

#include <QDialog>

namespace {
QString S(const char* s) { return QString::fromLatin1(s); }
}  // namespace

WindowSet::WindowSet(AppContext& ctx, TFMarvaneFirmWare& main) : ctx_(ctx), main_(main) {}

WindowSet::~WindowSet()
{
    // Last created, first destroyed.
    while (!windows_.empty()) windows_.pop_back();
}

const std::vector<QString>& WindowSet::Creation_Order()
{
    static const std::vector<QString> order = {
        S("FNew_Project"), S("FOpenConf"), S("FAbout"), S("FSoftOptions"), S("FBoot"), S("FParGen"),
        S("FPROFINET_Master_Access"), S("FPROFINETCatalog"), S("FPROFINET_Network_Access"),
        S("FPROFINET_Modules_Def"), S("FSNMP_Trap_Access"), S("FMQTT_Set_Topic"), S("FTopicTemplate"),
        S("FBACnet_Eng_Unit"), S("FBACnetSlaveSetAccess"), S("FReceiveCAN"), S("FTransmitCAN"),
        S("FIEC61850_Variables"), S("FTLS_Server_Known_Cert"), S("FOPC_UA_Server_Access"), S("FEtherCATSlave"),
        S("FSet_PDO_Access"), S("FSet_SDO_Client_Access"), S("FSet_SDO_Server_Access"), S("FKNXAccess"),
        S("FLoRa_Set_Access"), S("FIOLinkSlave"), S("FEtherCATSlave_Group")};
    return order;
}

const std::vector<QString>& WindowSet::Relabel_Order()
{
    // The about box has fixed texts; the BACnet objects come before the unit picker here.
    static const std::vector<QString> order = {
        S("FNew_Project"), S("FOpenConf"), S("FSoftOptions"), S("FBoot"), S("FParGen"),
        S("FPROFINET_Master_Access"), S("FPROFINETCatalog"), S("FPROFINET_Network_Access"),
        S("FPROFINET_Modules_Def"), S("FSNMP_Trap_Access"), S("FMQTT_Set_Topic"), S("FTopicTemplate"),
        S("FBACnetSlaveSetAccess"), S("FBACnet_Eng_Unit"), S("FReceiveCAN"), S("FTransmitCAN"),
        S("FIEC61850_Variables"), S("FTLS_Server_Known_Cert"), S("FOPC_UA_Server_Access"), S("FEtherCATSlave"),
        S("FSet_PDO_Access"), S("FSet_SDO_Client_Access"), S("FSet_SDO_Server_Access"), S("FKNXAccess"),
        S("FLoRa_Set_Access"), S("FIOLinkSlave"), S("FEtherCATSlave_Group")};
    return order;
}

void WindowSet::Create_All()
{
    for (const QString& instance : Creation_Order()) {
        const Factory make = Factory_For(instance);
        if (!make) continue;
        std::unique_ptr<QWidget> w = make(ctx_, &main_);
        if (!w) continue;
        w->setObjectName(instance);
        windows_.emplace_back(instance, std::move(w));
    }
}

void WindowSet::Change_Language()
{
    main_.Set_Lang();
    for (const QString& instance : Relabel_Order())
        if (auto* lang = dynamic_cast<LangWindow*>(Window(instance))) lang->Set_Lang();
}

QWidget* WindowSet::Window(const QString& instance) const
{
    for (const auto& [name, w] : windows_)
        if (name == instance) return w.get();
    return nullptr;
}
