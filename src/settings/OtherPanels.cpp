/*
 * Declares, as plain data, the panels of the gateway models' other sides. Each maker takes a panel
 * name and returns a PanelDecl holding rows of controls, Cond rules that decide when a row shows,
 * checks that decide when a value is refused, and dot chains. Controls, conditions and checks
 * refer to each other only by object-name strings, so renaming a control means renaming it in
 * every Cond and check that reads it. Other_Panel_Makers pairs each panel name with its maker, and
 * the makers keep no state between calls.
 */
#include "settings/PanelBuild.h"

using namespace panel_build;

// The panels of the other gateway models. Their keys in "ParGen.xml" are named after their
// controls (without the kind prefix) except where another part of the program reads a key by
// its own name (PROFINET_NB_IN, BACnet_Type, EtherCAT_Slave_Name, LoRa_Payload_Size, ...).

namespace {

const QStringList kSerialPorts = {"RS232", "RS485"};
const QStringList kSerialBauds = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
// Stop_Bits_Check relies on these orders: parity index 0 is "NONE" and stop-bit index 1 is "2 Stop
// Bits". Reordering either list changes what the check refuses.
const QStringList kParities = {"NONE", "ODD", "EVEN"};
const QStringList kStopBits = {"1 Stop Bits", "2 Stop Bits"};

// Both ends are inclusive: Numbers(1, 10) gives the ten texts "1" to "10" and Numbers(0, 15) gives
// sixteen. A from greater than to gives an empty list.
QStringList Numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i);
    return out;
}

// Makes a check with no field that fails whenever c holds on the current values; every other
// CheckDecl member keeps its default.
CheckDecl Fail_When(Cond c, int message)
{
    CheckDecl d;
    d.kind = CheckDecl::Kind::FailWhen;
    d.failWhen = std::move(c);
    d.message = message;
    return d;
}

// Builds a check of the given kind on one field. In this file lo is set only for the HexBytes
// kind, and there it is half the Max length of the checked edit: 4 for 8, 8 for 16 and 16 for 32.
CheckDecl Kind_Check(CheckDecl::Kind kind, const QString& field, int message, Cond when = Cond::Always(), long long lo = 0)
{
    CheckDecl d;
    d.kind = kind;
    d.field = field;
    d.message = message;
    d.when = std::move(when);
    d.lo = lo;
    return d;
}

// Two stop bits only without parity.
CheckDecl Stop_Bits_Check(const QString& stop, const QString& parity, int message)
{
    // Example: "2 Stop Bits" (index 1) with parity "EVEN" (index 2) fails. The same stop bits with
    // "NONE" (index 0) pass, as does one stop bit with any parity.
    return Fail_When(Cond::All({Cond::Index_In(stop, {1}), Cond::Index_Not_In(parity, {0})}), message);
}

// One label + input row.
RowDecl Labelled(const QString& label, int caption, ControlDecl input) { return Row({Label(label, caption), std::move(input)}); }

PanelDecl Modbus_Slave(const char* name)
{
    // The port, baud and stop-bit combos share their option lists with the Serial panel, and both
    // panels apply the same Stop_Bits_Check to their own control names.
    PanelDecl p = Panel(QLatin1String(name), 470);
    p.rows = {
        Labelled("L_ModbusSlave_Serial", 471, Combo("CB_ModbusSlave_Serial", 472, "ModbusSlave_Serial", kSerialPorts)),
        Labelled("L_ModbusSlave_Baudrate", 473, Combo("CB_ModbusSlave_Baudrate", 474, "ModbusSlave_Baudrate", kSerialBauds, 7)),
        Labelled("L_ModbusSlave_Parity", 475, Combo("CB_ModbusSlave_Parity", 476, "ModbusSlave_Parity", kParities)),
        Labelled("L_ModbusSlave_StopBits", 477, Combo("CB_ModbusSlave_StopBits", 478, "ModbusSlave_StopBits", kStopBits)),
        Labelled("L_ModbusSlave_IDDevice", 479, Edit("E_ModbusSlave_IDDevice", 480, "ModbusSlave_IDDevice", "1")),
        Row({Check("CB_ModbusSlave_ReadInput", 481, 482, "ModbusSlave_ReadInput", "1")}),
    };
    // The stop-bit check names the two combos by the same strings as the rows above. The id edit
    // starts at "1", inside its 1 to 247 range.
    p.checks = {Stop_Bits_Check("CB_ModbusSlave_StopBits", "CB_ModbusSlave_Parity", 510),
                Range("E_ModbusSlave_IDDevice", 1, 247, 511)};
    return p;
}

PanelDecl Ethernet(const char* name)
{
    // Add_Address_Block appends the address rows and their checks first, so the DNS and port rows,
    // and the port checks, come after them.
    PanelDecl p = Panel(QLatin1String(name), 483);
    const QString e = "E_Ethernet_";
    Add_Address_Block(p, e, "L_Ethernet_", "CB_Ethernet_En_GAT", "Ethernet_", "Ethernet_EN_GAT",
                      {484, 485, 489, 490, 494, 495, 496, 512}, {"192", "168", "0", "10"}, {"255", "255", "255", "0"},
                      {"192", "168", "0", "1"});
    // The DNS row is part of the design but never shown (nor checked) on this panel.
    p.rows.push_back(Shown_If(Octet_Row(Check("CB_Ethernet_DNS", 500, 501, "Ethernet_EN_DNS", "0", kCheckBeforeOctets), e + "DNS", 502,
                                        "Ethernet_DNS", {"8", "8", "8", "8"}),
                              Cond::Never()));
    p.rows.push_back(Labelled("L_Ethernet_TCP_Port", 506, Edit(e + "TCP_Port", 507, "Ethernet_TCP_Port", "502")));
    p.rows.push_back(Labelled("L_Ethernet_UDP_Port", 508, Edit(e + "UDP_Port", 509, "Ethernet_UDP_Port", "502")));
    // Both ports default to "502", inside their 0 to 65535 range.
    p.checks.push_back(Range(e + "TCP_Port", 0, 65535, 528, {10000}));
    p.checks.push_back(Range(e + "UDP_Port", 0, 65535, 529, {10000}));
    return p;
}

