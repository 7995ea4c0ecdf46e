// The one generic reader of the GSDML tree: it runs the declarations of GSDML_Schema.h against
// the parsed document. Reading rules:
// - every step of a read runs only while the read has not failed; a failed step ends it;
// - an optional child or list that is absent is skipped; a mandatory one that is absent fails;
// - a child whose result is taken fails its parent when its read fails; an ignored one does not;
// - a walk creates an item for each child element of an item name, in document order; an item
//   whose read fails is dropped and ends the walk (the items before it stay) and the read;
// - whatever was stored stays in the tree when a read fails.
// Our DOM raises no errors of its own: a value that must be a number and is not, an element text
// that holds markup and a nesting deeper than the reader allows are failures of the read in which
// they occur.

#include "profinet/GSDML_Encoding.h"
#include "platform/Xml.h"
#include "profinet/GSDML_Schema.h"
#include "common/Parsers.h"
#include "profinet/GSDML_Values.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace {

// Far deeper than any real description (about a dozen levels); the diagnosis items nest
// recursively, so hostile input could otherwise run the stack out.
constexpr int kMaxReadDepth = 64;

// After a list is read, the hash indexes its lookups use.
template <class T>
void Finish(T&)
{
}
void Finish(TPrimaryLanguage& o)
{
    o.TextIndex.Build(o.TextList, [](const TTextItem& t) -> const std::string& { return t.FTextId; });
}
void Finish(TValueList& o)
{
    o.IdIndex.Build(o.ValueItemList, [](const TValueItem& t) -> const std::string& { return t.FID; });
}
void Finish(TCategoryList& o)
{
    o.IdIndex.Build(o.CategoryList, [](const TCategoryItem& t) -> const std::string& { return t.FID; });
}
void Finish(TModuleList& o)
{
    o.IdIndex.Build(o.ModuleItemList, [](const TModuleItem& t) -> const std::string& { return t.FID; });
}
void Finish(TSubmoduleList& o)
{
    o.IdIndex.Build(o.SubmoduleList, [](const TSubmoduleListItem& t) -> const std::string& { return Submodule_ID(t); });
}
void Finish(TSubslotList& o)
{
    o.NumberIndex.clear();
    o.NumberIndex.reserve(o.SubslotItemList.size());
    for (size_t i = 0; i < o.SubslotItemList.size(); ++i)
        o.NumberIndex.try_emplace(o.SubslotItemList[i].FSubslotNumber, uint32_t(i));
    o.NumberIndexBuilt = true;
}

// The parts that the device catalog drops from every description (Keep_Catalog_Part). A decode
// for the catalog reads and checks them as always, so that its result and its message are those
// of a whole decode, but stores nothing of them: no lists built only to be freed again.
template <class T>
constexpr bool kDroppedByCatalog = false;
template <> constexpr bool kDroppedByCatalog<TModuleList> = true;
template <> constexpr bool kDroppedByCatalog<TSubmoduleList> = true;
template <> constexpr bool kDroppedByCatalog<TValueList> = true;
template <> constexpr bool kDroppedByCatalog<TChannelDiagList> = true;
template <> constexpr bool kDroppedByCatalog<TChannelProcessAlarmList> = true;
template <> constexpr bool kDroppedByCatalog<TUnitDiagTypeList> = true;
template <> constexpr bool kDroppedByCatalog<TLogBookEntryList> = true;
template <> constexpr bool kDroppedByCatalog<TGraphicsList> = true;
template <> constexpr bool kDroppedByCatalog<TLanguage> = true;

// The text of an element that holds nothing but text (or nothing).
bool Element_Text(pugi::xml_node e, std::string_view& out)
{
    const pugi::xml_node first = e.first_child();
    if (!first) {
        out = {};
        return true;
    }
    if (first.next_sibling() || (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata)) return false;
    out = first.value();
    return true;
}

