// What every list editor of the family does alike, one row per editor: the tables, their numbers,
// headers and hints and the empty file when there is no list yet, attributes that are not UTF-8,
// the tab of each showing, the texts it uses. Each editor's own checks stay in its own test file.
#include "lists/BACnetSlaveSetAccess.h"
#include "lists/BACnetSlaveSetAccess_List.h"
#include "lists/CAN_Frames_Access.h"
#include "lists/CAN_Frames_List.h"
#include "lists/EtherCATSlave.h"
#include "lists/EtherCATSlave_Group.h"
#include "lists/EtherCATSlave_Group_List.h"
#include "lists/EtherCATSlave_List.h"
#include "lists/IEC61850_Variables.h"
#include "lists/IOLinkSlave.h"
#include "lists/IOLinkSlave_List.h"
#include "lists/KNXAccess.h"
#include "lists/KNX_List.h"
#include "lists/ListEditor.h"
#include "lists/ListEditorDialog.h"
#include "lists/LoRa_Set_Access.h"
#include "lists/LoRa_Set_List.h"
#include "lists/MQTT_Set_Topic.h"
#include "lists/MQTT_Set_Topic_List.h"
#include "lists/OPC_UA_Server_Access.h"
#include "lists/PROFINET_Master_Access.h"
#include "lists/PROFINET_Master_List.h"
#include "lists/SNMP_Trap_Access.h"
#include "lists/SNMP_Trap_List.h"
#include "lists/Set_PDO_Access.h"
#include "lists/Set_PDO_List.h"
#include "lists/Set_SDO_Client_Access.h"
#include "lists/Set_SDO_Client_List.h"
#include "lists/Set_SDO_Server_Access.h"
#include "lists/Set_SDO_Server_List.h"
#include "lists/TLS_Server_Known_Cert.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QTabWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {
using Kind = Prompt::Kind;

// A text in a column of a table: a header, a hint, or a cell of every fresh row.
struct Text {
    // Index of the table in the editor, as taken by Grid and Cell.
    int table;
    // Column in that table, counted with the row-number column as column 0.
    int col;
    const char* text;
};

// A cell of the first row of a file and what it shows.
struct Cell {
    // Index of the table in the editor.
    int table;
    int col;
    // The expected text of this cell in data row 1. Both sides are compared as std::string, so a
    // failure prints readable text.
    QString text;
};

// One entry of the family table. It holds how to build the editor and its dialog, the file the
// editor owns, and every expectation the tests below check. Fields that are left out keep their
// defaults, so each entry lists only what differs from them.
struct Editor {
    const char* name;
    // Returns a fresh declaration on each call, so every test builds its ListEditor from an
    // unshared copy.
    ListEditorDecl (*decl)();
    // Pointer to a member of ProjectFiles. It is applied to t.ctx.state.Files, so each test gets
    // the path inside the project it opened.
    QString ProjectFiles::*file;
    // Used only by the tab test, which needs the real dialog; the other tests drive a bare
    // ListEditor.
    std::unique_ptr<ListEditorDialog> (*form)(AppContext&);  // its window
    // Data rows per table. The grid holds one more row, row 0, which holds the headers, and the
    // size of this vector is the expected table count.
    std::vector<int> rows;       // rows of each table
    std::vector<int> cols;       // columns of each table, the row-number column included
    // The fresh-row check expects r - 1 + firstNumber in column 0 of grid row r, so with 0 the
    // rows read 0, 1, 2 and so on.
    int firstNumber = 1;              // what column 0 shows in row 1
    // This text is expected in column 1 even when it is empty, so an editor without an Enable
    // column must show an empty column 1.
    const char* enable = "Y";         // column 1 of a fresh row ("": no Enable column)
    std::vector<Text> fresh = {};     // the other cells of a fresh row that are not empty
    std::vector<Text> headers = {};   // after the texts are set
    std::vector<Text> hints = {};
    // Compared byte for byte, trailing comment included. Tables that hold only fresh rows appear
    // as empty elements.
    QByteArray emptyFile;             // what OK writes when nothing was typed
    // Used as the expected warning count and also as the total message count after Show. The
    // odd-file test expects one warning more, and the reopening test expects this same count.
    int showWarnings = 0;             // warnings every showing gives without a file (LoRaWAN: no payload size)
    // Checked only for editors with at least two tables.
    int openTable = 0;                // the table the window opens on
    // When false, the tab test expects a new showing to keep the table that was active before
    // hiding.
    bool firstTabAtShow = false;      // every showing starts on the first tab
    QByteArray odd;                   // a file whose first row holds bytes that are not UTF-8, the key among them
    std::vector<Cell> oddCells = {};  // what that row shows: fallback texts, or the bytes read as Windows-1252
    // Compared with the column named in the warning. Null means the warning must not mention a
    // default at all.
    const char* oddDefault = nullptr; // the first column of table 0 there that shows its fallback (null: none did)
    // Inclusive ranges of text numbers, each of which must be present in the built-in texts.
    std::vector<std::pair<int, int>> texts;  // text numbers it uses
};

