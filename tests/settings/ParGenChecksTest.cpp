/*
 * Checks input validation: Controllo_Dati on the panels a dialog holds, and Check_Stored on
 * key/value files read outside it. Controllo_Dati returns an empty optional when every checked
 * field passes; otherwise it returns one failure with the text slot number and its message from
 * the language list. Q417 builds the panel list for that model, and Texts loads the default
 * language once for all tests.
 */
#include "settings/ModelPanels.h"
#include "settings/PanelDecl.h"
#include "settings/ParGenChecks.h"
#include "settings/ParGenPanels.h"
#include "text/Language.h"

#include <gtest/gtest.h>

namespace {

// The model's panels in table order, which decides which failure is reported first.
std::vector<const PanelDecl*> Q417()
{
    std::vector<const PanelDecl*> out;
    for (const QString& n : Panels_Of_Model("Q417")) out.push_back(Find_Panel(n));
    return out;
}

// A function-local static built by the lambda on first use, so the default language loads once and
// is shared by every test.
TLangList& Texts()
{
    static TLangList t = [] {
        TLangList l;
        l.Load_Default_Lang();
        return l;
    }();
    return t;
}

// One field, a bad value for it, the text slot expected in the failure, and an optional check box
// that gates the check.
struct Bad {
    const char* field;
    const char* value;
    int text;
    const char* tick = nullptr;  // a check box that must be ticked for the check to apply
};

}  // namespace

// Every check: one bad value gives exactly its message.
TEST(ParGenChecks, EachBadValueGivesItsMessage)
{
    // Hex forms are read: "$100" and "0x100" give 256 and "$1FF" gives 511, all over 255, while
    // "$FF" passes; a trailing space, a fraction or exponent, or a non-ASCII letter fails; the
    // port refuses exactly 5000 as well as anything outside 0..65535.
    const std::vector<Bad> cases = {
        {"E_EthConn_Pri_DNS_IP1", "256", 1937, "CB_EthConn_Enable_DNS"},
        {"E_EthConn_Pri_DNS_IP2", "", 1938, "CB_EthConn_Enable_DNS"},
        {"E_EthConn_Pri_DNS_IP3", "-1", 1939, "CB_EthConn_Enable_DNS"},
        {"E_EthConn_Pri_DNS_IP4", "a", 1940, "CB_EthConn_Enable_DNS"},
        {"E_EthConn_Sec_DNS_IP1", "12 ", 1941, "CB_EthConn_Enable_DNS"},
        {"E_EthConn_Sec_DNS_IP2", " ", 1942, "CB_EthConn_Enable_DNS"},
        {"E_EthConn_Sec_DNS_IP3", "1.5", 1943, "CB_EthConn_Enable_DNS"},
        {"E_EthConn_Sec_DNS_IP4", "99999999999", 1944, "CB_EthConn_Enable_DNS"},
        {"E_PROFINET_Master_IP1", "300", 444},
        {"E_PROFINET_Master_IP2", "", 445},
        {"E_PROFINET_Master_IP3", "1x", 446},
        {"E_PROFINET_Master_IP4", "$100", 447},
        {"E_PROFINET_Master_SM1", "-5", 448},
        {"E_PROFINET_Master_SM2", "256", 449},
        {"E_PROFINET_Master_SM3", "0x", 450},
        {"E_PROFINET_Master_SM4", "1e2", 451},
        {"E_PROFINET_Master_GAT1", "300", 452, "CB_PROFINET_Master_GAT"},
        {"E_PROFINET_Master_GAT2", "", 453, "CB_PROFINET_Master_GAT"},
        {"E_PROFINET_Master_GAT3", "256", 454, "CB_PROFINET_Master_GAT"},
        {"E_PROFINET_Master_GAT4", "z", 455, "CB_PROFINET_Master_GAT"},
        {"E_PROFINET_Master_NameStation", "", 785},
        {"E_PROFINET_Master_NameStation", "plc_1", 786},
        {"E_PROFINET_Master_NameStation", "plc 1", 786},
        {"E_PROFINET_Master_NameStation", "Plc", 786},
        {"E_PROFINET_Master_NameStation", "s\u00fcd", 786},
        {"E_ModbusTCPSlave_IP1", "256", 456},
        {"E_ModbusTCPSlave_IP2", "", 457},
        {"E_ModbusTCPSlave_IP3", "-1", 458},
        {"E_ModbusTCPSlave_IP4", "4a", 459},
        {"E_ModbusTCPSlave_SM1", "256", 460},
        {"E_ModbusTCPSlave_SM2", "", 461},
        {"E_ModbusTCPSlave_SM3", "$1FF", 462},
        {"E_ModbusTCPSlave_SM4", "0x100", 463},
        {"E_ModbusTCPSlave_GAT1", "256", 464, "CB_ModbusTCPSlave_En_GAT"},
        {"E_ModbusTCPSlave_GAT2", "", 465, "CB_ModbusTCPSlave_En_GAT"},
        {"E_ModbusTCPSlave_GAT3", "q", 466, "CB_ModbusTCPSlave_En_GAT"},
        {"E_ModbusTCPSlave_GAT4", "1000", 467, "CB_ModbusTCPSlave_En_GAT"},
        {"E_ModbusTCPSlave_Port", "5000", 468},
        {"E_ModbusTCPSlave_Port", "65536", 468},
        {"E_ModbusTCPSlave_Port", "-1", 468},
        {"E_ModbusTCPSlave_Port", "", 468},
    };
    const auto panels = Q417();
    for (const Bad& c : cases) {
        FormValues v = Default_Values(panels);
        // Defaults must pass first, so a failure below can only come from the one changed field.
        ASSERT_FALSE(Controllo_Dati(panels, v, Texts()).has_value());
        // For a gated field, the bad value with the box clear must still pass; only after the tick
        // is it expected to fail.
        if (c.tick) {
            v.Set_Text(c.field, c.value);
            EXPECT_FALSE(Controllo_Dati(panels, v, Texts()).has_value()) << c.field << " is tested only while its box is ticked";
            v.Set_Check(c.tick, true);
        }
        v.Set_Text(c.field, c.value);
        const auto f = Controllo_Dati(panels, v, Texts());
        ASSERT_TRUE(f.has_value()) << c.field << "=" << c.value;
        EXPECT_EQ(f->text, c.text) << c.field << "=" << c.value;
        // The message must be exactly that slot's text and must not be blank.
        EXPECT_EQ(f->message, Texts()[c.text]);
        EXPECT_FALSE(f->message.trimmed().isEmpty());
    }
}

