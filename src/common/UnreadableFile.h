#pragma once
#include "platform/SafeSave.h"
#include "platform/Xml.h"
#include "text/Language.h"

#include <QString>

struct AppContext;

// The words of every editor for a file that could not be read and is saved over at OK
// (Save_Over_Unreadable): where its bytes are kept (information), or why nothing was saved
// (error). saveFailedText is the editor's own text for a failed save: filled with the reason
// where it has a place for it, else followed by it. True when the file was saved.
// The error of every editor whose save failed: its text for a failed save (filled as above),
// then what is on the disk: the file there before, kept as it was, or no file at all; the window
// stays open.
QString Save_Failed_Message(AppContext& ctx, int saveFailedText, const QString& path, const QString& error);

bool Tell_Unreadable_Save(AppContext& ctx, const QString& path, const UnreadableSave& saved, int saveFailedText);

// Where a file that could not be read was kept aside (Keep_Unreadable) before path was saved:
// its bytes, or, where it was a link to a missing file, which has no bytes, the link itself.
QString Kept_Aside_Message(AppContext& ctx, const QString& path, const QString& kept);
// The words of an editor at opening for its file that could not be read (reason): its texts for
// such a file (which OK keeps aside before it saves in its place), for a link to a missing file in
// its place (which OK moves aside; filled with where the link leads), and for what OK cannot
// replace (filled with the reason): a FIFO, a device, a folder, or a link to a missing file that
// leads out of the file's folder (neither moved aside nor written through).
struct UnreadableOpeningTexts {
    int unreadable;
    int linkInPlace;
    int cannotReplace;
};
QString Unreadable_Opening_Message(AppContext& ctx, const QString& path, const QString& reason,
                                   const UnreadableOpeningTexts& texts);
// Whether OK may keep what is in the place of path aside and save there (so asks first): not
// where it is no file, nor a link to a missing file that leads out of the file's folder.
bool Can_Replace_Unreadable(const QString& path);
// The missing file that the link at `path` leads to (a file's place, or where it was kept aside);
// empty when path is no link to a missing file.
QString Dangling_Link_Target(const QString& path);

// The warnings of every editor whose file held texts that are not UTF-8 (read as Windows-1252),
// or that names a single-byte encoding over bytes that read as UTF-8 too (read as it names).
void Tell_Windows1252(AppContext& ctx, const QString& path, const QString& firstText,
                      const XmlDeclaredOverUtf8& declared);
// The message about such a file: text is the reader's own (file, encoding, as read, as UTF-8).
QString Declared_Over_Utf8_Text(const TLangList& texts, int text, const QString& path,
                                const XmlDeclaredOverUtf8& declared);
// The editors' text for it.
inline constexpr int kText_Declared_Over_Utf8 = 3440;
// The same for a language file, which is only read; and its first line that held half of a UTF-16
// surrogate pair.
void Tell_Language_Windows1252(AppContext& ctx, const Language_Windows1252& found);