// Stores an attribute's value in a field. A string made to size and moved in costs less than
// assigning into the field (the general replace, which also rounds the capacity up), and the
// reader stores thousands of values per description.
void Store(std::string& field, const char* value) { field = std::string(value); }


bool Is_Mandatory(Policy p) { return p == Policy::Mandatory || p == Policy::MandatoryIgnored; }
bool Is_Taken(Policy p) { return p == Policy::Optional || p == Policy::Mandatory; }

// The attribute and child names that one class's declaration asks for, in the order it asks.
// The reader fills one slot per name in a single pass over an element's attributes and children
// (first occurrence wins) instead of scanning the element once per name: a description's
// elements carry many attributes that a class asks for and most of them are absent.
constexpr size_t kMaxNames = 64;
// Up to this many names a class asks the element for each name instead.
constexpr size_t kDirectLookups = 4;

struct NameTable {
    std::vector<const char*> names;
    std::vector<uint8_t> order;       // positions in names, grouped by first character
    std::array<uint16_t, 257> begin;  // order[begin[c] .. begin[c + 1]) start with character c

    void Add(const char* name) { names.push_back(name); }
    void Finish()
    {
        if (names.size() > kMaxNames) std::abort();  // a declaration error, found by every test run
        std::array<uint16_t, 257> count{};
        for (const char* n : names) ++count[static_cast<unsigned char>(n[0]) + 1];
        begin[0] = 0;
        for (size_t c = 1; c < 257; ++c) begin[c] = uint16_t(begin[c - 1] + count[c]);
        order.assign(names.size(), 0);
        std::array<uint16_t, 257> next = begin;
        for (size_t i = 0; i < names.size(); ++i) order[next[static_cast<unsigned char>(names[i][0])]++] = uint8_t(i);
    }
    // Puts item into every empty slot whose name equals name.
    template <class Slot>
    int Fill(const char* name, Slot item, Slot* slots) const
    {
        const auto c = static_cast<unsigned char>(name[0]);
        int filled = 0;
        for (uint16_t k = begin[c]; k < begin[c + 1]; ++k) {
            const uint8_t i = order[k];
            if (!slots[i] && GSDML_Same_Name(names[i], name)) {
                slots[i] = item;
                ++filled;
            }
        }
        return filled;
    }
};

struct ClassNames {
    NameTable attributes;
    NameTable children;
};

// Runs a declaration only to note the names it asks for.
class NameCollector {
public:
    explicit NameCollector(ClassNames& names) : n_(names) {}
    void Text(const char* name, std::string&) { n_.attributes.Add(name); }
    template <class I>
    void Int(const char* name, I&, int32_t = 0) { n_.attributes.Add(name); }
    template <class I>
    void StrictInt(const char* name, I&) { n_.attributes.Add(name); }
    void Bool(const char* name, bool&) { n_.attributes.Add(name); }
    void Float(const char* name, float&) { n_.attributes.Add(name); }
    void TextRef(const char* child, std::string&, Need = Need::Optional) { n_.children.Add(child); }
    void ChildValue(const char* child, std::string&) { n_.children.Add(child); }
    void ElementText(const char* child, std::string&) { n_.children.Add(child); }
    void ElementTexts(const char*, std::vector<std::string>&) {}
    void Presence(const char* child, bool&) { n_.children.Add(child); }
    template <class T>
    void Child(const char* name, T&, Policy) { n_.children.Add(name); }
    template <class... Specs>
    void Walk(Specs...) {}
    template <class... Specs>
    void WalkIn(const char* child, Specs...) { n_.children.Add(child); }

private:
    ClassNames& n_;
};

template <class T>
const ClassNames& Names_Of()
{
    static const ClassNames names = [] {
        ClassNames n;
        NameCollector collector(n);
        T sample;  // only its fields' addresses are taken
        Schema(collector, sample);
        n.attributes.Finish();
        n.children.Finish();
        return n;
    }();
    return names;
}

