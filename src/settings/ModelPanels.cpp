/*
 * Maps each gateway model to the ordered panel names it shows, and numbers panel captions by
 * position. Row builds each list behind the two shared leading panels, and Panels_Of_Model
 * searches the static table built on first use.
 */
#include "settings/ModelPanels.h"

namespace {
QStringList Row(std::initializer_list<const char*> further)
{
    // Example: Row({"CP_Serial"}) gives CP_Ethernet_Connection, CP_PROFINET_Master, CP_Serial, so
    // the first model-specific panel is always at position 2.
    QStringList out{QStringLiteral("CP_Ethernet_Connection"), QStringLiteral("CP_PROFINET_Master")};
    for (const char* p : further) out << QString::fromLatin1(p);
    return out;
}
}  // namespace

const std::vector<ModelPanelRow>& Model_Panels()
{
    // Every gateway has its own Ethernet connection and a PROFINET master; the rest is its other side.
    static const std::vector<ModelPanelRow> rows = {
        {"Q409", Row({"CP_IOLink_Slave"})},
        {"Q410", Row({"CP_OPC_UA_Server", "CP_NTP"})},
        {"Q411", Row({"CP_Serial"})},
        {"Q412", Row({"CP_Modbus_Slave"})},
        {"Q413", Row({"CP_PROFIBUS"})},
        {"Q414", Row({"CP_CAN"})},
        {"Q415", Row({"CP_CANopen"})},
        {"Q416", Row({"CP_DeviceNet_Slave"})},
        {"Q417", Row({"CP_Modbus_TCP_Slave"})},
        {"Q418", Row({"CP_SNMP_Agent"})},
        {"Q419", Row({"CP_EtherNetIP"})},
        {"Q420", Row({"CP_KNX"})},
        {"Q421", Row({"CP_MQTT", "CP_Ethernet", "CP_WiFi", "CP_TLS", "CP_NTP"})},
        {"Q422", Row({"CP_BACnet_Slave"})},
        {"Q423", Row({"CP_IEC61850_Server", "CP_TLS_Server"})},
        {"Q424", Row({"CP_Ethernet"})},
        {"Q425", Row({"CP_LoRa"})},
        {"Q426", Row({"CP_EtherCAT_Slave"})},
    };
    return rows;
}

QStringList Panels_Of_Model(const QString& model)
{
    // The match on the model name is exact and case-sensitive, so "q411" or " Q411" gives an empty
    // list.
    for (const ModelPanelRow& r : Model_Panels())
        if (r.model == model) return r.panels;
    return {};
}

QString Numbered_Caption(int position, const QString& captionText)
{
    // The position is 0-based: 2 with "Serial" gives "3. Serial".
    return QString::number(position + 1) + QStringLiteral(". ") + captionText;
}
