/*
 * Sets up the paths the program works with. Set_Program_Folders fills Exe_Dir and the four folders
 * below it, creating any that are missing. Set_Files joins each name in kProjectFileNames to
 * Project_Path through its member pointer, so the paths change only when Set_Files is called
 * again.
 */
#include "common/AppState.h"

#include <QDir>

// The size 19 has to match the extern declaration; a ProjectFiles field with no entry here is
// never set by Set_Files.
const ProjectFileName kProjectFileNames[19] = {
    {&ProjectFiles::File_ParGen, "ParGen.xml"},
    {&ProjectFiles::File_PROFINET_Master, "PROFINET_Master.xml"},
    {&ProjectFiles::File_PROFINET_Master_Network, "PROFINET_Master_Network.xml"},
    {&ProjectFiles::File_SNMP_Trap, "SNMP_Trap.xml"},
    {&ProjectFiles::File_MQTT_Set_Topic, "MQTT_Set_Topic.xml"},
    {&ProjectFiles::File_BACnet_Slave, "BACnet_Slave.xml"},
    {&ProjectFiles::File_CAN_Rec_Frames, "CAN_Rec_Frames.xml"},
    {&ProjectFiles::File_CAN_Send_Frames, "CAN_Send_Frames.xml"},
    {&ProjectFiles::File_TLS_Known_Cert, "TLS_Known_Cert.xml"},
    {&ProjectFiles::File_IEC61850_Variables, "IEC61850_Variables.xml"},
    {&ProjectFiles::File_OPC_UA_Server, "OPC_UA_Server.xml"},
    {&ProjectFiles::File_EtherCAT_Slave, "EtherCAT_Slave.xml"},
    {&ProjectFiles::File_SDO_Server_CANopen, "SDO_Server_CANopen.xml"},
    {&ProjectFiles::File_SDO_Client_CANopen, "SDO_Client_CANopen.xml"},
    {&ProjectFiles::File_PDO_CANopen, "PDO_CANopen.xml"},
    {&ProjectFiles::File_KNX_SetAccess, "KNX_SetAccess.xml"},
    {&ProjectFiles::File_LoRaWAN_SetAccess, "LoRaWAN_SetAccess.xml"},
    {&ProjectFiles::File_IOLink_Slave, "IOLink_Slave.xml"},
    {&ProjectFiles::File_EtherCAT_Slave_Group, "EtherCAT_Slave_Group.xml"},
};

void Set_Files(AppState& state)
{
    // For example, Project_Path "C:/P/Demo" gives File_ParGen "C:/P/Demo/ParGen.xml"; with no
    // project open, every field is cleared to empty.
    for (const auto& f : kProjectFileNames)
        state.Files.*(f.field) = state.Project_Open()
                                     ? QDir(state.Project_Path).filePath(QString::fromLatin1(f.name))
                                     : QString();
}

void Set_Program_Folders(AppState& state, const QString& exeDir)
{
    state.Exe_Dir = exeDir;
    const QDir exe(exeDir);
    state.Master_Dir = exe.filePath(QStringLiteral("MASTER"));
    state.Projects_Dir = exe.filePath(QStringLiteral("PROJECTS"));
    state.Language_Dir = exe.filePath(QStringLiteral("LANGUAGE"));
    state.Catalog_Dir = exe.filePath(QStringLiteral("PROFINET_Catalog"));
    // mkdir gets only the last name, relative to exe, so just one level is made and exeDir itself
    // must already exist.
    for (const QString* dir : {&state.Master_Dir, &state.Projects_Dir, &state.Language_Dir, &state.Catalog_Dir})
        exe.mkdir(QDir(*dir).dirName());  // a folder that cannot be made is not reported
}
