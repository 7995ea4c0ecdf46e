#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// One main-window step: its number label and the buttons (by object name) that form it.
struct StepRow {
    int label;                  // 1..8: L_Step_<label>
    QStringList buttons;        // object names, left to right
};

// What the job file of the external updater says for one model, and the updater program itself.
// The protection address and code guard the gateway's flash; they are this table's settings.
struct UpdaterConstants {
    QString Job_Title;            // "Velanto - CTQ417 Ethernet Update"
    QString Firmware_Image;       // file in the MASTER folder
    QString Program;              // updater in the program folder ("Ethernet_Update.exe" on Windows)
    QString Address_Protection;   // "0x" and five hexadecimal digits
    QString Protection;           // "0x" and three hexadecimal digits
    QString Firmware_Start;       // flash addresses as the job file writes them
    QString Bank1_Start;
    QString Bank2_Start;
    QString Firmware_Address_CSS;
    QString Bank_Address_CSS;
    QString Command_CSS;          // also the internal-data write command
    QString WID_Address;
    bool WID_In_Firmware = false;      // the firmware operation also writes the internal data
    bool Bank2_GoToApp_After = false;  // the bank 2 operation starts the application afterwards
    bool Present() const { return !Program.isEmpty(); }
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
    UpdaterConstants Updater;    // job file of the external updater; empty for models without one
};

// The family's rows, Q409 to Q426.
const std::vector<ModelConstants>& Model_Table();
// The row of a model, or nullptr.
const ModelConstants* Find_Model(const QString& model);
// The row of this build's model.
const ModelConstants& Build_Model();
