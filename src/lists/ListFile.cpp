#include "lists/ListFile.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <deque>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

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
        // The rows of a section name the same attributes in the same order: each name is made
        // into UTF-8 once, not once per row.
        std::vector<std::pair<QString, QByteArray>> names;
        for (const auto& row : section.rows) {
            pugi::xml_node element = parent.append_child("row");
            for (size_t i = 0; i < row.size(); ++i) {
                const auto& [name, text] = row[i];
                if (i == names.size()) names.emplace_back(name, name.toUtf8());
                else if (names[i].first != name) names[i] = {name, name.toUtf8()};
                element.append_attribute(names[i].second.constData()).set_value(text.toUtf8().constData());
            }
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

ListAttr List_File_Attr(pugi::xml_node row, const QString& name) { return List_File_Attr(row, name.toUtf8().constData()); }

ListAttr List_File_Attr(pugi::xml_node row, const char* name)
{
    ListAttr result;
    const pugi::xml_attribute attr = row.attribute(name);
    if (!attr) return result;
    const QByteArray bytes = QByteArray::fromRawData(attr.value(), qsizetype(std::strlen(attr.value())));
    bool notUtf8 = false;
    result.text = Decode_Utf8_Or_Windows1252(bytes, &notUtf8);
    result.state = notUtf8 ? ListAttr::State::Not_Utf8 : ListAttr::State::Ok;
    return result;
}

bool List_File_Is_Text(pugi::xml_node node)
{
    return (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
           std::string_view(node.value()).find_first_not_of(" \t\r\n") != std::string_view::npos;
}

bool List_File_Holds_Row(pugi::xml_node node)
{
    if (node.type() != pugi::node_element) return false;
    if (node.first_attribute()) return true;
    // An element of texts only, written in as its content: the readers show no such text, and an
    // OK drops it with the element. (An element that holds elements is a section: its rows count.)
    bool text = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return false;
        text = text || List_File_Is_Text(child);
    }
    return text;
}

namespace {
// The first element of a part, itself included, that passes the test.
template <typename Test>
pugi::xml_node Find_Any(pugi::xml_node part, Test test)
{
    return Xml_Find_In_Tree(part, [&](pugi::xml_node node) { return node.type() == pugi::node_element && test(node); });
}

// The rows of a part, itself included, and of them those that carry attributes (row data).
struct Part_Rows {
    int rows = 0;
    int data = 0;
};
Part_Rows Rows_Of(pugi::xml_node part)
{
    Part_Rows count;
    Find_Any(part, [&](pugi::xml_node node) {
        if (List_File_Holds_Row(node)) {
            ++count.rows;
            if (node.first_attribute()) ++count.data;
        }
        return false;
    });
    return count;
}

int Row_Elements(pugi::xml_node part) { return Rows_Of(part).rows; }

// The first element of a part, itself included, that is not a row and passes the test.
template <typename Test>
pugi::xml_node Find_Element(pugi::xml_node part, Test test)
{
    return Find_Any(part, [&](pugi::xml_node node) { return !List_File_Holds_Row(node) && test(node); });
}

// An element's path from the document element, names joined by "/".
QString Element_Path(pugi::xml_node node)
{
    QStringList names;
    for (; node && node.type() == pugi::node_element; node = node.parent()) names.prepend(QString::fromUtf8(node.name()));
    return names.join(QLatin1Char('/'));
}

bool Contains(const std::vector<pugi::xml_node>& nodes, pugi::xml_node node)
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}
}  // namespace

