#include "common/ModelConstants.h"

#ifndef MARVANE_BUILD_MODEL
#define MARVANE_BUILD_MODEL "Q417"
#endif

namespace {
// The external updater's file name on this platform.
QString Updater_Program()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Ethernet_Update.exe");
#else
    return QStringLiteral("Ethernet_Update");
#endif
}

ModelConstants Family_Row(const char* model)
{
    ModelConstants m;
    m.Model = QString::fromLatin1(model);
    m.SW_Code = QStringLiteral("CT") + m.Model;
    m.HW_Code = QStringLiteral("GW") + m.Model;
    m.Doc_Code = QStringLiteral("DM") + m.Model;
    m.SW_Name = m.SW_Code;
    m.Web_Server = QStringLiteral("https://www.velanto.com/");
    m.Web_Address = QStringLiteral("www.velanto.com");
    return m;
}

std::vector<ModelConstants> Build_Table()
{
    std::vector<ModelConstants> rows;
    for (const char* model : {"Q409", "Q410", "Q411", "Q412", "Q413", "Q414", "Q415", "Q416", "Q417", "Q418",
                              "Q419", "Q420", "Q421", "Q422", "Q423", "Q424", "Q425", "Q426"})
        rows.push_back(Family_Row(model));
    for (auto& m : rows) {
        if (m.Model == QLatin1String("Q417")) {
            m.SW_Desc = QStringLiteral("PROFINET Master / Modbus TCP Slave - Converter");
            m.Main_Title = QStringLiteral("Velanto - Configurator CTQ417 - PROFINET Master / Modbus TCP Slave ");
            m.SW_Version = QStringLiteral("1.108");
            m.Steps = {
                {1, {QStringLiteral("Btn_New"), QStringLiteral("Btn_Open")}},
                {2, {QStringLiteral("Btn_Prm_Gen")}},
                {3, {QStringLiteral("Btn_PROFINET_Master_Access")}},
                {4, {QStringLiteral("Btn_CreateBin")}},
            };
        }
        if (m.Model == QLatin1String("Q417")) {
            UpdaterConstants& u = m.Updater;
            u.Job_Title = QStringLiteral("Velanto - CTQ417 Ethernet Update");
            u.Firmware_Image = QStringLiteral("SimQ417.sim");
            u.Program = Updater_Program();
            u.Address_Protection = QStringLiteral("0x7F000");
            u.Protection = QStringLiteral("0x417");
            u.Firmware_Start = QStringLiteral("0x8000");
            u.Bank1_Start = QStringLiteral("0x68000");
            u.Bank2_Start = QStringLiteral("0x50000");
            u.Firmware_Address_CSS = QStringLiteral("0x78100");
            u.Bank_Address_CSS = QStringLiteral("0x50100");
            u.Command_CSS = QStringLiteral("0x0B");
            u.WID_Address = QStringLiteral("0x78200");
            u.WID_In_Firmware = false;
            u.Bank2_GoToApp_After = true;
        }
        if (m.Model == QLatin1String("Q421")) {
            UpdaterConstants& u = m.Updater;
            u.Job_Title = QStringLiteral("Velanto - Ethernet Update");
            u.Firmware_Image = QStringLiteral("SimQ421.sim");
            u.Program = Updater_Program();
            u.Address_Protection = QStringLiteral("0x07F00");
            u.Protection = QStringLiteral("0x421");
            u.Firmware_Start = QStringLiteral("0x8000");
            u.Bank1_Start = QStringLiteral("0x07000");
            u.Bank2_Start = QStringLiteral("0x80000");
            u.Firmware_Address_CSS = QStringLiteral("0x07A00");
            u.Bank_Address_CSS = QStringLiteral("0x07A00");
            u.Command_CSS = QStringLiteral("0x02");
            u.WID_Address = QStringLiteral("0x07810");
            u.WID_In_Firmware = true;
            u.Bank2_GoToApp_After = false;
        }
    }
    return rows;
}
}  // namespace

const std::vector<ModelConstants>& Model_Table()
{
    static const std::vector<ModelConstants> table = Build_Table();
    return table;
}

const ModelConstants* Find_Model(const QString& model)
{
    for (const auto& m : Model_Table())
        if (m.Model == model) return &m;
    return nullptr;
}

const ModelConstants& Build_Model()
{
    static const ModelConstants& m = *Find_Model(QStringLiteral(MARVANE_BUILD_MODEL));
    return m;
}