// An item element that a walk found, with the position of its kind among the walk's kinds.
struct WalkNote {
    pugi::xml_node_struct* node;
    uint8_t kind;
};

class Decoder {
public:
    explicit Decoder(GSDMLParts parts) : catalog_(parts == GSDMLParts::Catalog) {}

    std::vector<WalkNote> walk_notes;  // shared by the nested walks, each using the part after the last

    // Whether an object of class T is read only to be checked: it is a part that this decode
    // drops, or lies within one.
    template <class T>
    bool Drops() const { return dropping_ > 0 || (catalog_ && kDroppedByCatalog<T>); }
    bool Dropping() const { return dropping_ > 0; }

    template <class T>
    bool Read(T& obj, pugi::xml_node node);

    void Fail(pugi::xml_node at, std::string reason)
    {
        // The last failure is the one that reaches the top: nothing is read after it there.
        fail_node_ = at;
        fail_reason_ = std::move(reason);
    }
    pugi::xml_node fail_node() const { return fail_node_; }
    const std::string& fail_reason() const { return fail_reason_; }

private:
    int depth_ = 0;
    const bool catalog_;
    int dropping_ = 0;  // > 0 while a dropped part is read
    pugi::xml_node fail_node_;
    std::string fail_reason_;
};

// Runs one class's declaration on one element.
class Reader {
public:
    Reader(Decoder& d, pugi::xml_node node, const ClassNames& names)
        : d_(d), node_(node), names_(names), keep_(!d.Dropping())
    {
        // Few names: asking the element for each is cheaper than walking it. A dropped part's
        // attributes are not looked at but for the numbers that must be numbers.
        const size_t na = names.attributes.names.size();
        if (na > kDirectLookups && keep_) {
            std::fill_n(attrs_, na, nullptr);
            size_t left = na;
            for (pugi::xml_attribute a = node.first_attribute(); a && left; a = a.next_attribute())
                left -= size_t(names.attributes.Fill(a.name(), a.internal_object(), attrs_));
        }
        const size_t nc = names.children.names.size();
        if (nc > kDirectLookups) {
            std::fill_n(children_, nc, nullptr);
            size_t left = nc;
            for (pugi::xml_node c = node.first_child(); c && left; c = c.next_sibling())
                if (c.type() == pugi::node_element) left -= size_t(names.children.Fill(c.name(), c.internal_object(), children_));
        }
    }

    bool ok = true;

    // Text, Int, Bool and Float take any value: in a dropped part they have nothing to check.
    void Text(const char* /*name*/, std::string& field)
    {
        if (!ok || Skip_Attribute()) return;
        if (const char* value = Next_Value()) Store(field, value);
    }

    template <class I>
    void Int(const char* /*name*/, I& field, int32_t fallback = 0)
    {
        if (!ok || Skip_Attribute()) return;
        if (const char* value = Next_Value()) field = GSDML_Cut<I>(GSDML_Int(value).value_or(fallback));
    }

    template <class I>
    void StrictInt(const char* name, I& field)
    {
        if (!ok) return;
        const char* value = Next_Value();
        if (!value) return;
        const auto v = GSDML_Int(value);
        if (!v) return Fail(std::string("attribute ") + name + " is not a number");
        field = GSDML_Cut<I>(*v);
    }

    void Bool(const char* /*name*/, bool& field)
    {
        if (!ok || Skip_Attribute()) return;
        if (const char* value = Next_Value()) field = Str_Is_True(std::string_view(value));
    }

    void Float(const char* /*name*/, float& field)
    {
        if (!ok || Skip_Attribute()) return;
        if (const char* value = Next_Value()) field = GSDML_Float(value).value_or(0.0f);
    }

    void TextRef(const char* child, std::string& field, Need need = Need::Optional)
    {
        if (!ok) return;
        const pugi::xml_node c = Next_Child();
        if (!c) {
            if (need == Need::Mandatory) Fail(std::string("element ") + child + " is missing");
            return;
        }
        if (!keep_) return;
        if (const pugi::xml_attribute a = c.attribute("TextId")) Store(field, a.value());
    }

