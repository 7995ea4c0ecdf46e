#include "common/UnreadParts.h"

#include "common/MessageLines.h"
#include "common/VersionComment.h"
#include "text/Language.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <optional>

namespace {
// A part's line, and the line of how many more of its kind, by XmlUnreadPart::Kind.
constexpr std::array<int, kXml_Unread_Kinds> kText_Line{3535, 3536, 3537, 3538, 3539, 3546, 3547};
constexpr std::array<int, kXml_Unread_Kinds> kText_More{3644, 3645, 3646, 3647, 3648, 3649, 3650};

bool Blank(const char* text) { return std::strspn(text, " \t\r\n") == std::strlen(text); }

bool Is_Text(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// A processing instruction as written between "<?" and "?>".
QByteArray Instruction_Text(pugi::xml_node node)
{
    QByteArray text(node.name());
    if (*node.value()) text += ' ' + QByteArray(node.value());
    return text;
}


// ASCII letters compared without case; other bytes as they are.
char Ascii_Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }
bool Same_Ignoring_Case(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (Ascii_Lower(*a) != Ascii_Lower(*b)) return false;
    return *a == *b;
}

// The attribute read that an attribute not read spells otherwise: the same name in other letter
// case, or behind a prefix. -1 when it names none.
int Spelled_Otherwise(const std::vector<QByteArray>& read, const char* name)
{
    const char* colon = std::strrchr(name, ':');
    const char* local = colon ? colon + 1 : name;
    for (size_t i = 0; i < read.size(); ++i)
        if (Same_Ignoring_Case(read[i].constData(), local)) return int(i);
    return -1;
}

// The child elements a shape reads, looked up by name. A shape of many names (a settings file
// holds hundreds of keys) is looked up through its names sorted, made once per file walked: a
// search through all of them at every element would cost the square of the keys.
class Child_Lookup {
public:
    explicit Child_Lookup(const XmlShape& shape) : shape_(shape)
    {
        if (shape.children.size() < kSorted) return;
        exact_.reserve(shape.children.size());
        for (size_t i = 0; i < shape.children.size(); ++i)
            exact_.emplace_back(std::string_view(shape.children[i].first.constData()), int(i));
        std::sort(exact_.begin(), exact_.end());
    }

    // The position of the child element of that name that the shape reads (the first, where it
    // reads the name twice); -1 when it reads none.
    int Named(const char* name) const
    {
        const std::string_view key(name);
        if (exact_.empty()) {
            for (size_t i = 0; i < shape_.children.size(); ++i)
                if (std::string_view(shape_.children[i].first.constData()) == key) return int(i);
            return -1;
        }
        const auto at = std::lower_bound(exact_.begin(), exact_.end(), std::pair{key, -1});
        return at != exact_.end() && at->first == key ? at->second : -1;
    }

    // The child element read that an element not read spells otherwise: the same name in other
    // letter case, or behind a prefix ("x:Key" for "Key"). -1 when it names none.
    int Otherwise(const char* name)
    {
        const char* colon = std::strrchr(name, ':');
        const char* local = colon ? colon + 1 : name;
        if (exact_.empty()) {
            for (size_t i = 0; i < shape_.children.size(); ++i)
                if (Same_Ignoring_Case(shape_.children[i].first.constData(), local)) return int(i);
            return -1;
        }
        if (lower_.empty()) {
            lower_.reserve(shape_.children.size());
            for (size_t i = 0; i < shape_.children.size(); ++i) lower_.emplace_back(Lower(shape_.children[i].first.constData()), int(i));
            std::sort(lower_.begin(), lower_.end());
        }
        const std::string key = Lower(local);
        const auto at = std::lower_bound(lower_.begin(), lower_.end(), std::pair{key, -1});
        return at != lower_.end() && at->first == key ? at->second : -1;
    }

private:
    static constexpr size_t kSorted = 16;
    static std::string Lower(const char* text)
    {
        std::string out(text);
        for (char& c : out) c = Ascii_Lower(c);
        return out;
    }
    const XmlShape& shape_;
    std::vector<std::pair<std::string_view, int>> exact_;  // sorted; empty: few names, looked up one by one
    std::vector<std::pair<std::string, int>> lower_;       // made at the first name not read
};

// Whether the shape reads the attribute: the attributes as the program writes them come in the
// order read, so the one after the last found is tried first.
bool Reads_Attribute(const XmlShape& shape, const char* name, size_t& next)
{
    const std::vector<QByteArray>& read = shape.attributes;
    if (next < read.size() && std::strcmp(read[next].constData(), name) == 0) {
        ++next;
        return true;
    }
    for (size_t i = 0; i < read.size(); ++i)
        if (std::strcmp(read[i].constData(), name) == 0) {
            next = i + 1;
            return true;
        }
    return false;
}
}  // namespace

