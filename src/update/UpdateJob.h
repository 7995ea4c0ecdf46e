#pragma once
#include <QByteArray>
#include <QString>

struct UpdaterConstants;

// What the updater shall do: firmware and configuration, firmware only, configuration only.
enum Update_Options { Update_Firmware_And_Configuration = 0, Update_Firmware = 1, Update_Configuration = 2 };

// One update as the dialog hands it to the job file.
struct UpdateJob {
    QString address;       // the device's dotted IPv4 address
    int option = Update_Firmware_And_Configuration;
    bool readBack = true;
    QString masterDir;     // where the firmware image lies
    QString projectPath;   // the project whose bin/bank1.bin and bin/bank2.bin are written
};

// The option writes the firmware image (any option but "Configuration": an option outside the
// three counts as the first, as the option list does).
bool Sends_Firmware(int option);
// The firmware image that the job names: the model's image in the MASTER folder.
QString Firmware_Image_Path(const UpdaterConstants& model, const QString& masterDir);

inline constexpr const char* kUpdate_Job_File = "Ethernet_Update.xml";

// The job file of the external updater, "Ethernet_Update.xml", for a model's updater values.
QByteArray Build_Update_Job(const UpdaterConstants& model, const UpdateJob& job);

// Writes the job file to path (whole or not at all). It holds the flash protection code, so only
// its owner may read it. False with the reason when it could not be written.
bool Write_Update_Job(const QString& path, const UpdaterConstants& model, const UpdateJob& job,
                      QString* error = nullptr);
