#pragma once
#include "platform/Xml.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

// A maker's description is read by the rule of every XML file the program reads (Parse_Xml):
// UTF-16 and UTF-32 by their bytes; otherwise by the whole declaration, a declared Windows-1252
// or ISO-8859-1 decoded as Windows-1252; bytes that are not UTF-8 in a file that names no such
// encoding read as Windows-1252 text by text, so that its UTF-8 texts stay as they are. Where the
// program's own files would be refused (an encoding it does not decode, a file that is not
// well-formed), a description is read all the same and the fault is told: without it the device
// would be out of reach.

// The text that the parser reads (UTF-8; a byte-order mark may stand first, which it skips), and
// what one pass over it found.
struct GSDML_Text {
    QByteArray text;
    XmlTextScan scan;
    std::string declared;  // the encoding the declaration names, as written
    XmlEncodingKind kind = XmlEncodingKind::Unicode;
    bool overUtf8 = false;  // a single-byte encoding named over bytes above 0x7F that all read as UTF-8
    bool high = false;      // a byte above 0x7F in a file read as a single-byte encoding or one not decoded
    qsizetype firstHigh = -1;  // the offset of the first byte above 0x7F (the same in the text as in the bytes)
    XmlFault wideFault;     // UTF-16/32: half a surrogate pair or a value beyond Unicode
    pugi::xml_encoding units = pugi::encoding_utf8;  // the bytes' own units (UTF-16/32 by their bytes)
};
GSDML_Text GSDML_Prepare_Text(const QByteArray& bytes);
// The text of GSDML_Prepare_Text made again from the same bytes, without its scan (for a place
// told after the text was parsed in place).
QByteArray GSDML_Remade_Text(const GSDML_Text& prepared, const QByteArray& bytes);

// After the parse of prepared.text into doc (document type declaration kept): the texts that are
// not UTF-8 made UTF-8 as read (Windows-1252), and what the description is told for, each kind of
// fault the first time with its place, said as what is the case; empty when there is nothing.
// prepared.text may be null (parsed in place): it is then made again from the file's bytes where a
// place is told. A character reference the parser cannot read as a character (to U+0000, which
// would end its text, to half of a surrogate pair or beyond Unicode) is read as U+FFFD, as a
// character XML cannot hold is (Xml_Replace_Refused), and named in replaced.
// parsed is the buffer doc was parsed from in place: a text's place is where it starts there.
// fixedIds: the ID and TextId attributes (their records) whose bytes were not UTF-8 and were read
// as Windows-1252, for GSDML_Same_Read_IDs.
// bytes gives the file's bytes; it is asked only where a place or the encoding note needs them.
QString GSDML_Read_Faults(const GSDML_Text& prepared, pugi::xml_document& doc, const QByteArray& parsed,
                          const std::function<const QByteArray&()>& bytes, std::vector<char32_t>& replaced,
                          std::vector<const void*>& fixedIds);

// For tests: the walk of GSDML_Read_Faults goes through the library's calls, as it does where the
// library lays out its nodes otherwise than the walk reads them directly.
void GSDML_Walk_By_Calls(bool byCalls);

// Where a description read past its faults holds, in two elements of one name, IDs (or text IDs)
// that read alike only as read, whatever made them so (a character XML cannot hold read as
// U+FFFD, bytes that are not UTF-8 read as Windows-1252: fixedIds of GSDML_Read_Faults): what is
// told of each such pair, naming both by their places; empty when there is none. A reference to
// such an ID finds the first element, and the second cannot be chosen.
QString GSDML_Same_Read_IDs(const pugi::xml_document& doc, const QByteArray& text, const std::vector<const void*>& fixedIds);

// Whether two element or attribute names are equal. Names are short: compared here, byte by byte,
// they cost less than a call of the library's string compare, which is made for long texts.
inline bool GSDML_Same_Name(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (*a != *b) return false;
        if (*a == 0) return true;
    }
}

// "ISO15745Profile/ProfileBody/.../DeviceAccessPointItem[2]" for a message.
std::string Element_Path(pugi::xml_node n);
