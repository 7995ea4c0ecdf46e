// What every list editor of the family does alike, one row per editor: the empty tables and the
// empty file when there is no list yet, a key text that is not UTF-8, the tab of each showing,
// the texts it uses. Each editor's own checks stay in its own test file.
#include "lists/BACnetSlaveSetAccess_List.h"
#include "lists/CAN_Frames_List.h"
#include "lists/EtherCATSlave_Group_List.h"
#include "lists/IEC61850_Variables.h"
#include "lists/KNX_List.h"
#include "lists/ListEditor.h"
#include "lists/ListEditorDialog.h"
#include "lists/LoRa_Set_List.h"
#include "lists/MQTT_Set_Topic_List.h"
#include "lists/OPC_UA_Server_Access.h"
#include "lists/PROFINET_Master_List.h"
#include "lists/SNMP_Trap_List.h"
#include "lists/Set_PDO_List.h"
#include "lists/Set_SDO_Client_List.h"
#include "lists/Set_SDO_Server_List.h"
#include "lists/TLS_Server_Known_Cert.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QTabWidget>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
using Kind = Prompt::Kind;

struct Editor {
    const char* name;
    ListEditorDecl (*decl)();
    QString ProjectFiles::*file;
    QByteArray emptyFile;     // what OK writes when nothing was typed
    const char* enable;       // column 1 of a fresh row ("": no Enable column)
    QByteArray keyRow;        // a file whose first row's key attribute holds the byte E9
    int keyCol;               // the key column of the first table
    int showWarnings;         // warnings every showing gives without a file (LoRaWAN: no payload size)
    bool firstTabAtShow;      // every showing starts on the first tab
    std::vector<std::pair<int, int>> texts;  // text numbers it uses
};

ListEditorDecl MQTT() { return MQTT_Set_Topic_Decl({}); }
ListEditorDecl BACnet() { return BACnetSlaveSetAccess_Decl({}); }

const std::vector<Editor>& Editors()
{
    static const std::vector<Editor> editors = {
        {"SNMP traps", SNMP_Trap_Decl, &ProjectFiles::File_SNMP_Trap,
         "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.001-->", "Y",
         "<X><SNMP_Trap_Read><row Community_Name='\xe9'/></SNMP_Trap_Read><SNMP_Trap_Write/></X>", 2, 0, false,
         {{1400, 1486}}},
        {"MQTT topics", MQTT, &ProjectFiles::File_MQTT_Set_Topic,
         "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe/></MQTT_Set_Topic><!--SW_VERSION = 1.000-->", "",
         "<X><MQTT_Publish><row Topic='\xe9'/></MQTT_Publish><MQTT_Subscribe/></X>", 1, 0, true,
         {{1500, 1573}, {1578, 1578}, {1580, 1598}, {1600, 1608}}},
        {"BACnet objects", BACnet, &ProjectFiles::File_BACnet_Slave,
         "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus><!--SW_VERSION = 1.004-->", "",
         "<X><BACnet_in_Read><row Data_Type='\xe9'/></BACnet_in_Read><BACnet_in_Write/></X>", 1, 0, true,
         {{2000, 2060}, {2100, 2108}}},
        {"IEC 61850 variables", IEC61850_Variables_Decl, &ProjectFiles::File_IEC61850_Variables,
         "<IEC61850_Variables/><!--SW_VERSION = 1.001-->", "Y", "<X><row Name='\xe9'/></X>", 2, 0, false,
         {{2400, 2445}}},
        {"TLS certificates", TLS_Server_Known_Cert_Decl, &ProjectFiles::File_TLS_Known_Cert,
         "<TLS_Server_Known_Cert/><!--SW_VERSION = 1.001-->", "Y", "<X><row Certificate='\xe9'/></X>", 2, 0, false,
         {{2500, 2521}}},
        {"OPC UA variables", OPC_UA_Server_Decl, &ProjectFiles::File_OPC_UA_Server,
         "<OPC_UA_Server><OPC_UA_Server_Variables/></OPC_UA_Server><!--SW_VERSION = 1.001-->", "Y",
         "<X><OPC_UA_Server_Variables><row Type='\xe9'/></OPC_UA_Server_Variables></X>", 3, 0, false,
         {{2600, 2640}}},
        {"CAN receive frames", ReceiveCAN_Decl, &ProjectFiles::File_CAN_Rec_Frames,
         "<Receive_Frames/><!--SW_VERSION = 1.006-->", "Y", "<X><row COBID='\xe9'/></X>", 2, 0, false,
         {{2200, 2232}, {2234, 2258}}},
        {"CAN transmit frames", TransmitCAN_Decl, &ProjectFiles::File_CAN_Send_Frames,
         "<Transmit_Frames/><!--SW_VERSION = 1.006-->", "Y", "<X><row COBID='\xe9'/></X>", 2, 0, false,
         {{2300, 2363}}},
        {"KNX telegrams", KNX_Decl, &ProjectFiles::File_KNX_SetAccess,
         "<BACnet_to_KNX><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.000-->", "Y",
         "<X><KNX_in_Write><row Source_Address='\xe9'/></KNX_in_Write></X>", 2, 0, false, {{3100, 3138}, {3140, 3160}}},
        {"EtherCAT groups", EtherCATSlave_Group_Decl, &ProjectFiles::File_EtherCAT_Slave_Group,
         "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master/><Master_to_Slave/>"
         "</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.006-->",
         "", "<X><Slave_to_Master><row Group_Name='\xe9'/></Slave_to_Master><Master_to_Slave/></X>", 1, 0, false,
         {{3500, 3529}}},
        {"LoRaWAN rules", LoRa_Set_Decl, &ProjectFiles::File_LoRaWAN_SetAccess,
         "<LoRaWAN_Set_Access><LoRaWAN_Uplink/><LoRaWAN_Downlink/></LoRaWAN_Set_Access><!--SW_VERSION = 1.000-->", "Y",
         "<X><LoRaWAN_Uplink><row StartByte='\xe9'/></LoRaWAN_Uplink><LoRaWAN_Downlink/></X>", 2, 1, true,
         {{3200, 3249}}},
        {"CANopen PDOs", Set_PDO_Access_Decl, &ProjectFiles::File_PDO_CANopen,
         "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen><!--SW_VERSION = 1.001-->", "",
         "<X><Receive_PDO><row COB-ID='\xe9'/></Receive_PDO><Transmit_PDO/></X>", 1, 0, true, {{2800, 2891}}},
        {"CANopen SDO client", Set_SDO_Client_Access_Decl, &ProjectFiles::File_SDO_Client_CANopen,
         "<SDO_Client_CANopen><SDO_Read/><SDO_Write/></SDO_Client_CANopen><!--SW_VERSION = 1.001-->", "",
         "<X><SDO_Read><row Device_ID='\xe9'/></SDO_Read><SDO_Write/></X>", 1, 0, true, {{2900, 2979}}},
        {"CANopen SDO server", Set_SDO_Server_Access_Decl, &ProjectFiles::File_SDO_Server_CANopen,
         "<SDO_Server_CANopen><SDO_Read/><SDO_Write/></SDO_Server_CANopen><!--SW_VERSION = 1.001-->", "",
         "<X><SDO_Read><row Index='\xe9'/></SDO_Read><SDO_Write/></X>", 1, 0, true, {{3000, 3065}}},
        {"slave list", PROFINET_Master_Decl, &ProjectFiles::File_PROFINET_Master,
         "<EtherNetIP_Master_Access/><!--SW_VERSION = 1.108-->", "Y", "<X><row IP_Address='\xe9'/></X>", 2, 0, false,
         {{800, 850}, {940, 951}}},
    };
    return editors;
}
}  // namespace

