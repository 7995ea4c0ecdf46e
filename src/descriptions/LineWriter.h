#pragma once
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <optional>

// The character set a description file is written in.
enum class File_Charset { Ascii, Windows1252, Utf8 };

// One piece of a line: its text and the field it comes from ("SNMP Read, row 3, Description"),
// empty for the writer's own fixed text.
struct Line_Piece {
    QString text;
    QString field;
};

// The first character a line could not take: the field it came from, the character and the
// line (counted from 1).
struct Line_Refusal {
    QString field;
    char32_t character = 0;
    int line = 0;
};

// Collects the lines of a text file: every line ends with CR LF (the last one too) and is
// encoded to the file's character set. A character the set cannot hold, or a line break inside
// a piece (it would split the line), is refused: the writer keeps the first refusal, naming its
// field, and such a file must not be saved.
class Line_Writer {
public:
    explicit Line_Writer(File_Charset charset) : charset_(charset) {}

    // A line of fixed text.
    void Line(const QString& fixed) { Line({Line_Piece{fixed, {}}}); }
    // A line made of pieces, in order.
    void Line(std::initializer_list<Line_Piece> pieces);

    bool Ok() const { return !refusal_.has_value(); }
    const std::optional<Line_Refusal>& Refusal() const { return refusal_; }
    int Line_Count() const { return lines_; }
    // The encoded file so far.
    const QByteArray& Bytes() const { return bytes_; }

private:
    void Append(const QString& text, const QString& field);

    File_Charset charset_;
    QByteArray bytes_;
    int lines_ = 0;
    std::optional<Line_Refusal> refusal_;
};
