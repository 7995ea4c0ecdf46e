#pragma once
#include "common/NameMatch.h"
#include "common/UnreadParts.h"
#include "platform/Xml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// `Access_List_File`: the convention of every list file, apart from any grid.
//
//   <Root>                       document element, fixed per list
//     <Section>                  one per table (a path of nested sections, or none: rows under Root)
//       <row A="..." B="..."/>   one per listed row, attributes in a fixed order, texts as shown
//   </Root><!--SW_VERSION = x.yyy-->
//
// UTF-8, no declaration, no indentation. Readers take the document element as the root whatever
// its name and ignore the version comment. Texts that are not UTF-8 are read as Windows-1252, as
// the description readers do: in a file declared as Windows-1252 every text, elsewhere a text
// whose bytes are not valid UTF-8 (and that one is reported).

// One table as written: where its rows go and the rows themselves (attribute name, text).
struct ListFileSection {
    QStringList path;  // section elements below the root, outermost first; empty: the root itself
    std::vector<std::vector<std::pair<QString, QString>>> rows;
};

// The bytes of a list file. Sections that share leading path elements share those elements (so
// nested sections of one parent stay together), in the order in which they are first named; a
// section is written even when it has no rows.
QByteArray List_File_Bytes(const QString& root, const QString& version, const std::vector<ListFileSection>& sections);

// The element of a section path below the root: at each level the first child element of that
// name. A null node when a level is missing; the root itself for an empty path.
pugi::xml_node List_File_Section(pugi::xml_node root, const QStringList& path);

// The rows of a section: its child elements, in order, whatever their names (comments and text
// between them are not rows).
std::vector<pugi::xml_node> List_File_Rows(pugi::xml_node section);

// An attribute of a row as the readers see it.
struct ListAttr {
    enum class State {
        Missing,
        Not_Utf8,  // the bytes were not valid UTF-8 in a file that does not declare Windows-1252: read as Windows-1252
        Ok,
    };
    State state = State::Missing;
    QString text;  // the value when not Missing
};
// A file that names Windows-1252 or ISO-8859-1 in its declaration reaches the reader decoded
// already (Load_Xml); this is where the bytes Load_Xml keeps are read as Windows-1252, cell by cell.
ListAttr List_File_Attr(pugi::xml_node row, const QString& name);
ListAttr List_File_Attr(pugi::xml_node row, const char* name);  // the name in UTF-8

// Whether an element holds a row's texts: it carries attributes, or holds no element but a text
// that is not only blanks, whatever its name (`row`, `Row`, `item`, `x:row`). The readers take
// every element in a row's place as a row and show its attributes (List_File_Rows); in a part that
// the tables do not read, the elements that hold a row's texts are the rows that the part hides.
// An element without attributes or text shows as an empty row, or is an empty section: it holds
// no row.
bool List_File_Holds_Row(pugi::xml_node node);

// Whether a node is a text (plain or CDATA) that is not only blanks: the blanks that indent a
// file are no data.
bool List_File_Is_Text(pugi::xml_node node);

// What a reader would leave out of a file without telling, element by element: a part that the
// tables do not show and that holds rows (List_File_Holds_Row, itself or an element inside it), a
// row holding elements, a text inside or between the rows of a section that a table reads or
// beside the sections (List_File_Is_Text). A part that holds no row hides nothing. The layout of a
// list file is checked here only, for its editor and every writer; a second document element is
// among the parts (the parser keeps it). Attributes, comments, processing instructions and a
// document type declaration are found by List_File_Unread_Parts.
struct ListLayoutIssue {
    enum class Kind {
        None,
        Second_Section,  // a second element of a section's name at a level of its path
        Nested_Row,      // a row of a section holding elements of its own (told also when they hold no row)
        Hidden_Part,     // an element beside the sections (another name, or a section's name in another letter
                         // case or at another level)
        Stray_Rows,      // rows straight in the root or a section above a table's section
        Second_Root,     // a second document element
        Row_Text,        // a text inside a row of a section that a table reads (first found there)
        Section_Text,    // a text between the rows of such a section (first found there)
        Part_Text,       // a text straight in an element whose child elements are sections (first in the file)
    };
    Kind kind = Kind::None;
    int table = -1;   // the table the part belongs to, or whose section it (or an element inside it) names in
                      // another letter case or at another level; -1: none
    QString where;    // Second_Section: the section path; Nested_Row and Row_Text: the row number (1 = first row);
                      // Hidden_Part, Stray_Rows, Section_Text and Part_Text: the element path from the
                      // document element; Second_Root: its name
    QString reads;    // Hidden_Part with a table: the path the table is read from; Second_Root: the first root's name;
                      // Nested_Row: the path of the first element the row holds; Section_Text: the number of
                      // the row that the text follows (0: it comes before every row)
    int rows = 0;     // the rows the part holds (Nested_Row: the rows inside the elements the row holds;
                      // Row_Text and Section_Text: the texts in and between the section's rows, blanks not counted;
                      // Part_Text: such texts in the file)
    // Of those rows, the ones that hold row data: elements carrying attributes, which a reader would
    // take into cells. An element of text only would show as an empty row, and an empty row ends a
    // list rather than adding to it. Inside a row every row counts (an element's text there may be
    // meant as a cell); texts are no rows (0).
    int dataRows = 0;
};
// Sections: the section path of each table, in table order (an empty path: rows under the root).
std::vector<ListLayoutIssue> List_File_Layout_Issues(const pugi::xml_document& doc, const std::vector<QStringList>& sections);

