/*
 * Checks the layout that Layout_Panel computes for each panel against a table of expected values,
 * for every control state that changes it. State_Of turns a short list of control settings into
 * FormValues, starting from the panel's own defaults. Each case is then laid out and compared on
 * height, anchor control, visibility and exact row tops, and it is laid out a second time to show
 * that the result depends only on the values. A second test ticks and clears the cable-DHCP box on
 * each address panel and checks which controls become disabled. A third changes each control not
 * marked relayout and checks that height, visibility and tops stay put.
 */
#include "settings/PanelDecl.h"
#include "settings/PanelLayout.h"
#include "settings/ParGenPanels.h"

#include <gtest/gtest.h>

namespace {

// One control and the string it is given before layout; State_Of decides whether the string is
// text or a combo index.
struct Setting {
    const char* control;
    const char* value;  // check box: "1"/"0"; combo box: the item index
};

// One expected layout: the panel, the settings applied over its defaults, the height, the anchor
// control's name, controls that must be visible, controls that must be hidden, and (name, top)
// pairs compared exactly; an empty list checks nothing.
struct LayoutCase {
    const char* panel;
    std::vector<Setting> state;
    int height;
    const char* anchor;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    std::vector<std::pair<const char*, int>> tops;
};

// Starts from the defaults of this one panel and applies the settings in order, so a later setting
// of the same control wins.
FormValues State_Of(const PanelDecl& p, const std::vector<Setting>& state)
{
    FormValues v = Default_Values({&p});
    for (const Setting& s : state) {
        const ControlDecl* c = p.Find(s.control);
        // Combo values go through toInt, so "-1" becomes index -1 and a non-number becomes 0; a
        // name the panel does not declare leaves c null and is stored as text.
        if (c && c->kind == CtlKind::Combo) v.Set_Index(s.control, QString::fromLatin1(s.value).toInt());
        else v.Set_Text(s.control, s.value);
    }
    return v;
}

// The layout of every panel in the states that change it: height (with the 24-pixel header),
// the control that ends the panel, what is shown, hidden and where rows land.
const std::vector<LayoutCase> kCases = {
    {"CP_Ethernet_Connection", {}, 206, "E_EthConn_Sec_DNS_IP4", {"E_EthConn_Pri_DNS_IP1"}, {}, {{"E_EthConn_Device_Name", 9}, {"CB_EthConn_En_DHCP_Cable", 40}, {"E_EthConn_Sec_DNS_IP1", 149}}},
    {"CP_PROFINET_Master", {}, 150, "E_PROFINET_Master_NameStation", {}, {}, {{"CB_PROFINET_Master_GAT", 68}, {"E_PROFINET_Master_GAT1", 65}, {"E_PROFINET_Master_NameStation", 93}}},
    {"CP_Modbus_TCP_Slave", {}, 177, "CB_ModbusTCPSlave_ReadInput", {}, {}, {{"CB_ModbusTCPSlave_ReadInput", 124}}},
    {"CP_Modbus_Slave", {}, 205, "CB_ModbusSlave_ReadInput", {}, {}, {{"CB_ModbusSlave_ReadInput", 152}}},
    {"CP_PROFIBUS", {}, 150, "E_PROFIBUS_NByte_Out", {}, {}, {}},
    {"CP_NTP", {}, 94, "E_NTP_Poll_Time", {}, {}, {}},
    {"CP_CAN", {}, 67, "CB_CAN_Baudrate", {}, {}, {}},
    {"CP_KNX", {}, 94, "E_KNX_IDDevice", {}, {}, {}},
    {"CP_IOLink_Slave", {}, 67, "CB_IOLink_Slave_Baudrate", {}, {}, {}},
    {"CP_IEC61850_Server", {}, 94, "E_IEC61850_Server_Password", {}, {}, {}},
    {"CP_DeviceNet_Slave", {}, 150, "E_DeviceNet_Slave_NumByteOut", {}, {}, {}},
    {"CP_Serial", {}, 151, "CB_Serial_StopBits", {}, {}, {}},
    {"CP_CANopen", {}, 178, "E_CANopen_SDO_Timeout", {}, {}, {}},
    {"CP_EtherCAT_Slave", {}, 145, "CB_EtherCAT_Slave_Clear_Data", {}, {}, {{"CB_EtherCAT_Slave_Clear_Data", 92}}},
    {"CP_EtherNetIP", {}, 206, "E_EtherNetIP_NByte_Out", {}, {}, {{"E_EtherNetIP_NByte_Out", 149}}},
    {"CP_OPC_UA_Server", {}, 179, "E_OPC_UA_Server_Reset_Inactivity", {}, {}, {{"E_OPC_UA_Server_Reset_Inactivity", 122}}},
    {"CP_Ethernet", {}, 178, "E_Ethernet_UDP_Port", {},
     {"CB_Ethernet_DNS", "E_Ethernet_DNS1", "E_Ethernet_DNS4", "E_Ethernet_DNS_Dot2"},
     {{"L_Ethernet_TCP_Port", 96}, {"E_Ethernet_TCP_Port", 93}, {"L_Ethernet_UDP_Port", 124}, {"E_Ethernet_UDP_Port", 121}}},
    // SNMP: version 3 and the security level.
    {"CP_SNMP_Agent", {{"CB_SNMP_Agent_Version3", "0"}}, 232, "CB_SNMP_Agent_Version3", {"CB_SNMP_Agent_Version1"},
     {"L_SNMP_Agent_User", "E_SNMP_Agent_User", "CB_SNMP_Agent_SecurityLevel", "E_SNMP_Agent_Authority", "CB_SNMP_Agent_PrivacyMode"},
     {{"CB_SNMP_Agent_Version3", 179}}},
    {"CP_SNMP_Agent", {{"CB_SNMP_Agent_Version3", "1"}, {"CB_SNMP_Agent_SecurityLevel", "0"}}, 291, "CB_SNMP_Agent_SecurityLevel",
     {"E_SNMP_Agent_User"}, {"E_SNMP_Agent_Authority", "L_SNMP_Agent_AuthorityMode", "E_SNMP_Agent_Privacy"}, {{"L_SNMP_Agent_User", 208}}},
    {"CP_SNMP_Agent", {{"CB_SNMP_Agent_Version3", "1"}, {"CB_SNMP_Agent_SecurityLevel", "1"}}, 347, "CB_SNMP_Agent_AuthorityMode",
     {"E_SNMP_Agent_Authority"}, {"E_SNMP_Agent_Privacy", "CB_SNMP_Agent_PrivacyMode"}, {{"E_SNMP_Agent_Authority", 261}}},
    {"CP_SNMP_Agent", {{"CB_SNMP_Agent_Version3", "1"}, {"CB_SNMP_Agent_SecurityLevel", "2"}}, 403, "CB_SNMP_Agent_PrivacyMode",
     {"E_SNMP_Agent_Privacy"}, {}, {{"L_SNMP_Agent_PrivacyMode", 348}}},
    {"CP_SNMP_Agent", {{"CB_SNMP_Agent_Version3", "1"}, {"CB_SNMP_Agent_SecurityLevel", "-1"}}, 403, "CB_SNMP_Agent_PrivacyMode",
     {"E_SNMP_Agent_Privacy", "E_SNMP_Agent_User"}, {}, {}},
    // MQTT: the will rows.
    {"CP_MQTT", {{"CB_MQTT_WillFlag", "1"}}, 376, "E_MQTT_Password", {"E_MQTT_Will_TopicName", "CB_MQTT_Will_QoS"},
     {"E_MQTT_ASync_Send_Time", "E_MQTT_Password__"}, {{"L_MQTT_Username", 292}, {"E_MQTT_Username", 289}, {"L_MQTT_Password", 320}, {"E_MQTT_Password", 317}}},
    {"CP_MQTT", {{"CB_MQTT_WillFlag", "0"}}, 264, "E_MQTT_Password", {}, {"E_MQTT_Will_TopicName", "E_MQTT_Will_Message", "CB_MQTT_Will_Retained", "L_MQTT_Will_QoS"},
     {{"L_MQTT_Username", 180}, {"E_MQTT_Username", 177}, {"E_MQTT_Password", 205}}},
    // Wi-Fi access point: rows without gaps, the optional rows taking no place.
    {"CP_WiFi", {{"CB_WiFi_Type", "0"}, {"CB_WiFi_Secure_Type", "0"}, {"CB_WiFi_En_DHCP", "0"}}, 347, "CB_WiFi_Channel",
     {"E_WiFi_IP1", "CB_WiFi_En_Gat", "CB_WiFi_Secure_Type", "CB_WiFi_En_DHCP"},
     {"CB_WiFi_IP_Auto", "E_WiFi_Password", "E_WiFi_DHCP_First_IP1", "E_WiFi_Lease_Time", "E_WiFi_Name", "CB_WiFi_En_WPS"},
     {{"L_WiFi_IP", 40}, {"L_WiFi_SM", 68}, {"CB_WiFi_En_Gat", 96}, {"E_WiFi_GAT_Dot1", 97}, {"CB_WiFi_En_DNS", 124}, {"L_WiFi_Port", 152},
      {"L_WiFi_SSID", 180}, {"L_WiFi_Secure_Type", 208}, {"CB_WiFi_En_DHCP", 236}, {"L_WiFi_Max_Client", 264}, {"CB_WiFi_Channel", 289}}},
    {"CP_WiFi", {{"CB_WiFi_Type", "0"}, {"CB_WiFi_Secure_Type", "2"}, {"CB_WiFi_En_DHCP", "1"}}, 459, "CB_WiFi_Channel",
     {"E_WiFi_Password", "E_WiFi_DHCP_First_IP4", "E_WiFi_DHCP_SM1", "E_WiFi_Lease_Time"}, {"E_WiFi_Name"},
     {{"L_WiFi_Password", 236}, {"CB_WiFi_En_DHCP", 264}, {"L_WiFi_DHCP_First_IP", 292}, {"L_WiFi_Lease_Time", 348}, {"L_WiFi_Channel", 404}}},
    {"CP_WiFi", {{"CB_WiFi_Type", "1"}, {"CB_WiFi_IP_Auto", "0"}}, 290, "E_WiFi_Password", {"CB_WiFi_IP_Auto", "E_WiFi_DNS4", "E_WiFi_Password"},
     {"E_WiFi_Name", "CB_WiFi_Secure_Type", "CB_WiFi_En_WPS", "CB_WiFi_En_DHCP", "CB_WiFi_Max_Client", "CB_WiFi_Channel"},
     {{"CB_WiFi_IP_Auto", 40}, {"L_WiFi_IP", 68}, {"L_WiFi_Port", 180}, {"L_WiFi_Password", 236}}},
    {"CP_WiFi", {{"CB_WiFi_Type", "1"}, {"CB_WiFi_IP_Auto", "1"}}, 206, "E_WiFi_Password", {"E_WiFi_Name"},
     {"E_WiFi_IP1", "E_WiFi_SM1", "CB_WiFi_En_Gat", "E_WiFi_DNS1"}, {{"L_WiFi_Name", 68}, {"L_WiFi_Port", 96}, {"L_WiFi_SSID", 124}, {"L_WiFi_Password", 152}}},
    // TLS: enable, server and client authentication.
    {"CP_TLS", {{"CB_TLS_Enable", "0"}, {"CB_TLS_En_Server_Auth", "1"}, {"CB_TLS_En_Client_Auth", "1"}}, 65, "CB_TLS_Enable", {},
     {"CB_TLS_En_Server_Auth", "E_TLS_Server_Cert", "CB_TLS_En_Client_Auth", "E_TLS_Client_Cert_Key_Pass"}, {}},
    {"CP_TLS", {{"CB_TLS_Enable", "1"}}, 121, "CB_TLS_En_Client_Auth", {"CB_TLS_En_Server_Auth"}, {"E_TLS_Server_Cert", "E_TLS_Client_Cert"},
     {{"CB_TLS_En_Server_Auth", 40}, {"CB_TLS_En_Client_Auth", 68}}},
    {"CP_TLS", {{"CB_TLS_Enable", "1"}, {"CB_TLS_En_Server_Auth", "1"}, {"CB_TLS_En_Client_Auth", "1"}}, 231, "E_TLS_Client_Cert_Key_Pass",
     {"E_TLS_Server_Cert", "E_TLS_Client_Cert_Key"}, {},
     {{"E_TLS_Server_Cert", 65}, {"CB_TLS_En_Client_Auth", 93}, {"L_TLS_Client_Cert", 121}, {"E_TLS_Client_Cert", 118}, {"E_TLS_Client_Cert_Key_Pass", 174}}},
    {"CP_TLS", {{"CB_TLS_Enable", "1"}, {"CB_TLS_En_Client_Auth", "1"}}, 206, "E_TLS_Client_Cert_Key_Pass", {}, {"E_TLS_Server_Cert"},
     {{"CB_TLS_En_Client_Auth", 68}, {"L_TLS_Client_Cert", 96}}},
    // BACnet: IP or MS/TP.
    {"CP_BACnet_Slave", {{"CB_BACnet_Slave_Type", "0"}}, 261, "CB_BACnet_Slave_Desc_32_Chars", {"E_BACnet_IP_Slave_IP1", "E_BACnet_IP_Slave_Device_Identifier"},
     {"CB_BACnet_MSTP_Slave_Baudrate", "E_BACnet_MSTP_Slave_Network"}, {{"CB_BACnet_Slave_Desc_32_Chars", 208}}},
    {"CP_BACnet_Slave", {{"CB_BACnet_Slave_Type", "1"}}, 317, "CB_BACnet_Slave_Desc_32_Chars", {"CB_BACnet_MSTP_Slave_Baudrate", "E_BACnet_MSTP_Slave_Network"},
     {"E_BACnet_IP_Slave_IP1", "CB_BACnet_IP_Slave_GAT", "E_BACnet_IP_Slave_Port"},
     {{"L_BACnet_MSTP_Slave_Baudrate", 40}, {"CB_BACnet_MSTP_Slave_Baudrate", 37}, {"L_BACnet_MSTP_Slave_Parity", 68}, {"L_BACnet_MSTP_Slave_Network", 236},
      {"CB_BACnet_Slave_Desc_32_Chars", 264}}},
    // TLS server.
    {"CP_TLS_Server", {{"CB_TLS_Server_Enable", "1"}}, 205, "CB_TLS_Server_En_Known_Cert", {"E_TLS_Server_Key", "E_TLS_Server_Root_Cert"}, {}, {}},
    {"CP_TLS_Server", {{"CB_TLS_Server_Enable", "0"}}, 65, "CB_TLS_Server_Enable", {}, {"E_TLS_Server_Key", "CB_TLS_Server_En_Known_Cert"}, {}},
    // LoRaWAN: activation by personalisation or over the air.
    {"CP_LoRa", {{"CB_LoRa_Activation_Method", "0"}}, 346, "E_LoRa_Application_Session_Key", {"E_LoRa_Device_Address", "E_LoRa_Network_Session_Key"},
     {"E_LoRa_Application_Key", "L_LoRa_Application_Key"}, {{"L_LoRa_Device_Address", 236}}},
    {"CP_LoRa", {{"CB_LoRa_Activation_Method", "1"}}, 290, "E_LoRa_Application_Key", {"E_LoRa_JoinEUI"},
     {"E_LoRa_Device_Address", "E_LoRa_Network_Session_Key", "E_LoRa_Application_Session_Key"},
     {{"L_LoRa_Application_Key", 236}, {"E_LoRa_Application_Key", 233}}},
};

}  // namespace

