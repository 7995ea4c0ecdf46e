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
#include "profinet/GSDML_Schema.h"
#include "profinet/GSDML_Values.h"

#include <QFile>
#include <QFileInfo>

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

bool Is_Mandatory(Policy p) { return p == Policy::Mandatory || p == Policy::MandatoryIgnored; }
bool Is_Taken(Policy p) { return p == Policy::Optional || p == Policy::Mandatory; }

class Decoder {
public:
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
    pugi::xml_node fail_node_;
    std::string fail_reason_;
};

// Runs one class's declaration on one element.
class Reader {
public:
    Reader(Decoder& d, pugi::xml_node node) : d_(d), node_(node) {}

    bool ok = true;

    void Text(const char* name, std::string& field)
    {
        if (!ok) return;
        if (const pugi::xml_attribute a = node_.attribute(name)) field.assign(a.value());
    }

    template <class I>
    void Int(const char* name, I& field, int32_t fallback = 0)
    {
        if (!ok) return;
        if (const pugi::xml_attribute a = node_.attribute(name))
            field = GSDML_Cut<I>(GSDML_Int(a.value()).value_or(fallback));
    }

    template <class I>
    void StrictInt(const char* name, I& field)
    {
        if (!ok) return;
        const pugi::xml_attribute a = node_.attribute(name);
        if (!a) return;
        const auto v = GSDML_Int(a.value());
        if (!v) return Fail(std::string("attribute ") + name + " is not a number");
        field = GSDML_Cut<I>(*v);
    }

    void Bool(const char* name, bool& field)
    {
        if (!ok) return;
        if (const pugi::xml_attribute a = node_.attribute(name)) field = GSDML_Is_True(a.value());
    }

    void Float(const char* name, float& field)
    {
        if (!ok) return;
        if (const pugi::xml_attribute a = node_.attribute(name)) field = GSDML_Float(a.value()).value_or(0.0f);
    }

    void TextRef(const char* child, std::string& field, Need need = Need::Optional)
    {
        if (!ok) return;
        const pugi::xml_node c = node_.child(child);
        if (!c) {
            if (need == Need::Mandatory) Fail(std::string("element ") + child + " is missing");
            return;
        }
        if (const pugi::xml_attribute a = c.attribute("TextId")) field.assign(a.value());
    }

    void ChildValue(const char* child, std::string& field)
    {
        if (!ok) return;
        if (const pugi::xml_attribute a = node_.child(child).attribute("Value")) field.assign(a.value());
    }

    void ElementText(const char* child, std::string& field)
    {
        if (!ok) return;
        const pugi::xml_node c = node_.child(child);
        if (!c) return;
        std::string_view text;
        if (!Element_Text(c, text)) return Fail(c, std::string("element ") + child + " holds more than text");
        field.assign(text);
    }

    void ElementTexts(const char* child, std::vector<std::string>& list)
    {
        if (!ok) return;
        for (pugi::xml_node c = node_.child(child); c; c = c.next_sibling(child)) {
            std::string_view text;
            if (!Element_Text(c, text)) return Fail(c, std::string("element ") + child + " holds more than text");
            list.emplace_back(text);
        }
    }

    void Presence(const char* child, bool& field)
    {
        if (!ok) return;
        field = bool(node_.child(child));
    }

