#include "lists/ListFile.h"

#include <QStringDecoder>

namespace {
// The child element `name` of parent, made when missing (nested sections share their parents).
pugi::xml_node Child_Element(pugi::xml_node parent, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    if (pugi::xml_node found = parent.child(utf8.constData())) return found;
    return parent.append_child(utf8.constData());
}
}  // namespace

QByteArray List_File_Bytes(const QString& root, const QString& version, const std::vector<ListFileSection>& sections)
{
    pugi::xml_document doc;
    pugi::xml_node top = doc.append_child(root.toUtf8().constData());
    doc.append_child(pugi::node_comment).set_value(("SW_VERSION = " + version).toUtf8().constData());
    for (const ListFileSection& section : sections) {
        pugi::xml_node parent = top;
        for (const QString& name : section.path) parent = Child_Element(parent, name);
        for (const auto& row : section.rows) {
            pugi::xml_node element = parent.append_child("row");
            for (const auto& [name, text] : row)
                element.append_attribute(name.toUtf8().constData()).set_value(text.toUtf8().constData());
        }
    }
    return Xml_Bytes(doc);
}

pugi::xml_node List_File_Section(pugi::xml_node root, const QStringList& path)
{
    pugi::xml_node node = root;
    for (const QString& name : path) {
        if (!node) break;
        node = node.child(name.toUtf8().constData());
    }
    return node;
}

std::vector<pugi::xml_node> List_File_Rows(pugi::xml_node section)
{
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node child = section.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) rows.push_back(child);
    return rows;
}

ListAttr List_File_Attr(pugi::xml_node row, const QString& name)
{
    ListAttr result;
    const pugi::xml_attribute attr = row.attribute(name.toUtf8().constData());
    if (!attr) return result;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(attr.value()));
    if (decoder.hasError()) {
        result.state = ListAttr::State::Unreadable;
        return result;
    }
    result.state = ListAttr::State::Ok;
    result.text = std::move(text);
    return result;
}