PanelDecl EtherNetIP(const char* name)
{
    // This panel has a fixed caption instead of a caption number, so its heading reads "3.
    // EtherNet/IP" whatever position the model gives the panel.
    PanelDecl p = Panel(QLatin1String(name), 0, "3. EtherNet/IP");
    const QString e = "E_EtherNetIP_";
    Add_Address_Block(p, e, "L_EtherNetIP_", "CB_EtherNetIP_GAT", "EtherNetIP_", "EtherNetIP_EN_GAT",
                      {531, 532, 536, 537, 541, 542, 543, 556}, {"192", "168", "0", "10"}, {"255", "255", "255", "0"},
                      {"192", "168", "0", "1"});
    // The tunnel port is disabled and gets no check, unlike the two size edits below.
    p.rows.push_back(Labelled("L_EtherNetIP_TunnelPort", 547, Disabled(Edit(e + "TunnelPort", 548, "EtherNetIP_TunnelPort", "44818"))));
    p.rows.push_back(Labelled("L_EtherNetIP_NByte_In", 549, Edit(e + "NByte_In", 550, "EtherNetIP_NByte_In", "496")));
    p.rows.push_back(Labelled("L_EtherNetIP_NByte_Out", 551, Edit(e + "NByte_Out", 552, "EtherNetIP_NByte_Out", "496")));
    // Range takes no appendLimit argument, so each check is built, flagged and then pushed. Both
    // sizes default to "496", the top of their range.
    CheckDecl in = Range(e + "NByte_In", 0, 496, 569);
    in.appendLimit = true;
    CheckDecl out = Range(e + "NByte_Out", 0, 496, 570);
    out.appendLimit = true;
    p.checks.push_back(in);
    p.checks.push_back(out);
    return p;
}

PanelDecl PROFIBUS(const char* name)
{
    // Only the id and the two sizes are checked. The baud-rate combo is disabled, offers the
    // single item "Auto Baudrate" and is given no key.
    PanelDecl p = Panel(QLatin1String(name), 572);
    p.rows = {
        Labelled("L_PROFIBUS_IDDevice", 573, Edit("E_PROFIBUS_IDDevice", 574, "PROFIBUS_IDDevice", "0")),
        Labelled("L_PROFIBUS_Baudrate", 575, Disabled(Combo("CB_PROFIBUS_Baudrate", 576, QString(), {"Auto Baudrate"}))),
        // The GSD writer reads the sizes under these names.
        Labelled("L_PROFIBUS_NByte_In", 577, Edit("E_PROFIBUS_NByte_In", 578, "PROFINET_NB_IN", "244")),
        Labelled("L_PROFIBUS_NByte_Out", 579, Edit("E_PROFIBUS_NByte_Out", 580, "PROFINET_NB_OUT", "244")),
    };
    // The sizes are checked by their control names, while they are saved under the PROFINET_NB
    // keys set above.
    p.checks = {Range("E_PROFIBUS_IDDevice", 1, 125, 581), Range("E_PROFIBUS_NByte_In", 0, 244, 582),
                Range("E_PROFIBUS_NByte_Out", 0, 244, 583)};
    return p;
}

