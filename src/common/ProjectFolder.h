#pragma once
#include "common/AppState.h"

#include <QStringList>

// Projects are folders below Projects_Dir whose name the user types. A name can never leave
// that folder: separators, "." and "..", control characters and names no file system can hold
// are refused.
bool Is_Safe_Project_Name(const QString& name);

// The folder of a project, or empty when the name is not a safe one.
QString Project_Folder(const AppState& state, const QString& name);

// Creates the project and makes it the open one. Returns 0 on success, otherwise the number of
// the refusal text: 107 empty name, 106 a project of that name (in any letter case) exists,
// 105 a name that is not valid or a folder that cannot be made.
int Create_Project(AppState& state, const QString& name);

// Makes `name` the open project (an empty name closes it) and sets the file paths. A name that
// is not safe, or whose folder does not exist, leaves no project open and returns false.
bool Open_Project_Named(AppState& state, const QString& name);

// The project folders, in the file system's listing order (hidden folders left out).
QStringList Load_Existing_Configuration(const QString& projectsDir);

// Index of name in list, comparing ASCII letters without regard to case; -1 when absent.
int Search_Open_Conf(const QStringList& list, const QString& name);