// Bytes 80 93 E9 94 read as Windows-1252: the euro sign, the curly quotes (which Latin-1 would
// read as control characters) and e acute.
const QString w1252 = QString(QChar(0x20AC)) + QChar(0x201C) + QChar(0xE9) + QChar(0x201D), ff(QChar(0xFF));

// Headers of a table from column 0 on.
std::vector<Text> Header_Row(int table, std::initializer_list<const char*> texts)
{
    // Columns are numbered from 0 in the order given, so the list must name every column up to the
    // last one wanted, starting with the row-number column.
    std::vector<Text> out;
    int col = 0;
    for (const char* t : texts) out.push_back({table, col++, t});
    return out;
}

// a is taken by value and returned, so the joined list is built in that copy and b is left
// unchanged; this lets two Header_Row results be chained in one initializer.
std::vector<Text> operator+(std::vector<Text> a, const std::vector<Text>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Fits each dialog type's constructor to one function-pointer type, so the table can store it. The
// caller owns the result through the base ListEditorDialog.
template <class Window>
std::unique_ptr<ListEditorDialog> Form(AppContext& ctx)
{
    return std::make_unique<Window>(ctx);
}

// These two declarations take an argument, and the wrappers pass {} so they match the no-argument
// decl pointer.
ListEditorDecl MQTT() { return MQTT_Set_Topic_Decl({}); }
ListEditorDecl BACnet() { return BACnetSlaveSetAccess_Decl({}); }

const std::vector<Editor>& Editors()
{
    // The table is built on the first call and shared by every test. Designated initializers must
    // name fields in their declared order, so an entry setting both showWarnings and
    // firstTabAtShow, as LoRaWAN does, lists them in that order.
    static const std::vector<Editor> editors = {
        {.name = "SNMP traps", .decl = SNMP_Trap_Decl, .file = &ProjectFiles::File_SNMP_Trap,
         .form = Form<TFSNMP_Trap_Access>,
         .rows = {256, 256}, .cols = {15, 10},
         .headers = {{0, 7, "Time (ms)"}, {0, 13, "Conversion"}},
         .hints = {{0, 13, "Select the Data Conversion from Float to Int"},
                   {1, 1, "Enable/Disable the Row with the SNMP Trap Request"},
                   {1, 8, "Select the Data Conversion from Int to Float"}},
         .emptyFile = "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.001-->",
         .odd = "<X><SNMP_Trap_Read><row Community_Name='\x80\x93\xe9\x94' Enable='\xff' On_Change='\xff' On_Command='\xfe' "
                "On_Timer='\xff' Time='\xff' Conversion='\xff' Mnemonic='m'/></SNMP_Trap_Read><SNMP_Trap_Write/></X>",
         .oddCells = {{0, 2, w1252}, {0, 1, "Y"}, {0, 4, "N"}, {0, 5, "N"}, {0, 6, "N"}, {0, 7, ff}, {0, 13, "None"},
                      {0, 14, "m"}},
         .oddDefault = "Enable",
         .texts = {{1400, 1486}}},
        // The hints of the hidden columns stay in place.
        {.name = "MQTT topics", .decl = MQTT, .file = &ProjectFiles::File_MQTT_Set_Topic,
         .form = Form<TFMQTT_Set_Topic>,
         .rows = {1024, 1024}, .cols = {18, 15}, .enable = "",
         .headers = {{0, 13, "Time(ms)"}},
         .hints = {{0, 9, "Insert the Template"}, {0, 17, "Description of MQTT Topic"},
                   {1, 8, "Insert the Port of Device Where to Send the Ethernet Message"}},
         .emptyFile = "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe/></MQTT_Set_Topic><!--SW_VERSION = 1.000-->",
         .firstTabAtShow = true,
         .odd = "<X><MQTT_Publish><row Topic='\x80\x93\xe9\x94' DataType='\xff' OnChange='\xff' OnTimer='\xfe' Time='\xff'/>"
                "</MQTT_Publish><MQTT_Subscribe/></X>",
         .oddCells = {{0, 1, w1252}, {0, 10, "N"}, {0, 12, "N"}, {0, 4, ff}, {0, 13, ff}},
         .oddDefault = "OnChange",
         .texts = {{1500, 1573}, {1578, 1578}, {1580, 1598}, {1600, 1608}}},
        {.name = "BACnet objects", .decl = BACnet, .file = &ProjectFiles::File_BACnet_Slave,
         .form = Form<TFBACnetSlaveSetAccess>,
         .rows = {2000, 2000}, .cols = {8, 8}, .enable = "",
         .headers = {{0, 1, "Data Type"}, {1, 1, "Data Type"}},
         .emptyFile = "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus><!--SW_VERSION = 1.004-->",
         .firstTabAtShow = true,
         .odd = "<X><BACnet_in_Read><row Data_Type='\x80\x93\xe9\x94'/></BACnet_in_Read><BACnet_in_Write/></X>",
         .oddCells = {{0, 1, w1252}},
         .texts = {{2000, 2060}, {2100, 2108}}},
        {.name = "IEC 61850 variables", .decl = IEC61850_Variables_Decl, .file = &ProjectFiles::File_IEC61850_Variables,
         .form = Form<TFIEC61850_Variables>,
         .rows = {50}, .cols = {13},
         .headers = {{0, 9, "Molt. Factor"}, {0, 11, "Swap Word"}},
         .hints = {{0, 12, "Insert the Description of IEC61850 Variable"}},
         .emptyFile = "<IEC61850_Variables/><!--SW_VERSION = 1.001-->",
         .odd = "<X><row Enable='\xff' Name='\x80\x93\xe9\x94' Type='Int' ReadOnly='\xff' Swap='\xff' SwapWord='\xff' "
                "Mnemonic='\xff'/></X>",
         .oddCells = {{0, 2, w1252}, {0, 1, "Y"}, {0, 3, "Int"}, {0, 4, ""}, {0, 5, "N"}, {0, 10, "N"}, {0, 11, "N"},
                      {0, 12, ff}},
         .oddDefault = "Enable",
         .texts = {{2400, 2445}}},
        {.name = "TLS certificates", .decl = TLS_Server_Known_Cert_Decl, .file = &ProjectFiles::File_TLS_Known_Cert,
         .form = Form<TFTLS_Server_Known_Cert>,
         .rows = {10}, .cols = {4},
         .headers = {{0, 2, "Certificate"}},
         .hints = {{0, 2, "Insert the TLS Certificate"}},
         .emptyFile = "<TLS_Server_Known_Cert/><!--SW_VERSION = 1.001-->",
         .odd = "<X><row Certificate='\x80\x93\xe9\x94'/></X>",
         .oddCells = {{0, 2, w1252}},
         .texts = {{2500, 2521}}},
        {.name = "OPC UA variables", .decl = OPC_UA_Server_Decl, .file = &ProjectFiles::File_OPC_UA_Server,
         .form = Form<TFOPC_UA_Server_Access>,
         .rows = {250}, .cols = {13},
         .fresh = {{0, 9, "N"}, {0, 10, "N"}, {0, 11, "N"}},
         .headers = {{0, 2, "Node Type"}, {0, 8, "R/W"}},
         .emptyFile = "<OPC_UA_Server><OPC_UA_Server_Variables/></OPC_UA_Server><!--SW_VERSION = 1.001-->",
         .odd = "<X><OPC_UA_Server_Variables><row Type='\x80\x93\xe9\x94'/></OPC_UA_Server_Variables></X>",
         .oddCells = {{0, 3, w1252}},
         .texts = {{2600, 2640}}},
        {.name = "CAN receive frames", .decl = ReceiveCAN_Decl, .file = &ProjectFiles::File_CAN_Rec_Frames,
         .form = Form<TFReceiveCAN>,
         .rows = {512}, .cols = {15},
         .headers = {{0, 2, "CobID"}, {0, 5, "TimeOut"}, {0, 13, "Byte8"}, {0, 14, "Mnemonic"}},
         .emptyFile = "<Receive_Frames/><!--SW_VERSION = 1.006-->",
         .odd = "<X><row Enable='\xff' COBID='\x80\x93\xe9\x94' TimeOut='\xff' Byte1='\xff' Mnemonic='\xff'/></X>",
         .oddCells = {{0, 2, w1252}, {0, 1, "Y"}, {0, 5, "0"}, {0, 6, ff}, {0, 14, ff}},
         .oddDefault = "Enable",
         .texts = {{2200, 2232}, {2234, 2258}}},
        {.name = "CAN transmit frames", .decl = TransmitCAN_Decl, .file = &ProjectFiles::File_CAN_Send_Frames,
         .form = Form<TFTransmitCAN>,
         .rows = {512}, .cols = {18},
         .headers = Header_Row(0, {"N", "Enable", "CobID", "Type", "Dimension", "OnChange", "OnCMD", "OnTimer", "Time"}) +
                    std::vector<Text>{{0, 16, "Byte8"}, {0, 17, "Mnemonic"}},
         .emptyFile = "<Transmit_Frames/><!--SW_VERSION = 1.006-->",
         .odd = "<X><row Enable='\xff' COBID='\x80\x93\xe9\x94' CAN_Type='\xff' OnChange='\xff' OnCMD='\xff' OnTimer='\xff' "
                "Time='\xff'/></X>",
         .oddCells = {{0, 2, w1252}, {0, 1, "Y"}, {0, 3, "2.0A (11 bits)"}, {0, 5, "N"}, {0, 6, "N"}, {0, 7, "N"},
                      {0, 8, "0"}},
         .oddDefault = "Enable",
         .texts = {{2300, 2363}}},
        // Extended has no fallback text: its bytes are kept (the box shows clear).
        {.name = "KNX telegrams", .decl = KNX_Decl, .file = &ProjectFiles::File_KNX_SetAccess,
         .form = Form<TFKNXAccess>,
         .rows = {1024}, .cols = {17},
         .headers = {{0, 2, "Source Add"}, {0, 16, "Mnemonic"}},
         .emptyFile = "<BACnet_to_KNX><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.000-->",
         .odd = "<X><KNX_in_Write><row Source_Address='\x80\x93\xe9\x94' Enable='\xff' Priority='\xff' Format='\xff' "
                "On_Command='\xff' On_Timer='\xff' Extended='\xff'/></KNX_in_Write></X>",
         .oddCells = {{0, 2, w1252}, {0, 1, "Y"}, {0, 5, "Normal"}, {0, 6, "None"}, {0, 9, "N"}, {0, 11, "N"}, {0, 7, ff}},
         .oddDefault = "Enable",
         .texts = {{3100, 3138}, {3140, 3160}}},
        {.name = "EtherCAT variables", .decl = EtherCATSlave_Decl, .file = &ProjectFiles::File_EtherCAT_Slave,
         .form = Form<TFEtherCATSlave>,
         .rows = {256, 256}, .cols = {10, 9},
         .headers = Header_Row(0, {"N", "Enable", "Type", "Length", "Name", "Init Value", "Position", "Start Bit",
                                   "Group", "Mnemonic"}) +
                    Header_Row(1, {"N", "Enable", "Type", "Length", "Name", "Position", "Start Bit", "Group", "Mnemonic"}),
         .hints = {{0, 8, "Select the Group of EtherCAT Slave Variable"},
                   {1, 5, "Internal array Position of EtherCAT Slave Variable (read only)"}},
         .emptyFile = "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master/><EtherCAT_Master_To_Slave/>"
                      "</EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.006-->",
         .odd = "<X><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Type='\x80\x93\xe9\x94'/></EtherCAT_Slave_To_Master>"
                "<EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></X>",
         .oddCells = {{0, 2, w1252}},
         .texts = {{986, 986}, {2700, 2717}, {2719, 2726}, {2728, 2764}}},
        {.name = "EtherCAT groups", .decl = EtherCATSlave_Group_Decl, .file = &ProjectFiles::File_EtherCAT_Slave_Group,
         .form = Form<TFEtherCATSlave_Group>,
         .rows = {16, 16}, .cols = {4, 4}, .enable = "",
         .headers = {{0, 2, "Num Variables"}, {1, 1, "Group Name"}},
         .emptyFile = "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master/><Master_to_Slave/>"
                      "</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.006-->",
         .odd = "<X><Slave_to_Master><row Group_Name='\x80\x93\xe9\x94' Num_Variables='\xff' Mnemonic='m'/></Slave_to_Master>"
                "<Master_to_Slave/></X>",
         .oddCells = {{0, 1, w1252}, {0, 2, ff}, {0, 3, "m"}},
         .texts = {{3500, 3529}}},
        // Rule numbers start at 0.
        {.name = "LoRaWAN rules", .decl = LoRa_Set_Decl, .file = &ProjectFiles::File_LoRaWAN_SetAccess,
         .form = Form<TFLoRa_Set_Access>,
         .rows = {256, 256}, .cols = {9, 5}, .firstNumber = 0,
         .headers = {{0, 7, "Time (s)"}},
         .emptyFile = "<LoRaWAN_Set_Access><LoRaWAN_Uplink/><LoRaWAN_Downlink/></LoRaWAN_Set_Access><!--SW_VERSION = 1.000-->",
         .showWarnings = 1, .firstTabAtShow = true,
         .odd = "<X><LoRaWAN_Uplink><row Enable='\xff' StartByte='\x80\x93\xe9\x94' OnChange='\xff' OnCMD='\xff' OnTimer='\xff' "
                "Time='\xff'/></LoRaWAN_Uplink><LoRaWAN_Downlink/></X>",
         .oddCells = {{0, 2, w1252}, {0, 1, "Y"}, {0, 4, "N"}, {0, 5, "N"}, {0, 6, "N"}, {0, 7, ff}},
         .oddDefault = "Enable",
         .texts = {{3200, 3249}}},
        {.name = "CANopen PDOs", .decl = Set_PDO_Access_Decl, .file = &ProjectFiles::File_PDO_CANopen,
         .form = Form<TFSet_PDO_Access>,
         .rows = {30, 30}, .cols = {13, 14}, .enable = "",
         .headers = {{0, 1, "COB-ID"}, {0, 10, "Add B8"}, {0, 11, "TimeOut"}, {1, 12, "On Change"}},
         .emptyFile = "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen><!--SW_VERSION = 1.001-->",
         .firstTabAtShow = true,
         .odd = "<X><Receive_PDO><row COB-ID='\x80\x93\xe9\x94'/></Receive_PDO><Transmit_PDO/></X>",
         .oddCells = {{0, 1, w1252}},
         .texts = {{2800, 2891}}},
        {.name = "CANopen SDO client", .decl = Set_SDO_Client_Access_Decl, .file = &ProjectFiles::File_SDO_Client_CANopen,
         .form = Form<TFSet_SDO_Client_Access>,
         .rows = {256, 256}, .cols = {11, 12}, .enable = "",
         .headers = {{0, 1, "ID Device"}, {0, 6, "Add Byte1"}, {1, 6, "On Change"}},
         .emptyFile = "<SDO_Client_CANopen><SDO_Read/><SDO_Write/></SDO_Client_CANopen><!--SW_VERSION = 1.001-->",
         .firstTabAtShow = true,
         .odd = "<X><SDO_Read><row Device_ID='\x80\x93\xe9\x94'/></SDO_Read><SDO_Write/></X>",
         .oddCells = {{0, 1, w1252}},
         .texts = {{2900, 2979}}},
        {.name = "CANopen SDO server", .decl = Set_SDO_Server_Access_Decl, .file = &ProjectFiles::File_SDO_Server_CANopen,
         .form = Form<TFSet_SDO_Server_Access>,
         .rows = {500, 500}, .cols = {9, 9}, .enable = "",
         .headers = {{0, 1, "Index"}, {1, 7, "Add Byte4"}},
         .emptyFile = "<SDO_Server_CANopen><SDO_Read/><SDO_Write/></SDO_Server_CANopen><!--SW_VERSION = 1.001-->",
         .firstTabAtShow = true,
         .odd = "<X><SDO_Read><row Index='\x80\x93\xe9\x94'/></SDO_Read><SDO_Write/></X>",
         .oddCells = {{0, 1, w1252}},
         .texts = {{3000, 3065}}},
        // The window opens on the input process data and reopens on the page that was last active.
        {.name = "IO-Link", .decl = IOLink_Slave_Decl, .file = &ProjectFiles::File_IOLink_Slave,
         .form = Form<TFIOLinkSlave>,
         .rows = {512, 512, 512}, .cols = {16, 11, 11},
         .headers = {{1, 9, "Description"}, {2, 3, "Length"}},
         .hints = {{2, 3, "Insert the Dimension of Process Data"}, {2, 9, "Insert the Description of Process Data"}},
         .emptyFile = "<IOLinkSlave><Variables/><Process_Data><Process_Data_Input/><Process_Data_Output/>"
                      "</Process_Data></IOLinkSlave><!--SW_VERSION = 1.001-->",
         .openTable = 1,
         .odd = "<X><Variables><row Index='\x80\x93\xe9\x94'/></Variables><Process_Data><Process_Data_Input/><Process_Data_Output/>"
                "</Process_Data></X>",
         .oddCells = {{0, 2, w1252}},
         .texts = {{990, 990}, {3300, 3412}}},
        // An Enable that cannot be read leaves the row disabled.
        {.name = "slave list", .decl = PROFINET_Master_Decl, .file = &ProjectFiles::File_PROFINET_Master,
         .form = Form<TFPROFINET_Master_Access>,
         .rows = {10}, .cols = {12},
         .headers = {{0, 2, "IP Address"}, {0, 9, "Num Input"}},
         .emptyFile = "<EtherNetIP_Master_Access/><!--SW_VERSION = 1.108-->",
         .odd = "<X><row Enable='\xff' IP_Address='1.2.3.\xfe' Mnemonic='ok'/></X>",
         .oddCells = {{0, 2, "1.2.3." + QString(QChar(0xFE))}, {0, 1, "N"}, {0, 11, "ok"}},
         .oddDefault = "Enable",
         .texts = {{800, 850}, {940, 950}, {3666, 3666}}},
    };
    // Returns a reference to the static table, which stays valid for the rest of the run.
    return editors;
}
}  // namespace

