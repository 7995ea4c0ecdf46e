#include "lists/ListFile.h"

#include "platform/TextCodec.h"

#include <cstring>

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
    const QByteArray bytes = QByteArray::fromRawData(attr.value(), qsizetype(std::strlen(attr.value())));
    bool notUtf8 = false;
    result.text = Decode_Utf8_Or_Windows1252(bytes, &notUtf8);
    result.state = notUtf8 ? ListAttr::State::Not_Utf8 : ListAttr::State::Ok;
    return result;
}

ListLayoutIssue List_File_Layout_Issue(pugi::xml_node root, const QStringList& path)
{
    ListLayoutIssue issue;
    pugi::xml_node node = root;
    for (int level = 0; level < path.size() && node; ++level) {
        const QByteArray name = path[level].toUtf8();
        pugi::xml_node first = node.child(name.constData());
        if (first && first.next_sibling(name.constData())) {
            issue.kind = ListLayoutIssue::Kind::Second_Section;
            issue.where = path.mid(0, level + 1).join(QLatin1Char('/'));
            return issue;
        }
        node = first;
    }
    if (!node) return issue;
    const std::vector<pugi::xml_node> rows = List_File_Rows(node);
    for (size_t i = 0; i < rows.size(); ++i)
        for (pugi::xml_node child = rows[i].first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) {
                issue.kind = ListLayoutIssue::Kind::Nested_Row;
                issue.where = QString::number(i + 1);
                return issue;
            }
    return issue;
}