    // A child made with its parent.
    template <class T>
    void Child(const char* name, T& obj, Policy policy)
    {
        if (!ok) return;
        const pugi::xml_node c = node_.child(name);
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
        const pugi::xml_node c = node_.child(name);
        if (!c) {
            if (Is_Mandatory(policy)) Fail(std::string("element ") + name + " is missing");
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
    void WalkIn(const char* child, Specs... specs)
    {
        if (!ok) return;
        if (const pugi::xml_node c = node_.child(child)) Walk_Children(c, specs...);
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
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            const char* name = c.name();
            bool failed = false;
            (void)((std::strcmp(name, specs.name) == 0 ? (failed = !Take(specs, c), true) : false) || ...);
            if (failed) {
                ok = false;
                return;
            }
        }
    }

    template <class T>
    bool Take(gsdml_schema::ItemSpec<T, std::vector<T>>& spec, pugi::xml_node c)
    {
        T& item = spec.list.emplace_back();
        if (d_.Read(item, c)) return true;
        spec.list.pop_back();
        return false;
    }
    template <class T>
    bool Take(gsdml_schema::ItemSpec<T, std::vector<std::unique_ptr<T>>>& spec, pugi::xml_node c)
    {
        auto item = std::make_unique<T>();
        if (!d_.Read(*item, c)) return false;
        spec.list.push_back(std::move(item));
        return true;
    }
    template <class T, class... Ts>
    bool Take(gsdml_schema::ItemSpec<T, std::vector<TMixedItem<Ts...>>>& spec, pugi::xml_node c)
    {
        auto item = std::make_unique<T>();
        if (!d_.Read(*item, c)) return false;
        spec.list.emplace_back(std::move(item));
        return true;
    }

    Decoder& d_;
    pugi::xml_node node_;
};

template <class T>
bool Decoder::Read(T& obj, pugi::xml_node node)
{
    if (depth_ >= kMaxReadDepth) {
        Fail(node, "elements nested too deeply");
        return false;
    }
    ++depth_;
    Reader r(*this, node);
    Schema(r, obj);
    Finish(obj);
    --depth_;
    return r.ok;
}

// "ISO15745Profile/ProfileBody/.../DeviceAccessPointItem[2]" for a message.
std::string Element_Path(pugi::xml_node n)
{
    std::vector<std::string> parts;
    for (; n && n.type() == pugi::node_element; n = n.parent()) {
        std::string part = n.name();
        int index = 1;
        for (pugi::xml_node s = n.previous_sibling(n.name()); s; s = s.previous_sibling(n.name())) ++index;
        if (index > 1 || n.next_sibling(n.name())) part += "[" + std::to_string(index) + "]";
        parts.push_back(std::move(part));
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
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

bool TGSDML::Decode_GSDML(const QString& Path, const QString& FileName)
{
    QString folder = Path;
    if (!folder.isEmpty() && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))) folder.chop(1);
    const QString full = folder.isEmpty() && !Path.isEmpty() ? QStringLiteral("/") + FileName
                         : folder.isEmpty()                  ? FileName
                                                             : folder + QLatin1Char('/') + FileName;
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
    QByteArray bytes = file.read(kMaxGSDMLFileSize + 1);
    if (bytes.size() > kMaxGSDMLFileSize)
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("%1: file too large").arg(full));
    file.close();
    return Decode_Bytes(bytes, full);
}

bool TGSDML::Decode_GSDML_Buffer(QByteArray Bytes)
{
    if (Bytes.size() > kMaxGSDMLFileSize)
        return Fail(GSDMLDecodeStatus::Unreadable, QStringLiteral("description too large"));
    return Decode_Bytes(Bytes, QStringLiteral("description"));
}

bool TGSDML::Decode_Bytes(QByteArray& bytes, const QString& shownName)
{
    try {
        const pugi::xml_encoding encoding = GSDML_Prepare_Buffer(bytes);
        pugi::xml_document doc;
        const unsigned options = pugi::parse_default;  // no comments: walks skip them anyway
        const pugi::xml_parse_result parsed =
            encoding == pugi::encoding_utf8
                ? doc.load_buffer_inplace(bytes.data(), size_t(bytes.size()), options, encoding)
                : doc.load_buffer(bytes.constData(), size_t(bytes.size()), options, encoding);
        if (!parsed) {
            QString where = QStringLiteral("offset %1").arg(qlonglong(parsed.offset));
            if (encoding == pugi::encoding_utf8 && parsed.offset >= 0 && parsed.offset <= bytes.size()) {
                const qsizetype line = 1 + std::count(bytes.constData(), bytes.constData() + parsed.offset, '\n');
                where = QStringLiteral("line %1").arg(line);
            }
            return Fail(GSDMLDecodeStatus::Malformed, QStringLiteral("%1: not well-formed XML: %2 (%3)")
                                                          .arg(shownName, QString::fromUtf8(parsed.description()), where));
        }
        const pugi::xml_node profile = doc.child("ISO15745Profile");
        if (!profile)
            return Fail(GSDMLDecodeStatus::NotGSDML,
                        QStringLiteral("%1: not a GSDML description (no ISO15745Profile element)").arg(shownName));

        Decoder decoder;
        Reader reader(decoder, profile);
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
