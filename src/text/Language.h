#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>

// The text table: numbered slots through which every caption, hint, header and message is fetched
// (the 3600 of the family's language files, then messages of this program's own). Built-in English
// texts first, then a language file over them, slot by slot.
class TLangList {
public:
    static constexpr int Num_Lang_Str = 3600;
    // The table holds more slots than a language file reaches: the texts this program added
    // beyond the 3600 are built in only (a language file's line of 3600 or more changes nothing).
    static constexpr int Num_Slots = 4000;

    TLangList();

    // The text of slot n; an out-of-range number gives an empty text.
    const QString& operator[](int n) const;
    int size() const { return int(slots_.size()); }

    // Clears the table and fills it with the built-in texts; slots without one hold one blank.
    void Load_Default_Lang();
    // Reads a language file over the current table. False when the file could not be read or
    // is larger than kLanguage_Max_Bytes (the table is then unchanged); *problem says why,
    // naming the file.
    // A line that is not UTF-8 is read as Windows-1252; the first such line goes to *windows1252Line.
    // Half of a UTF-16 surrogate pair reads as U+FFFD in its line; the first such line goes to
    // *halfSurrogateLine.
    bool Read_Lang_File(const QString& path, QString* problem = nullptr, QString* windows1252Line = nullptr,
                        QString* halfSurrogateLine = nullptr);
    // Applies the lines of a language file already in memory: slots below limit only.
    void Apply_Lang_Text(const QString& text, int limit = Num_Lang_Str);

    void Set(int n, const QString& text);

private:
    QStringList slots_;
};

// Built-in texts: slot number and text, in the order of the built-in text files.
bool Has_Builtin_Text(int n);

// Text of the warning about a language file that exists but cannot be read (%s: why).
inline constexpr int kText_Language_Unreadable = 920;
// "The language file %s holds lines that are not UTF-8, such as ...: they were read as Windows-1252."
inline constexpr int kText_Language_Windows1252 = 938;
// The language file holds half of a UTF-16 surrogate pair (file, the first such line as read).
inline constexpr int kText_Language_Half_Surrogate = 3443;

// Largest language file read: all the texts of a language take a small part of it.
inline constexpr qint64 kLanguage_Max_Bytes = 8LL * 1024 * 1024;

// `Load_Language`: built-in texts, then `<languageDir>/<languageName>.lng` when it exists;
// otherwise languageName becomes "English" and "English.lng" is read when it exists. Returns
// why a language file that exists could not be read (the built-in texts then stay), else empty.
// Where the file read held lines that are not UTF-8 (read as Windows-1252): the file and the
// first such line, for the warning; both empty otherwise. Likewise the first line that held half
// of a UTF-16 surrogate pair (read with U+FFFD in its place).
struct Language_Windows1252 {
    QString file;
    QString line;
    QString halfSurrogateLine;
};
QString Load_Language(TLangList& list, const QString& languageDir, QString& languageName,
                      Language_Windows1252* windows1252 = nullptr);

// Fills the placeholders of a text (%d, %i, %u, %s, %x, %X) in order with args, "%%" with "%".
// Texts come from language files, so they are never handed to a printf-style formatter; a
// placeholder without an argument is left as it stands.
QString Fill_Text(const QString& format, std::initializer_list<QString> args);
QString Fill_Text(const QString& format, std::initializer_list<long long> args);
// The same with the texts gathered at run time.
QString Fill_Text_List(const QString& format, const QStringList& args);