    void ChildValue(const char* /*child*/, std::string& field)
    {
        if (!ok) return;
        const pugi::xml_node c = Next_Child();
        if (!keep_) return;
        if (const pugi::xml_attribute a = c.attribute("Value")) Store(field, a.value());
    }

    void ElementText(const char* child, std::string& field)
    {
        if (!ok) return;
        const pugi::xml_node c = Next_Child();
        if (!c) return;
        std::string_view text;
        if (!Element_Text(c, text)) return Fail(c, std::string("element ") + child + " holds more than text");
        if (keep_) field.assign(text);
    }

    void ElementTexts(const char* child, std::vector<std::string>& list)
    {
        if (!ok) return;
        for (pugi::xml_node c = node_.child(child); c; c = c.next_sibling(child)) {
            std::string_view text;
            if (!Element_Text(c, text)) return Fail(c, std::string("element ") + child + " holds more than text");
            if (keep_) list.emplace_back(text);
        }
    }

    void Presence(const char* /*child*/, bool& field)
    {
        if (!ok) return;
        field = bool(Next_Child());
    }

    // A child made with its parent.
    template <class T>
    void Child(const char* name, T& obj, Policy policy)
    {
        if (!ok) return;
        const pugi::xml_node c = Next_Child();
        if (!c) {
            if (Is_Mandatory(policy)) Fail(std::string("element ") + name + " is missing");
            return;
        }
        if (!d_.Read(obj, c) && Is_Taken(policy)) ok = false;
    }

    // A child created when its element is present.
    template <class T>
    void Child(const char* name, std::unique_ptr<T>& obj, Policy policy)
    {
        if (!ok) return;
        const pugi::xml_node c = Next_Child();
        if (!c) {
            if (Is_Mandatory(policy)) Fail(std::string("element ") + name + " is missing");
            return;
        }
        if (d_.Drops<T>()) {
            // Read to be checked only: the object is left unmade.
            T dropped;
            if (!d_.Read(dropped, c) && Is_Taken(policy)) ok = false;
            return;
        }
        obj = std::make_unique<T>();
        if (!d_.Read(*obj, c) && Is_Taken(policy)) ok = false;
    }

    template <class... Specs>
    void Walk(Specs... specs)
    {
        if (ok) Walk_Children(node_, specs...);
    }

    template <class... Specs>
    void WalkIn(const char* /*child*/, Specs... specs)
    {
        if (!ok) return;
        if (const pugi::xml_node c = Next_Child()) Walk_Children(c, specs...);
    }

private:
    void Fail(std::string reason) { Fail(node_, std::move(reason)); }
    void Fail(pugi::xml_node at, std::string reason)
    {
        d_.Fail(at, std::move(reason));
        ok = false;
    }

