/*
 * Declares the first three settings panels and keeps a catalogue of every panel maker, those three
 * followed by Other_Panel_Makers(). The catalogue is built once, with one empty panel slot and one
 * once_flag per maker. Each panel is made the first time All_Panels or Find_Panel asks for it.
 * Because the panel vector is never resized after that, references and pointers handed out stay
 * valid.
 */
#include "settings/PanelDecl.h"

#include "settings/PanelBuild.h"

#include <memory>
#include <mutex>

using namespace panel_build;

// Scans the rows in order and returns the first control with that name, or nullptr. The pointer
// points into rows, so it lasts only while the panel is left unchanged.
const ControlDecl* PanelDecl::Find(const QString& control) const
{
    for (const RowDecl& r : rows)
        for (const ControlDecl& c : r.controls)
            if (c.name == control) return &c;
    return nullptr;
}

// The pointers point into the panel's own rows, so changing rows invalidates them.
std::vector<const ControlDecl*> PanelDecl::Controls() const
{
    std::vector<const ControlDecl*> out;
    for (const RowDecl& r : rows)
        for (const ControlDecl& c : r.controls) out.push_back(&c);
    return out;
}

namespace {

// The gateway's own Ethernet connection: host name, DHCP, DNS servers.
PanelDecl Ethernet_Connection(const char* name)
{
    PanelDecl p = Panel(QLatin1String(name), 1918);
    p.rows = {
        Row({Label("L_EthConn_Device_Name", 1919),
             Max(Edit("E_EthConn_Device_Name", 1920, "Eth_Conn_Device_Name", ""), 31)}),
        Row({Relayout(Check("CB_EthConn_En_DHCP_Cable", 1921, 1922, "Eth_Conn_DHCP_Cable", "0"))}),
        Row({Disabled(Relayout(Check("CB_EthConn_En_DHCP_WiFi", 1923, 1924, "Eth_Conn_DHCP_WiFi", "0")))}),
        Row({Check("CB_EthConn_Enable_DNS", 1925, 1926, "Eth_Conn_Enable_DNS", "0")}),
        Octet_Row(Label("L_EthConn_Primary_DNS", 1927), "E_EthConn_Pri_DNS_IP", 1928, "Eth_Conn_Primary_DNS",
                  {"8", "8", "8", "8"}),
        Octet_Row(Label("L_EthConn_Secondary_DNS", 1932), "E_EthConn_Sec_DNS_IP", 1933, "Eth_Conn_Secondary_DNS",
                  {"8", "8", "4", "4"}),
    };
    // Both DNS addresses are checked only while the DNS box is ticked: messages 1937..1940 for the
    // primary octets and 1941..1944 for the secondary ones.
    const Cond dns = Cond::Checked("CB_EthConn_Enable_DNS");
    Add_Octet_Checks(p, "E_EthConn_Pri_DNS_IP", 1937, dns);
    Add_Octet_Checks(p, "E_EthConn_Sec_DNS_IP", 1941, dns);
    p.dotChains = {Chain({"E_EthConn_Pri_DNS_IP", "E_EthConn_Sec_DNS_IP"})};
    return p;
}

PanelDecl PROFINET_Master(const char* name)
{
    PanelDecl p = Panel(QLatin1String(name), 406);
    const QString e = "E_PROFINET_Master_";
    // The text numbers follow AddressTexts' field order. With messages 444, the IP octets get
    // 444..447, the mask octets 448..451, and the gateway octets 452..455, the last only while
    // CB_PROFINET_Master_GAT is ticked.
    Add_Address_Block(p, e, "L_PROFINET_Master_", "CB_PROFINET_Master_GAT", "PROFINET_Master_", "PROFINET_Master_EN_GAT",
                      {411, 407, 416, 412, 417, 418, 419, 444}, {"192", "168", "0", "10"}, {"255", "255", "255", "0"},
                      {"192", "168", "0", "1"});
    p.rows.push_back(Row({Label("L_PROFINET_Master_NameStation", 423),
                          Case(Max(Edit(e + "NameStation", 424, "PROFINET_Master_NAME_STA", "devicename1"), 15), TextCase::Lower)}));
    p.checks.push_back(Not_Empty(e + "NameStation", 785));
    p.checks.push_back(Name_Of_Station_Chars(e + "NameStation", 786));
    return p;
}

PanelDecl Modbus_TCP_Slave(const char* name)
{
    PanelDecl p = Panel(QLatin1String(name), 425);
    const QString e = "E_ModbusTCPSlave_";
    Add_Address_Block(p, e, "L_ModbusTCPSlave_", "CB_ModbusTCPSlave_En_GAT", "Modbus_TCP_Slave_", "Modbus_TCP_Slave_EN_GAT",
                      {426, 427, 431, 432, 436, 437, 438, 456}, {"192", "168", "0", "5"}, {"255", "255", "255", "0"},
                      {"192", "168", "0", "1"});
    p.rows.push_back(Row({Label("L_ModbusTCPSlave_Port", 442), Edit(e + "Port", 443, "Modbus_TCP_Slave_Port", "502")}));
    p.rows.push_back(Row({Check("CB_ModbusTCPSlave_ReadInput", 1846, 1847, "Modbus_TCP_Slave_Read_Input_Register", "1")}));
    // The port must be 0..65535 and not 5000: a value of 5000 lies inside the range but matches
    // the except list, so it fails with message 468.
    p.checks.push_back(Range(e + "Port", 0, 65535, 468, {5000}));
    return p;
}

constexpr PanelMaker First_Panels[] = {
    {"CP_Ethernet_Connection", Ethernet_Connection},
    {"CP_PROFINET_Master", PROFINET_Master},
    {"CP_Modbus_TCP_Slave", Modbus_TCP_Slave},
};

// Each panel is made the first time it is asked for: a step or an image build of one model makes
// that model's few panels, not every model's. The list is sized once, so a panel never moves.
struct Catalogue {
    std::vector<PanelMaker> makers;
    std::vector<PanelDecl> panels;
    std::unique_ptr<std::once_flag[]> made;
};

Catalogue& The_Catalogue()
{
    // A static local initialises exactly once, even when several threads get here together. Makers
    // keep the dialog order, and panels holds default placeholders until each is made.
    static Catalogue c = [] {
        Catalogue n;
        n.makers.assign(std::begin(First_Panels), std::end(First_Panels));
        for (const PanelMaker& m : Other_Panel_Makers()) n.makers.push_back(m);
        n.panels.resize(n.makers.size());
        // A once_flag can be neither copied nor moved, so the flags sit in a fixed array rather
        // than a vector.
        n.made = std::make_unique<std::once_flag[]>(n.makers.size());
        return n;
    }();
    return c;
}

const PanelDecl& Made(Catalogue& c, std::size_t i)
{
    // The maker runs at most once per index. If it throws, the flag stays unset and the next call
    // tries again.
    std::call_once(c.made[i], [&] { c.panels[i] = c.makers[i].make(c.makers[i].name); });
    return c.panels[i];
}

}  // namespace

const std::vector<PanelDecl>& All_Panels()
{
    Catalogue& c = The_Catalogue();
    // The static makes the loop run only on the first call; later calls return the already-made
    // panels.
    static const bool allMade = [&] {
        for (std::size_t i = 0; i < c.panels.size(); ++i) Made(c, i);
        return true;
    }();
    (void)allMade;
    return c.panels;
}

const PanelDecl* Find_Panel(const QString& name)
{
    Catalogue& c = The_Catalogue();
    // Only the panel with the matching name is made. An unknown name makes nothing and returns
    // nullptr.
    for (std::size_t i = 0; i < c.makers.size(); ++i)
        if (name == QLatin1String(c.makers[i].name)) return &Made(c, i);
    return nullptr;
}
