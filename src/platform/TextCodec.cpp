#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstring>

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five undefined bytes, kept as their C1 code points.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}

QString Decode_Windows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QString Decode_Utf8_Or_Windows1252(const QByteArray& bytes, bool* windows1252)
{
    // A U+FEFF that starts a text is a character of it: the mark of a file's encoding comes only
    // before its first byte, where the readers take it themselves.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    const bool notUtf8 = decoder.hasError();
    if (windows1252) *windows1252 = notUtf8;
    return notUtf8 ? Decode_Windows1252(bytes) : text;
}

QByteArray Windows1252_Bytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        char byte = '?';
        // The five undefined bytes read as their C1 code points.
        if (!Encode_Windows1252(c.unicode(), byte) && c.unicode() >= 0x80 && c.unicode() <= 0x9F) byte = char(c.unicode());
        out.append(byte);
    }
    return out;
}

bool Encode_Windows1252(char32_t codePoint, char& byte)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<char>(codePoint);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && char32_t(kHigh[i]) == codePoint) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

char32_t Next_Code_Point(const QString& text, qsizetype& i, bool* half)
{
    const QChar c = text[i++];
    if (half) *half = false;
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate()) return QChar::surrogateToUcs4(c, text[i++]);
    if (c.isSurrogate() && half) *half = true;
    return c.unicode();
}

namespace {
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// The position of the first byte above 0x7F at or after i (n when there is none). Descriptions
// and language files are mostly ASCII: 32 bytes are looked at in one step, then the word of
// eight that holds the byte, then the byte.
qsizetype First_High(const unsigned char* p, qsizetype i, qsizetype n)
{
    for (; i + 32 <= n; i += 32) {
        uint64_t words[4];
        std::memcpy(words, p + i, 32);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
    }
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & kHighBits) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}
}  // namespace

QByteArray Windows1252_To_Utf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = First_High(p, 0, n);
    if (i == n) return bytes;
    qsizetype high = 0;
    qsizetype k = i;
    for (; k + 8 <= n; k += 8) {
        uint64_t word;
        std::memcpy(&word, p + k, 8);
        // The high bits moved down to one per byte, summed into the top byte by the multiply.
        high += qsizetype((((word & kHighBits) >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; k < n; ++k) high += p[k] >> 7;
    // At most three bytes for each byte above 0x7F. The ASCII runs between them are copied whole:
    // converting byte by byte costs a good part of the XML parse of the same file.
    QByteArray out(n + 2 * high, Qt::Uninitialized);
    auto* const begin = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(begin, p, size_t(i));
    unsigned char* o = begin + i;
    while (i < n) {
        const unsigned char b = p[i++];
        const char16_t cp = (b <= 0x9F && kHigh[b - 0x80] != 0) ? kHigh[b - 0x80] : char16_t(b);
        if (cp < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else {
            *o++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        }
        const qsizetype run = First_High(p, i, n);
        std::memcpy(o, p + i, size_t(run - i));
        o += run - i;
        i = run;
    }
    out.truncate(qsizetype(o - begin));
    return out;
}

qsizetype First_Non_Utf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        i = First_High(p, i, n);
        if (i >= n) break;
        const unsigned char c = p[i];
        int extra;
        char32_t cp;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return i;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return -1;
}

bool Is_Valid_Utf8(const QByteArray& bytes) { return First_Non_Utf8(bytes) < 0; }

namespace {
// The line of text that holds position at, without its line break.
QString Line_At(const QString& text, qsizetype at)
{
    const qsizetype from = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), at);
    if (end < 0) end = text.size();
    while (end > from && (text[end - 1] == QLatin1Char('\r'))) --end;
    return text.mid(from, end - from);
}

// UTF-16 text: half of a surrogate pair becomes U+FFFD where it stands (left in, it would make the
// whole text unreadable to everything that reads it as Unicode, the line splitting included).
QString Decode_Utf16(const QByteArray& bytes, QStringDecoder::Encoding encoding, QString* halfSurrogateLine)
{
    QStringDecoder d(encoding);
    QString text = d(bytes);
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        bool half = false;
        Next_Code_Point(text, i, &half);
        if (!half) continue;
        text[at] = QChar::ReplacementCharacter;
        if (first < 0) first = at;
    }
    if (first >= 0 && halfSurrogateLine && halfSurrogateLine->isEmpty()) *halfSurrogateLine = Line_At(text, first);
    return text;
}
}  // namespace

QString Decode_Text_File(const QByteArray& bytes, QString* windows1252Line, QString* halfSurrogateLine)
{
    // A UTF-8 mark says what the file was saved as, not what an 8-bit editor added to it later
    // (it keeps the mark as three letters of its own): such lines are read as below, not turned
    // into replacement characters.
    if (bytes.startsWith("\xEF\xBB\xBF")) return Decode_Text_File(bytes.mid(3), windows1252Line);
    if (bytes.startsWith("\xFF\xFE")) return Decode_Utf16(bytes.mid(2), QStringDecoder::Utf16LE, halfSurrogateLine);
    if (bytes.startsWith("\xFE\xFF")) return Decode_Utf16(bytes.mid(2), QStringDecoder::Utf16BE, halfSurrogateLine);
    if (Is_Valid_Utf8(bytes)) return QString::fromUtf8(bytes);
    // An 8-bit editor's line among UTF-8 ones: only that line is read as Windows-1252.
    QString text;
    text.reserve(bytes.size());
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end + 1;
        bool windows1252 = false;
        const QString line = Decode_Utf8_Or_Windows1252(bytes.mid(from, end - from), &windows1252);
        if (windows1252 && windows1252Line && windows1252Line->isEmpty()) {
            *windows1252Line = line;
            while (windows1252Line->endsWith(QLatin1Char('\n')) || windows1252Line->endsWith(QLatin1Char('\r')))
                windows1252Line->chop(1);
        }
        text += line;
        from = end;
    }
    return text;
}

QString Code_Point_Name(char32_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(); }
