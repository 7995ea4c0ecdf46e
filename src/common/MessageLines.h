#pragma once
#include <QString>
#include <QStringList>

struct AppContext;
class TLangList;

// A message that lists problems names its first ones and counts the rest ("... and N more."),
// so that it stays readable whatever a file holds.
inline constexpr int kMax_Message_Lines = 8;
QString Bounded_Lines(const AppContext& ctx, QStringList lines, int maxLines = kMax_Message_Lines);

// The loaders' reasons begin with the file's path; a message that names the file itself takes the
// reason without it, so that the path is not read twice.
QString Reason_Without_Path(const QString& path, const QString& reason);

// A text that a message quotes (a cell, a setting, a name from a file): whole up to
// kMax_Quoted characters, else cut there with a note that says it is cut and how long it is, so
// that the message stays one a box can show.
inline constexpr int kMax_Quoted = 80;
QString Quoted(const TLangList& texts, const QString& text);