PanelDecl SNMP_Agent(const char* name)
{
    // The address block comes first, then the identity rows, the three version boxes and the
    // version-3 rows, each hidden unless Version3 is checked.
    PanelDecl p = Panel(QLatin1String(name), 584);
    const QString e = "E_SNMP_Agent_";
    const QString level = "CB_SNMP_Agent_SecurityLevel";
    Add_Address_Block(p, e, "L_SNMP_Agent_", "CB_SNMP_Agent_GAT", "SNMP_Agent_", "SNMP_Agent_EN_GAT",
                      {585, 586, 590, 591, 595, 596, 597, 623}, {"192", "168", "0", "10"}, {"255", "255", "255", "0"},
                      {"192", "168", "0", "1"});
    // Each version box gets the caption "1", "2" or "3" and is placed at 191 + (n - 1) * 79, that
    // is 191, 270 and 349, then passed through Dy with -1. Only version 1 starts checked.
    auto version = [](int n, int hint) {
        ControlDecl c = Check("CB_SNMP_Agent_Version" + QString::number(n), 0, hint, "SNMP_Agent_Version" + QString::number(n),
                              n == 1 ? "1" : "0", 75);
        c.fixedCaption = QString::number(n);
        return Dy(At(c, 191 + (n - 1) * 79, 75), -1);
    };
    // In these panels every control that a Shown_If condition reads is wrapped in Relayout, here
    // Version3 and the security level. Controls read only by checks, such as WiFi's gateway box,
    // are not wrapped.
    const Cond v3 = Cond::Checked("CB_SNMP_Agent_Version3");
    p.rows.push_back(Labelled("L_SNMP_Agent_NameStation", 601,
                              Case(Max(Edit(e + "NameStation", 602, "SNMP_Agent_NameStation", "devicename1"), 15), TextCase::Lower)));
    p.rows.push_back(Labelled("L_SNMP_Agent_Contact", 603, Max(Edit(e + "Contact", 604, "SNMP_Agent_Contact"), 16)));
    p.rows.push_back(Labelled("L_SNMP_Agent_Location", 605, Max(Edit(e + "Location", 606, "SNMP_Agent_Location"), 16)));
    p.rows.push_back(Row({Label("L_SNMP_Agent_Version", 607), version(1, 608), version(2, 609), Relayout(version(3, 610))}));
    p.rows.push_back(Shown_If(Labelled("L_SNMP_Agent_User", 611, Max(Edit(e + "User", 612, "SNMP_Agent_User"), 19)), v3));
    p.rows.push_back(Shown_If(
        Labelled("L_SNMP_Agent_SecurityLevel", 613,
                 Relayout(Combo(level, 614, "SNMP_Agent_SecurityLevel", {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"}))),
        v3));
    // Level index 0 is "NoAuthority NoPrivacy". auth holds for "Authority NoPrivacy" and
    // "Authority Privacy"; priv holds only for "Authority Privacy". Example: Version3 checked with
    // level 1 shows the authority rows and hides the privacy rows. Unchecking Version3 hides all
    // four whatever the level.
    const Cond auth = Cond::All({v3, Cond::Index_Not_In(level, {0})});
    const Cond priv = Cond::All({v3, Cond::Index_Not_In(level, {0, 1})});
    p.rows.push_back(Shown_If(Labelled("L_SNMP_Agent_Authority", 615, Password(Max(Edit(e + "Authority", 616, "SNMP_Agent_Authority"), 15))), auth));
    p.rows.push_back(Shown_If(Labelled("L_SNMP_Agent_AuthorityMode", 617, Combo("CB_SNMP_Agent_AuthorityMode", 618, "SNMP_Agent_AuthorityMode", {"MD5", "SHA"})), auth));
    p.rows.push_back(Shown_If(Labelled("L_SNMP_Agent_Privacy", 619, Password(Max(Edit(e + "Privacy", 620, "SNMP_Agent_Privacy"), 15))), priv));
    p.rows.push_back(Shown_If(Labelled("L_SNMP_Agent_PrivacyMode", 621, Combo("CB_SNMP_Agent_PrivacyMode", 622, "SNMP_Agent_PrivacyMode", {"DES", "AES"})), priv));
    return p;
}

PanelDecl MQTT(const char* name)
{
    // Only the will rows depend on another control, and the panel adds no checks.
    PanelDecl p = Panel(QLatin1String(name), 635);
    const QString e = "E_MQTT_";
    const Cond will = Cond::Checked("CB_MQTT_WillFlag");
    // This edit is given only a name and 0, is hidden, and sits 4 past the right edge of the input
    // column with a width of 10 in the password row.
    ControlDecl unused = Hidden(Edit(e + "Password__", 0));
    unused.x = grid::Input_X + grid::Input_Width + 4;
    unused.width = 10;
    p.rows = {
        Labelled("L_MQTT_Server", 636, Edit(e + "Server", 637, "MQTT_Server")),
        Labelled("L_MQTT_Server_Port", 638, Edit(e + "Server_Port", 639, "MQTT_Server_Port", "1883")),
        Labelled("L_MQTT_Client_ID", 640, Edit(e + "Client_ID", 641, "MQTT_Client_ID")),
        Labelled("L_MQTT_Keep_Alive", 642, Edit(e + "Keep_Alive", 643, "MQTT_Keep_Alive")),
        Row({Check("CB_MQTT_Clean_Session", 644, 645, "MQTT_Clean_Session")}),
        Row({Relayout(Check("CB_MQTT_WillFlag", 646, 647, "MQTT_WillFlag"))}),
        Shown_If(Labelled("L_MQTT_Will_TopicName", 648, Edit(e + "Will_TopicName", 649, "MQTT_Will_TopicName")), will),
        Shown_If(Labelled("L_MQTT_Will_Message", 650, Edit(e + "Will_Message", 651, "MQTT_Will_Message")), will),
        Shown_If(Row({Check("CB_MQTT_Will_Retained", 652, 653, "MQTT_Will_Retained")}), will),
        Shown_If(Labelled("L_MQTT_Will_QoS", 654, Combo("CB_MQTT_Will_QoS", 655, "MQTT_Will_QoS", {"0", "1", "2"})), will),
        Labelled("L_MQTT_Username", 656, Edit(e + "Username", 657, "MQTT_Username")),
        Row({Label("L_MQTT_Password", 658), Password(Rich(e + "Password", 659, "MQTT_Password")), unused}),
        // The asynchronous send time is not offered by this gateway.
        Shown_If(Labelled("L_MQTT_ASync_Send_Time", 660, Edit(e + "ASync_Send_Time", 661, "MQTT_ASync_Send_Time")), Cond::Never()),
    };
    return p;
}

PanelDecl WiFi(const char* name)
{
    // The type combo drives every condition here: index 0 gives the access-point rows, index 1 the
    // client rows, and any other index the full design. Checks have their own conditions, so
    // hidden rows go unchecked.
    PanelDecl p = Panel(QLatin1String(name), 662);
    const QString e = "E_WiFi_";
    const QString type = "CB_WiFi_Type";
    const Cond ap = Cond::Index_In(type, {0});
    const Cond client = Cond::Index_In(type, {1});
    // "WiFi Direct" (or no type) shows the whole design, every row in its place.
    const Cond design = Cond::Index_Not_In(type, {0, 1});
    // Example: type 1 with IP_Auto checked makes ipAuto true, so address is false; the IP, mask,
    // gateway and DNS rows hide and the name row shows. For type 0, ipAuto is false because it
    // also needs client.
    const Cond ipAuto = Cond::All({client, Cond::Checked("CB_WiFi_IP_Auto")});
    const Cond address = Cond::Not(ipAuto);
    const Cond notClient = Cond::Not(client);
    // DHCP rows show for an access point with DHCP checked, or in the design view whatever the box
    // says; for a client they stay hidden.
    const Cond dhcpRows = Cond::Any({Cond::All({ap, Cond::Checked("CB_WiFi_En_DHCP")}), design});
    // The password row hides only for an access point whose security type is index 0.
    p.rows = {
        Labelled("L_WiFi_Type", 663, Relayout(Text_Combo(type, 664, "WiFi_Type", 665, 3))),
        Shown_If(Row({Relayout(Check("CB_WiFi_IP_Auto", 668, 669, "WiFi_IP_Auto"))}), Cond::Not(ap)),
        Shown_If(Octet_Row(Label("L_WiFi_IP", 670), e + "IP", 671, "WiFi_IP", {"192", "168", "1", "10"}), address),
        Shown_If(Octet_Row(Label("L_WiFi_SM", 675), e + "SM", 676, "WiFi_SM", {"255", "255", "255", "0"}), address),
        Shown_If(Octet_Row(Check("CB_WiFi_En_Gat", 680, 681, "WiFi_EN_GAT", "0", kCheckBeforeOctets), e + "GAT", 682, "WiFi_GAT",
                           {"192", "168", "1", "1"}),
                 address),
        Shown_If(Octet_Row(Check("CB_WiFi_En_DNS", 686, 687, "WiFi_EN_DNS", "0", kCheckBeforeOctets), e + "DNS", 688, "WiFi_DNS",
                           {"8", "8", "8", "8"}),
                 address),
        Shown_If(Labelled("L_WiFi_Name", 720, Edit(e + "Name", 721, "WiFi_Name")), Cond::Any({ipAuto, design})),
        Labelled("L_WiFi_Port", 692, Edit(e + "Port", 693, "WiFi_Port", "1883")),
        Shown_If(Row({Check("CB_WiFi_En_WPS", 694, 695, "WiFi_EN_WPS")}), design),
        Labelled("L_WiFi_SSID", 696, Edit(e + "SSID", 697, "WiFi_SSID")),
        Shown_If(Labelled("L_WiFi_Secure_Type", 700, Relayout(Text_Combo("CB_WiFi_Secure_Type", 701, "WiFi_Secure_Type", 702, 4))), notClient),
        Shown_If(Labelled("L_WiFi_Password", 698, Password(Edit(e + "Password", 699, "WiFi_Password"))),
                 Cond::Not(Cond::All({ap, Cond::Index_In("CB_WiFi_Secure_Type", {0})}))),
        Shown_If(Row({Relayout(Check("CB_WiFi_En_DHCP", 706, 707, "WiFi_EN_DHCP"))}), notClient),
        Shown_If(Octet_Row(Label("L_WiFi_DHCP_First_IP", 708), e + "DHCP_First_IP", 709, "WiFi_DHCP_First_IP", {"192", "168", "1", "100"}),
                 dhcpRows),
        Shown_If(Octet_Row(Label("L_WiFi_DHCP_SM", 713), e + "DHCP_SM", 714, "WiFi_DHCP_SM", {"255", "255", "255", "0"}), dhcpRows),
        Shown_If(Labelled("L_WiFi_Lease_Time", 718, Edit(e + "Lease_Time", 719, "WiFi_Lease_Time", "86400")), dhcpRows),
        Shown_If(Labelled("L_WiFi_Max_Client", 722, Chosen(Combo("CB_WiFi_Max_Client", 723, "WiFi_Max_Client", Numbers(1, 10)), 9)), notClient),
        Shown_If(Labelled("L_WiFi_Channel", 724, Text_Combo("CB_WiFi_Channel", 725, "WiFi_Channel", 726, 12)), notClient),
    };
    // Checked while shown.
    Add_Octet_Checks(p, e + "IP", 758, address);
    Add_Octet_Checks(p, e + "SM", 762, address);
    // Gateway and DNS octets are checked only while their rows show and their enable box is
    // checked; IP and mask need only address.
    Add_Octet_Checks(p, e + "GAT", 766, Cond::All({address, Cond::Checked("CB_WiFi_En_Gat")}));
    Add_Octet_Checks(p, e + "DNS", 770, Cond::All({address, Cond::Checked("CB_WiFi_En_DNS")}));
    p.checks.push_back(Range(e + "Port", 0, 65535, 774, {10000}));
    // DHCP checks use notClient with the DHCP box. For an access point this matches the rows; in
    // the design view they apply only while the box is checked.
    const Cond dhcpOn = Cond::All({notClient, Cond::Checked("CB_WiFi_En_DHCP")});
    Add_Octet_Checks(p, e + "DHCP_First_IP", 775, dhcpOn);
    Add_Octet_Checks(p, e + "DHCP_SM", 779, dhcpOn);
    // The lease time must lie in 1 to 99999999 while DHCP is on; its default "86400" lies inside
    // that range.
    p.checks.push_back(Range(e + "Lease_Time", 1, 99999999, 783, {}, dhcpOn));
    // There are two separate chains: the four address edits, and the two DHCP edits, each in row
    // order.
    p.dotChains = {Chain({e + "IP", e + "SM", e + "GAT", e + "DNS"}), Chain({e + "DHCP_First_IP", e + "DHCP_SM"})};
    return p;
}

PanelDecl TLS(const char* name)
{
    // Every row below the enable box needs it checked. Unchecking Enable therefore hides both auth
    // boxes and all certificate rows, even while an auth box stays checked. The panel has no
    // checks.
    PanelDecl p = Panel(QLatin1String(name), 738);
    const Cond on = Cond::Checked("CB_TLS_Enable");
    const Cond server = Cond::All({on, Cond::Checked("CB_TLS_En_Server_Auth")});
    const Cond client = Cond::All({on, Cond::Checked("CB_TLS_En_Client_Auth")});
    RowDecl serverCert = Shown_If(Row({Label("L_TLS_Server_Cert", 743), Rich("E_TLS_Server_Cert", 744, "TLS_Server_Cert")}), server);
    // The next row follows 28 below the certificate's input, not below its label.
    serverCert.advance = grid::Row_Pitch - grid::Input_Offset;
    p.rows = {
        Row({Relayout(Check("CB_TLS_Enable", 739, 740, "TLS_Enable"))}),
        Shown_If(Row({Relayout(Check("CB_TLS_En_Server_Auth", 741, 742, "TLS_En_Server_Auth"))}), on),
        serverCert,
        Shown_If(Row({Relayout(Check("CB_TLS_En_Client_Auth", 745, 746, "TLS_En_Client_Auth"))}), on),
        Shown_If(Row({Label("L_TLS_Client_Cert", 747), Rich("E_TLS_Client_Cert", 748, "TLS_Client_Cert")}), client),
        Shown_If(Row({Label("L_TLS_Client_Cert_Key", 749), Rich("E_TLS_Client_Cert_Key", 750, "TLS_Client_Cert_Key")}), client),
        Shown_If(Labelled("L_TLS_Client_Cert_Key_Pass", 751, Password(Edit("E_TLS_Client_Cert_Key_Pass", 752, "TLS_Client_Cert_Key_Pass"))), client),
    };
    return p;
}

PanelDecl NTP(const char* name)
{
    // Only the poll time is checked, against 0 to 10000000, and it defaults to "3600".
    PanelDecl p = Panel(QLatin1String(name), 753);
    p.rows = {
        Labelled("L_NTP_Server_URL", 754, Edit("E_NTP_Server_URL", 755, "NTP_Server_URL")),
        Labelled("L_NTP_Poll_Time", 756, Edit("E_NTP_Poll_Time", 757, "NTP_Poll_Time", "3600")),
    };
    p.checks = {Range("E_NTP_Poll_Time", 0, 10000000, 784)};
    return p;
}

PanelDecl CAN(const char* name)
{
    // The panel has one combo with ten rates, "10K" to "1000K", and no checks.
    PanelDecl p = Panel(QLatin1String(name), 1764);
    p.rows = {Labelled("L_CAN_Baudrate", 1765,
                       Combo("CB_CAN_Baudrate", 1766, "CAN_Baudrate",
                             {"10K", "20K", "50K", "62.5K", "100K", "125K", "250K", "500K", "800K", "1000K"}, 9))};
    return p;
}

PanelDecl IEC61850_Server(const char* name)
{
    // Only the port is checked; the password edit is masked.
    PanelDecl p = Panel(QLatin1String(name), 1767);
    p.rows = {
        Labelled("L_IEC61850_Server_Port", 1768, Edit("E_IEC61850_Server_Port", 1769, "IEC61850_Server_Port", "102")),
        Labelled("L_IEC61850_Server_Password", 1770, Password(Edit("E_IEC61850_Server_Password", 1771, "IEC61850_Server_Password"))),
    };
    p.checks = {Range("E_IEC61850_Server_Port", 0, 65535, 1772, {10000})};
    return p;
}

PanelDecl TLS_Server(const char* name)
{
    // All five rows under the enable box share the one condition on, and nothing is checked.
    PanelDecl p = Panel(QLatin1String(name), 1773);
    const Cond on = Cond::Checked("CB_TLS_Server_Enable");
    p.rows = {
        Row({Relayout(Check("CB_TLS_Server_Enable", 1774, 1775, "TLS_Server_Enable"))}),
        Shown_If(Row({Label("L_TLS_Server_Key", 1776), Rich("E_TLS_Server_Key", 1777, "TLS_Server_Key")}), on),
        Shown_If(Labelled("L_TLS_Server_Key_Pass", 1778, Password(Edit("E_TLS_Server_Key_Pass", 1779, "TLS_Server_Key_Pass"))), on),
        Shown_If(Row({Label("L_TLS_Server_Server_Cert", 1780), Rich("E_TLS_Server_Server_Cert", 1781, "TLS_Server_Server_Cert")}), on),
        Shown_If(Row({Label("L_TLS_Server_Root_Cert", 1782), Rich("E_TLS_Server_Root_Cert", 1783, "TLS_Server_Root_Cert")}), on),
        Shown_If(Row({Check("CB_TLS_Server_En_Known_Cert", 1784, 1785, "TLS_Server_En_Known_Cert")}), on),
    };
    return p;
}

PanelDecl DeviceNet_Slave(const char* name)
{
    // Every numeric edit is checked. The size defaults of "455" equal the top of their ranges, and
    // the id default "0" is the bottom of 0 to 63.
    PanelDecl p = Panel(QLatin1String(name), 1786);
    const QString e = "E_DeviceNet_Slave_";
    p.rows = {
        Labelled("L_DeviceNet_Slave_IDDevice", 1787, Edit(e + "IDDevice", 1788, "DeviceNet_Slave_IDDevice", "0")),
        Labelled("L_DeviceNet_Slave_Baudrate", 1789,
                 Combo("CB_DeviceNet_Slave_Baudrate", 1790, "DeviceNet_Slave_Baudrate", {"125K", "250K", "500K"}, 2)),
        Labelled("L_DeviceNet_Slave_NumByteIn", 1791, Edit(e + "NumByteIn", 1792, "DeviceNet_Slave_NumByteIn", "455")),
        Labelled("L_DeviceNet_Slave_NumByteOut", 1793, Edit(e + "NumByteOut", 1794, "DeviceNet_Slave_NumByteOut", "455")),
    };
    p.checks = {Range(e + "IDDevice", 0, 63, 1795), Range(e + "NumByteIn", 0, 455, 1796), Range(e + "NumByteOut", 0, 455, 1797)};
    return p;
}

PanelDecl Serial(const char* name)
{
    // The parity combo is named "Cb_Serial_Parity", and the stop-bit check passes that same
    // spelling. Changing only one of them makes the check read a name no control has.
    PanelDecl p = Panel(QLatin1String(name), 1798);
    p.rows = {
        Labelled("L_Serial_Serial", 1799, Combo("CB_Serial_Serial", 1800, "Serial_Serial", kSerialPorts)),
        Labelled("L_Serial_Baudrate", 1801, Combo("CB_Serial_Baudrate", 1802, "Serial_Baudrate", kSerialBauds, 7)),
        Labelled("L_Serial_Parity", 1803, Combo("Cb_Serial_Parity", 1804, "Serial_Parity", kParities)),
        Labelled("L_Serial_StopBits", 1805, Combo("CB_Serial_StopBits", 1806, "Serial_StopBits", kStopBits)),
    };
    p.checks = {Stop_Bits_Check("CB_Serial_StopBits", "Cb_Serial_Parity", 1807)};
    return p;
}

PanelDecl OPC_UA_Server(const char* name)
{
    // The reset-inactivity check box carries an L_ prefix and 0 as its third argument. The range
    // check below reads it by that name, so both must change together.
    PanelDecl p = Panel(QLatin1String(name), 1808);
    const QString e = "E_OPC_UA_Server_";
    Add_Address_Block(p, e, "L_OPC_UA_Server_", "CB_OPC_UA_Server_En_GAT", "OPC_UA_Server_", "OPC_UA_Server_EN_GAT",
                      {1809, 1810, 1814, 1815, 1819, 1820, 1821, 1833}, {"192", "168", "0", "10"}, {"255", "255", "255", "0"},
                      {"192", "168", "0", "1"});
    p.rows.push_back(Labelled("L_OPC_UA_Server_Port", 1831, Edit(e + "Port", 1832, "OPC_UA_Server_Port", "4840")));
    p.rows.push_back(Row({Check("L_OPC_UA_Server_Reset_Inactivity", 1950, 0, "OPC_UA_Server_EN_Reset_Inactivity", "0", kCheckBeforeOctets),
                          Dy(Edit(e + "Reset_Inactivity", 1951, "OPC_UA_Server_Reset_Inactivity", "1"), -2)}));
    p.checks.push_back(Range(e + "Port", 0, 65535, 1845, {10000}));
    // The inactivity value is checked against 1 to 60000 only while its box is checked; its
    // default "1" is the lower bound.
    p.checks.push_back(Range(e + "Reset_Inactivity", 1, 60000, 1952, {}, Cond::Checked("L_OPC_UA_Server_Reset_Inactivity")));
    return p;
}

PanelDecl CANopen(const char* name)
{
    // The delay edit shares a row with its check box and is range-checked only while that box is
    // checked. The id edit has no default text.
    PanelDecl p = Panel(QLatin1String(name), 1848);
    p.rows = {
        Labelled("L_CANopen_IDDevice", 1849, Edit("E_CANopen_IDDevice", 1850, "CANopen_IDDevice")),
        Labelled("L_CANopen_Baudrate", 1851,
                 Combo("CB_CANopen_Baudrate", 1852, "CANopen_Baudrate", {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K"}, -1)),
        Row({Check("CB_CANopen_SetOpe", 1853, 1854, "CANopen_SetOpe")}),
        Row({Check("CB_CANopen_NetOpe", 1855, 1856, "CANopen_NetOpe", "0", kCheckBeforeOctets),
             Edit("E_CANopen_NetOpe_Delay", 1857, "CANopen_NetOpe_Delay")}),
        Labelled("L_CANopen_SDO_Timeout", 1858, Edit("E_CANopen_SDO_Timeout", 1859, "CANopen_SDO_Timeout", "1")),
    };
    // The id must lie in 1 to 127 and the SDO timeout in 0 to 100000, whatever the boxes show.
    p.checks = {Range("E_CANopen_IDDevice", 1, 127, 1860),
                Range("E_CANopen_NetOpe_Delay", 0, 255, 1861, {}, Cond::Checked("CB_CANopen_NetOpe")),
                Range("E_CANopen_SDO_Timeout", 0, 100000, 1862)};
    return p;
}

PanelDecl KNX(const char* name)
{
    // The type combo is disabled. The id is validated by the KnxAddress kind rather than by a
    // numeric range.
    PanelDecl p = Panel(QLatin1String(name), 1863);
    p.rows = {
        Labelled("L_KNX_Type", 1864, Disabled(Combo("CB_KNX_Type", 1865, "KNX_Type", {"KNX TP", "KNXnet/IP"}))),
        Labelled("L_KNX_IDDevice", 1866, Edit("E_KNX_IDDevice", 1867, "KNX_IDDevice", "0")),
    };
    p.checks = {Kind_Check(CheckDecl::Kind::KnxAddress, "E_KNX_IDDevice", 1868)};
    return p;
}

PanelDecl EtherCAT_Slave(const char* name)
{
    // Revision number and node address are digit-only edits. The revision is checked by the
    // RangeU32 kind, the name must not be empty, and the node address must lie in 1 to 192.
    PanelDecl p = Panel(QLatin1String(name), 1869);
    const QString e = "E_EtherCAT_Slave_";
    p.rows = {
        Labelled("L_EtherCAT_Slave_Revision_Number", 1870, Digits(Edit(e + "Revision_Number", 1871, "EtherCAT_Slave_Revision_Number", "0"))),
        Labelled("L_EtherCAT_Slave_Name", 1872, Max(Edit(e + "Name", 1873, "EtherCAT_Slave_Name", "EtherCAT Slave"), 15)),
        Labelled("L_EtherCAT_Slave_Node_Address", 1874, Digits(Edit(e + "Node_Address", 1875, "EtherCAT_Slave_Node_Address", "0"))),
        Row({Dy(Check("CB_EtherCAT_Slave_Clear_Data", 1948, 1949, "EtherCAT_Slave_Clear_Data"), -4)}),
    };
    p.checks = {Kind_Check(CheckDecl::Kind::RangeU32, e + "Revision_Number", 1876), Not_Empty(e + "Name", 1877),
                Range(e + "Node_Address", 1, 192, 1878)};
    return p;
}

PanelDecl LoRa(const char* name)
{
    // The activation method splits the key rows. Index 0 shows the device address and both session
    // keys; any other index shows the application key. JoinEUI is shown and checked for either
    // method.
    PanelDecl p = Panel(QLatin1String(name), 1879);
    const QString method = "CB_LoRa_Activation_Method";
    const Cond abp = Cond::Index_In(method, {0});
    const Cond otaa = Cond::Not(abp);
    // Every hex field is upper-cased and capped at len characters.
    auto hex = [](const QString& name, int hint, const QString& key, int len) { return Max(Case(Edit(name, hint, key), TextCase::Upper), len); };
    // The rate combo lists the sixteen texts "0" to "15" and is flagged dynamicItems. No row
    // condition reads it, so it has no Relayout.
    ControlDecl rate = Chosen(Combo("CB_LoRa_DataRate", 1899, "LoRa_DataRate", Numbers(0, 15)), 6);
    rate.dynamicItems = true;
    // The band items equal LoRa_Regions in text and order. LoRaTables compares region names
    // exactly, so the two lists must stay identical.
    p.rows = {
        Labelled("L_LoRa_RF_Band", 1880,
                 Combo("CB_LoRa_RF_Band", 1881, "LoRa_RF_Band", {"AS923", "AU915", "EU868", "KR920", "IN865", "US915", "US915-Hybrid"})),
        Labelled("L_LoRa_Network_Type", 1882, Combo("CB_LoRa_Network_Type", 1883, "LoRa_Network_Type", {"Private", "Public"})),
        Row({Check("CB_LoRa_Adaptive_DataRate", 1896, 1897, "LoRa_Adaptive_DataRate")}),
        Labelled("L_LoRa_DataRate", 1898, rate),
        Labelled("L_LoRa_Transmission_Type", 1900,
                 Combo("CB_LoRa_Transmission_Type", 1901, "LoRa_Transmission_Type", {"Unconfirmed", "Confirmed"})),
        Labelled("L_LoRa_Payload_Size", 1902, Read_Only(Edit("E_LoRa_Payload_Size", 1903, "LoRa_Payload_Size", "0"))),
        Labelled("L_LoRa_JoinEUI", 1888, hex("E_LoRa_JoinEUI", 1889, "LoRa_JoinEUI", 16)),
        Labelled("L_LoRa_Activation_Method", 1884,
                 Relayout(Combo(method, 1885, "LoRa_Activation_Method",
                                {"Activation by Personalization [ABP]", "Over-the-Air Activation [OTAA]"}))),
        Shown_If(Labelled("L_LoRa_Device_Address", 1886, hex("E_LoRa_Device_Address", 1887, "LoRa_Device_Address", 8)), abp),
        Shown_If(Labelled("L_LoRa_Network_Session_Key", 1890, hex("E_LoRa_Network_Session_Key", 1891, "LoRa_Network_Session_Key", 32)), abp),
        Shown_If(Labelled("L_LoRa_Application_Session_Key", 1892,
                          hex("E_LoRa_Application_Session_Key", 1893, "LoRa_Application_Session_Key", 32)),
                 abp),
        Shown_If(Labelled("L_LoRa_Application_Key", 1894, hex("E_LoRa_Application_Key", 1895, "LoRa_Application_Key", 32)), otaa),
    };
    using K = CheckDecl::Kind;
    // The combos must not be empty, and the read-only payload edit is checked by its own
    // LoRaPayload kind. Key checks follow the same abp/otaa split as the rows, so a hidden key is
    // not checked.
    p.checks = {
        Not_Empty("CB_LoRa_RF_Band", 1906),
        Not_Empty("CB_LoRa_Network_Type", 1907),
        Not_Empty("CB_LoRa_DataRate", 1908),
        Not_Empty("CB_LoRa_Transmission_Type", 1909),
        Kind_Check(K::LoRaPayload, "E_LoRa_Payload_Size", 1910),
        Not_Empty(method, 1912),
        Kind_Check(K::HexBytes, "E_LoRa_Device_Address", 1913, abp, 4),
        Kind_Check(K::HexBytes, "E_LoRa_JoinEUI", 1914, Cond::Always(), 8),
        Kind_Check(K::HexBytes, "E_LoRa_Network_Session_Key", 1915, abp, 16),
        Kind_Check(K::HexBytes, "E_LoRa_Application_Session_Key", 1916, abp, 16),
        Kind_Check(K::HexBytes, "E_LoRa_Application_Key", 1917, otaa, 16),
    };
    return p;
}

PanelDecl IOLink_Slave(const char* name)
{
    // The item texts match Get_IOLink_Slave_Baudrate, which maps "COM1" to 0, "COM2" to 1 and
    // "COM3" to 2, the same as each item's index.
    PanelDecl p = Panel(QLatin1String(name), 1945);
    // The IODD writer reads the item text.
    p.rows = {Labelled("L_IOLink_Slave_Baudrate", 1946, Combo("CB_IOLink_Slave_Baudrate", 0, "IOLink_Slave_Baudrate", {"COM1", "COM2", "COM3"}))};
    return p;
}

PanelDecl BACnet_Slave(const char* name)
{
    // The type combo splits the panel: index 0 shows the BACnet/IP rows, any other index the MS/TP
    // rows. The description check box always shows.
    PanelDecl p = Panel(QLatin1String(name), 1700);
    const QString type = "CB_BACnet_Slave_Type";
    const Cond ip = Cond::Index_In(type, {0});
    const Cond mstp = Cond::Not(ip);
    p.rows.push_back(Labelled("L_BACnet_Slave_Type", 1701, Relayout(Index_Form(Combo(type, 1702, "BACnet_Type", {"BACnet/IP", "BACnet MS/TP"})))));
    // The address block is built into a scratch panel with an empty name, so its rows and checks
    // can be wrapped before they join this panel.
    PanelDecl address = Panel("", 0);
    Add_Address_Block(address, "E_BACnet_IP_Slave_", "L_BACnet_IP_Slave_", "CB_BACnet_IP_Slave_GAT", "BACnet_IP_Slave_",
                      "BACnet_IP_Slave_EN_GAT", {1703, 1704, 1708, 1709, 1713, 1714, 1715, 1743}, {"192", "168", "0", "10"},
                      {"255", "255", "255", "0"}, {"192", "168", "0", "1"});
    // Each address row shows only for BACnet/IP, and ip is ANDed onto each check's own condition.
    // A gateway octet checked only while its box is checked therefore also needs ip.
    for (RowDecl& r : address.rows) p.rows.push_back(Shown_If(std::move(r), ip));
    for (CheckDecl& c : address.checks) {
        c.when = Cond::All({ip, c.when});
        p.checks.push_back(std::move(c));
    }
    // The chains are copied as built; the wrapping above leaves the control names unchanged.
    p.dotChains = address.dotChains;
    const QString e = "E_BACnet_IP_Slave_";
    const QString m = "E_BACnet_MSTP_Slave_";
    // Both device names accept only these lower-case letters and digits, and their edits also
    // force lower case and cap the length at 15.
    const QString nameChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    p.rows.push_back(Shown_If(Labelled("L_BACnet_IP_Slave_Port", 1719, Edit(e + "Port", 1720, "BACnet_IP_Slave_Port", "47808")), ip));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_IP_Slave_Device_Name", 1721,
                                       Case(Max(Edit(e + "Device_Name", 1722, "BACnet_IP_Slave_Device_Name"), 15), TextCase::Lower)),
                              ip));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_IP_Slave_Device_Identifier", 1723, Edit(e + "Device_Identifier", 1724, "BACnet_DEV_IDE", "0")), ip));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_MSTP_Slave_Baudrate", 1725,
                                       Chosen(Combo("CB_BACnet_MSTP_Slave_Baudrate", 1726, "BACnet_MSTP_Slave_Baudrate",
                                                    {"9600", "19200", "38400", "57600", "76800", "115200"}),
                                              5)),
                              mstp));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_MSTP_Slave_Parity", 1727, Combo("CB_BACnet_MSTP_Slave_Parity", 1728, "BACnet_MSTP_Slave_Parity", kParities)), mstp));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_MSTP_Slave_Device_Name", 1729,
                                       Case(Max(Edit(m + "Device_Name", 1730, "BACnet_MSTP_Slave_Device_Name"), 15), TextCase::Lower)),
                              mstp));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_MSTP_Slave_MAC_Address", 1731, Edit(m + "MAC_Address", 1732, "BACnet_MSTP_Slave_MAC_Address", "0")), mstp));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_MSTP_Slave_Max_Master", 1733, Edit(m + "Max_Master", 1734, "BACnet_MSTP_Slave_Max_Master", "127")), mstp));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_MSTP_Slave_Max_Info_Frame", 1735, Edit(m + "Max_Info_Frame", 1736, "BACnet_MSTP_Slave_Max_Info_Frame", "1")), mstp));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_MSTP_Slave_Device_Instance", 1737, Edit(m + "Device_Instance", 1738, "BACnet_Ser_DEV_IDE", "0")), mstp));
    p.rows.push_back(Shown_If(Labelled("L_BACnet_MSTP_Slave_Network", 1739, Edit(m + "Network", 1740, "BACnet_MSTP_Slave_Network", "1")), mstp));
    p.rows.push_back(Row({Check("CB_BACnet_Slave_Desc_32_Chars", 1741, 1742, "BACnet_Desc_Chars_Limit")}));
    // The IP port, name charset and identifier (0 to 4194303) checks apply only for BACnet/IP; the
    // MS/TP checks below apply only otherwise.
    p.checks.push_back(Range(e + "Port", 0, 65535, 1755, {10000, 10001}, ip));
    p.checks.push_back(Charset(e + "Device_Name", nameChars, 1756, ip));
    p.checks.push_back(Range(e + "Device_Identifier", 0, 4194303, 1757, {}, ip));
    p.checks.push_back(Charset(m + "Device_Name", nameChars, 1758, mstp));
    p.checks.push_back(Range(m + "MAC_Address", 0, 127, 1759, {}, mstp));
    p.checks.push_back(Range(m + "Max_Master", 1, 127, 1760, {}, mstp));
    p.checks.push_back(Range(m + "Max_Info_Frame", 1, 100, 1761, {}, mstp));
    p.checks.push_back(Range(m + "Device_Instance", 0, 4194303, 1762, {}, mstp));
    p.checks.push_back(Range(m + "Network", 1, 65534, 1763, {}, mstp));
    return p;
}

}  // namespace

