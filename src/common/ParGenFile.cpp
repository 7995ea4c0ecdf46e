#include "common/ParGenFile.h"

#include "common/IntText.h"
#include "platform/SafeSave.h"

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
    pugi::xml_document doc;
    const XmlLoadResult loaded = Load_Xml(path, doc, kXml_Read_Options, kXml_Small_Max_Bytes);
    out.status = loaded.status;
    out.message = loaded.message;
    out.firstWindows1252 = loaded.firstWindows1252;
    out.declaredOverUtf8 = loaded.declaredOverUtf8;
    if (!loaded.ok()) return out;
    for (pugi::xml_node child = Xml_Root(doc).first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        out.Set(Xml_String(child.name()), Xml_Text(child));
    }
    return out;
}

QByteArray ParGen_Bytes(const std::vector<ParGenEntry>& entries, const QString& swVersion)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    doc.append_child(pugi::node_comment).set_value(("SW_VERSION = " + swVersion).toUtf8().constData());
    for (const ParGenEntry& e : entries) Xml_Add_Text_Child(root, e.key.toUtf8().constData(), e.value);
    return Xml_Bytes(doc);
}

bool Write_ParGen(const QString& path, const std::vector<ParGenEntry>& entries, const QString& swVersion, QString* error)
{
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("no project is open");
        return false;
    }
    return Safe_Save(path, ParGen_Bytes(entries, swVersion), error);
}
