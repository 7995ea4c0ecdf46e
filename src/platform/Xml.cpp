#include "platform/Xml.h"

#include "platform/SafeSave.h"

#include <QFile>
#include <sstream>

XmlLoadResult Load_Xml(const QString& path, pugi::xml_document& doc, unsigned options)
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
    const QByteArray bytes = file.readAll();
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()), options);
    if (!parsed) {
        doc.reset();
        result.status = XmlLoadStatus::Malformed;
        result.message = QStringLiteral("%1: %2 (offset %3)")
                             .arg(path, QString::fromUtf8(parsed.description()))
                             .arg(qlonglong(parsed.offset));
        return result;
    }
    result.status = XmlLoadStatus::Ok;
    return result;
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
