#pragma once
#include "common/UnreadParts.h"
#include "platform/Xml.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TLangList;

// "ParGen.xml", the project's communication parameters: the document element (written as
// `Par_Gen`) holds one child element per key with the value as its text; after it, at document
// level, the comment "SW_VERSION = <version>". No widgets here: the image compiler, the list
// editors and the description writers read their keys through Read_ParGen as well.

// What one read of the file found. Keys are looked up each on their own; a missing key (or a
// missing or damaged file) gives the caller's default.
class ParGenValues {
public:
    XmlLoadStatus status = XmlLoadStatus::Missing;
    QString message;  // why a Malformed file could not be read
    QString firstWindows1252;  // the first text read as Windows-1252 (see Load_Xml); empty: none
    XmlDeclaredOverUtf8 declaredOverUtf8;  // a single-byte encoding named over UTF-8 (see Load_Xml)
    // The document as read (Ok only): a writer carries over what it does not write itself.
    std::shared_ptr<const pugi::xml_document> document;

    bool Exists() const { return status != XmlLoadStatus::Missing; }
    bool Has(const QString& key) const { return values_.contains(key); }
    // The element's text as it stands, or def when the key is missing.
    QString Text(const QString& key, const QString& def = {}) const { return values_.value(key, def); }
    // The text read by the integer text rule; def when missing or when the text is no integer.
    int32_t Int(const QString& key, int32_t def = 0) const;
    // A check box: true exactly when the text is "1"; def when the key is missing.
    bool Flag(const QString& key, bool def = false) const;
    const QHash<QString, QString>& All() const { return values_; }

    void Set(const QString& key, const QString& text)
    {
        if (!values_.contains(key)) values_.insert(key, text);  // the first element of a key counts
    }
    // A key the file lacks, with the value that the window shows for it in its place (Has() holds,
    // Held() not).
    void Set_Shown(const QString& key, const QString& text)
    {
        if (values_.contains(key)) return;
        values_.insert(key, text);
        shown_.insert(key);
    }
    // Whether the file itself holds the key (not only the window's value for a key it lacks).
    bool Held(const QString& key) const { return values_.contains(key) && !shown_.contains(key); }
    // The values with this key holding text in place of what the file gave it.
    ParGenValues With(const QString& key, const QString& text) const
    {
        ParGenValues out = *this;
        out.values_.insert(key, text);
        out.shown_.remove(key);
        return out;
    }

private:
    QHash<QString, QString> values_;
    QSet<QString> shown_;
};

// Reads the file. The document element is the settings element whatever its name; a declaration
// or comment before it changes nothing.
ParGenValues Read_ParGen(const QString& path);

struct ParGenEntry {
    QString key;
    QString value;
};

// The file's bytes for these keys, in order. With `kept`, the file as read before: every element
// of its settings element whose name is none of these keys (the keys of other models' panels,
// hand-added ones) follows them as it stood there, in its order, so that no key is lost. An
// element that holds one of these keys inside it is none of those: it is told as a part not read
// (ParGen_Unread_Parts) and not carried over.
QByteArray ParGen_Bytes(const std::vector<ParGenEntry>& entries, const QString& swVersion,
                        const ParGenValues* kept = nullptr);
// Writes the file atomically; false (with the reason) when it could not be written.
bool Write_ParGen(const QString& path, const std::vector<ParGenEntry>& entries, const QString& swVersion,
                  QString* error = nullptr, const ParGenValues* kept = nullptr);

// What a writer of these keys drops of the file as read (ParGen_Bytes with it as `kept`): a
// second element of one of the keys, attributes, comments and elements inside their elements
// or beside them, text beside them, further elements and comments at document level. The
// elements of other keys are carried over, so they are not among them.
XmlUnreadParts ParGen_Unread_Parts(const ParGenValues& file, const std::vector<ParGenEntry>& entries);

// How a step takes the keys it uses from the file: their values as it reads them (its defaults for
// missing keys, numbers as numbers, what it refuses), as one text that two readings compare by.
// Empty: the keys' texts as they stand.
using ParGenReading = std::function<QString(const ParGenValues& values)>;

// How a step that takes keys from the file (a description writer, the image build) reads it: by
// Read_ParGen, as Set Communication does, whose panels write windowKeys. Of the parts that window
// tells (ParGen_Unread_Parts), those that hold a key the step uses (`used`) with a value it would
// read otherwise than the value it takes are refused: an element that spells the key otherwise
// (letter case, prefix), a second element of the key, an element of the key inside an element
// not read or in a second document element, a text after the key's first text (a comment or
// element splits it: the window shows, and the step takes, the text before). Each such value is
// read by `reading` in the key's place, the text first and the text whole: a part whose value the
// step reads as it reads the value it takes changes nothing and is told. Every other part is told.
struct ParGenKeyPart {
    QString key;  // the key the step uses
    XmlUnreadPart part;
    QString inner;  // the element holding the key inside the part, from the part's element on; empty: the part itself
    QString meant;  // the text there that the step would read otherwise
    bool inKey = false;  // the part is inside the key's own element, which reads otherwise with the text whole
};
// An element directly inside the document element, named as no key is, whose name may be a
// misspelling (Name_Could_Mean) of a key the step uses and the file lacks ("PROFINET_B_OUT"): the
// window keeps it as an element of its own and shows its value for the key.
struct ParGenNearMiss {
    QString key;      // the key it may stand for
    QString element;  // its name
    QString held;     // the text it holds that the step would read otherwise, else its first text
};
struct ParGenStepParts {
    std::vector<ParGenKeyPart> refused;  // the first ones (as many as a message names), in document order
    int refusedCount = 0;                // every one refused
    std::array<int, kXml_Unread_Kinds> refusedKinds{};  // of them, by kind
    XmlUnreadParts told;
    // Near misses whose text in the key's place would give the step another value: refused; the
    // others are told. The first kMax_Unread_Described of each, in document order.
    std::vector<ParGenNearMiss> nearRefused, nearTold;
    int nearRefusedCount = 0, nearToldCount = 0;  // every one
    int Refused() const { return refusedCount + nearRefusedCount; }
};
// Each element directly inside the document element that no name of `knownKeys` or `lacking`
// names and whose name may be a misspelling of keys of `lacking` (keys the file does not hold),
// in document order, with those keys, the nearest (Name_Distance) first.
void ParGen_For_Each_Near_Miss(const ParGenValues& file, const QStringList& lacking, const QStringList& knownKeys,
                               const std::function<void(pugi::xml_node element, const QStringList& keys)>& each);
// knownKeys: the keys of every panel of every model; an element of such a name is no near miss.
ParGenStepParts ParGen_Step_Parts(const ParGenValues& file, const QStringList& windowKeys, const QStringList& used,
                                  const ParGenReading& reading = {}, const QStringList& knownKeys = {});
// The step's refusal (nothing written; each refused part described on its line, naming its key,
// what it holds and what the step takes, then how many more of each kind); empty when none is refused.
QString ParGen_Step_Refusal(const TLangList& texts, const QString& path, const ParGenValues& file,
                            const ParGenStepParts& parts);
// The lines a step tells of the other parts (a lead, then one line per part, then `more`, lines of
// the step's own counted with them); empty: none.
QStringList ParGen_Step_Told(const TLangList& texts, const QString& path, const ParGenStepParts& parts,
                             const QStringList& more = {});
