#include "descriptions/XmlEscape.h"

#include "platform/TextCodec.h"
#include "platform/Xml.h"

#include <pugixml.hpp>
#include <sstream>

bool Xml_Escape(const QString& text, Xml_Escape_Place place, QString& out, char32_t* bad)
{
    out.clear();
    if (!Xml_Can_Hold(text, bad)) return false;
    // The XML library does the escaping; only the line breaks of element content, which it
    // leaves as they are, are turned into references here.
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("x");
    const QByteArray utf8 = text.toUtf8();
    if (place == Xml_Escape_Place::Attribute)
        node.append_attribute("a").set_value(utf8.constData());
    else
        node.text().set(utf8.constData());
    std::ostringstream os;
    doc.save(os, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string s = os.str();
    std::string inner;
    if (place == Xml_Escape_Place::Attribute) {
        const auto open = s.find('"');
        const auto close = s.rfind('"');
        inner = s.substr(open + 1, close - open - 1);
    } else if (!utf8.isEmpty()) {
        const auto open = s.find('>');
        const auto close = s.rfind("</x>");
        inner = s.substr(open + 1, close - open - 1);
    }
    // Not QString::fromUtf8: it would take a U+FEFF that starts the text for a byte-order mark.
    out = Decode_Utf8_Or_Windows1252(QByteArray(inner.data(), qsizetype(inner.size())));
    out.replace(QLatin1Char('\r'), QStringLiteral("&#13;"));
    out.replace(QLatin1Char('\n'), QStringLiteral("&#10;"));
    return true;
}
