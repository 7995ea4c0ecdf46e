#include "lists/Set_PDO_List.h"

#include "common/AppContext.h"
#include "lists/CANopen_List.h"
#include "text/Language.h"

#include <algorithm>
#include <map>

namespace {
enum Col : int { Col_COB_ID = 1, Col_Dimension, Col_Address_B1, Col_Time = 11 };

std::vector<ListColumn> Columns(int header, int hint, bool transmit)
{
    using namespace canopen_colour;
    static const char* addresses[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                      "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
    std::vector<ListColumn> c{Row_Number_Column(header),
                              List_Column(header + 1, hint, "COB-ID", 65, Key),
                              List_Column(header + 2, hint + 1, "Dimension", 65, Key)};
    for (int k = 0; k < 8; ++k) c.push_back(List_Column(header + 3 + k, hint + 2 + k, addresses[k], 45, Address));
    if (transmit) {
        c.push_back(List_Column(header + 11, hint + 10, "Send_Time", 65, Time));
        c.push_back(List_Column(header + 12, hint + 11, "On_Change", 68, Time, CellKind::Check));
        c.push_back(List_Column(header + 13, hint + 12, "Mnemonic", 105, Plain));
    } else {
        c.push_back(List_Column(header + 11, hint + 10, "TimeOut", 65, Time));
        c.push_back(List_Column(header + 12, hint + 11, "Mnemonic", 173, Plain));
    }
    return c;
}

// Texts of one table's checks.
struct Texts {
    int cobId, reserved, twice, dimension, address1, time;
    int32_t timeMax;
    const QString* size;
};

bool Check_Table(ListEditor& e, int t, const Texts& x)
{
    const int n = e.Constant(*x.size);
    const int end = e.Listed_End(t);
    std::map<int32_t, int> taken;  // COB-ID -> the row that has it
    for (int r = 1; r < end; ++r) {
        if (!e.Check_Within(t, r, Col_COB_ID, 0, 0x7FF, x.cobId)) return false;
        const int32_t cobId = e.Number(t, r, Col_COB_ID);
        const ListCell cell{t, r, Col_COB_ID};
        if (CANopen_Reserved_COB_ID(cobId))
            return e.Error(e.Ctx().Text(e.Decl().rowErrorText) + QString::number(r) + e.Ctx().Text(x.reserved), cell, {});
        if (const auto [first, fresh] = taken.emplace(cobId, r); !fresh) {
            const QString hex = QStringLiteral("0x") + QStringLiteral("%1").arg(cobId, 3, 16, QLatin1Char('0')).toUpper();
            return e.Error(Fill_Text(e.Ctx().Text(x.twice), {QString::number(first->second), QString::number(r), hex}),
                           ListCell{t, first->second, Col_COB_ID}, cell);
        }
        if (!e.Check_Within(t, r, Col_Dimension, 1, 8, x.dimension)) return false;
        const int dimension = e.Number(t, r, Col_Dimension);
        if (!CANopen_Check_Addresses(e, t, r, Col_Address_B1, dimension, x.address1, n)) return false;
        if (!e.Check_Within(t, r, Col_Time, 0, x.timeMax, x.time)) return false;
    }
    return true;
}
}  // namespace

bool CANopen_Reserved_COB_ID(int32_t cobId)
{
    // The identifiers of the network management, SYNC/time neighbours, SDOs, the heartbeat and
    // LSS that the base standard keeps from PDOs.
    static const std::pair<int32_t, int32_t> reserved[] = {{0x000, 0x07F}, {0x101, 0x180}, {0x581, 0x5FF},
                                                            {0x601, 0x67F}, {0x6E0, 0x6FF}, {0x701, 0x7FF}};
    return std::any_of(std::begin(reserved), std::end(reserved),
                       [cobId](const auto& range) { return cobId >= range.first && cobId <= range.second; });
}

ListEditorDecl Set_PDO_Access_Decl()
{
    ListEditorDecl d = CANopen_Decl("FSet_PDO_Access", &ProjectFiles::File_PDO_CANopen, "PDO_CANopen", 2800,
                                    2868, 2891, QSize(798, 337));
    d.tables = {CANopen_Table("Receive_PDO", 2814, 30, Columns(2816, 2843, false)),
                CANopen_Table("Transmit_PDO", 2815, 30, Columns(2829, 2855, true))};
    d.Controllo_dati = Set_PDO_Access_Controllo_dati;
    return d;
}

bool Set_PDO_Access_Controllo_dati(ListEditor& e)
{
    return Check_Table(e, kPDO_Receive, {2869, 3553, 3555, 2870, 2871, 2879, 65535, &kCANopen_NByte_IN}) &&
           Check_Table(e, kPDO_Transmit, {2880, 3554, 3556, 2881, 2882, 2890, 100000000, &kCANopen_NByte_OUT});
}
