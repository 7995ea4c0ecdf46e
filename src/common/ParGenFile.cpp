#include "common/ParGenFile.h"

#include "common/IntText.h"
#include "platform/SafeSave.h"

#include <algorithm>

int32_t ParGenValues::Int(const QString& key, int32_t def) const
{
    const auto it = values_.constFind(key);
    if (it == values_.constEnd()) return def;
    return Int_Or(*it, def);
}

bool ParGenValues::Flag(const QString& key, bool def) const
{
    const auto it = values_.constFind(key);
    if (it == values_.constEnd()) return def;
    return *it == QLatin1String("1");
}

ParGenValues Read_ParGen(const QString& path)
{
    ParGenValues out;
    const auto doc_ptr = std::make_shared<pugi::xml_document>();
    pugi::xml_document& doc = *doc_ptr;
    const XmlLoadResult loaded = Load_Xml(path, doc, kXml_Read_Options, kXml_Small_Max_Bytes);
    out.status = loaded.status;
    out.message = loaded.message;
    out.firstWindows1252 = loaded.firstWindows1252;
    out.declaredOverUtf8 = loaded.declaredOverUtf8;
    if (!loaded.ok()) return out;
    out.document = doc_ptr;
    for (pugi::xml_node child = Xml_Root(doc).first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        out.Set(Xml_String(child.name()), Xml_Text(child));
    }
    return out;
}

namespace {
// A key the writer writes, also in other letter case: such an element is no key of another
// model but a misspelt one of ours, told at opening and dropped after asking, never carried over
// beside the key it was meant to be.
bool Written(const std::vector<ParGenEntry>& entries, const char* name)
{
    const QString key = Xml_String(name);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const ParGenEntry& e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
}

// The copy of an element read from a file, in UTF-8 throughout: names and texts that an 8-bit
// editor saved are read as Windows-1252 (as the readers read them) and written as UTF-8.
void To_Utf8(pugi::xml_node copy)
{
    const auto utf8 = [](const char* text) { return Xml_String(text).toUtf8(); };
    Xml_Find_In_Tree(copy, [&](pugi::xml_node node) {
        if (node.type() == pugi::node_element) {
            node.set_name(utf8(node.name()).constData());
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                a.set_name(utf8(a.name()).constData());
                a.set_value(utf8(a.value()).constData());
            }
        } else {
            node.set_value(utf8(node.value()).constData());
        }
        return false;
    });
}
}  // namespace

QByteArray ParGen_Bytes(const std::vector<ParGenEntry>& entries, const QString& swVersion, const ParGenValues* kept)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    doc.append_child(pugi::node_comment).set_value(("SW_VERSION = " + swVersion).toUtf8().constData());
    for (const ParGenEntry& e : entries) Xml_Add_Text_Child(root, e.key.toUtf8().constData(), e.value);
    if (kept && kept->document)
        for (pugi::xml_node child = Xml_Root(*kept->document).first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element && !Written(entries, child.name())) To_Utf8(root.append_copy(child));
    return Xml_Bytes(doc);
}

bool Write_ParGen(const QString& path, const std::vector<ParGenEntry>& entries, const QString& swVersion, QString* error,
                  const ParGenValues* kept)
{
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("no project is open");
        return false;
    }
    return Safe_Save(path, ParGen_Bytes(entries, swVersion, kept), error);
}

XmlUnreadParts ParGen_Unread_Parts(const ParGenValues& file, const std::vector<ParGenEntry>& entries)
{
    if (!file.document) return {};
    static const XmlShape leaf{.text = true};
    XmlShape root{.keepsOthers = true};
    for (const ParGenEntry& e : entries) root.children.push_back({e.key.toUtf8(), &leaf});
    return Xml_Unread_Parts(*file.document, {.root = &root, .versionComment = true});
}