std::vector<ListLayoutIssue> List_File_Layout_Issues(const pugi::xml_document& doc, const std::vector<QStringList>& sections)
{
    std::vector<ListLayoutIssue> issues;
    const pugi::xml_node root = doc.document_element();
    if (!root) return issues;
    const QString rootName = QString::fromUtf8(root.name());
    std::vector<pugi::xml_node> read;     // the sections the tables are read from, every level
    std::vector<pugi::xml_node> above;    // elements whose child elements are sections, not rows
    std::vector<pugi::xml_node> leaves;   // elements whose child elements are rows
    std::set<pugi::xml_node> twice;       // second sections already told (a file may hold very many)
    for (int t = 0; t < int(sections.size()); ++t) {
        const QStringList& path = sections[size_t(t)];
        pugi::xml_node node = root;
        for (int level = 0; level < path.size() && node; ++level) {
            const QByteArray name = path[level].toUtf8();
            if (!Contains(above, node)) above.push_back(node);
            const pugi::xml_node first = node.child(name.constData());
            for (pugi::xml_node other = first.next_sibling(name.constData()); other; other = other.next_sibling(name.constData())) {
                if (twice.contains(other)) continue;
                const Part_Rows held = Rows_Of(other);
                if (held.rows == 0) continue;
                twice.insert(other);
                issues.push_back({ListLayoutIssue::Kind::Second_Section, t, path.mid(0, level + 1).join(QLatin1Char('/')),
                                  {}, held.rows, held.data});
            }
            if (first && !Contains(read, first)) read.push_back(first);
            node = first;
        }
        if (!node) continue;
        leaves.push_back(node);
        const std::vector<pugi::xml_node> rows = List_File_Rows(node);
        for (size_t i = 0; i < rows.size(); ++i) {
            const pugi::xml_node held = rows[i].find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
            if (!held) continue;
            int inside = 0;
            for (pugi::xml_node child = held; child; child = child.next_sibling())
                if (child.type() == pugi::node_element) inside += Row_Elements(child);
            // Inside a row, an element's text may be meant as a cell: every row it holds counts as data.
            issues.push_back({ListLayoutIssue::Kind::Nested_Row, t, QString::number(i + 1), Element_Path(held), inside, inside});
            break;
        }
        // Texts in the rows and between them, one level deep (what lies deeper is inside elements
        // that rows hold, told above): the first of them, and how many.
        ListLayoutIssue text{ListLayoutIssue::Kind::None, t, {}, {}, 0};
        int row = 0;  // the rows passed so far
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                ++row;
                for (pugi::xml_node inner = child.first_child(); inner; inner = inner.next_sibling()) {
                    if (!List_File_Is_Text(inner)) continue;
                    if (text.rows++ == 0) {
                        text.kind = ListLayoutIssue::Kind::Row_Text;
                        text.where = QString::number(row);
                    }
                }
            } else if (List_File_Is_Text(child) && text.rows++ == 0) {
                text.kind = ListLayoutIssue::Kind::Section_Text;
                text.where = Element_Path(node);
                text.reads = QString::number(row);
            }
        }
        if (text.rows > 0) issues.push_back(text);
    }
    // The table whose section the part, or an element inside it, names in another letter case or
    // at another level: where the rows were meant to be.
    const auto owner = [&](pugi::xml_node part, QString& reads) {
        int table = -1;
        Find_Element(part, [&](pugi::xml_node node) {
            const QString name = QString::fromUtf8(node.name());
            for (int t = 0; t < int(sections.size()); ++t) {
                const QStringList& path = sections[size_t(t)];
                for (int level = 0; level < path.size(); ++level)
                    if (path[level].compare(name, Qt::CaseInsensitive) == 0) {
                        reads = rootName + QLatin1Char('/') + path.mid(0, level + 1).join(QLatin1Char('/'));
                        table = t;
                        return true;
                    }
            }
            return false;
        });
        return table;
    };
    ListLayoutIssue partText{ListLayoutIssue::Kind::Part_Text, -1, {}, {}, 0};
    for (const pugi::xml_node parent : above) {
        if (Contains(leaves, parent)) continue;  // its child elements are rows, told above
        Part_Rows stray;
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (List_File_Is_Text(child) && partText.rows++ == 0) partText.where = Element_Path(parent);
            if (child.type() != pugi::node_element || Contains(read, child)) continue;
            // A second section of a name the tables read is told above, when it holds rows.
            const bool second = std::any_of(read.begin(), read.end(), [&](pugi::xml_node r) {
                return r.parent() == parent && std::strcmp(r.name(), child.name()) == 0;
            });
            if (second) continue;
            const Part_Rows rows = Rows_Of(child);
            if (List_File_Holds_Row(child)) {
                stray.rows += rows.rows;
                stray.data += rows.data;
                continue;
            }
            if (rows.rows == 0) continue;
            ListLayoutIssue issue{ListLayoutIssue::Kind::Hidden_Part, -1, Element_Path(child), {}, rows.rows, rows.data};
            issue.table = owner(child, issue.reads);
            issues.push_back(issue);
        }
        if (stray.rows > 0)
            issues.push_back({ListLayoutIssue::Kind::Stray_Rows, -1, Element_Path(parent), {}, stray.rows, stray.data});
    }
    if (partText.rows > 0) issues.push_back(partText);
    // The parser takes elements after the document element as further top-level nodes rather than
    // refusing the file: nothing of theirs is read, so their rows are told here.
    for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling()) {
        if (other.type() != pugi::node_element) continue;
        if (const Part_Rows rows = Rows_Of(other); rows.rows > 0)
            issues.push_back({ListLayoutIssue::Kind::Second_Root, -1, QString::fromUtf8(other.name()), rootName, rows.rows, rows.data});
    }
    return issues;
}

