#include "common/ParGenFile.h"

#include "common/IntText.h"
#include "common/MessageLines.h"
#include "common/NameMatch.h"
#include "text/Language.h"
#include "platform/SafeSave.h"

#include <algorithm>
#include <cstring>
#include <optional>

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
    if (kept && kept->document) {
        // A key written here also in other letter case or behind a prefix is no key of another
        // model but a misspelt one of ours, and an element holding one holds keys of ours out of
        // place: both are told at opening and dropped after asking, never carried over beside the
        // keys they were meant to be.
        QStringList keys;
        keys.reserve(qsizetype(entries.size()));
        for (const ParGenEntry& e : entries) keys << e.key;
        const XmlReadNames written(keys);
        for (pugi::xml_node child = Xml_Root(*kept->document).first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element && !written.Names(child.name()) && !Xml_Holds_Read_Name(child, written))
                To_Utf8(root.append_copy(child));
    }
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

}  // namespace

XmlUnreadParts ParGen_Unread_Parts(const ParGenValues& file, const std::vector<ParGenEntry>& entries)
{
    if (!file.document) return {};
    QStringList keys;
    keys.reserve(qsizetype(entries.size()));
    for (const ParGenEntry& e : entries) keys << e.key;
    return Unread_Parts_Of(*file.document, keys);
}

namespace {
// The texts of an element: its first text (what a reader of the key takes) and its texts beside
// its comments and elements joined (once where they are one). Its own children only: an element of
// a key nested in another is looked at on its own, so that a file nested deep costs its size.
QStringList Texts_Of(pugi::xml_node element)
{
    QString first, joined;
    bool any = false;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) continue;
        if (!any) first = Xml_String(child.value());
        any = true;
        joined += Xml_String(child.value());
    }
    QStringList out{first};
    if (joined != first) out << joined;
    return out;
}

// The path of an element from `top` (included) down.
QString Path_From(pugi::xml_node top, pugi::xml_node element)
{
    QStringList names;
    for (pugi::xml_node n = element; n; n = n.parent()) {
        names.prepend(Xml_String(n.name()));
        if (n == top) break;
    }
    return names.join(QLatin1Char('/'));
}
}  // namespace

