#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// One main-window step: its number label and the buttons (by object name) that form it.
struct StepRow {
    int label;                  // 1..8: L_Step_<label>
    QStringList buttons;        // object names, left to right
};

// The constants of one gateway model of the family. One build serves one model (MARVANE_MODEL);
// all rows are compiled in so that every model can be tested.
struct ModelConstants {
    QString Model;        // "Q417"
    QString SW_Code;      // "CTQ417": title panels, version check
    QString HW_Code;      // "GWQ417": download page fragment
    QString Doc_Code;     // "DMQ417"
    QString SW_Desc;
    QString Main_Title;
    QString SW_Version;   // "1.108"
    QString SW_Name;      // software code sent with the version check
    // The maker's web server (scheme, host and a closing "/"): the version check, the download
    // page and the home page are fixed paths below it. Web_Address is how the windows name it.
    QString Web_Server;
    QString Web_Address;
    std::vector<StepRow> Steps;  // shown steps; every other step button stays hidden
};

// The family's rows, Q409 to Q426.
const std::vector<ModelConstants>& Model_Table();
// The row of a model, or nullptr.
const ModelConstants* Find_Model(const QString& model);
// The row of this build's model.
const ModelConstants& Build_Model();