namespace {
// The bit of a letter in a name's set of letters (folded letters; others share bits, which only
// makes the set tell less).
uint64_t Letter_Bit(char16_t c)
{
    if (c >= u'a' && c <= u'z') return uint64_t(1) << (c - u'a');
    if (c >= u'0' && c <= u'9') return uint64_t(1) << (26 + (c - u'0'));
    return uint64_t(1) << (36 + c % 28);
}

// An ASCII letter in lower case, as folding makes it whatever the locale.
char Ascii_Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// A name as the misspelling rule compares it: without its prefix, letter case folded.
QString Folded_Local(const QString& name) { return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1).toCaseFolded(); }

// The set of letters of a folded name.
uint64_t Letters_Of(const QString& folded)
{
    uint64_t letters = 0;
    for (const QChar c : folded) letters |= Letter_Bit(c.unicode());
    return letters;
}
}  // namespace

ListNameSieve::ListNameSieve(const QStringList& reads)
{
    for (const QString& attribute : reads) {
        const QString& folded = folded_reads_.emplace_back(Folded_Local(attribute));
        Read& read = reads_.emplace_back();
        read.length = folded.size();
        read.letters = Letters_Of(folded);
        read.first = folded.isEmpty() ? 0 : char(folded.front().unicode());
        for (const QChar c : folded)
            if (c.unicode() >= 0x80) read.ascii = false;
    }
}

void ListNameSieve::Set_Name(const char* utf8)
{
    // The bit of each ASCII byte, its letter folded.
    static const std::array<uint64_t, 128> kBits = [] {
        std::array<uint64_t, 128> bits{};
        for (int c = 0; c < 128; ++c) bits[size_t(c)] = Letter_Bit(char16_t(Ascii_Lower(char(c))));
        return bits;
    }();
    // One pass: what follows the last ':' (the prefix is no part of the name).
    bytes_ = utf8;
    uint64_t letters = 0;
    const char* c = utf8;
    for (; *c; ++c) {
        const uchar byte = uchar(*c);
        if (byte >= 0x80) break;
        if (byte == ':') {
            bytes_ = c + 1;
            letters = 0;
            continue;
        }
        letters |= kBits[byte];
    }
    if (*c) {  // beyond ASCII: folded as the misspelling rule folds it
        if (const char* colon = std::strrchr(c, ':')) bytes_ = colon + 1;
        ascii_ = false;
        folded_ = Folded_Local(Xml_String(bytes_));
        length_ = folded_.size();
        letters_ = Letters_Of(folded_);
        return;
    }
    ascii_ = true;
    letters_ = letters;
    length_ = c - bytes_;
    first_ = Ascii_Lower(bytes_[0]);
}

