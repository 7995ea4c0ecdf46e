#pragma once
#include "platform/SafeSave.h"

// Keep_Unreadable and Save_Over_Unreadable for a file whose place only the program uses (the
// settings file): a link there that leads to no file at all (LinkCircle) holds no bytes, and is
// moved aside like a file that cannot be read, so that the save can put a file in its place.
// Elsewhere such a link is the user's and stays where it is.
QString Keep_Unreadable_Or_Link_Circle(const QString& path, qint64 maxCopyBytes, QString* error = nullptr);
UnreadableSave Save_Over_Unreadable_Or_Link_Circle(const QString& path, const QByteArray& data, qint64 maxCopyBytes);