TEST(ParGenChecks, GoodValuesPass)
{
    struct Good {
        const char* field;
        const char* value;
    };
    // Leading spaces, a sign, a leading zero and the $ and 0x hex forms are accepted; the port
    // accepts the values next to 5000 and both ends of 0..65535.
    const std::vector<Good> cases = {
        {"E_PROFINET_Master_IP1", " 12"},   {"E_PROFINET_Master_IP1", "$FF"}, {"E_PROFINET_Master_IP1", "0xff"},
        {"E_PROFINET_Master_SM2", "-0"},    {"E_PROFINET_Master_IP4", "010"}, {"E_PROFINET_Master_IP4", "+7"},
        {"E_PROFINET_Master_NameStation", "plc-1.line"},
        {"E_ModbusTCPSlave_Port", "4999"},  {"E_ModbusTCPSlave_Port", "5001"}, {"E_ModbusTCPSlave_Port", "0"},
        {"E_ModbusTCPSlave_Port", "65535"},
        // Switched-off groups are not tested.
        {"E_EthConn_Pri_DNS_IP1", "abc"},   {"E_PROFINET_Master_GAT1", "300"}, {"E_ModbusTCPSlave_GAT4", ""},
        // Not tested at all.
        {"E_EthConn_Device_Name", "any <thing> at all"},
    };
    const auto panels = Q417();
    for (const Good& c : cases) {
        FormValues v = Default_Values(panels);
        v.Set_Text(c.field, c.value);
        const auto f = Controllo_Dati(panels, v, Texts());
        EXPECT_FALSE(f.has_value()) << c.field << "=" << c.value << " -> " << (f ? f->message.toStdString() : "");
    }
}

TEST(ParGenChecks, OnlyTheFirstFailureInTableOrderIsReported)
{
    const auto panels = Q417();
    FormValues v = Default_Values(panels);
    // Errors are set on three panels in reverse table order; each round reports one failure, fixes
    // that field and checks again.
    v.Set_Text("E_ModbusTCPSlave_Port", "5000");
    v.Set_Text("E_PROFINET_Master_NameStation", "");
    v.Set_Text("E_PROFINET_Master_SM3", "999");
    v.Set_Check("CB_EthConn_Enable_DNS", true);
    v.Set_Text("E_EthConn_Sec_DNS_IP2", "x");
    const std::vector<std::pair<const char*, const char*>> fixes = {
        {"E_EthConn_Sec_DNS_IP2", "1"}, {"E_PROFINET_Master_SM3", "255"}, {"E_PROFINET_Master_NameStation", "a"},
        {"E_ModbusTCPSlave_Port", "502"}};
    // The expected order follows the panels and their table: the connection panel's DNS octet
    // (1942), then the PROFINET mask (450) and station name (785), then the Modbus port (468);
    // after the last fix nothing fails.
    const int expected[] = {1942, 450, 785, 468};
    for (size_t i = 0; i < fixes.size(); ++i) {
        const auto f = Controllo_Dati(panels, v, Texts());
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->text, expected[i]);
        v.Set_Text(fixes[i].first, fixes[i].second);
    }
    EXPECT_FALSE(Controllo_Dati(panels, v, Texts()).has_value());
}