// All cases run inside one test, so an ASSERT that fails (an unknown panel or a name missing from
// places) ends the run for every later case too.
TEST(PanelLayout, EveryPanelInEveryStateThatChangesIt)
{
    for (const LayoutCase& c : kCases) {
        const PanelDecl* p = Find_Panel(c.panel);
        ASSERT_NE(p, nullptr) << c.panel;
        const FormValues v = State_Of(*p, c.state);
        const PanelLayout l = Layout_Panel(*p, v);
        // The case number is the pointer distance into kCases, so the first SNMP case, the
        // eighteenth entry, is reported as "CP_SNMP_Agent #17".
        const std::string where = std::string(c.panel) + " #" + std::to_string(&c - kCases.data());
        EXPECT_EQ(l.height, c.height) << where;
        EXPECT_EQ(l.anchor, c.anchor) << where;
        for (const char* n : c.shown) {
            // A name absent from places is reported with the name alone and stops the test before
            // visible is read.
            ASSERT_TRUE(l.places.contains(n)) << n;
            EXPECT_TRUE(l.places[n].visible) << where << " " << n;
        }
        for (const char* n : c.hidden) {
            ASSERT_TRUE(l.places.contains(n)) << n;
            EXPECT_FALSE(l.places[n].visible) << where << " " << n;
        }
        for (const auto& [n, top] : c.tops) {
            ASSERT_TRUE(l.places.contains(n)) << n;
            EXPECT_EQ(l.places[n].top, top) << where << " " << n;
        }
        // A pure function of the state: the same again.
        const PanelLayout again = Layout_Panel(*p, v);
        // Only the height and the number of placed controls are compared on the second run, not
        // each control's top or visibility.
        EXPECT_EQ(again.height, l.height);
        EXPECT_EQ(again.places.keys().size(), l.places.keys().size());
    }
}

