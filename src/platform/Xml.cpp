#include "platform/Xml.h"

#include "platform/SafeSave.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <cctype>
#include <cstring>
#include <sstream>

namespace {
// True when text holds a character reference to U+0000: "&#0;", "&#x00;" and the like.
bool Has_Zero_Reference(const char* p, size_t n)
{
    for (size_t i = 0; i + 3 < n; ++i) {
        if (p[i] != '&' || p[i + 1] != '#') continue;
        size_t j = i + 2;
        const bool hex = p[j] == 'x' || p[j] == 'X';
        if (hex) ++j;
        size_t digits = 0;
        bool zero = true;
        for (; j < n; ++j, ++digits) {
            const unsigned char c = static_cast<unsigned char>(p[j]);
            if (!(hex ? std::isxdigit(c) : std::isdigit(c))) break;
            if (c != '0') zero = false;
        }
        if (digits > 0 && zero && j < n && p[j] == ';') return true;
    }
    return false;
}

bool Has_Zero_Reference(const char* text) { return Has_Zero_Reference(text, std::strlen(text)); }

// The element whose text or attribute carries a reference to U+0000, in a document parsed
// without decoding references; empty node when there is none.
pugi::xml_node Zero_Reference_Holder(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata && Has_Zero_Reference(child.value())) return node;
        if (child.type() != pugi::node_element) continue;
        for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
            if (Has_Zero_Reference(a.value())) return child;
        if (pugi::xml_node found = Zero_Reference_Holder(child)) return found;
    }
    return {};
}
}  // namespace

XmlLoadResult Parse_Xml(const QByteArray& bytes, pugi::xml_document& doc, unsigned options)
{
    doc.reset();
    XmlLoadResult result;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()), options);
    if (!parsed) {
        doc.reset();
        result.status = XmlLoadStatus::Malformed;
        result.message = QStringLiteral("%1 (offset %2)")
                             .arg(QString::fromUtf8(parsed.description()))
                             .arg(qlonglong(parsed.offset));
        return result;
    }
    // The parser turns a reference to U+0000 into the end of the text, cutting it without a
    // word. Such a file is not well-formed XML anyway: refuse it. Files in a one-byte encoding
    // are looked at directly; wide ones (and suspicious narrow ones) through a second parse that
    // leaves the references as written.
    const bool narrow = parsed.encoding == pugi::encoding_utf8 || parsed.encoding == pugi::encoding_latin1;
    if (!narrow || Has_Zero_Reference(bytes.constData(), size_t(bytes.size()))) {
        pugi::xml_document raw;
        raw.load_buffer(bytes.constData(), size_t(bytes.size()), options & ~unsigned(pugi::parse_escapes));
        if (const pugi::xml_node holder = Zero_Reference_Holder(raw)) {
            doc.reset();
            result.status = XmlLoadStatus::Malformed;
            result.message = QStringLiteral("the element \"%1\" holds a reference to the character U+0000, "
                                            "which no text can carry")
                                 .arg(QString::fromUtf8(holder.name()));
            return result;
        }
    }
    result.status = XmlLoadStatus::Ok;
    return result;
}

XmlLoadResult Load_Xml(const QString& path, pugi::xml_document& doc, unsigned options, qint64 maxBytes)
{
    doc.reset();
    XmlLoadResult result;
    QFile file(path);
    if (!file.exists()) {
        result.status = XmlLoadStatus::Missing;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = XmlLoadStatus::Malformed;
        result.message = QStringLiteral("%1: %2").arg(path, file.errorString());
        return result;
    }
    if (file.size() > maxBytes) {
        result.status = XmlLoadStatus::Malformed;
        result.message = Too_Large_Message(path, file.size(), maxBytes);
        return result;
    }
    result = Parse_Xml(file.readAll(), doc, options);
    if (!result.ok()) result.message = QStringLiteral("%1: %2").arg(path, result.message);
    return result;
}

QString Too_Large_Message(const QString& path, qint64 size, qint64 maxBytes)
{
    return QStringLiteral("%1: the file is too large (%2 bytes; files of more than %3 bytes are not read)")
        .arg(path)
        .arg(size)
        .arg(maxBytes);
}

pugi::xml_node Xml_Root(const pugi::xml_document& doc) { return doc.document_element(); }

QByteArray Xml_Bytes(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string s = out.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

bool Save_Xml(const pugi::xml_document& doc, const QString& path, QString* error, SaveAccess access)
{
    return Safe_Save(path, Xml_Bytes(doc), error, access);
}

QString Xml_Child_Text(pugi::xml_node node, const char* name)
{
    return QString::fromUtf8(node.child(name).child_value());
}

pugi::xml_node Xml_Add_Text_Child(pugi::xml_node parent, const char* name, const QString& text)
{
    pugi::xml_node child = parent.append_child(name);
    child.text().set(text.toUtf8().constData());
    return child;
}

bool Xml_Can_Hold(const QString& text, char32_t* bad)
{
    for (qsizetype i = 0; i < text.size();) {
        bool half = false;
        const char32_t cp = Next_Code_Point(text, i, &half);
        const bool legal = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
        if (half || !legal) {
            if (bad) *bad = cp;
            return false;
        }
    }
    return true;
}
