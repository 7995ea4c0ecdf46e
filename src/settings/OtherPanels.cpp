#include "settings/PanelBuild.h"

using namespace panel_build;

std::vector<PanelDecl> Other_Panels()
{
    std::vector<PanelDecl> out;
    auto shell = [&out](const char* name, int caption, const char* fixed = "") {
        PanelDecl p;
        p.name = QString::fromLatin1(name);
        p.captionText = caption;
        p.fixedCaption = QString::fromLatin1(fixed);
        out.push_back(std::move(p));
    };
    shell("CP_Modbus_Slave", 470);
    shell("CP_Ethernet", 483);
    shell("CP_EtherNetIP", 0, "3. EtherNet/IP");
    shell("CP_PROFIBUS", 572);
    shell("CP_SNMP_Agent", 584);
    shell("CP_MQTT", 635);
    shell("CP_WiFi", 662);
    shell("CP_TLS", 738);
    shell("CP_NTP", 753);
    shell("CP_CAN", 1764);
    shell("CP_IEC61850_Server", 1767);
    shell("CP_TLS_Server", 1773);
    shell("CP_DeviceNet_Slave", 1786);
    shell("CP_Serial", 1798);
    shell("CP_OPC_UA_Server", 1808);
    shell("CP_CANopen", 1848);
    shell("CP_KNX", 1863);
    shell("CP_EtherCAT_Slave", 1869);
    shell("CP_LoRa", 1879);
    shell("CP_IOLink_Slave", 1945);
    shell("CP_BACnet_Slave", 1700);
    return out;
}