TEST(ParGenChecks, AddressesAreCheckedAlsoUnderDhcp)
{
    const auto panels = Q417();
    FormValues v = Default_Values(panels);
    // With cable DHCP ticked the address fields are disabled in the layout, but an empty first
    // octet still fails with 456.
    v.Set_Check("CB_EthConn_En_DHCP_Cable", true);
    v.Set_Text("E_ModbusTCPSlave_IP1", "");
    const auto f = Controllo_Dati(panels, v, Texts());
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->text, 456);
}

// The EtherCAT revision lies in 0..0xFFFFFFFF: the unsigned reading of a negative number (which
// stored identifiers need) does not make it one.
TEST(ParGenChecks, EtherCATRevisionIsAnUnsigned32BitNumber)
{
    const std::vector<const PanelDecl*> panels{Find_Panel("CP_EtherCAT_Slave")};
    // "-1" must fail although its unsigned 32-bit reading is 0xFFFFFFFF; "-0" passes as zero;
    // 4294967296 is 2^32, one past the limit; an empty value fails.
    const std::pair<const char*, bool> cases[] = {{"0", true},           {"4294967295", true}, {"0xFFFFFFFF", true},
                                                  {"-0", true},          {"-1", false},        {" -2147483648", false},
                                                  {"4294967296", false}, {"", false}};
    for (const auto& [value, passes] : cases) {
        FormValues v = Default_Values(panels);
        // The node address is fixed at "1" so that any failure comes from the revision and must
        // carry 1876.
        v.Set_Text("E_EtherCAT_Slave_Node_Address", "1");
        v.Set_Text("E_EtherCAT_Slave_Revision_Number", value);
        const auto f = Controllo_Dati(panels, v, Texts());
        EXPECT_EQ(!f.has_value(), passes) << value;
        if (f) {
            EXPECT_EQ(f->text, 1876) << value;
        }
    }
}

// A reader outside the dialog checks only the keys the file holds, with the panel's own rules.
TEST(ParGenChecks, StoredValuesAreCheckedKeyByKey)
{
    // Keys are the stored names without the control prefix; only keys present are checked, so an
    // empty file and a file with only the name pass, while a node address of 193 fails with 1878
    // and the failure carries that key and value.
    const PanelDecl& panel = *Find_Panel("CP_EtherCAT_Slave");
    ParGenValues file;
    EXPECT_FALSE(Check_Stored(panel, file, Texts()).has_value()) << "no keys: the readers' defaults stand";
    file.Set("EtherCAT_Slave_Name", "Gateway");
    EXPECT_FALSE(Check_Stored(panel, file, Texts()).has_value());
    file.Set("EtherCAT_Slave_Node_Address", "193");
    const auto f = Check_Stored(panel, file, Texts());
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->failure.text, 1878);
    EXPECT_EQ(f->key, "EtherCAT_Slave_Node_Address");
    EXPECT_EQ(f->value, "193");
}

// The BACnet device name takes lower-case letters and every digit, and its message says so: a name
// such as "reglersued2" passes, one with another character is refused with the text that lists
// what it may hold.
TEST(ParGenChecks, BACnetDeviceNameTakesLettersAndEveryDigit)
{
    // Each device name field is tested with its own type index selected; an empty name passes, and
    // every refusal must use the type's text and end with the allowed-characters clause.
    const std::vector<const PanelDecl*> panels = {Find_Panel("CP_BACnet_Slave")};
    ASSERT_NE(panels.front(), nullptr);
    const struct {
        int type;  // the index of BACnet/IP or BACnet MS/TP
        const char* field;
        int text;
    } names[] = {{0, "E_BACnet_IP_Slave_Device_Name", 1756}, {1, "E_BACnet_MSTP_Slave_Device_Name", 1758}};
    const struct {
        const char* value;
        bool passes;
    } cases[] = {{"reglersued2", true}, {"0123456789", true}, {"abcdefghijklmnopqrstuvwxyz", true}, {"", true},
                 {"regler-2", false},   {"regler 2", false},  {"Regler2", false},                    {"r\u00e9gler", false}};
    for (const auto& name : names)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name.field) + " = \"" + c.value + "\"");
            FormValues v = Default_Values(panels);
            v.Set_Index("CB_BACnet_Slave_Type", name.type);
            v.Set_Text(name.field, QString::fromUtf8(c.value));
            const auto f = Controllo_Dati(panels, v, Texts());
            EXPECT_EQ(f.has_value(), !c.passes) << (f ? f->message.toStdString() : "");
            if (!f) continue;
            EXPECT_EQ(f->text, name.text);
            EXPECT_TRUE(f->message.endsWith("(allowed characters are 'a'..'z' and '0'..'9')")) << f->message.toStdString();
        }
}
