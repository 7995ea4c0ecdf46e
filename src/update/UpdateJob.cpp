/*
 * Builds the updater's XML job. The root "Ethernet_Update" carries the device address, fixed
 * ports, the model's title and protection values, and an "Operations" list with one Operation for
 * each image to write. Build_Document chooses the operations from the option: the firmware first
 * when the option sends firmware, then bank 1 and bank 2 unless the option is firmware only.
 * Build_Update_Job returns the document as bytes, and Write_Update_Job saves the same document to
 * a file with owner-only access.
 */
#include "update/UpdateJob.h"

#include "common/ModelConstants.h"
#include "image/SaveBincc.h"
#include "platform/Xml.h"

#include <QDir>

namespace {

enum class Target { Firmware, Bank1, Bank2 };

// Writes one Operation with its fields in a fixed order. Only the file name, the start address,
// the bank type (1 for firmware, 2 for a bank), the CSS values, the WID fields and the
// go-to-application flag differ by target.
void Add_Operation(pugi::xml_node operations, const UpdaterConstants& m, const UpdateJob& job, Target target)
{
    const bool firmware = target == Target::Firmware;
    pugi::xml_node op = operations.append_child("Operation");
    auto add = [&op](const char* name, const QString& text) { Xml_Add_Text_Child(op, name, text); };
    const QString port = QStringLiteral("2008");
    const QString portSec = QStringLiteral("2007");

    add("Ope_Protection_Enabled", QString());
    add("Ope_GoToBoot_Before", QStringLiteral("0"));
    add("Ope_GoToApp_Before", QStringLiteral("0"));
    // The per-operation address stays empty. The device address is written once, in the root's
    // IP_Address_Dev.
    add("Ope_IP_Address", QString());
    add("Ope_Port", port);
    add("Ope_Port_Sec", portSec);
    add("Ope_Erase_Memory", QStringLiteral("0"));
    switch (target) {
    case Target::Firmware:
        add("Ope_FileName", QDir::toNativeSeparators(Firmware_Image_Path(m, job.masterDir)));
        add("Ope_Start_Address", m.Firmware_Start);
        break;
    case Target::Bank1:
        add("Ope_FileName", QDir::toNativeSeparators(Bank1_Path(job.projectPath)));
        add("Ope_Start_Address", m.Bank1_Start);
        break;
    case Target::Bank2:
        add("Ope_FileName", QDir::toNativeSeparators(Bank2_Path(job.projectPath)));
        add("Ope_Start_Address", m.Bank2_Start);
        break;
    }
    add("Ope_Memory_Type", QStringLiteral("0"));
    add("Ope_Bank_Type", firmware ? QStringLiteral("1") : QStringLiteral("2"));
    add("Ope_Read_Back", job.readBack ? QStringLiteral("1") : QStringLiteral("0"));
    add("Ope_Write_CSS", firmware ? QStringLiteral("1") : QStringLiteral("0"));
    add("Ope_Address_CSS", firmware ? m.Firmware_Address_CSS : m.Bank_Address_CSS);
    add("Ope_Command_CSS", m.Command_CSS);
    // The bank operations always carry the WID fields. The firmware operation carries them only
    // when the model sets WID_In_Firmware.
    if (!firmware || m.WID_In_Firmware) {
        add("Ope_Write_Internal_Data", QStringLiteral("0"));
        add("Ope_WID_Address", m.WID_Address);
        add("Ope_WID_Command", m.Command_CSS);
        add("Ope_WID_Data", QStringLiteral("0x00, 0x00, 0x00, 0x01"));
    }
    // Bank 1 never asks for the application after it. The firmware asks only when it is the whole
    // job. Bank 2 follows the model's Bank2_GoToApp_After, so with option 0 only bank 2 can set
    // the flag.
    bool goToApp = false;
    switch (target) {
    case Target::Firmware: goToApp = job.option == Update_Firmware; break;
    case Target::Bank1: goToApp = false; break;
    case Target::Bank2: goToApp = m.Bank2_GoToApp_After; break;
    }
    add("Ope_GoToApp_After", goToApp ? QStringLiteral("1") : QStringLiteral("0"));
}

void Build_Document(pugi::xml_document& doc, const UpdaterConstants& m, const UpdateJob& job)
{
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    Xml_Add_Text_Child(root, "Version", QStringLiteral("1000"));
    Xml_Add_Text_Child(root, "Title", m.Job_Title);
    Xml_Add_Text_Child(root, "IP_Address_Dev", job.address);
    Xml_Add_Text_Child(root, "Application_Port", QStringLiteral("5000"));
    Xml_Add_Text_Child(root, "Boot_Port", QStringLiteral("2008"));
    Xml_Add_Text_Child(root, "Boot_Port_Sec", QStringLiteral("2007"));
    Xml_Add_Text_Child(root, "Address_Protection", m.Address_Protection);
    Xml_Add_Text_Child(root.append_child("Protections"), "Protection", m.Protection);
    pugi::xml_node operations = root.append_child("Operations");
    // An option outside the three is taken as the first, as the option list does.
    const int option = job.option == Update_Firmware || job.option == Update_Configuration
                           ? job.option
                           : Update_Firmware_And_Configuration;
    // An out-of-range option, for example 7, is taken as firmware and configuration and gives
    // three operations: firmware, bank 1 and bank 2.
    if (Sends_Firmware(option)) Add_Operation(operations, m, job, Target::Firmware);
    if (option != Update_Firmware) {
        Add_Operation(operations, m, job, Target::Bank1);
        Add_Operation(operations, m, job, Target::Bank2);
    }
}

}  // namespace

// True for every option but configuration only, including values outside the three.
bool Sends_Firmware(int option) { return option != Update_Configuration; }

QString Firmware_Image_Path(const UpdaterConstants& model, const QString& masterDir)
{
    return QDir(masterDir).filePath(model.Firmware_Image);
}

QByteArray Build_Update_Job(const UpdaterConstants& model, const UpdateJob& job)
{
    pugi::xml_document doc;
    Build_Document(doc, model, job);
    return Xml_Bytes(doc);
}

bool Write_Update_Job(const QString& path, const UpdaterConstants& model, const UpdateJob& job, QString* error)
{
    pugi::xml_document doc;
    Build_Document(doc, model, job);
    // Owner_Only limits the file's access to its owner.
    return Save_Xml(doc, path, error, SaveAccess::Owner_Only);
}
