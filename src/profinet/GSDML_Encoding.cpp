#include "profinet/GSDML_Encoding.h"

#include "platform/TextCodec.h"
#include "platform/Xml.h"

pugi::xml_encoding GSDML_Prepare_Buffer(QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // UTF-16 and UTF-32, with or without a byte-order mark: pugixml converts these itself, told
    // which one it is.
    if (const pugi::xml_encoding units = Xml_Unit_Encoding(std::string_view(bytes.constData(), size_t(n)));
        units != pugi::encoding_utf8)
        return units;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        bytes.remove(0, 3);
        if (!Is_Valid_Utf8(bytes)) bytes = Windows1252_To_Utf8(bytes);
        return pugi::encoding_utf8;
    }
    const XmlEncodingKind declared = Xml_Encoding_Kind(Xml_Declared_Encoding(std::string_view(bytes.constData(), size_t(n))));
    const bool singleByte = declared == XmlEncodingKind::Windows1252 ||
                            declared == XmlEncodingKind::Ascii;
    if (singleByte || !Is_Valid_Utf8(bytes)) bytes = Windows1252_To_Utf8(bytes);
    return pugi::encoding_utf8;
}