TEST(ListEditorFamily, WithoutAFileEveryTableOpensWithFreshRowsAndOkWritesTheEmptyLayout)
{
    for (const Editor& x : Editors()) {
        // SCOPED_TRACE tags every failure in this iteration with the editor's name, since all
        // editors run inside one test.
        SCOPED_TRACE(x.name);
        // Each editor gets a new context and project, so no file or message carries over from the
        // one before.
        TestContext t;
        t.Open_Project("P");
        // The editor is built from its declaration without a window. Set_Lang runs before Show, so
        // headers and hints already hold their texts when they are read below.
        ListEditor editor(t.ctx, x.decl());
        editor.Set_Lang();
        editor.Show();
        // Without a file, Show may raise only the editor's own warnings. Both the warning count
        // and the total message count must equal showWarnings.
        EXPECT_EQ(t.prompt.Count(Kind::Warning), x.showWarnings);
        EXPECT_EQ(t.prompt.Texts().size(), x.showWarnings);
        EXPECT_EQ(editor.Table_Count(), int(x.rows.size()));
        // The loop stops at the smaller of the two counts. A wrong table count has already been
        // reported, and the loop does not index past the rows vector.
        for (int table = 0; table < editor.Table_Count() && table < int(x.rows.size()); ++table) {
            const GridModel& g = editor.Grid(table);
            // The extra row is header row 0.
            EXPECT_EQ(g.Row_Count(), x.rows[size_t(table)] + 1) << "table " << table;
            EXPECT_EQ(g.Col_Count(), x.cols[size_t(table)]) << "table " << table;
            // Every fresh row alike: its number, the Enable text, and empty cells but the listed ones.
            QStringList fresh(g.Col_Count());
            // Column 1 is set for every editor, so an editor without an Enable column must show an
            // empty text there.
            fresh[1] = x.enable;
            for (const Text& c : x.fresh)
                if (c.table == table && c.col < fresh.size()) fresh[c.col] = c.text;
            for (int r = 1; r < g.Row_Count(); ++r) {
                // Grid row r shows r - 1 + firstNumber: row 1 shows 1, or 0 for the LoRaWAN rules.
                fresh[0] = QString::number(r - 1 + x.firstNumber);
                QStringList shown;
                for (int c = 0; c < g.Col_Count(); ++c) shown << g.Text(r, c);
                // Only the first mismatching row of each table is reported, so a table of 2000
                // fresh rows cannot flood the output.
                if (shown != fresh) {
                    ADD_FAILURE() << "table " << table << " row " << r << ": " << shown.join('|').toStdString()
                                  << " instead of " << fresh.join('|').toStdString();
                    break;
                }
            }
        }
        // Headers are read as row 0 of the table through Cell.
        for (const Text& h : x.headers)
            EXPECT_EQ(editor.Cell(h.table, 0, h.col).toStdString(), h.text) << "header " << h.table << "/" << h.col;
        for (const Text& h : x.hints)
            EXPECT_EQ(editor.Grid(h.table).Hint(h.col).toStdString(), h.text) << "hint " << h.table << "/" << h.col;
        // The messages from Show are cleared, so that OK on an untouched editor must succeed and
        // raise none of its own.
        t.prompt.Clear_Messages();
        EXPECT_TRUE(editor.OK());
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        // The member pointer is applied to this context's files, so the path is the one that
        // Open_Project set up.
        EXPECT_EQ(Read_All(t.ctx.state.Files.*(x.file)), x.emptyFile);
    }
}