    template <class... Specs>
    void Walk_Children(pugi::xml_node parent, Specs&... specs)
    {
        // One pass notes the item elements and their kinds; the lists are then reserved at their
        // final size (growing a list of thousands item by item moves it again and again) and the
        // items read from the notes. Nested walks note after ours and give their part back.
        auto& notes = d_.walk_notes;
        const size_t first = notes.size();
        size_t counts[sizeof...(Specs)] = {};
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            const char* name = c.name();
            uint8_t kind = 0;
            const bool match = ((GSDML_Same_Name(name, specs.name) ? true : (++kind, false)) || ...);
            if (!match) continue;
            ++counts[kind];
            notes.push_back({c.internal_object(), kind});
        }
        const void* lists[] = {&specs.list...};
        size_t i = 0;
        (
            [&] {
                size_t total = 0;
                for (size_t j = 0; j < sizeof...(Specs); ++j)
                    if (lists[j] == lists[i]) total += counts[j];
                if (total && !d_.Drops<typename std::decay_t<decltype(specs)>::Item>())
                    specs.list.reserve(specs.list.size() + total);
                ++i;
            }(),
            ...);
        const size_t end = notes.size();
        for (size_t k = first; k < end && ok; ++k) {
            const WalkNote note = notes[k];  // copied: nested walks may move the notes
            const pugi::xml_node c(note.node);
            uint8_t kind = 0;
            bool taken = true;
            (void)((kind++ == note.kind ? (taken = Take(specs, c), true) : false) || ...);
            if (!taken) ok = false;
        }
        notes.resize(first);
    }

    // An item that is read only to be checked.
    template <class T>
    bool Check_Only(pugi::xml_node c)
    {
        T dropped;
        return d_.Read(dropped, c);
    }

    template <class T>
    bool Take(gsdml_schema::ItemSpec<T, std::vector<T>>& items, pugi::xml_node c)
    {
        if (d_.Drops<T>()) return Check_Only<T>(c);
        T& item = items.list.emplace_back();
        if (d_.Read(item, c)) return true;
        items.list.pop_back();
        return false;
    }
    template <class T>
    bool Take(gsdml_schema::ItemSpec<T, std::vector<std::unique_ptr<T>>>& items, pugi::xml_node c)
    {
        if (d_.Drops<T>()) return Check_Only<T>(c);
        auto item = std::make_unique<T>();
        if (!d_.Read(*item, c)) return false;
        items.list.push_back(std::move(item));
        return true;
    }
    template <class T, class... Ts>
    bool Take(gsdml_schema::ItemSpec<T, std::vector<TMixedItem<Ts...>>>& items, pugi::xml_node c)
    {
        if (d_.Drops<T>()) return Check_Only<T>(c);
        auto item = std::make_unique<T>();
        if (!d_.Read(*item, c)) return false;
        items.list.emplace_back(std::move(item));
        return true;
    }

public:
    // Whether the declaration asked for every name that its table holds, in the same order.
    bool Took_All_Names() const
    {
        return next_attr_ == names_.attributes.names.size() && next_child_ == names_.children.names.size();
    }

private:
    // The value of the next attribute that the declaration asks for (null when it is absent),
    // with the fewest calls into the parser's library: they are not inlined.
    const char* Next_Value()
    {
        const size_t i = next_attr_++;
        pugi::xml_attribute_struct* a = names_.attributes.names.size() <= kDirectLookups || !keep_
                                            ? node_.attribute(names_.attributes.names[i]).internal_object()
                                            : attrs_[i];
        return a ? pugi::xml_attribute(a).value() : nullptr;
    }
    // In a dropped part: passes over the next attribute without looking at it (true).
    bool Skip_Attribute()
    {
        if (keep_) return false;
        ++next_attr_;
        return true;
    }
    // The next child that the declaration asks for (null when absent).
    pugi::xml_node Next_Child()
    {
        const size_t i = next_child_++;
        if (names_.children.names.size() <= kDirectLookups) return node_.child(names_.children.names[i]);
        return pugi::xml_node(children_[i]);
    }

    Decoder& d_;
    pugi::xml_node node_;
    const ClassNames& names_;
    const bool keep_;  // false while a dropped part is read: its values are not stored
    size_t next_attr_ = 0;
    size_t next_child_ = 0;
    pugi::xml_attribute_struct* attrs_[kMaxNames];
    pugi::xml_node_struct* children_[kMaxNames];
};

template <class T>
bool Decoder::Read(T& obj, pugi::xml_node node)
{
    if (depth_ >= kMaxReadDepth) {
        Fail(node, "elements nested too deeply");
        return false;
    }
    ++depth_;
    const bool dropped = Drops<T>();
    if (dropped) ++dropping_;
    Reader r(*this, node, Names_Of<T>());
    Schema(r, obj);
    assert(!r.ok || r.Took_All_Names());
    if (!dropped) Finish(obj);
    if (dropped) --dropping_;
    --depth_;
    return r.ok;
}