ParGenStepParts ParGen_Step_Parts(const ParGenValues& file, const QStringList& windowKeys, const QStringList& used,
                                  const ParGenReading& reading, const QStringList& knownKeys)
{
    ParGenStepParts out;
    if (!file.document) return out;
    QStringList keys = windowKeys;
    for (const QString& key : used)
        if (!keys.contains(key)) keys << key;
    const XmlShape root = Keys_Shape(keys);
    const XmlReadNames usedNames(used);
    // What the step takes from a set of values; without a reading of its own, the used keys' texts.
    const auto take = [&](const ParGenValues& values) {
        if (reading) return reading(values);
        QString all;
        for (const QString& key : used) all += (values.Has(key) ? QStringLiteral("=") + values.Text(key) : QStringLiteral("-")) + QChar(0);
        return all;
    };
    // Worked out at the first part that may hold a key: a file without such parts costs nothing more.
    std::optional<QString> taken;
    // Whether the step would take another value with the text in the key's place (the same text
    // of the same key is looked at once).
    QHash<QString, bool> differs;
    const auto reads_otherwise = [&](const QString& key, const QString& text) {
        const QString id = key + QChar(0) + text;
        const auto it = differs.constFind(id);
        if (it != differs.constEnd()) return *it;
        if (!taken) taken = take(file);
        return *differs.insert(id, take(file.With(key, text)) != *taken);
    };
    const auto used_key = [&](const char* name) -> QString {
        const char* colon = std::strrchr(name, ':');
        const char* local = colon ? colon + 1 : name;
        for (const QString& key : used)
            if (key.compare(QLatin1String(local), Qt::CaseInsensitive) == 0) return key;
        return {};
    };
    using Kind = XmlUnreadPart::Kind;
    // The first value in the part that the step would read otherwise than the value it takes.
    const auto find = [&](const XmlUnreadPart& part) -> std::optional<ParGenKeyPart> {
        // A text or element inside a key's element: the key read with its whole text.
        if ((part.kind == Kind::Text || part.kind == Kind::Element) && part.holder == &kKey) {
            const pugi::xml_node holder = part.node.parent();
            if (used.contains(Xml_String(holder.name())))
                for (const QString& text : Texts_Of(holder))
                    if (reads_otherwise(Xml_String(holder.name()), text))
                        return ParGenKeyPart{Xml_String(holder.name()), part, {}, text, true};
        }
        if (part.kind != Kind::Element && part.kind != Kind::Second) return std::nullopt;
        // An element of a key's name (in any letter case, behind a prefix) in the part or inside it.
        std::optional<ParGenKeyPart> found;
        Xml_Find_In_Tree(part.node, [&](pugi::xml_node n) {
            if (n.type() != pugi::node_element || !usedNames.Names(n.name())) return false;
            const QString key = used_key(n.name());
            for (const QString& text : Texts_Of(n))
                if (reads_otherwise(key, text)) {
                    found = ParGenKeyPart{key, part, n == part.node ? QString() : Path_From(part.node, n), text, false};
                    return true;
                }
            return false;
        });
        return found;
    };
    // Every part is sorted before any text of it is made, so that one beyond those a message names
    // refuses the step as well: set 0 told, set 1 refused.
    std::vector<XmlUnreadParts> found = Xml_Unread_Parts(*file.document, {.root = &root, .versionComment = true}, 2,
                                                         [&](const XmlUnreadPart& part) { return find(part) ? 2U : 1U; });
    out.told = std::move(found[0]);
    out.refusedCount = found[1].count;
    out.refusedKinds = found[1].kinds;
    for (XmlUnreadPart& part : found[1].parts) {
        std::optional<ParGenKeyPart> p = find(part);
        p->part = std::move(part);
        out.refused.push_back(std::move(*p));
    }
    // Elements the window keeps as keys of their own whose names may be misspellings of keys the
    // step uses and the file lacks: the step takes the window's value for such a key, and the
    // element's text would give it another value only where it reads otherwise.
    QStringList lacking;
    for (const QString& key : used)
        if (!file.Held(key)) lacking << key;
    QStringList known = knownKeys;
    known << keys;
    ParGen_For_Each_Near_Miss(file, lacking, known, [&](pugi::xml_node child, const QStringList& meant) {
        const QString name = Xml_String(child.name());
        const QStringList texts = Texts_Of(child);
        std::optional<ParGenNearMiss> refused;
        for (const QString& key : meant)
            for (const QString& text : texts)
                if (!refused && reads_otherwise(key, text)) refused = ParGenNearMiss{key, name, text};
        if (refused) {
            if (out.nearRefusedCount++ < kMax_Unread_Described) out.nearRefused.push_back(*refused);
        } else if (out.nearToldCount++ < kMax_Unread_Described) {
            out.nearTold.push_back(ParGenNearMiss{meant.front(), name, texts.front()});
        }
    });
    return out;
}

void ParGen_For_Each_Near_Miss(const ParGenValues& file, const QStringList& lacking, const QStringList& knownKeys,
                               const std::function<void(pugi::xml_node element, const QStringList& keys)>& each)
{
    if (!file.document || lacking.isEmpty()) return;
    QStringList known = knownKeys;
    known << lacking;
    const XmlReadNames knownNames(known);
    for (pugi::xml_node child = Xml_Root(*file.document).first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || knownNames.Names(child.name())) continue;
        const QString name = Xml_String(child.name());
        QStringList meant;
        for (const QString& key : lacking)
            if (Name_Could_Mean(name, key)) meant << key;
        if (meant.isEmpty()) continue;
        // The nearest first: "IPP3" stands for "IP3" before "IP1".
        std::stable_sort(meant.begin(), meant.end(),
                         [&](const QString& a, const QString& b) { return Name_Distance(name, a) < Name_Distance(name, b); });
        each(child, meant);
    }
}