TEST(ListEditorFamily, AttributesThatAreNotUtf8TakeTheirFallbacksOrAreReadAsWindows1252AndAreTold)
{
    for (const Editor& x : Editors()) {
        SCOPED_TRACE(x.name);
        TestContext t;
        t.Open_Project("P");
        // The bytes are written raw, under a root named X rather than the editor's own. The
        // expected cells show that rows are still found, so loading goes by the section path below
        // the root.
        Write_All(t.ctx.state.Files.*(x.file), x.odd);
        ListEditor editor(t.ctx, x.decl());
        // Set_Lang is not called here, because only cell texts and warnings are checked.
        editor.Show();
        for (const Cell& c : x.oddCells)
            EXPECT_EQ(editor.Cell(c.table, 1, c.col).toStdString(), c.text.toStdString()) << c.table << "/" << c.col;
        const QStringList warnings = t.prompt.Texts(Kind::Warning);
        // Exactly one warning is added to those every showing gives, and it is the last one, so
        // all the bad cells of the file are reported in a single message.
        ASSERT_EQ(warnings.size(), x.showWarnings + 1);
        EXPECT_TRUE(warnings.last().contains("Row 1, column \"")) << warnings.last().toStdString();
        EXPECT_TRUE(warnings.last().contains("not UTF-8")) << warnings.last().toStdString();
        // A default taken is told where one was taken, naming the first such cell; a text kept is
        // not said to have taken one.
        const QString defaulted =
            x.oddDefault ? QStringLiteral("Row 1, column \"%1\" is a check box or a choice").arg(x.oddDefault) : QString();
        // The word default must appear exactly when oddDefault is set. Where every odd byte was
        // kept as text, the warning must not describe a default.
        EXPECT_EQ(warnings.last().contains("default"), x.oddDefault != nullptr) << warnings.last().toStdString();
        if (x.oddDefault) {
            // The warning names only the first cell that fell back. For the SNMP traps that is
            // Enable, although several of its columns fell back.
            EXPECT_TRUE(warnings.last().contains(defaulted)) << warnings.last().toStdString();
        }
    }
}