bool Is_Plain_File_Name(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

}  // namespace

TGSDML::TGSDML() = default;
TGSDML::~TGSDML() = default;

bool TGSDML::Fail(GSDMLDecodeStatus status, const QString& message)
{
    status_ = status;
    message_ = message;
    return false;
}

QString TGSDML::Decode_Reason() const
{
    for (const QString& subject : subjects_)
        if (!subject.isEmpty() && message_.startsWith(subject + QLatin1String(": "))) return message_.mid(subject.size() + 2);
    return message_;
}

bool TGSDML::Decode_GSDML(const QString& Path, const QString& FileName, GSDMLParts Parts)
{
    subjects_[0] = FileName;
    subjects_[1].clear();
    try {
        return Decode_File(Path, FileName, Parts);
    } catch (...) {
        // Only an allocation can fail here; the decode itself catches what it raises.
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: could not be read").arg(FileName));
    }
}

bool TGSDML::Decode_File(const QString& Path, const QString& FileName, GSDMLParts parts)
{
    QString folder = Path;
    if (!folder.isEmpty() && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))) folder.chop(1);
    const QString full = folder.isEmpty() && !Path.isEmpty() ? QStringLiteral("/") + FileName
                         : folder.isEmpty()                  ? FileName
                                                             : folder + QLatin1Char('/') + FileName;
    subjects_[1] = full;
    // The name comes from catalog folders and project files: it must not lead out of its folder.
    if (!Is_Plain_File_Name(FileName))
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: not a plain file name").arg(FileName));
    const QFileInfo info(full);
    if (!info.exists()) return Fail(GSDMLDecodeStatus::Missing, QStringLiteral("%1: file not found").arg(full));
    FGSDML_FileName = FileName;
    FGSDML_Path = Path;
    if (!info.isFile()) return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: not a file").arg(full));
    if (info.size() > kMaxGSDMLFileSize)
        return Fail(GSDMLDecodeStatus::Unreadable,
                    QStringLiteral("%1: file too large (%2 bytes)").arg(full).arg(info.size()));
    QFile file(full);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: %2").arg(full, file.errorString()));
    // read(n) reserves n bytes first: ask for the size found; one byte more means the file grew.
    QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size())
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: changed while being read").arg(full));
    file.close();
    return Decode_Bytes(bytes, full, parts, full);
}

bool TGSDML::Decode_GSDML_Buffer(QByteArray Bytes, GSDMLParts Parts)
{
    subjects_[0] = QStringLiteral("description");
    subjects_[1].clear();
    if (Bytes.size() > kMaxGSDMLFileSize)
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("description too large"));
    return Decode_Bytes(Bytes, QStringLiteral("description"), Parts);
}

