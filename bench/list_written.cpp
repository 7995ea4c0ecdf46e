// Every list as the program writes it, at the most rows its tables hold: opened (the file read,
// checked and put in the grid, as the window's show does) and saved by OK. A list the program
// wrote holds nothing that its checks tell, so they should cost next to nothing here: compare the
// instructions (valgrind --tool=callgrind) with an earlier build of the same benchmark.
//
//   bench_list_written --benchmark_counters_tabular=true

#include "SilentPrompt.h"
#include "WidgetBench.h"
#include "common/AppContext.h"
#include "common/GridModel.h"
#include "common/ModelConstants.h"
#include "lists/BACnetSlaveSetAccess_List.h"
#include "lists/CAN_Frames_List.h"
#include "lists/EtherCATSlave_Group_List.h"
#include "lists/EtherCATSlave_List.h"
#include "lists/IEC61850_Variables.h"
#include "lists/IOLinkSlave_List.h"
#include "lists/KNX_List.h"
#include "lists/ListEditor.h"
#include "lists/LoRa_Set_List.h"
#include "lists/MQTT_Set_Topic_List.h"
#include "lists/OPC_UA_Server_Access.h"
#include "lists/PROFINET_Master_List.h"
#include "lists/SNMP_Trap_List.h"
#include "lists/Set_PDO_List.h"
#include "lists/Set_SDO_Client_List.h"
#include "lists/Set_SDO_Server_List.h"
#include "lists/TLS_Server_Known_Cert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
using bench::Silent_Prompt;

struct Editor {
    const char* name;
    ListEditorDecl (*decl)();
    QString ProjectFiles::*file;
};

ListEditorDecl MQTT() { return MQTT_Set_Topic_Decl({}); }
ListEditorDecl BACnet() { return BACnetSlaveSetAccess_Decl({}); }

const Editor kEditors[] = {
    {"SNMP", SNMP_Trap_Decl, &ProjectFiles::File_SNMP_Trap},
    {"MQTT", MQTT, &ProjectFiles::File_MQTT_Set_Topic},
    {"BACnet", BACnet, &ProjectFiles::File_BACnet_Slave},
    {"IEC61850", IEC61850_Variables_Decl, &ProjectFiles::File_IEC61850_Variables},
    {"TLS", TLS_Server_Known_Cert_Decl, &ProjectFiles::File_TLS_Known_Cert},
    {"OPC_UA", OPC_UA_Server_Decl, &ProjectFiles::File_OPC_UA_Server},
    {"CAN_receive", ReceiveCAN_Decl, &ProjectFiles::File_CAN_Rec_Frames},
    {"CAN_transmit", TransmitCAN_Decl, &ProjectFiles::File_CAN_Send_Frames},
    {"KNX", KNX_Decl, &ProjectFiles::File_KNX_SetAccess},
    {"EtherCAT_variables", EtherCATSlave_Decl, &ProjectFiles::File_EtherCAT_Slave},
    {"EtherCAT_groups", EtherCATSlave_Group_Decl, &ProjectFiles::File_EtherCAT_Slave_Group},
    {"LoRaWAN", LoRa_Set_Decl, &ProjectFiles::File_LoRaWAN_SetAccess},
    {"PDO", Set_PDO_Access_Decl, &ProjectFiles::File_PDO_CANopen},
    {"SDO_client", Set_SDO_Client_Access_Decl, &ProjectFiles::File_SDO_Client_CANopen},
    {"SDO_server", Set_SDO_Server_Access_Decl, &ProjectFiles::File_SDO_Server_CANopen},
    {"IO_Link", IOLink_Slave_Decl, &ProjectFiles::File_IOLink_Slave},
    {"slave_list", PROFINET_Master_Decl, &ProjectFiles::File_PROFINET_Master},
};

struct Program {
    QTemporaryDir dir;
    Silent_Prompt prompt;
    AppContext ctx{prompt, Build_Model()};
    Program()
    {
        ctx.Lang_List.Load_Default_Lang();
        bench::Open_Project_P(ctx.state, dir.path());
    }
};

Program& The_Program()
{
    static Program p;
    return p;
}

// Every row of every table filled as a user would: a choice takes the first of its list, a check
// box is ticked, any other cell a short text of its own. The editor's own checks of the values
// are left out (they are the same before and after the checks of the file measured here), so
// that OK saves whatever the rows hold.
void BM_List_Written(benchmark::State& s)
{
    Program& p = The_Program();
    const Editor& x = kEditors[s.range(0)];
    ListEditorDecl decl = x.decl();
    decl.Controllo_dati = nullptr;
    ListEditor editor(p.ctx, std::move(decl));
    QFile::remove(p.ctx.state.Files.*(x.file));
    editor.Show();
    int rows = 0;
    for (int t = 0; t < editor.Table_Count(); ++t) {
        GridModel& grid = editor.Grid(t);
        const ListTable& table = editor.Table(t);
        for (int r = 1; r < grid.Row_Count(); ++r, ++rows)
            for (int c = 1; c < int(table.columns.size()); ++c) {
                const GridColumn& look = table.columns[size_t(c)].look;
                grid.Set_Text(r, c, look.kind == CellKind::Check ? QStringLiteral("Y")
                                    : !look.pickList.isEmpty() ? look.pickList.front()
                                                               : QStringLiteral("v%1").arg(r));
            }
    }
    if (!editor.OK()) s.SkipWithError("the list was not saved");
    const qint64 bytes = QFile(p.ctx.state.Files.*(x.file)).size();
    p.prompt.told = 0;
    for (auto _ : s) {
        editor.Show();
        if (!editor.OK()) s.SkipWithError("the list was not saved");
    }
    s.SetLabel(x.name);
    s.counters["rows"] = rows;
    s.counters["MB"] = double(bytes) / 1e6;
    s.counters["told"] = p.prompt.told;
}

}  // namespace

BENCHMARK(BM_List_Written)->DenseRange(0, int(std::size(kEditors)) - 1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::Run_With_Widgets(argc, argv); }
