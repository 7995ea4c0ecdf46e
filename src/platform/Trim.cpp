/*
 * Cuts characters or bytes up to 0x20 off both ends, for UTF-16 and UTF-8 text.
 */
#include "platform/Trim.h"

QString Trim_Blanks(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20) ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20) --e;
    return text.mid(b, e - b).toString();
}

std::string_view Trim_Blanks(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    // A view into the caller's bytes, valid only while they live.
    return text.substr(b, e - b);
}
