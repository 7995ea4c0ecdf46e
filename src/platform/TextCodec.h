#pragma once
#include <QByteArray>
#include <QString>

// Decodes Windows-1252 bytes (the western ANSI code page): like Latin-1 except 0x80..0x9F.
QString Decode_Windows1252(const QByteArray& bytes);

// Re-encodes Windows-1252 bytes as UTF-8 (the five undefined bytes become their C1 code points, as
// in Decode_Windows1252). Bytes that are all ASCII come back unchanged, without a copy.
QByteArray Windows1252_To_Utf8(const QByteArray& bytes);

// The bytes that Decode_Windows1252 reads the text from (each of its characters has one; any
// other character becomes '?').
QByteArray Windows1252_Bytes(const QString& text);

// Decodes a text file's bytes: a byte-order mark selects UTF-16 (LE/BE); otherwise (with or
// without a UTF-8 mark) each line is taken as UTF-8 where it is valid UTF-8, and as Windows-1252
// otherwise (as the XML readers take each text), with the first such line in *windows1252Line.
// Half of a UTF-16 surrogate pair is no character: it reads as U+FFFD, only where it stands, and
// the first line that holds one goes to *halfSurrogateLine (as read).
QString Decode_Text_File(const QByteArray& bytes, QString* windows1252Line = nullptr,
                         QString* halfSurrogateLine = nullptr);

// Bytes meant as UTF-8 (a text of a file): as UTF-8 when they are, otherwise as Windows-1252, the
// code page an 8-bit editor saves in, with *windows1252 set. A U+FEFF at the start is kept.
QString Decode_Utf8_Or_Windows1252(const QByteArray& bytes, bool* windows1252 = nullptr);

// True when the bytes are well-formed UTF-8.
bool Is_Valid_Utf8(const QByteArray& bytes);
// Offset of the first byte that does not start a well-formed UTF-8 sequence; -1 when there is none.
qsizetype First_Non_Utf8(const QByteArray& bytes);

// The Windows-1252 byte of a code point; false when the code page has none for it (the five
// undefined bytes are not written either).
bool Encode_Windows1252(char32_t codePoint, char& byte);

// The code point that starts at text[i]; i moves past it. Half a surrogate pair is no character:
// it comes back as itself with *half set.
char32_t Next_Code_Point(const QString& text, qsizetype& i, bool* half = nullptr);

// A character named by its code for the user: "U+FFFE", "U+0007", "U+D800" (also half a pair).
QString Code_Point_Name(char32_t c);