namespace {
enum : int {
    kText_Step_Refused = 3616,  // file, number of parts
    kText_Split_Key = 3618,      // where, text, key, text taken
    kText_Second_Key = 3745,     // where, key, text held, text taken
    kText_Step_Told = 3624,      // file, number of parts
    kText_Key_Held_Elsewhere = 3740,  // where, element, text held, key, document element, what is taken
    kText_Default_Taken = 3741,       // key
    kText_Element_In_Key = 3742,      // where, element, key, text taken, text whole
    kText_After_Root = 3743,          // file, document element
    kText_Respelled_Key = 3744,       // where, element, text held, key, what is taken
    kText_Near_Miss_Told = 3950,      // file, element, text held, key
    kText_Near_Miss_Refused = 3951,   // file, element, text held, key, what is taken
    kText_Shown_Taken = 3954,         // the text shown, key
};

// What the step takes for a key: the key's text, the window's value where the file lacks the key,
// or the step's own default where the window shows none.
QString Taken_Text(const TLangList& texts, const ParGenValues& file, const QString& key)
{
    const QString text = Quoted(texts, file.Text(key));
    if (file.Held(key)) return QLatin1Char('"') + text + QLatin1Char('"');
    if (file.Has(key)) return Fill_Text(texts[kText_Shown_Taken], {text, key});
    return Fill_Text(texts[kText_Default_Taken], {key});
}
}  // namespace

QString ParGen_Step_Refusal(const TLangList& texts, const QString& path, const ParGenValues& file, const ParGenStepParts& parts)
{
    if (parts.Refused() == 0) return {};
    QStringList lines{Fill_Text(texts[kText_Step_Refused], {path, QString::number(parts.Refused())})};
    const QString rootName = file.document ? Xml_String(Xml_Root(*file.document).name()) : QString();
    std::array<int, kXml_Unread_Kinds> described{};
    for (const ParGenKeyPart& p : parts.refused) {
        ++described[size_t(p.part.kind)];
        const QString where = p.part.where.isEmpty() ? Fill_Text(texts[kText_After_Root], {QStringLiteral("ParGen.xml"), rootName})
                                                     : Quoted(texts, p.part.where);
        const QString what = Quoted(texts, p.part.what), meant = Quoted(texts, p.meant);
        const QString takenText = Quoted(texts, file.Text(p.key));
        const QString taken = Taken_Text(texts, file, p.key);
        const bool atRoot = p.part.holder != nullptr && p.part.where == rootName;
        if (p.inKey && p.part.kind == XmlUnreadPart::Kind::Text)
            lines << Fill_Text(texts[kText_Split_Key], {where, what, p.key, takenText});
        else if (p.inKey)
            lines << Fill_Text(texts[kText_Element_In_Key], {where, what, p.key, takenText, meant});
        else if (atRoot && p.inner.isEmpty() && p.part.kind == XmlUnreadPart::Kind::Second)
            lines << Fill_Text(texts[kText_Second_Key], {where, what, meant, takenText});
        else if (atRoot && p.inner.isEmpty() && p.part.respells)
            lines << Fill_Text(texts[kText_Respelled_Key], {where, what, meant, p.key, taken});
        else
            lines << Fill_Text(texts[kText_Key_Held_Elsewhere],
                               {where, p.inner.isEmpty() ? p.part.what : p.inner, meant, p.key, rootName, taken});
    }
    lines << Unread_More_Lines(texts, parts.refusedKinds, described);
    for (const ParGenNearMiss& n : parts.nearRefused)
        lines << Fill_Text(texts[kText_Near_Miss_Refused], {QStringLiteral("ParGen.xml"), n.element, Quoted(texts, n.held), n.key,
                                                             Taken_Text(texts, file, n.key)});
    return lines.join(QLatin1Char('\n'));
}

QStringList ParGen_Step_Told(const TLangList& texts, const QString& path, const ParGenStepParts& parts, const QStringList& more)
{
    const int count = parts.told.count + parts.nearToldCount + int(more.size());
    if (count == 0) return {};
    QStringList lines{Fill_Text(texts[kText_Step_Told], {path, QString::number(count)})};
    if (parts.told.Any()) lines << Unread_Part_Lines(texts, QStringLiteral("ParGen.xml"), parts.told);
    for (const ParGenNearMiss& n : parts.nearTold)
        lines << Fill_Text(texts[kText_Near_Miss_Told], {QStringLiteral("ParGen.xml"), n.element, Quoted(texts, n.held), n.key});
    return lines << more;
}