bool Is_Version_Comment(pugi::xml_node node, pugi::xml_node root)
{
    if (!root || node.type() != pugi::node_comment) return false;
    pugi::xml_node before = node.previous_sibling();
    while (before && Is_Text(before) && Blank(before.value())) before = before.previous_sibling();
    if (before != root) return false;
    constexpr std::string_view kLead = "SW_VERSION = ";
    const std::string_view text = node.value();
    if (!text.starts_with(kLead)) return false;
    // The version: digits, one point, digits, and nothing after them.
    const std::string_view version = text.substr(kLead.size());
    const size_t point = version.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return point != std::string_view::npos && digits(version.substr(0, point)) && digits(version.substr(point + 1));
}

std::vector<XmlUnreadParts> Xml_Unread_Parts(const pugi::xml_document& doc, const XmlDocShape& shape, int sets,
                                             const XmlUnreadSort& sort)
{
    std::vector<XmlUnreadParts> out(size_t(std::clamp(sets, 1, 32)));
    using Kind = XmlUnreadPart::Kind;
    // The elements read, for the paths of the parts described: each with its parent among them and
    // its position among the elements read through its parent's `each` (-1: read by name). No text
    // is made for an element that holds no part described.
    struct Step {
        pugi::xml_node node;
        int parent = -1;
        int position = -1;
    };
    std::vector<Step> steps;
    const auto path = [&](int step) {
        std::vector<int> chain;
        for (int s = step; s >= 0; s = steps[size_t(s)].parent) chain.push_back(s);
        QString text;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Step& s = steps[size_t(*it)];
            if (!text.isEmpty()) text += QLatin1Char('/');
            text += Xml_String(s.node.name());
            if (s.position >= 0) text += QStringLiteral("[%1]").arg(s.position);
        }
        return text;
    };
    // The part at step (-1: document level), its texts made only where a set describes it.
    const auto add = [&](XmlUnreadPart part, int step, const char* what, const QByteArray* reads = nullptr) {
        const unsigned sets = sort ? sort(part) : 1U;
        bool described = false;
        for (size_t set = 0; set < out.size(); ++set) {
            if (!(sets & (1U << set))) continue;
            XmlUnreadParts& into = out[set];
            into.Count(part.kind);
            if (!into.Describes()) continue;
            if (!described) {
                if (step >= 0) part.where = path(step);
                part.what = Xml_String(what);
                if (reads) part.reads = QString::fromUtf8(*reads);
                described = true;
            }
            into.parts.push_back(part);
        }
    };
    const pugi::xml_node root = shape.rootName.isEmpty() ? doc.document_element() : doc.child(shape.rootName.constData());
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        const XmlUnreadPart part{.node = node};
        const auto at_top = [&](Kind kind, const char* what) {
            XmlUnreadPart p = part;
            p.kind = kind;
            add(p, -1, what);
        };
        if (node.type() == pugi::node_element && node != root)
            at_top(root && std::strcmp(node.name(), root.name()) == 0 ? Kind::Second : Kind::Element, node.name());
        else if (node.type() == pugi::node_comment && !(shape.versionComment && Is_Version_Comment(node, root)))
            at_top(Kind::Comment, node.value());
        else if (Is_Text(node) && !Blank(node.value()))
            at_top(Kind::Text, node.value());
        else if (node.type() == pugi::node_pi)
            at_top(Kind::Instruction, Instruction_Text(node).constData());
        else if (node.type() == pugi::node_doctype)
            at_top(Kind::Doctype, node.value());
    }
    if (!root || !shape.root) return out;

    // The elements read, depth first in document order. Only elements the shape reads are
    // entered, so the stack is as deep as the shape at most, whatever the file nests.
    struct Frame {
        pugi::xml_node node;
        const XmlShape* shape;
        int step;
    };
    steps.push_back({root});
    std::vector<Frame> stack{{root, shape.root, 0}};
    std::vector<Frame> next;
    std::vector<char> met;
    // The names read under the one shape that keeps other elements, made where one of them is met.
    std::optional<XmlReadNames> keptNames;
    // The lookups of the shapes met, made once each.
    std::vector<std::pair<const XmlShape*, std::unique_ptr<Child_Lookup>>> lookups;
    const auto lookup_of = [&](const XmlShape& shape) -> Child_Lookup& {
        for (auto& [held, lookup] : lookups)
            if (held == &shape) return *lookup;
        lookups.emplace_back(&shape, std::make_unique<Child_Lookup>(shape));
        return *lookups.back().second;
    };
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        const XmlShape& s = *f.shape;
        Child_Lookup& named = lookup_of(s);
        const int position = steps[size_t(f.step)].position;
        const auto part_of = [&](Kind kind, pugi::xml_node node) {
            return XmlUnreadPart{.kind = kind, .holder = f.shape, .position = position, .node = node};
        };
        // The attributes: those read pass in one look each where they come in the order read.
        if (pugi::xml_attribute first = f.node.first_attribute()) {
            size_t nextRead = 0;
            bool readsAny = false;
            pugi::xml_attribute firstUnread;
            for (pugi::xml_attribute a = first; a; a = a.next_attribute()) {
                if (Reads_Attribute(s, a.name(), nextRead)) readsAny = true;
                else if (!firstUnread) firstUnread = a;
            }
            for (pugi::xml_attribute a = firstUnread; a; a = a.next_attribute()) {
                size_t unused = 0;
                if (Reads_Attribute(s, a.name(), unused)) continue;
                XmlUnreadPart part = part_of(Kind::Attribute, f.node);
                const int meant = Spelled_Otherwise(s.attributes, a.name());
                part.respells = meant >= 0;
                part.meant = meant;
                part.attribute = a;
                part.holderReadsNone = !readsAny;
                add(std::move(part), f.step, a.name(), meant >= 0 ? &s.attributes[size_t(meant)] : nullptr);
            }
        }
        next.clear();
        // The names read met so far here (only the first element of each is read).
        met.assign(s.children.size(), 0);
        bool textRead = false;
        int each = 0;
        for (pugi::xml_node child = f.node.first_child(); child; child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            // pugixml's child(name), with which the readers look up these children, also finds a
            // processing instruction of that name: an element after it is a second one too.
            if (type == pugi::node_pi || type == pugi::node_declaration)
                if (const int at = named.Named(child.name()); at >= 0) met[size_t(at)] = 1;
            if (type == pugi::node_element) {
                if (s.each) {
                    if (each < s.eachMax) {
                        steps.push_back({child, f.step, each});
                        next.push_back({child, s.each, int(steps.size()) - 1});
                    }
                    ++each;
                } else if (const int at = named.Named(child.name()); at >= 0) {
                    if (!met[size_t(at)]) {
                        steps.push_back({child, f.step, -1});
                        next.push_back({child, s.children[size_t(at)].second, int(steps.size()) - 1});
                    } else {
                        add(part_of(Kind::Second, child), f.step, child.name());
                    }
                    met[size_t(at)] = 1;
                } else {
                    // A read name in other letter case or behind a prefix is not read under it:
                    // kept, it would hide what the user meant behind the window's default.
                    const int meant = named.Otherwise(child.name());
                    const auto holds_read = [&] {
                        if (!child.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) return false;
                        if (!keptNames) keptNames.emplace(s);
                        return Xml_Holds_Read_Name(child, *keptNames);
                    };
                    if (!s.keepsOthers || meant >= 0 || holds_read()) {
                        XmlUnreadPart part = part_of(Kind::Element, child);
                        part.respells = meant >= 0;
                        part.meant = meant;
                        add(std::move(part), f.step, child.name(), meant >= 0 ? &s.children[size_t(meant)].first : nullptr);
                    }
                }
            } else if (type == pugi::node_comment) {
                add(part_of(Kind::Comment, child), f.step, child.value());
            } else if (type == pugi::node_pi) {
                add(part_of(Kind::Instruction, child), f.step, Instruction_Text(child).constData());
            } else if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                // A leaf's text is its first text, blank or not.
                if (s.text && !textRead) textRead = true;
                else if (!Blank(child.value())) add(part_of(Kind::Text, child), f.step, child.value());
            }
        }
        for (auto it = next.rbegin(); it != next.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

XmlReadNames::XmlReadNames(const XmlShape& shape)
{
    lower_.reserve(shape.children.size());
    for (const auto& child : shape.children) Add(child.first);
    std::sort(lower_.begin(), lower_.end());
}

XmlReadNames::XmlReadNames(const QStringList& names)
{
    lower_.reserve(size_t(names.size()));
    for (const QString& name : names) Add(name.toUtf8());
    std::sort(lower_.begin(), lower_.end());
}

void XmlReadNames::Add(const QByteArray& name)
{
    QByteArray lower = name;
    for (char& c : lower) c = Ascii_Lower(c);
    lower_.push_back(std::move(lower));
}

bool XmlReadNames::Names(const char* name) const
{
    const char* colon = std::strrchr(name, ':');
    QByteArray local(colon ? colon + 1 : name);
    for (char& c : local) c = Ascii_Lower(c);
    return std::binary_search(lower_.begin(), lower_.end(), local);
}

bool Xml_Holds_Read_Name(pugi::xml_node node, const XmlReadNames& names)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && Xml_Find_In_Tree(child, [&](pugi::xml_node n) {
                return n.type() == pugi::node_element && names.Names(n.name());
            }))
            return true;
    return false;
}

