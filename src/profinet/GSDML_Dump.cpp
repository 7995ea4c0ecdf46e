/*
 * Renders a decoded GSDML tree as indented text by running the same Schema declarations that drive
 * the reader, with a Dumper as the visitor. Each field method writes one "name = value" line at
 * two spaces per depth. Child and Nested write a heading line and recurse through a fresh Dumper
 * one level deeper that appends to the same string. Walk prints the item lists of a declaration,
 * and lists of several element classes print each item under its own kind's element name.
 */
#include "profinet/GSDML_Dump.h"

#include "profinet/GSDML_Schema.h"

#include <charconv>
#include <cstdio>
#include <unordered_set>

namespace {

// Writes one class's declaration: each step becomes a line. It only reads the object, although
// the declarations take it as changeable (they also drive the reader).
class Dumper {
public:
    Dumper(std::string& out, int depth) : out_(out), depth_(depth) {}

    void Text(const char* name, const std::string& field) { Line(std::string("@") + name, Quote(field)); }
    template <class I>
    void Int(const char* name, const I& field, int32_t = 0)
    {
        Line(std::string("@") + name, std::to_string(int64_t(field)));
    }
    template <class I>
    void StrictInt(const char* name, const I& field)
    {
        Int(name, field);
    }
    void Bool(const char* name, bool field) { Line(std::string("@") + name, field ? "true" : "false"); }
    void Float(const char* name, float field)
    {
        char buf[32];
        // to_chars with no format gives the shortest text that reads back as the same float; 32
        // bytes is more than such a float needs.
        const auto r = std::to_chars(buf, buf + sizeof buf, field);
        Line(std::string("@") + name, std::string(buf, r.ptr));
    }
    // The Need argument is ignored: only the id is printed, under "child.TextId".
    void TextRef(const char* child, const std::string& field, Need = Need::Optional)
    {
        Line(std::string(child) + ".TextId", Quote(field));
    }
    void ChildValue(const char* child, const std::string& field) { Line(std::string(child) + ".Value", Quote(field)); }
    void ElementText(const char* child, const std::string& field) { Line(child, Quote(field)); }
    void ElementTexts(const char* child, const std::vector<std::string>& list)
    {
        for (const std::string& s : list) Line(child, Quote(s));
    }
    void Presence(const char* child, bool field) { Line(std::string(child) + "?", field ? "true" : "false"); }

    template <class T>
    void Child(const char* name, T& obj, Policy)
    {
        Nested(name, obj);
    }
    template <class T>
    void Child(const char* name, std::unique_ptr<T>& obj, Policy)
    {
        // A null pointer prints "name = absent" instead of a heading.
        if (obj)
            Nested(name, *obj);
        else
            Line(name, "absent");
    }

    template <class... Specs>
    void Walk(Specs... specs)
    {
        // Several specs can share one list. `done` makes sure each list is printed only once, by
        // the first spec that names it.
        std::unordered_set<const void*> done;
        (Items(specs, done, specs...), ...);
    }
    template <class... Specs>
    void WalkIn(const char* child, Specs... specs)
    {
        Head(child);
        Dumper inner(out_, depth_ + 1);
        inner.Walk(specs...);
    }

private:
    template <class T>
    void Nested(const char* name, T& obj)
    {
        Head(name);
        Dumper inner(out_, depth_ + 1);
        Schema(inner, obj);
    }

    template <class T, class... All>
    void Items(gsdml_schema::ItemSpec<T, std::vector<T>>& items, std::unordered_set<const void*>& done, All&...)
    {
        if (!done.insert(&items.list).second) return;
        for (T& item : items.list) Nested(items.name, item);
    }
    template <class T, class... All>
    void Items(gsdml_schema::ItemSpec<T, std::vector<std::unique_ptr<T>>>& items, std::unordered_set<const void*>& done,
               All&...)
    {
        if (!done.insert(&items.list).second) return;
        for (auto& item : items.list) Nested(items.name, *item);
    }
    template <class T, class... Ts, class... All>
    void Items(gsdml_schema::ItemSpec<T, std::vector<TMixedItem<Ts...>>>& items, std::unordered_set<const void*>& done,
               All&... all)
    {
        // Every spec in the pack is tried for each item, and || stops at the first spec whose
        // element class matches the item's kind. An item that no spec matches is not printed.
        if (!done.insert(&items.list).second) return;
        // Each item under the element name of its own kind.
        for (const TMixedItem<Ts...>& item : items.list) (void)(Mixed(all, item) || ...);
    }
    // A spec of another shape never matches.
    template <class Spec, class Item>
    bool Mixed(Spec&, const Item&)
    {
        return false;
    }
    template <class T, class... Ts>
    bool Mixed(gsdml_schema::ItemSpec<T, std::vector<TMixedItem<Ts...>>>& items, const TMixedItem<Ts...>& item)
    {
        const T* p = item.template As<T>();
        if (!p) return false;
        // The const_cast is needed only because Schema takes a changeable object; nothing here
        // writes to it.
        Nested(items.name, *const_cast<T*>(p));
        return true;
    }

    void Head(const std::string& name)
    {
        out_.append(size_t(depth_) * 2, ' ');
        out_ += name;
        out_ += '\n';
    }
    void Line(const std::string& name, const std::string& value)
    {
        out_.append(size_t(depth_) * 2, ' ');
        out_ += name;
        out_ += " = ";
        out_ += value;
        out_ += '\n';
    }
    // For example, a newline becomes \x0A and a quote becomes \". Bytes from 0x80 upward pass
    // through unchanged, so UTF-8 text stays readable.
    static std::string Quote(const std::string& s)
    {
        std::string q = "\"";
        for (const char ch : s) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                q += '\\';
                q += ch;
            } else if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                q += buf;
            } else {
                q += ch;
            }
        }
        q += '"';
        return q;
    }

    std::string& out_;
    int depth_;
};

}  // namespace

std::string Dump_GSDML(const TGSDML& gsdml)
{
    // The root name stands at depth 0, so its fields begin at depth 1.
    std::string out = "ISO15745Profile\n";
    Dumper d(out, 1);
    Schema(d, const_cast<TGSDML&>(gsdml));
    return out;
}
