#pragma once
#include "descriptions/LineWriter.h"
#include "platform/Xml.h"

#include <QString>
#include <vector>

struct AppContext;

// The SNMP MIB module (SMIv2) of an SNMP-agent gateway, written from the project's trap lists
// "SNMP_Trap.xml": a fixed tree under the maker's enterprise number, one object per enabled row
// of the "SNMP Read" and "SNMP Write" tables and one notification per enabled read row.

// One enabled row: its Description, whether its Type is "INT" (any letter case) and its row
// number in the table (counted from 1 over all rows, as the editor shows it).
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

// `Read_SNMP_Trap_Lists`: the enabled rows of the sections SNMP_Trap_Read and SNMP_Trap_Write,
// in file order; a missing file or section gives no rows. A file that is not well-formed is
// reported as Malformed and gives no rows.
XmlLoadResult Read_SNMP_Trap_Lists(const QString& file, MIB_Lists& lists);

// The object name of an entry: its Description, or "bufferinval"/"bufferoutval" and its number
// n (from 1) when the Description is empty.
QString MIB_Object_Name(const MIB_Entry& entry, bool read, int n);

// Checks that the module can be written: at most 256 entries per table; every name taken from a
// Description a valid descriptor (a lower-case letter, then letters and digits, at most 64
// characters), different from every other name of the module, fixed or generated, also when
// letter case is ignored. The first fault as a message naming table and row, or empty.
QString Check_MIB_Names(const AppContext& ctx, const MIB_Lists& lists);

// The module's lines, CR LF ended, in ASCII.
Line_Writer Build_MIB_Lines(const MIB_Lists& lists);

// `Create_MIB_File`: the SNMP MIB step. The save dialog (in the project folder), the overwrite
// question (text 905), then the lists are read, checked and the module is written atomically.
// Every refusal is told to the user and writes nothing.
void Create_MIB_File(AppContext& ctx);
