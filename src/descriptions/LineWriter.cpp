#include "descriptions/LineWriter.h"

#include "platform/TextCodec.h"

void Line_Writer::Line(std::initializer_list<Line_Piece> pieces)
{
    ++lines_;
    for (const Line_Piece& p : pieces) Append(p.text, p.field);
    bytes_.append("\r\n");
}

void Line_Writer::Append(const QString& text, const QString& field)
{
    const auto refuse = [&](char32_t cp) {
        if (!refusal_) refusal_ = Line_Refusal{field, cp, lines_};
    };
    for (qsizetype i = 0; i < text.size();) {
        bool half = false;
        const char32_t cp = Next_Code_Point(text, i, &half);
        if (half) {
            refuse(cp);  // half a pair is no character at all
            continue;
        }
        if (cp == '\r' || cp == '\n') {
            refuse(cp);
            continue;
        }
        switch (charset_) {
        case File_Charset::Ascii:
            if (cp < 0x80)
                bytes_.append(static_cast<char>(cp));
            else
                refuse(cp);
            break;
        case File_Charset::Windows1252: {
            char b;
            if (Encode_Windows1252(cp, b))
                bytes_.append(b);
            else
                refuse(cp);
            break;
        }
        case File_Charset::Utf8: {
            // One character as it stands: a conversion from UCS-4 would take a U+FEFF that
            // starts its input for a byte-order mark and drop it.
            const auto units = QChar::fromUcs4(cp);
            bytes_.append(QStringView(units).toUtf8());
            break;
        }
        }
    }
}