TEST(ListEditorFamily, EveryShowingStartsOnTheFirstTabWhereTheEditorSaysSo)
{
    for (const Editor& x : Editors()) {
        TestContext t;
        t.Open_Project("P");
        // The dialog is built through the entry's form function, because the tab handling lives in
        // the window and not in ListEditor.
        const std::unique_ptr<ListEditorDialog> dialog = x.form(t.ctx);
        // Editors with a single table have no tabs. They are skipped before SCOPED_TRACE, so they
        // add nothing to the trace.
        if (dialog->Editor().Table_Count() < 2) continue;
        SCOPED_TRACE(x.name);
        dialog->show();
        // The first showing must open on openTable, which is 1 for IO-Link and 0 for every other
        // entry.
        EXPECT_EQ(dialog->Active_Table(), x.openTable);
        const int last = dialog->Editor().Table_Count() - 1;
        // Moving to the last table and then hiding and showing again tells the two behaviours
        // apart: editors that restart show table 0, the others keep the last table.
        dialog->Show_Table(last);
        EXPECT_EQ(dialog->Active_Table(), last);
        dialog->hide();
        dialog->show();
        EXPECT_EQ(dialog->Active_Table(), x.firstTabAtShow ? 0 : last);
        dialog->hide();
    }
}

TEST(ListEditorFamily, EveryTextItUsesIsBuiltIn)
{
    // Every number in each inclusive range is checked, so a gap in the numbers must be written as
    // two ranges, as several entries do.
    for (const Editor& x : Editors())
        for (const auto& [from, to] : x.texts)
            for (int n = from; n <= to; ++n) EXPECT_TRUE(Has_Builtin_Text(n)) << x.name << " " << n;
}