XmlUnreadParts Xml_Unread_Parts(const pugi::xml_document& doc, const XmlDocShape& shape)
{
    return std::move(Xml_Unread_Parts(doc, shape, 1, {}).front());
}

QStringList Unread_Part_Lines(const TLangList& texts, const QString& fileName, const XmlUnreadParts& parts, bool wholePaths)
{
    QStringList lines;
    lines.reserve(qsizetype(parts.parts.size()) + kXml_Unread_Kinds);
    std::array<int, kXml_Unread_Kinds> described{};
    for (const XmlUnreadPart& part : parts.parts) {
        const QString& path = part.where.isEmpty() ? fileName : part.where;
        const QString where = wholePaths ? path : Quoted(texts, path);
        ++described[size_t(part.kind)];
        lines << Fill_Text(texts[kText_Line[size_t(part.kind)]], {where, Quoted(texts, part.what)});
    }
    return lines << Unread_More_Lines(texts, parts.kinds, described);
}

QStringList Unread_More_Lines(const TLangList& texts, const std::array<int, kXml_Unread_Kinds>& kinds,
                              const std::array<int, kXml_Unread_Kinds>& described)
{
    // The rest by kind and count: a file may hold millions of parts, and a message that named each
    // could not be read.
    QStringList lines;
    for (size_t k = 0; k < kinds.size(); ++k)
        if (const int more = kinds[k] - described[k]; more > 0) lines << Fill_Text(texts[kText_More[k]], {qlonglong(more)});
    return lines;
}
