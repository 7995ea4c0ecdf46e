#pragma once
// What the list-editor tests share: filling a row as the user types it, and the bytes a list
// file must hold, built from the file layout alone.
#include "common/GridModel.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <vector>

// Puts the texts into columns 1, 2, ... of the row.
inline void Fill_Row(GridModel& g, int r, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c) g.Set_Text(r, c + 1, cells[c]);
}

// An element of a list file that holds rows: its name, the attribute names in the order they are
// written, and the rows, each with its cells in that order as attribute text (already escaped;
// a missing cell is written empty).
struct Expected_Section {
    QByteArray name;
    QStringList attributes;
    QList<QStringList> rows;
};

// The element with one <row .../> per row; without rows an empty element.
inline QByteArray Expected_Element(const Expected_Section& s)
{
    if (s.rows.isEmpty()) return "<" + s.name + "/>";
    QByteArray out = "<" + s.name + ">";
    for (const QStringList& row : s.rows) {
        out += "<row";
        for (int i = 0; i < s.attributes.size(); ++i)
            out += " " + s.attributes[i].toUtf8() + "=\"" + row.value(i).toUtf8() + "\"";
        out += "/>";
    }
    return out + "</" + s.name + ">";
}

inline QByteArray Expected_Version(const char* version)
{
    return QByteArray("<!--SW_VERSION = ") + version + "-->";
}

// A list file whose rows stand in sections under the document element `root`.
inline QByteArray Expected_List_File(const QByteArray& root, const std::vector<Expected_Section>& sections,
                                     const char* version)
{
    QByteArray out = "<" + root + ">";
    for (const Expected_Section& s : sections) out += Expected_Element(s);
    return out + "</" + root + ">" + Expected_Version(version);
}

// A list file whose rows stand right under the document element (named by `root.name`).
inline QByteArray Expected_List_File(const Expected_Section& root, const char* version)
{
    return Expected_Element(root) + Expected_Version(version);
}