bool TGSDML::Decode_Bytes(QByteArray& bytes, const QString& shownName, GSDMLParts parts, const QString& file)
{
    try {
        warning_.clear();
        // The one text the parser reads (UTF-8), and what the pass that made it found.
        GSDML_Text prepared = GSDML_Prepare_Text(bytes);
        // Parsed in place (the parse changes the text, which is then its one copy); where a place
        // must be told, the text is made again from the file's bytes.
        QByteArray parsedText = std::move(prepared.text);
        prepared.text = QByteArray();
        // Where that text is the bytes of a file read here, the bytes are let go so that the parse
        // does not copy them, and read again only where a place is told: a file that then reads
        // otherwise has changed meanwhile and is refused.
        const bool reread = !file.isEmpty() && parsedText.constData() == bytes.constData();
        const qsizetype size = bytes.size();
        const XmlTextScan scan = prepared.scan;
        if (reread) bytes = QByteArray();
        bool changed = false;
        const std::function<const QByteArray&()> original = [&]() -> const QByteArray& {
            if (reread && bytes.isNull() && !changed) {
                QFile again(file);
                if (again.open(QIODevice::ReadOnly)) bytes = again.read(size + 1);
                const GSDML_Text remade = bytes.size() == size ? GSDML_Prepare_Text(bytes) : GSDML_Text();
                changed = bytes.size() != size || remade.scan.high != scan.high || remade.scan.notUtf8 != scan.notUtf8 ||
                          remade.scan.refused != scan.refused || remade.scan.entity != scan.entity ||
                          remade.scan.character != scan.character;
                if (changed) bytes = QByteArray(size, ' ');  // places counted in it are not told
            }
            return bytes;
        };
        const auto changed_meanwhile = [&] {
            return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: changed while being read").arg(shownName));
        };
        replaced_.clear();
        same_ids_.clear();
        pugi::xml_document doc;
        // No comments: walks skip them anyway. The document type declaration is kept for the check.
        const unsigned options = pugi::parse_default | pugi::parse_doctype;
        const pugi::xml_parse_result parsed =
            doc.load_buffer_inplace(parsedText.data(), size_t(parsedText.size()), options, pugi::encoding_utf8);
        if (!parsed) {
            const QString place = Xml_Place_Of(GSDML_Remade_Text(prepared, original()), pugi::encoding_utf8, parsed.offset);
            if (changed) return changed_meanwhile();
            return Fail(GSDMLDecodeStatus::Malformed, QStringLiteral("%1: not well-formed XML: %2 (%3)")
                                                          .arg(shownName, Xml_Parse_Fault_Text(parsed, size_t(parsedText.size())), place));
        }
        // What the parser lets through although the file is not well-formed XML, and what the
        // program reads otherwise than the file may mean: a maker's file is still read, since the
        // device would otherwise be out of reach, and each kind is told with its place.
        std::vector<const void*> fixedIds;
        warning_ = GSDML_Read_Faults(prepared, doc, parsedText, original, replaced_, fixedIds);
        // Only a file whose text holds a character XML cannot hold, as itself or as a reference,
        // can hold one after the parse (Windows-1252 decodes into none): the pass over the text
        // saw it.
        if (prepared.scan.refused >= 0 || prepared.scan.character >= 0)
            for (const char32_t c : Xml_Replace_Refused(doc))
                if (std::find(replaced_.begin(), replaced_.end(), c) == replaced_.end()) replaced_.push_back(c);
        // Read so, two IDs may read alike.
        if (!replaced_.empty() || !fixedIds.empty()) {
            same_ids_ = GSDML_Same_Read_IDs(doc, GSDML_Remade_Text(prepared, original()), fixedIds);
            if (!same_ids_.isEmpty()) warning_ += (warning_.isEmpty() ? QString() : QStringLiteral("; ")) + same_ids_;
        }
        if (changed) return changed_meanwhile();
        const pugi::xml_node profile = doc.child("ISO15745Profile");
        if (!profile)
            return Fail(GSDMLDecodeStatus::NotGSDML,
                        QStringLiteral("%1: not a GSDML description (no ISO15745Profile element)").arg(shownName));

        Decoder decoder(parts);
        Reader reader(decoder, profile, Names_Of<TGSDML>());
        Schema(reader, *this);
        if (auto* daps = ProfileBody.ApplicationProcess.DeviceAccessPointList.get()) daps->Build_Index(*this);
        if (!reader.ok)
            return Fail(GSDMLDecodeStatus::Invalid,
                        QStringLiteral("%1: %2 in %3")
                            .arg(shownName, QString::fromStdString(decoder.fail_reason()),
                                 QString::fromStdString(Element_Path(decoder.fail_node()))));
        status_ = GSDMLDecodeStatus::Ok;
        message_.clear();
        return true;
    } catch (const std::bad_alloc&) {
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: out of memory").arg(shownName));
    } catch (const std::exception& e) {
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: %2").arg(shownName, QString::fromUtf8(e.what())));
    } catch (...) {
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: unexpected error").arg(shownName));
    }
}
