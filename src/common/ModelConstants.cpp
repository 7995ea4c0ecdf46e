#include "common/ModelConstants.h"

#ifndef MARVANE_BUILD_MODEL
#define MARVANE_BUILD_MODEL "Q417"
#endif

namespace {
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
