#include "common/ParGenFile.h"

#include "common/IntText.h"
#include "common/MessageLines.h"
#include "text/Language.h"
#include "platform/SafeSave.h"

#include <algorithm>
#include <cstring>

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
// A key the writer writes, also in other letter case or behind a prefix: such an element is no
// key of another model but a misspelt one of ours, told at opening and dropped after asking, never
// carried over beside the key it was meant to be.
bool Written(const std::vector<ParGenEntry>& entries, const char* name)
{
    const char* colon = std::strrchr(name, ':');
    const QString key = Xml_String(colon ? colon + 1 : name);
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

namespace {
const XmlShape kKey{.text = true};

// The settings element as Set Communication reads it: these keys, each a text; the elements of
// other keys are kept.
XmlShape Keys_Shape(const QStringList& keys)
{
    XmlShape root{.keepsOthers = true};
    root.children.reserve(size_t(keys.size()));
    for (const QString& key : keys) root.children.push_back({key.toUtf8(), &kKey});
    return root;
}

XmlUnreadParts Unread_Parts_Of(const pugi::xml_document& doc, const QStringList& keys)
{
    const XmlShape root = Keys_Shape(keys);
    return Xml_Unread_Parts(doc, {.root = &root, .versionComment = true});
}

// A second element of a key, or one that spells it otherwise, that holds exactly what is taken
// for the key (its first text and no other): dropping it changes nothing a step takes.
bool Holds_Taken(pugi::xml_node node, const ParGenValues& file, const QString& key)
{
    if (!node || !file.Has(key)) return false;
    bool first = true;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) continue;
        if (first) {
            if (Xml_String(child.value()) != file.Text(key)) return false;
            first = false;
        } else if (std::strspn(child.value(), " \t\r\n") != std::strlen(child.value())) {
            return false;
        }
    }
    return !first || file.Text(key).isEmpty();
}
}  // namespace

XmlUnreadParts ParGen_Unread_Parts(const ParGenValues& file, const std::vector<ParGenEntry>& entries)
{
    if (!file.document) return {};
    QStringList keys;
    keys.reserve(qsizetype(entries.size()));
    for (const ParGenEntry& e : entries) keys << e.key;
    return Unread_Parts_Of(*file.document, keys);
}

ParGenStepParts ParGen_Step_Parts(const ParGenValues& file, const QStringList& windowKeys, const QStringList& used)
{
    ParGenStepParts out;
    if (!file.document) return out;
    QStringList keys = windowKeys;
    for (const QString& key : used)
        if (!keys.contains(key)) keys << key;
    const XmlShape root = Keys_Shape(keys);
    std::vector<QByteArray> usedNames;
    for (const QString& key : used) usedNames.push_back(key.toUtf8());
    using Kind = XmlUnreadPart::Kind;
    // The key whose element or text a part is, among the settings element's children: a second
    // element of a key, one that spells it otherwise, or a text of a key after its first.
    const auto key_of = [&](const XmlUnreadPart& part) -> const char* {
        if ((part.kind == Kind::Element || part.kind == Kind::Second) && part.holder == &root) {
            if (part.kind == Kind::Second) return part.node.name();
            return part.respells ? root.children[size_t(part.meant)].first.constData() : nullptr;
        }
        if (part.kind == Kind::Text && part.holder == &kKey) return part.node.parent().name();
        return nullptr;
    };
    const auto uses = [&](const char* key) {
        return key && std::any_of(usedNames.begin(), usedNames.end(), [&](const QByteArray& u) { return u == key; });
    };
    // Every part is sorted before any text of it is made, so that one beyond those a message names
    // refuses the step as well: set 0 told, set 1 refused.
    std::vector<XmlUnreadParts> found =
        Xml_Unread_Parts(*file.document, {.root = &root, .versionComment = true}, 2, [&](const XmlUnreadPart& part) {
            const char* key = key_of(part);
            if (!uses(key)) return 1U;
            if (part.kind == Kind::Text || !Holds_Taken(part.node, file, QString::fromUtf8(key))) return 2U;
            return 1U;
        });
    out.told = std::move(found[0]);
    out.refusedCount = found[1].count;
    out.refusedKinds = found[1].kinds;
    for (XmlUnreadPart& part : found[1].parts) {
        QString key = QString::fromUtf8(key_of(part));
        out.refused.push_back({std::move(key), std::move(part)});
    }
    return out;
}

namespace {
enum : int {
    kText_Step_Refused = 3616,  // file, number of parts
    kText_Respelled_Key = 3617,  // where, element, key
    kText_Split_Key = 3618,      // where, text, key, text taken
    kText_Second_Key = 3619,     // where, key, text taken
    kText_Step_Told = 3624,      // file, number of parts
};
}  // namespace

QString ParGen_Step_Refusal(const TLangList& texts, const QString& path, const ParGenValues& file, const ParGenStepParts& parts)
{
    if (parts.refused.empty()) return {};
    QStringList lines{Fill_Text(texts[kText_Step_Refused], {path, QString::number(parts.refusedCount)})};
    std::array<int, kXml_Unread_Kinds> described{};
    for (const ParGenKeyPart& p : parts.refused) {
        ++described[size_t(p.part.kind)];
        const QString where = Quoted(texts, p.part.where), what = Quoted(texts, p.part.what);
        const QString taken = Quoted(texts, file.Text(p.key));
        switch (p.part.kind) {
        case XmlUnreadPart::Kind::Second: lines << Fill_Text(texts[kText_Second_Key], {where, what, taken}); break;
        case XmlUnreadPart::Kind::Text: lines << Fill_Text(texts[kText_Split_Key], {where, what, p.key, taken}); break;
        default: lines << Fill_Text(texts[kText_Respelled_Key], {where, what, p.key}); break;
        }
    }
    lines << Unread_More_Lines(texts, parts.refusedKinds, described);
    return lines.join(QLatin1Char('\n'));
}

QStringList ParGen_Step_Told(const TLangList& texts, const QString& path, const ParGenStepParts& parts)
{
    if (!parts.told.Any()) return {};
    return QStringList{Fill_Text(texts[kText_Step_Told], {path, QString::number(parts.told.count)})}
           << Unread_Part_Lines(texts, QStringLiteral("ParGen.xml"), parts.told);
}
