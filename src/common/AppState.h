#pragma once
#include <QString>
#include <QStringList>

// The project files, one per protocol; all empty while no project is open.
struct ProjectFiles {
    QString File_ParGen;
    QString File_PROFINET_Master;
    QString File_PROFINET_Master_Network;
    QString File_SNMP_Trap;
    QString File_MQTT_Set_Topic;
    QString File_BACnet_Slave;
    QString File_CAN_Rec_Frames;
    QString File_CAN_Send_Frames;
    QString File_TLS_Known_Cert;
    QString File_IEC61850_Variables;
    QString File_OPC_UA_Server;
    QString File_EtherCAT_Slave;
    QString File_SDO_Server_CANopen;
    QString File_SDO_Client_CANopen;
    QString File_PDO_CANopen;
    QString File_KNX_SetAccess;
    QString File_LoRaWAN_SetAccess;
    QString File_IOLink_Slave;
    QString File_EtherCAT_Slave_Group;
};

// The state that the whole program shares: folders, open project, user options, update choices.
struct AppState {
    QString Project_Name;
    QString Project_Path;  // empty while no project is open
    QString Exe_Dir;
    QString Projects_Dir;
    QString Master_Dir;
    QString Language_Dir;
    QString Catalog_Dir;
    QString IODD_Dir;

    QString Main_Title;
    QString SW_Code;
    QString SW_Desc;

    QString Last_IP_Address = QStringLiteral("192.168.2.205");
    int Update_Option = 0;  // 0 firmware and configuration, 1 firmware only, 2 configuration only
    bool Read_Back = true;
    // The updater started last, while it may still run (its end was not seen: the wait timed
    // out or was cancelled). A new update is refused until it has ended.
    qint64 Updater_Pid = 0;
    quint64 Updater_Start = 0;

    QString Language_Name = QStringLiteral("English");
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;
    // The settings file could not be read at start and could not be kept aside: it is left as it
    // is, never replaced by the settings in use until a save manages to keep it first.
    bool Keep_Settings_File = false;
    // The settings file's texts may have been read otherwise than they were written (it names a
    // single-byte encoding over bytes that are UTF-8, or holds texts that are not UTF-8, read as
    // Windows-1252): a save writes them as read, so its bytes are kept
    // first (copied at start, or moved aside by the save through Keep_Settings_File).
    bool Settings_Read_Otherwise = false;
    // The settings file read at start holds this many parts beyond the settings (told at start):
    // a save drops them, so the program asks before it saves while it is not 0.
    int Settings_Unread_Parts = 0;

    ProjectFiles Files;

    QStringList MIB_Read_List;
    QStringList MIB_Write_List;

    bool Project_Open() const { return !Project_Path.isEmpty(); }
};

// The file names of a project, in their fixed order, with the field each one sets.
struct ProjectFileName {
    QString ProjectFiles::*field;
    const char* name;
};
extern const ProjectFileName kProjectFileNames[19];

// `Set_Files`: derives the 19 paths from Project_Path; all empty while no project is open, so
// nothing is ever read or written at the file-system root.
void Set_Files(AppState& state);

// Sets Exe_Dir and the four folders below it, creating those that are missing (one level).
void Set_Program_Folders(AppState& state, const QString& exeDir);