// Every address panel follows the cable-DHCP box: address octets and gateway box disabled, the
// rest untouched; the Wi-Fi DHCP box of the connection panel is never enabled.
TEST(PanelLayout, CableDhcpDisablesEveryAddressPanel)
{
    // Each panel is paired with the prefix of its address fields; prefix plus part gives names
    // such as "E_PROFINET_Master_IP1".
    const std::vector<std::pair<const char*, const char*>> panels = {
        {"CP_PROFINET_Master", "E_PROFINET_Master_"}, {"CP_Modbus_TCP_Slave", "E_ModbusTCPSlave_"}, {"CP_EtherNetIP", "E_EtherNetIP_"},
        {"CP_SNMP_Agent", "E_SNMP_Agent_"}, {"CP_OPC_UA_Server", "E_OPC_UA_Server_"}, {"CP_Ethernet", "E_Ethernet_"},
        {"CP_BACnet_Slave", "E_BACnet_IP_Slave_"}};
    for (const auto& [name, prefix] : panels) {
        const PanelDecl* p = Find_Panel(name);
        // Each panel starts from fresh defaults twice, once with the box clear and once ticked, so
        // the two runs do not share state.
        for (bool dhcp : {false, true}) {
            FormValues v = Default_Values({p});
            v.Set_Check(kDhcpCable, dhcp);
            const PanelLayout l = Layout_Panel(*p, v);
            // Samples the first and last address octet, one mask octet, and the first and last
            // gateway octet; each must be enabled exactly when DHCP is off.
            for (const char* part : {"IP1", "IP4", "SM2", "GAT1", "GAT4"})
                EXPECT_EQ(l.places[QString(prefix) + part].enabled, !dhcp) << name << part;
            // Counts the check boxes flagged dhcp; each panel must have exactly one, whose enabled
            // state follows the DHCP box like the octets.
            int boxes = 0;
            for (const ControlDecl* c : p->Controls()) {
                if (c->kind == CtlKind::Check && c->dhcp) {
                    ++boxes;
                    EXPECT_EQ(l.places[c->name].enabled, !dhcp) << c->name.toStdString();
                } else if (!c->dhcp && !c->disabled) {
                    EXPECT_TRUE(l.places[c->name].enabled) << c->name.toStdString();
                }
            }
            EXPECT_EQ(boxes, 1) << name << ": the gateway box";
        }
    }
    // The connection panel's Wi-Fi DHCP box must stay disabled whether it is ticked or not.
    const PanelDecl* conn = Find_Panel("CP_Ethernet_Connection");
    for (bool wifi : {false, true}) {
        FormValues v = Default_Values({conn});
        v.Set_Check("CB_EthConn_En_DHCP_WiFi", wifi);
        EXPECT_FALSE(Layout_Panel(*conn, v).places["CB_EthConn_En_DHCP_WiFi"].enabled);
    }
}