TEST(ListEditorFamily, WithoutAFileEveryTableOpensWithFreshRowsAndOkWritesTheEmptyLayout)
{
    for (const Editor& x : Editors()) {
        SCOPED_TRACE(x.name);
        TestContext t;
        t.Open_Project("P");
        ListEditor editor(t.ctx, x.decl());
        editor.Show();
        EXPECT_EQ(t.prompt.Count(Kind::Warning), x.showWarnings);
        for (int table = 0; table < editor.Table_Count(); ++table) {
            const GridModel& g = editor.Grid(table);
            const int last = g.Row_Count() - 1;
            for (int r : {1, last}) {
                EXPECT_EQ(g.Text(r, 1), x.enable) << "table " << table << " row " << r;
                for (int c = 2; c < g.Col_Count(); ++c)
                    if (g.Kind(r, c) != CellKind::Check) {
                        EXPECT_EQ(g.Text(r, c), "") << table << "/" << r << "/" << c;
                    }
            }
        }
        t.prompt.Clear_Messages();
        EXPECT_TRUE(editor.OK());
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        EXPECT_EQ(Read_All(t.ctx.state.Files.*(x.file)), x.emptyFile);
    }
}

TEST(ListEditorFamily, AKeyTextThatIsNotUtf8IsReadAsWindows1252AndTold)
{
    for (const Editor& x : Editors()) {
        SCOPED_TRACE(x.name);
        TestContext t;
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.*(x.file), x.keyRow);
        ListEditor editor(t.ctx, x.decl());
        editor.Show();
        EXPECT_EQ(editor.Cell(0, 1, x.keyCol), QString(QChar(0xE9)));
        const QStringList warnings = t.prompt.Texts(Kind::Warning);
        ASSERT_EQ(warnings.size(), x.showWarnings + 1);
        EXPECT_TRUE(warnings.last().contains("Row 1, column \"")) << warnings.last().toStdString();
        EXPECT_TRUE(warnings.last().contains("not UTF-8")) << warnings.last().toStdString();
    }
}

TEST(ListEditorFamily, EveryShowingStartsOnTheFirstTabWhereTheEditorSaysSo)
{
    for (const Editor& x : Editors()) {
        TestContext t;
        t.Open_Project("P");
        ListEditorDialog dialog(t.ctx, x.decl());
        if (dialog.Editor().Table_Count() < 2) continue;
        SCOPED_TRACE(x.name);
        dialog.show();
        const int last = dialog.Editor().Table_Count() - 1;
        dialog.Show_Table(last);
        dialog.hide();
        dialog.show();
        EXPECT_EQ(dialog.Active_Table(), x.firstTabAtShow ? 0 : last);
        dialog.hide();
    }
}

TEST(ListEditorFamily, EveryTextItUsesIsBuiltIn)
{
    for (const Editor& x : Editors())
        for (const auto& [from, to] : x.texts)
            for (int n = from; n <= to; ++n) EXPECT_TRUE(Has_Builtin_Text(n)) << x.name << " " << n;
}