// What an editor saves it reads back without a word: a row of each table left disabled with only
// its key typed (every other cell as a fresh row has it, choices never made) is saved by OK and,
// at the next opening, gives no message.
TEST(ListEditorFamily, ARowSavedWithItsChoicesNeverMadeOpensAgainWithoutAMessage)
{
    for (const Editor& x : Editors()) {
        SCOPED_TRACE(x.name);
        TestContext t;
        t.Open_Project("P");
        ListEditor editor(t.ctx, x.decl());
        editor.Show();
        for (int table = 0; table < editor.Table_Count(); ++table) {
            // Table gives each table's declaration: key is the column typed into, and an enable
            // rule other than None marks a table whose column 1 is set to N.
            const ListTable& decl = editor.Table(table);
            if (decl.enable != EnableRule::None) editor.Grid(table).Set_Text(1, 1, "N");
            // Only the key column gets a value, 7. Every other cell keeps its fresh text, so no
            // choice is ever made.
            editor.Grid(table).Set_Text(1, decl.key, "7");
        }
        t.prompt.Clear_Messages();
        // A refused OK is accepted only when table 0 has no Enable rule. A refusal on any other
        // editor fails the expectation and prints the messages raised.
        if (!editor.OK()) {
            // Rows of an editor without an Enable column are checked: such a row is not saved.
            EXPECT_TRUE(editor.Table(0).enable == EnableRule::None) << t.prompt.Texts().join('|').toStdString();
            continue;
        }
        t.prompt.Clear_Messages();
        // A second editor on the same context reads back the file that OK wrote. The only messages
        // allowed are the editor's usual showWarnings.
        ListEditor again(t.ctx, x.decl());
        again.Show();
        EXPECT_EQ(t.prompt.Texts().size(), x.showWarnings) << t.prompt.Texts().join('|').toStdString();
        // Row 1 of every table must give back the key 7, so the row was both saved and read again.
        for (int table = 0; table < again.Table_Count(); ++table)
            EXPECT_EQ(again.Grid(table).Text(1, again.Table(table).key), "7") << "table " << table;
    }
}