// A change of a control that drives no layout changes nothing of the layout.
TEST(PanelLayout, OnlyLayoutDrivingControlsMatter)
{
    // The layout from each panel's defaults is the reference for every single-control change
    // below.
    for (const PanelDecl& p : All_Panels()) {
        const FormValues base = Default_Values({&p});
        const PanelLayout before = Layout_Panel(p, base);
        for (const ControlDecl* c : p.Controls()) {
            // Controls marked relayout are the ones that may move rows, and labels and Dot
            // controls have no value to change, so all three are skipped.
            if (c->relayout || c->kind == CtlKind::Label || c->kind == CtlKind::Dot) continue;
            FormValues v = base;
            // Each remaining control is changed on its own from the base values: a check box is
            // inverted, a combo moves one index up, and any other control gets the text "12345".
            if (c->kind == CtlKind::Check) v.Set_Check(c->name, !base.Checked(c->name));
            else if (c->kind == CtlKind::Combo) v.Set_Index(c->name, base.Index(c->name) + 1);
            else v.Set_Text(c->name, "12345");
            const PanelLayout after = Layout_Panel(p, v);
            EXPECT_EQ(after.height, before.height) << c->name.toStdString();
            // Walks the reference layout's controls and compares only visibility and top; the
            // enabled state is not compared.
            for (auto it = before.places.constBegin(); it != before.places.constEnd(); ++it) {
                EXPECT_EQ(after.places[it.key()].visible, it.value().visible) << c->name.toStdString() << " / " << it.key().toStdString();
                EXPECT_EQ(after.places[it.key()].top, it.value().top) << c->name.toStdString() << " / " << it.key().toStdString();
            }
        }
    }
}
