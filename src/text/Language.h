#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>

// The text table: 3600 numbered slots through which every caption, hint, header and message is
// fetched. Built-in English texts first, then a language file over them, slot by slot.
class TLangList {
public:
    static constexpr int Num_Lang_Str = 3600;

    TLangList();

    // The text of slot n; an out-of-range number gives an empty text.
    const QString& operator[](int n) const;
    int size() const { return int(slots_.size()); }

    // Clears the table and fills it with the built-in texts; slots without one hold one blank.
    void Load_Default_Lang();
    // Reads a language file over the current table. False when the file could not be read.
    bool Read_Lang_File(const QString& path);
    // Applies the lines of a language file already in memory.
    void Apply_Lang_Text(const QString& text);

    void Set(int n, const QString& text);

private:
    QStringList slots_;
};

// Built-in texts: slot number and text, in the order of the built-in text files.
bool Has_Builtin_Text(int n);

// `Load_Language`: built-in texts, then `<languageDir>/<languageName>.lng` when it exists;
// otherwise languageName becomes "English" and "English.lng" is read when it exists.
void Load_Language(TLangList& list, const QString& languageDir, QString& languageName);

// Fills the placeholders of a text (%d, %i, %u, %s, %x, %X) in order with args, "%%" with "%".
// Texts come from language files, so they are never handed to a printf-style formatter; a
// placeholder without an argument is left as it stands.
QString Fill_Text(const QString& format, std::initializer_list<QString> args);
QString Fill_Text(const QString& format, std::initializer_list<long long> args);
