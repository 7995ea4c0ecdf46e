#include "profinet/GSDML_Encoding.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace {
bool Is_Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool Is_Single_Byte_Western(const std::string& name)
{
    static constexpr std::string_view kNames[] = {
        "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1", "windows-1252", "cp1252", "x-cp1252",
        "ansi_x3.4-1968", "us-ascii", "ascii",
    };
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}
}  // namespace

std::string GSDML_Declared_Encoding(std::string_view bytes)
{
    if (bytes.substr(0, 5) != "<?xml") return {};
    // The declaration ends at the first "?>"; it is short, so a bounded look suffices.
    const std::string_view head = bytes.substr(0, std::min<size_t>(bytes.size(), 512));
    const size_t end = head.find("?>");
    if (end == std::string_view::npos) return {};
    const std::string_view decl = head.substr(5, end - 5);
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < decl.size() && Is_Space(decl[at])) ++at;
    if (at >= decl.size() || decl[at] != '=') return {};
    ++at;
    while (at < decl.size() && Is_Space(decl[at])) ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return {};
    const char quote = decl[at++];
    const size_t close = decl.find(quote, at);
    if (close == std::string_view::npos) return {};
    std::string name(decl.substr(at, close - at));
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name;
}

pugi::xml_encoding GSDML_Prepare_Buffer(QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // UTF-16 and UTF-32, with or without a byte-order mark: pugixml converts these itself.
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0 && p[1] == '<') ||
                   (p[0] == '<' && p[1] == 0) || (p[0] == 0 && p[1] == 0)))
        return pugi::encoding_auto;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        bytes.remove(0, 3);
        if (!Is_Valid_Utf8(bytes)) bytes = Windows1252_To_Utf8(bytes);
        return pugi::encoding_utf8;
    }
    const std::string declared = GSDML_Declared_Encoding(std::string_view(bytes.constData(), size_t(n)));
    if (Is_Single_Byte_Western(declared) || !Is_Valid_Utf8(bytes)) bytes = Windows1252_To_Utf8(bytes);
    return pugi::encoding_utf8;
}