// A table of a list as the check of its unread parts sees it.
struct ListFileTable {
    QStringList section;     // as for List_File_Layout_Issues
    QStringList attributes;  // the attributes a row is read from
    int rows = 0;            // the rows read; those beyond are told as rows the table cannot hold
};

// A part of a list file that its reader leaves out and that List_File_Layout_Issues does not tell:
// an attribute it does not read (on a row, a section or the document element), a comment, a
// processing instruction or a document type declaration (an XML declaration is none), wherever
// the readers look; the version comment after the document element is the writer's own. Found by
// the check that finds them in every other file the program reads (Xml_Unread_Parts).
struct ListUnreadPart {
    XmlUnreadPart part;
    int table = -1;  // a part of a row (its attribute, or a comment or instruction inside it): the row's table
    int row = 0;     // and the row, 1 = first
};
// The rule of what may be a misspelling, as every file read by name applies it (Name_Distance,
// Name_Could_Mean), for attribute names.
inline int List_Name_Distance(const QString& a, const QString& b) { return Name_Distance(a, b); }
inline bool List_Name_Could_Mean(const QString& name, const QString& read) { return Name_Could_Mean(name, read); }
// The most letters a name may be off another's and still be a misspelling of it (List_Name_Could_Mean),
// one name the start of the other aside.
constexpr int kList_Name_Most_Letters_Off = 2;
// The attributes a table reads, set against a name that no column reads before the misspelling
// rule looks at them: a name further off one in length or in the letters it holds than a
// misspelling can be, and not the start of it nor it the start of the name, is no misspelling
// of it. Cheap enough for every attribute of a row of a hundred thousand.
class ListNameSieve {
public:
    explicit ListNameSieve(const QStringList& reads);
    // The name to test, as the file spells it (UTF-8); the bytes must stay while it is tested.
    void Set_Name(const char* utf8);
    // False only where List_Name_Could_Mean(name, reads[i]) is false.
    bool Near(int i) const
    {
        const Read& y = reads_[size_t(i)];
        // Each letter that one name holds and the other lacks takes a letter changed, added or left
        // out; so does each letter of length between them.
        const qsizetype apart = length_ - y.length;
        if (apart >= -kList_Name_Most_Letters_Off && apart <= kList_Name_Most_Letters_Off &&
            Within_Most_Off(letters_ & ~y.letters) && Within_Most_Off(y.letters & ~letters_))
            return true;
        // Further apart, only one name the start of the other may be a misspelling.
        if (length_ < 3 || y.length < 3 || (ascii_ && y.ascii && first_ != y.first)) return false;
        return Starts_Alike(i);
    }

private:
    // What the test needs of a name read, kept small: a row may be set against it a million times.
    struct Read {
        uint64_t letters = 0;  // the letters it holds as a set (those beyond a-z and 0-9 share places)
        qsizetype length = 0;
        char first = 0;
        bool ascii = true;
    };
    // Whether a set of letters holds at most as many as a misspelling may be off.
    static bool Within_Most_Off(uint64_t letters)
    {
        static_assert(kList_Name_Most_Letters_Off == 2, "two letters taken out of the set");
        letters &= letters - 1;
        letters &= letters - 1;
        return letters == 0;
    }
    bool Starts_Alike(int i) const;
    std::vector<Read> reads_;
    std::vector<QString> folded_reads_;  // letter case folded, no prefix
    // The name: its bytes without a prefix, and what of it the test needs (folded).
    const char* bytes_ = nullptr;
    QString folded_;  // where it is beyond ASCII
    bool ascii_ = true;
    char first_ = 0;
    qsizetype length_ = 0;
    uint64_t letters_ = 0;
};

// An attribute of a row that no column reads as it is spelled, where a column may be meant to read
// it, so that the row may be shown otherwise than the file means it: it spells an attribute that a
// column reads otherwise (letter case, a prefix) and the row lacks that attribute or holds it with
// another value; or it could be a misspelling (List_Name_Could_Mean) of attributes that columns
// read and that the row lacks (the likely respelling: "Eable" in a row without "Enable"). The same
// value under two spellings is none.
struct ListMisreadAttr {
    int table = -1;
    int row = 0;          // 1 = first
    QString attribute;    // as the file spells it
    QString value;        // its value
    bool notUtf8 = false; // its bytes were not UTF-8 (value: read as Windows-1252)
    QStringList meant;    // the attributes read that it may stand for: the one it respells, else those the row lacks
    bool beside = false;  // the row holds the attribute it respells as well, with another value
    QString readValue;    // beside: the value of that attribute
};

// How many parts there are: a file may hold millions, and the parts returned are the first
// kMax_Unread_Described told, in document order.
struct ListUnreadCounts {
    int told = 0;                                // every part told
    std::array<int, kXml_Unread_Kinds> kinds{};  // of them, by kind
};
// An element that hides no row (List_File_Layout_Issues tells no such one) but holds a comment or
// a processing instruction is told here as the element it is: OK drops what it holds.
// Misread: every attribute of a row a column may be meant to read (ListMisreadAttr), however many
// parts the file holds, in document order: whether one changes what a reader takes depends on the
// row and on what the reader takes of the column, so none stands for another.
std::vector<ListUnreadPart> List_File_Unread_Parts(const pugi::xml_document& doc, const std::vector<ListFileTable>& tables,
                                                   ListUnreadCounts* counts = nullptr,
                                                   std::vector<ListMisreadAttr>* misread = nullptr);
