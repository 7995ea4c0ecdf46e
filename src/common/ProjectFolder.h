#pragma once
#include "common/AppState.h"

#include <QStringList>

// Projects are folders below Projects_Dir whose name the user types. A name can never leave
// that folder: separators, "." and "..", control characters and names no file system can hold
// are refused, and so are characters the settings file cannot hold (Xml_Can_Hold).
bool Is_Safe_Project_Name(const QString& name);

// The folder of a project, or empty when the name is not a safe one.
QString Project_Folder(const AppState& state, const QString& name);

// Texts of the project messages of our own.
inline constexpr int kText_Project_Folder_Not_Made = 111;  // %s: the folder and why
inline constexpr int kText_Project_Not_Opened = 112;       // %s: the name, %s: why
inline constexpr int kText_Name_Not_Held = 3727;           // %s: the character the settings file cannot hold
inline constexpr int kText_Name_Not_Kept = 3945;           // a project opened whose name the settings file cannot hold
// The longest project name, in bytes of its UTF-8 form (a folder name of the common file systems).
inline constexpr int kProject_Name_Max_Bytes = 255;

// Creates the project and makes it the open one. Returns 0 on success, otherwise the number of
// the refusal text: 107 empty name, 106 a project of that name (in any letter case) exists,
// 105 a name that is not valid (also one made only of blanks, or one starting with "." that the
// open dialog would never list), kText_Project_Folder_Not_Made when the folder could not be
// made (the reason in *reason).
int Create_Project(AppState& state, const QString& name, QString* reason = nullptr);

// Why Create_Project refuses the name with text 105, in words that say what to change (texts
// 3900-3905, 3727); empty when it does not.
struct AppContext;
QString Project_Name_Refusal(const AppContext& ctx, const QString& name);

// Why a project could not be opened.
enum class ProjectOpenFault : uint8_t { None, Bad_Name, No_Folder, No_Permission };

// Makes `name` the open project (an empty name closes it) and sets the file paths. A name that
// is not safe, or whose folder does not exist or cannot be read, leaves no project open and
// returns false with the reason in *fault. A name the settings file cannot hold is not kept as
// Project_Name either.
bool Open_Project_Named(AppState& state, const QString& name, ProjectOpenFault* fault = nullptr);

// The reason of a fault as the user reads it (texts 997-999, naming the folder).
QString Project_Open_Fault_Text(const AppContext& ctx, const QString& name, ProjectOpenFault fault);

// The project folders, sorted by name without regard to letter case (hidden folders left out).
QStringList Load_Existing_Configuration(const QString& projectsDir);

// Index of name in list, comparing ASCII letters without regard to case; -1 when absent.
int Search_Open_Conf(const QStringList& list, const QString& name);
