#pragma once
#include "platform/Xml.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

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

private:
    QHash<QString, QString> values_;
};

// Reads the file. The document element is the settings element whatever its name; a declaration
// or comment before it changes nothing.
ParGenValues Read_ParGen(const QString& path);

struct ParGenEntry {
    QString key;
    QString value;
};

// The file's bytes for these keys, in order.
QByteArray ParGen_Bytes(const std::vector<ParGenEntry>& entries, const QString& swVersion);
// Writes the file atomically; false (with the reason) when it could not be written.
bool Write_ParGen(const QString& path, const std::vector<ParGenEntry>& entries, const QString& swVersion,
                  QString* error = nullptr);
