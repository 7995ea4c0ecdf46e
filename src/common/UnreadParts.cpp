#include "common/UnreadParts.h"

#include "common/MessageLines.h"
#include "text/Language.h"

#include <algorithm>
#include <cstring>

namespace {
enum : int {
    kText_Element = 3535,
    kText_Second = 3536,
    kText_Attribute = 3537,
    kText_Comment = 3538,
    kText_Text = 3539,
    kText_Instruction = 3546,
    kText_Doctype = 3547,
};

bool Blank(const char* text) { return std::strspn(text, " \t\r\n") == std::strlen(text); }

bool Is_Text(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// A processing instruction as written between "<?" and "?>".
QByteArray Instruction_Text(pugi::xml_node node)
{
    QByteArray text(node.name());
    if (*node.value()) text += ' ' + QByteArray(node.value());
    return text;
}

// The position of the child element of that name that the shape reads; -1 when it reads none.
int Named_Child(const XmlShape& shape, const char* name)
{
    for (size_t i = 0; i < shape.children.size(); ++i)
        if (shape.children[i].first == name) return int(i);
    return -1;
}

// The names of the child elements that the shape reads, in lower case.
std::vector<QByteArray> Lower_Names(const XmlShape& shape)
{
    std::vector<QByteArray> lower;
    for (const auto& [childName, child] : shape.children) lower.push_back(childName.toLower());
    return lower;
}

// The attribute read that an attribute not read spells otherwise: the same name in other letter
// case, or behind a prefix. -1 when it names none.
int Spelled_Otherwise(const std::vector<QByteArray>& read, const char* name)
{
    const char* colon = std::strrchr(name, ':');
    const QByteArray local(colon ? colon + 1 : name);
    for (size_t i = 0; i < read.size(); ++i)
        if (read[i].compare(local, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// The child element read that an element not read spells otherwise: the same name in other
// letter case, or behind a prefix ("x:Key" for "Key"). -1 when it names none.
int Names_Otherwise(const std::vector<QByteArray>& lower, const char* name)
{
    const char* colon = std::strrchr(name, ':');
    const QByteArray asked = QByteArray(colon ? colon + 1 : name).toLower();
    for (size_t i = 0; i < lower.size(); ++i)
        if (lower[i] == asked) return int(i);
    return -1;
}
}  // namespace

XmlUnreadParts Xml_Unread_Parts(const pugi::xml_document& doc, const XmlDocShape& shape)
{
    XmlUnreadParts out;
    const XmlShape* holder = nullptr;  // of the parts added now
    int position = -1;
    const auto add = [&](XmlUnreadPart::Kind kind, const QString& where, const char* what) -> XmlUnreadPart& {
        out.parts.push_back({kind, where, Xml_String(what), {}, holder, position});
        ++out.count;
        return out.parts.back();
    };
    using Kind = XmlUnreadPart::Kind;
    const pugi::xml_node root = shape.rootName.isEmpty() ? doc.document_element() : doc.child(shape.rootName.constData());
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && node != root)
            add(root && std::strcmp(node.name(), root.name()) == 0 ? Kind::Second : Kind::Element, {}, node.name());
        else if (node.type() == pugi::node_comment &&
                 !(shape.versionComment && std::strncmp(node.value(), "SW_VERSION = ", 13) == 0))
            add(Kind::Comment, {}, node.value());
        else if (Is_Text(node) && !Blank(node.value()))
            add(Kind::Text, {}, node.value());
        else if (node.type() == pugi::node_pi)
            add(Kind::Instruction, {}, Instruction_Text(node).constData());
        else if (node.type() == pugi::node_doctype)
            add(Kind::Doctype, {}, node.value());
    }
    if (!root || !shape.root) return out;

    // The elements read, depth first in document order. Only elements the shape reads are
    // entered, so the stack is as deep as the shape at most, whatever the file nests.
    struct Frame {
        pugi::xml_node node;
        const XmlShape* shape;
        QString path;
        int position = -1;  // among the elements read through `each`
    };
    std::vector<Frame> stack{{root, shape.root, Xml_String(root.name())}};
    std::vector<Frame> next;
    while (!stack.empty()) {
        const Frame f = std::move(stack.back());
        stack.pop_back();
        const XmlShape& s = *f.shape;
        holder = f.shape;
        position = f.position;
        for (pugi::xml_attribute a = f.node.first_attribute(); a; a = a.next_attribute()) {
            if (std::any_of(s.attributes.begin(), s.attributes.end(), [&](const QByteArray& read) { return read == a.name(); }))
                continue;
            XmlUnreadPart& part = add(Kind::Attribute, f.path, a.name());
            if (const int meant = Spelled_Otherwise(s.attributes, a.name()); meant >= 0)
                part.reads = QString::fromUtf8(s.attributes[size_t(meant)]);
        }
        next.clear();
        // The names read met so far here (only the first element of each is read), and the names
        // read in lower case: each found once per element, however many children it has.
        std::vector<char> met(s.children.size(), 0);
        std::vector<QByteArray> lower;
        bool textRead = false;
        int each = 0;
        for (pugi::xml_node child = f.node.first_child(); child; child = child.next_sibling()) {
            // pugixml's child(name), with which the readers look up these children, also finds a
            // processing instruction of that name: an element after it is a second one too.
            if (child.type() == pugi::node_pi || child.type() == pugi::node_declaration)
                if (const int named = Named_Child(s, child.name()); named >= 0) met[size_t(named)] = 1;
            if (child.type() == pugi::node_element) {
                const auto path = [&] { return f.path + QLatin1Char('/') + Xml_String(child.name()); };
                if (s.each) {
                    if (each < s.eachMax) next.push_back({child, s.each, path() + QStringLiteral("[%1]").arg(each), each});
                    ++each;
                } else if (const int named = Named_Child(s, child.name()); named >= 0) {
                    if (!met[size_t(named)]) next.push_back({child, s.children[size_t(named)].second, path()});
                    else add(Kind::Second, f.path, child.name());
                    met[size_t(named)] = 1;
                } else {
                    // A read name in other letter case or behind a prefix is not read under it:
                    // kept, it would hide what the user meant behind the window's default.
                    if (lower.empty() && !s.children.empty()) lower = Lower_Names(s);
                    const int meant = Names_Otherwise(lower, child.name());
                    if (!s.keepsOthers || meant >= 0) {
                        XmlUnreadPart& part = add(Kind::Element, f.path, child.name());
                        if (meant >= 0) part.reads = QString::fromUtf8(s.children[size_t(meant)].first);
                    }
                }
            } else if (child.type() == pugi::node_comment) {
                add(Kind::Comment, f.path, child.value());
            } else if (child.type() == pugi::node_pi) {
                add(Kind::Instruction, f.path, Instruction_Text(child).constData());
            } else if (Is_Text(child)) {
                // A leaf's text is its first text, blank or not.
                if (s.text && !textRead) textRead = true;
                else if (!Blank(child.value())) add(Kind::Text, f.path, child.value());
            }
        }
        for (auto it = next.rbegin(); it != next.rend(); ++it) stack.push_back(std::move(*it));
    }
    return out;
}

QStringList Unread_Part_Lines(const TLangList& texts, const QString& fileName, const XmlUnreadParts& parts, bool wholePaths)
{
    QStringList lines;
    lines.reserve(qsizetype(parts.parts.size()));
    for (const XmlUnreadPart& part : parts.parts) {
        const QString& path = part.where.isEmpty() ? fileName : part.where;
        const QString where = wholePaths ? path : Quoted(texts, path);
        int text = kText_Element;
        switch (part.kind) {
        case XmlUnreadPart::Kind::Element: text = kText_Element; break;
        case XmlUnreadPart::Kind::Second: text = kText_Second; break;
        case XmlUnreadPart::Kind::Attribute: text = kText_Attribute; break;
        case XmlUnreadPart::Kind::Comment: text = kText_Comment; break;
        case XmlUnreadPart::Kind::Text: text = kText_Text; break;
        case XmlUnreadPart::Kind::Instruction: text = kText_Instruction; break;
        case XmlUnreadPart::Kind::Doctype: text = kText_Doctype; break;
        }
        lines << Fill_Text(texts[text], {where, Quoted(texts, part.what)});
    }
    return lines;
}
