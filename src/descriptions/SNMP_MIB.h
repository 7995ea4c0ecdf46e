#pragma once
#include "descriptions/LineWriter.h"

#include <QString>
#include <vector>

struct AppContext;

// The SNMP MIB module (SMIv2) of an SNMP-agent gateway, written from the project's trap lists
// "SNMP_Trap.xml": a fixed tree under the maker's enterprise number, one object per enabled row
// of the "SNMP Read" and "SNMP Write" tables and one notification per enabled read row.

// One enabled row: its Description, whether its Type is "INT" (any letter case) and its row
// number in the table (the editor's row).
struct MIB_Entry {
    QString description;
    bool isInt = false;
    int row = 0;
};
struct MIB_Lists {
    std::vector<MIB_Entry> read;
    std::vector<MIB_Entry> write;
};

// A table holds at most this many entries (the editor's rows; the module numbers them 1..256).
inline constexpr int kMIB_Max_Entries = 256;

// `Read_SNMP_Trap_Lists`: "SNMP_Trap.xml" read as the SNMP trap editor reads it (its decoding,
// its 256 rows per table) and checked as its OK checks it: the enabled listed rows of "SNMP Read"
// and "SNMP Write" in row order, and an empty text. A missing file or section gives no rows. A
// list the editor would not accept as it stands gives no rows and the refusal in the editor's
// words (List_Refusal_Text; text 968 for a file that is not well-formed).
QString Read_SNMP_Trap_Lists(AppContext& ctx, MIB_Lists& lists);

// The object name of an entry: its Description, or "bufferinval"/"bufferoutval" and its number
// n (from 1) when the Description is empty.
QString MIB_Object_Name(const MIB_Entry& entry, bool read, int n);

// Checks that the module can be written: at most 256 entries per table; every name taken from a
// Description a valid descriptor (a lower-case letter, then letters and digits, at most 64
// characters), different from every other name of the module, fixed or generated, and from every
// name that the standard modules define (SNMPv2-SMI, SNMPv2-TC and RFC1155-SMI, which the module
// imports from, and the roots ccitt, iso, joint-iso-ccitt, in any letter case; SNMPv2-MIB, IF-MIB
// and RFC1213-MIB, which a manager loads beside it, as spelt), and none of the words that the SMI
// reserves as values of its clauses ("current", ...). The first fault as a message naming table
// and row, or empty.
QString Check_MIB_Names(const AppContext& ctx, const MIB_Lists& lists);

// The module's lines, CR LF ended, in ASCII.
Line_Writer Build_MIB_Lines(const MIB_Lists& lists);

// `Create_MIB_File`: the SNMP MIB step. The lists are read and checked and the module is built;
// then the save dialog (in the project folder), the overwrite question (text 905), and the module
// is written atomically. Every refusal is told to the user, before any question, and writes nothing.
void Create_MIB_File(AppContext& ctx);