bool ListNameSieve::Starts_Alike(int read) const
{
    const Read& y = reads_[size_t(read)];
    if (!ascii_ || !y.ascii) return true;  // the rule decides
    const QString& folded = folded_reads_[size_t(read)];
    const qsizetype shorter = std::min(length_, y.length);
    for (qsizetype i = 0; i < shorter; ++i)
        if (Ascii_Lower(bytes_[i]) != char(folded[i].unicode())) return false;
    return true;
}

std::vector<ListUnreadPart> List_File_Unread_Parts(const pugi::xml_document& doc, const std::vector<ListFileTable>& tables,
                                                   ListUnreadCounts* counts, std::vector<ListMisreadAttr>* misread)
{
    // The shape the readers read: the sections by name down each table's path, and in each
    // table's section its rows, whatever their names.
    std::deque<XmlShape> shapes(1);
    XmlShape* root = &shapes.front();
    std::vector<const XmlShape*> rowShapes;
    for (const ListFileTable& table : tables) {
        XmlShape& row = shapes.emplace_back();
        for (const QString& attribute : table.attributes) row.attributes.push_back(attribute.toUtf8());
        rowShapes.push_back(&row);
        XmlShape* node = root;
        for (const QString& name : table.section) {
            const QByteArray utf8 = name.toUtf8();
            const auto found = std::find_if(node->children.begin(), node->children.end(),
                                            [&](const auto& child) { return child.first == utf8; });
            // The shape is ours and mutable: the one the children's entry points at.
            XmlShape* next = nullptr;
            if (found != node->children.end()) {
                for (XmlShape& shape : shapes)
                    if (&shape == found->second) next = &shape;
            } else {
                next = &shapes.emplace_back();
                node->children.emplace_back(utf8, next);
            }
            node = next;
        }
        node->each = &row;
        node->eachMax = table.rows;
    }
    using Kind = XmlUnreadPart::Kind;
    const auto row_table = [&](const XmlUnreadPart& part) {
        const auto t = std::find(rowShapes.begin(), rowShapes.end(), part.holder);
        return t == rowShapes.end() || part.position < 0 ? -1 : int(t - rowShapes.begin());
    };
    // Elements and texts are told by the layout check, in terms of the rows they hide; an element
    // that hides no row but holds a comment or an instruction is told here, as the comment would
    // be anywhere else (OK drops it with the element).
    const auto told = [&](const XmlUnreadPart& part) {
        if (part.kind == Kind::Text) return false;
        if (part.kind != Kind::Element && part.kind != Kind::Second) return true;
        // Inside a row (told as a row holding elements), or holding rows (told with them).
        if (row_table(part) >= 0 || Row_Elements(part.node) > 0) return false;
        return bool(Xml_Find_In_Tree(part.node, [](pugi::xml_node node) {
            return node.type() == pugi::node_comment || node.type() == pugi::node_pi;
        }));
    };
    // The attributes of a row that a column may be meant to read, each looked at as the check meets
    // it. The attributes a row lacks are found once per row. A row may hold very many attributes
    // that no column reads: each is set against what the row lacks by length and letters first,
    // and only a name near one is put to the misspelling rule, once per name.
    pugi::xml_node lackingRow;
    std::vector<int> lacking;
    std::vector<ListNameSieve> sieves;
    for (const ListFileTable& table : tables) sieves.emplace_back(table.attributes);
    struct Read_Names {
        std::bitset<256> firsts;  // the first bytes of the names read
    };
    std::vector<Read_Names> readNames(tables.size());
    for (size_t t = 0; t < tables.size(); ++t)
        for (const QByteArray& name : rowShapes[t]->attributes) readNames[t].firsts.set(uchar(name.isEmpty() ? 0 : name[0]));
    // (table, name as spelled) -> per attribute read: 0 not yet asked, 1 could mean it, 2 could not.
    std::map<std::pair<size_t, std::string>, std::vector<char>> asked;
    const auto look_for_misread = [&](const XmlUnreadPart& part) {
        if (!misread || part.kind != Kind::Attribute) return;
        const int t = row_table(part);
        if (t < 0) return;
        const pugi::xml_node row = part.node;
        const pugi::xml_attribute a = part.attribute;
        const std::vector<QByteArray>& read = rowShapes[size_t(t)]->attributes;
        std::vector<int> meant;
        pugi::xml_attribute readAttr;
        if (part.respells) {
            readAttr = row.attribute(read[size_t(part.meant)].constData());
            // The same value under two spellings changes nothing.
            if (readAttr && (std::strcmp(readAttr.value(), a.value()) == 0 ||
                             List_File_Attr(row, read[size_t(part.meant)].constData()).text == List_File_Attr(row, a.name()).text))
                return;
            meant.push_back(part.meant);
        } else {
            if (row != lackingRow) {
                lackingRow = row;
                lacking.clear();
                // One pass over the row's attributes, each set against the names read only where its
                // first letter starts one of them: a row may hold a hundred thousand others.
                const Read_Names& names = readNames[size_t(t)];
                std::vector<char> present(read.size(), 0);
                size_t found = 0;
                for (pugi::xml_attribute held = row.first_attribute(); held && found < read.size(); held = held.next_attribute()) {
                    const char* name = held.name();
                    if (!names.firsts.test(uchar(name[0]))) continue;
                    for (size_t i = 0; i < read.size(); ++i)
                        if (!present[i] && std::strcmp(read[i].constData(), name) == 0) {
                            present[i] = 1;
                            ++found;
                            break;
                        }
                }
                for (size_t i = 0; i < read.size(); ++i)
                    if (!present[i]) lacking.push_back(int(i));
            }
            // Where every column has its attribute, or the name could stand for none the row lacks, it
            // is an attribute of the user's own.
            if (lacking.empty()) return;
            ListNameSieve& sieve = sieves[size_t(t)];
            sieve.Set_Name(a.name());
            std::vector<char>* answers = nullptr;
            for (const int i : lacking) {
                if (!sieve.Near(i)) continue;
                if (!answers) {
                    answers = &asked[{size_t(t), std::string(a.name())}];
                    answers->resize(read.size(), 0);
                }
                char& answer = (*answers)[size_t(i)];
                if (answer == 0) answer = List_Name_Could_Mean(Xml_String(a.name()), tables[size_t(t)].attributes[i]) ? 1 : 2;
                if (answer == 1) meant.push_back(i);
            }
            if (meant.empty()) return;
        }
        ListMisreadAttr& m = misread->emplace_back();
        m.table = t;
        m.row = part.position + 1;
        m.attribute = Xml_String(a.name());
        const ListAttr value = List_File_Attr(row, a.name());
        m.value = value.text;
        m.notUtf8 = value.state == ListAttr::State::Not_Utf8;
        for (const int i : meant) m.meant << tables[size_t(t)].attributes[i];
        if (readAttr) {
            m.beside = true;
            m.readValue = List_File_Attr(row, read[size_t(part.meant)].constData()).text;
        }
    };
    const XmlUnreadParts found =
        std::move(Xml_Unread_Parts(doc, {.root = root, .versionComment = true}, 1, [&](const XmlUnreadPart& part) {
                      look_for_misread(part);
                      return told(part) ? 1U : 0U;
                  }).front());
    if (counts) {
        counts->told = found.count;
        counts->kinds = found.kinds;
    }
    std::vector<ListUnreadPart> out;
    out.reserve(found.parts.size());
    for (const XmlUnreadPart& part : found.parts) {
        ListUnreadPart& part_told = out.emplace_back(ListUnreadPart{part});
        part_told.table = row_table(part);
        if (part_told.table >= 0) part_told.row = part.position + 1;
    }
    return out;
}