std::span<const PanelMaker> Other_Panel_Makers()
{
    // A static constexpr array of 21 name/maker pairs. The returned span views this storage, which
    // lasts for the life of the program.
    static constexpr PanelMaker makers[] = {
        {"CP_Modbus_Slave", Modbus_Slave},
        {"CP_Ethernet", Ethernet},
        {"CP_EtherNetIP", EtherNetIP},
        {"CP_PROFIBUS", PROFIBUS},
        {"CP_SNMP_Agent", SNMP_Agent},
        {"CP_MQTT", MQTT},
        {"CP_WiFi", WiFi},
        {"CP_TLS", TLS},
        {"CP_NTP", NTP},
        {"CP_CAN", CAN},
        {"CP_IEC61850_Server", IEC61850_Server},
        {"CP_TLS_Server", TLS_Server},
        {"CP_DeviceNet_Slave", DeviceNet_Slave},
        {"CP_Serial", Serial},
        {"CP_OPC_UA_Server", OPC_UA_Server},
        {"CP_CANopen", CANopen},
        {"CP_KNX", KNX},
        {"CP_EtherCAT_Slave", EtherCAT_Slave},
        {"CP_LoRa", LoRa},
        {"CP_IOLink_Slave", IOLink_Slave},
        {"CP_BACnet_Slave", BACnet_Slave},
    };
    return makers;
}
