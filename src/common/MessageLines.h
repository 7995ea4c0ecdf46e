#pragma once
#include <QString>
#include <QStringList>

struct AppContext;
class TLangList;

// A message that lists problems stays one a box can show whatever a file holds, and every line of
// it can still be read: a text of up to kMax_Message_Lines lines is shown whole; a longer one
// shows its first kMax_Message_Lines lines and how many more are under the box's details
// ("... and N more: Show Details lists them all."), which hold every line of it. tail (what
// follows from the list) is shown after it in the box, always. whole, where not empty, is the same
// text with every quoted part whole (Quoted cuts them): the details show it where the box shows
// fewer lines or a part cut, so that two lines cut alike can still be told apart.
inline constexpr int kMax_Message_Lines = 8;
struct Message_Box_Text {
    QString text;
    QString details;  // empty where the box shows every line whole
};
// partsCounted: the text lists the parts of a file that are not read past the number a message
// names (kMax_Unread_Described), which it counts by kind; then the box says that the details name
// the first ones and count the others, not that they list them all.
Message_Box_Text Readable_Message(const AppContext& ctx, const QString& text, const QString& tail = QString(),
                                  const QString& whole = QString(), bool partsCounted = false);
// The error or warning box of such a message.
void Show_Error(const AppContext& ctx, const QString& text, const QString& tail = QString(), const QString& whole = QString(),
                bool partsCounted = false);
void Show_Warning(const AppContext& ctx, const QString& text, const QString& tail = QString(), const QString& whole = QString(),
                  bool partsCounted = false);

// The loaders' reasons begin with the file's path; a message that names the file itself takes the
// reason without it, so that the path is not read twice.
QString Reason_Without_Path(const QString& path, const QString& reason);

// A text that a message quotes (a cell, a setting, a name from a file): whole up to
// kMax_Quoted characters, else cut there with a note that says it is cut and how long it is, so
// that the message stays one a box can show.
inline constexpr int kMax_Quoted = 80;
QString Quoted(const TLangList& texts, const QString& text);
