#include "descriptions/SNMP_MIB.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "descriptions/WriterFiles.h"
#include "lists/SNMP_Trap_List.h"
#include "platform/Prompt.h"

#include <QHash>

namespace {
// The maker's details that the module names (its organisation, contact and enterprise node).
const char* const kWeb_Address = "www.velanto.com";
const char* const kStreet = "Via Roma 10";
const char* const kTown = "20100 Milano (MI)";
const char* const kCountry = "Italy";
const char* const kEmail = "info@velanto.com";
constexpr int kEnterprise_Number = 55555;

constexpr int kMax_Descriptor = 64;
constexpr int kText_Standard_Name_Exact = 3680;  // table, row, Description, module
constexpr int kText_Root_Name = 3681;            // table, row, Description

// Names that the standard modules define: an object of that name would be found in place of
// the standard one, or the other way round, by a manager that loads both modules (those the
// written one imports from, and SNMPv2-MIB, IF-MIB, RFC1213-MIB and what they import, which a
// manager loads beside it). net-snmp finds a name by its exact spelling: "sysdescr" and "counter"
// are names of their own, "sysDescr" is the system's description and "Counter" a type. smilint
// says of a name that differs from an imported one only in letter case no more than it says of an
// empty DESCRIPTION (a warning at level 5, below the level the written module is checked at).
struct Standard_Name {
    const char* name;
    const char* module;
};
const Standard_Name kStandard_Names[] = {
#include "descriptions/MIB_Standard_Names.inc"
};
// The roots of the tree of object identifiers, which every MIB reader knows without a module
// (found by their exact spelling too).
const char* const kRoots[] = {"ccitt", "iso", "joint-iso-ccitt"};

// The words that the SMI takes as values of its clauses (STATUS current, deprecated and obsolete;
// the older SMI's mandatory and optional) and that a descriptor could spell: net-snmp reads them as
// keywords wherever they stand and refuses the whole module when an object takes one as its name.
// Its other keywords start with a capital letter or hold a hyphen, which no Description does, and
// the parsers tell keywords by letter case ("curRent" is a name like any other).
const char* const kReserved_Words[] = {"current", "deprecated", "obsolete", "mandatory", "optional"};

QString Field(const char* table, int row) { return QStringLiteral("%1, row %2, Description").arg(QLatin1String(table)).arg(row); }
}  // namespace

QString Read_SNMP_Trap_Lists(AppContext& ctx, MIB_Lists& lists)
{
    lists = MIB_Lists();
    ListEditor list(ctx, SNMP_Trap_Decl());
    // Of a row, the MIB takes the Description as it stands and of the Type only whether it is "INT".
    ListUses used;
    for (int t = 0; t < list.Table_Count(); ++t)
        used.push_back({list.Column_Of(t, QStringLiteral("Description")),
                        {list.Column_Of(t, QStringLiteral("Type")), [](const ListEditor&, int, int, const QString& text) {
                             return text.toUpper() == QLatin1String("INT") ? QStringLiteral("INT") : QString();
                         }}});
    if (const ListRefusal refusal = Read_List_For_Writer(ctx, list, used)) return List_Refusal_Text(ctx, list, refusal);
    std::vector<MIB_Entry>* const into[] = {&lists.read, &lists.write};
    for (int t = 0; t < list.Table_Count(); ++t) {
        const int description = list.Column_Of(t, QStringLiteral("Description"));
        const int type = list.Column_Of(t, QStringLiteral("Type"));
        const int end = list.Listed_End(t);
        for (int row = 1; row < end; ++row)
            if (list.Enabled(t, row))
                into[t]->push_back({list.Cell(t, row, description),
                                    list.Cell(t, row, type).toUpper() == QLatin1String("INT"), row});
    }
    return QString();
}

QString MIB_Object_Name(const MIB_Entry& entry, bool read, int n)
{
    if (!entry.description.isEmpty()) return entry.description;
    return (read ? QStringLiteral("bufferinval") : QStringLiteral("bufferoutval")) + QString::number(n);
}

QString Check_MIB_Names(const AppContext& ctx, const MIB_Lists& lists)
{
    const struct {
        const std::vector<MIB_Entry>& entries;
        bool read;
        int tableText;
    } tables[] = {{lists.read, true, 1408}, {lists.write, false, 1409}};
    for (const auto& t : tables)
        if (int(t.entries.size()) > kMIB_Max_Entries)
            return Fill_Text(ctx.Text(1489), {ctx.Text(t.tableText), QString::number(t.entries.size()),
                                              QString::number(kMIB_Max_Entries)});

    // Every name the module declares or imports, upper-cased, with what it is.
    QHash<QString, QString> taken;
    for (const char* fixed : {"identity", "velanto", "gateway", "application", "data", "hellostring", "countin",
                              "countout", "bufferin", "bufferinval", "bufferout", "bufferoutval", "traps",
                              "trapsval"})
        taken.insert(QString::fromLatin1(fixed).toUpper(), QString::fromLatin1(fixed));
    for (int i = 1; i <= 8; ++i) {
        taken.insert(QStringLiteral("BUFFERINBLK%1").arg(i), QStringLiteral("bufferinblk%1").arg(i));
        taken.insert(QStringLiteral("BUFFEROUTBLK%1").arg(i), QStringLiteral("bufferoutblk%1").arg(i));
    }
    for (size_t k = 0; k < lists.read.size(); ++k)
        taken.insert(QStringLiteral("TRAPVAL%1").arg(k + 1), QStringLiteral("trapval%1").arg(k + 1));
    // Generated names of entries without a Description.
    for (const auto& t : tables)
        for (size_t k = 0; k < t.entries.size(); ++k)
            if (t.entries[k].description.isEmpty()) {
                const QString name = MIB_Object_Name(t.entries[k], t.read, int(k) + 1);
                taken.insert(name.toUpper(), name);
            }
    for (const auto& t : tables)
        for (const MIB_Entry& e : t.entries) {
            const QString& d = e.description;
            if (d.isEmpty()) continue;
            if (d.size() > kMax_Descriptor || Check_Error_CommName_Desc(d, 1))
                return Fill_Text(ctx.Text(1487), {ctx.Text(t.tableText), QString::number(e.row), Quoted(ctx.Lang_List, d)});
            for (const char* root : kRoots)
                if (d == QLatin1String(root))
                    return Fill_Text(ctx.Text(kText_Root_Name), {ctx.Text(t.tableText), QString::number(e.row), d});
            for (const Standard_Name& standard : kStandard_Names)
                if (d == QLatin1String(standard.name))
                    return Fill_Text(ctx.Text(kText_Standard_Name_Exact),
                                     {ctx.Text(t.tableText), QString::number(e.row), d, QLatin1String(standard.module)});
            for (const char* reserved : kReserved_Words)
                if (d == QLatin1String(reserved))
                    return Fill_Text(ctx.Text(3470), {ctx.Text(t.tableText), QString::number(e.row), d});
            const auto it = taken.constFind(d.toUpper());
            if (it != taken.constEnd())
                return Fill_Text(ctx.Text(1488), {ctx.Text(t.tableText), QString::number(e.row), d, it.value()});
            taken.insert(d.toUpper(), d);
        }
    return QString();
}

Line_Writer Build_MIB_Lines(const MIB_Lists& lists)
{
    Line_Writer w(File_Charset::Ascii);
    const auto q = [](const char* s) { return QString::fromLatin1(s); };
    w.Line("GATEWAY DEFINITIONS ::= BEGIN");
    w.Line("IMPORTS");
    w.Line("       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE");
    w.Line("         FROM SNMPv2-SMI");
    w.Line("         DisplayString, TimeStamp");
    w.Line("         FROM SNMPv2-TC");
    w.Line("         enterprises");
    w.Line("         FROM RFC1155-SMI;");
    w.Line("");
    w.Line("identity MODULE-IDENTITY");
    w.Line("    LAST-UPDATED \"201701310000Z\"");
    w.Line("    ORGANIZATION \"" + q(kWeb_Address) + "\"");
    w.Line("    CONTACT-INFO");
    w.Line("\t \"" + q(kStreet));
    w.Line("    " + q(kTown));
    w.Line("    " + q(kCountry));
    w.Line("    email:    " + q(kEmail) + "\"");
    w.Line("    DESCRIPTION");
    w.Line("\t\"MIB objects for agent module \"");
    w.Line("    REVISION     \"201701310000Z\"");
    w.Line("    DESCRIPTION");
    w.Line("\t\"Corrected notification \"");
    w.Line("    REVISION     \"200202060000Z\"");
    w.Line("    DESCRIPTION");
    w.Line("\t\"First draft\"");
    w.Line("    ::= { velanto 2 }");
    w.Line("velanto          OBJECT IDENTIFIER ::= { enterprises " + QString::number(kEnterprise_Number) + " }");
    w.Line("gateway OBJECT IDENTIFIER::= { velanto 1 }");
    w.Line("application OBJECT IDENTIFIER::= { gateway 1 }");
    w.Line("data OBJECT IDENTIFIER::= { application 1 }");
    w.Line("hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}");
    w.Line("countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}");
    w.Line("countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}");

    const auto section = [&](bool read) {
        const QString dir = read ? q("in") : q("out");
        const QString access = read ? q("read-only") : q("read-write");
        w.Line("buffer" + dir + " OBJECT IDENTIFIER::= { data " + (read ? q("4") : q("5")) + " }");
        for (int i = 1; i <= 8; ++i) {
            const QString n = QString::number(i);
            w.Line("buffer" + dir + "blk" + n + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                   " STATUS current DESCRIPTION \"data block n." + n + "\" ::= { buffer" + dir + " " + n + " }");
        }
        w.Line(" buffer" + dir + "val OBJECT IDENTIFIER::= { buffer" + dir + " 9 }");
        const std::vector<MIB_Entry>& entries = read ? lists.read : lists.write;
        const char* table = read ? "SNMP Read" : "SNMP Write";
        for (size_t k = 0; k < entries.size(); ++k) {
            const MIB_Entry& e = entries[k];
            const QString n = QString::number(k + 1);
            const QString field = Field(table, e.row);
            w.Line({{MIB_Object_Name(e, read, int(k) + 1), field},
                    {" OBJECT-TYPE SYNTAX " + (e.isInt ? q("INTEGER") : q("OCTET STRING")) + " MAX-ACCESS " + access +
                         " STATUS current DESCRIPTION \"",
                     {}},
                    {e.description, field},
                    {"\" ::= { buffer" + dir + "val " + n + " }", {}}});
        }
    };
    section(true);
    section(false);
    w.Line("traps OBJECT IDENTIFIER::= { application 2 }");
    w.Line(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    for (size_t k = 0; k < lists.read.size(); ++k) {
        const MIB_Entry& e = lists.read[k];
        const QString n = QString::number(k + 1);
        w.Line({{"trapval" + n + " NOTIFICATION-TYPE STATUS current DESCRIPTION \"", {}},
                {e.description, Field("SNMP Read", e.row)},
                {"\" ::= { trapsval " + n + " }", {}}});
    }
    w.Line("END");
    return w;
}

void Create_MIB_File(AppContext& ctx)
{
    // The lists are read and checked first: a refusal comes before the user names a file.
    MIB_Lists lists;
    const QString refused = Read_SNMP_Trap_Lists(ctx, lists);
    if (!refused.isEmpty()) {
        Show_Error(ctx, refused);
        return;
    }
    ctx.state.MIB_Read_List.clear();
    ctx.state.MIB_Write_List.clear();
    for (const MIB_Entry& e : lists.read) ctx.state.MIB_Read_List << e.description;
    for (const MIB_Entry& e : lists.write) ctx.state.MIB_Write_List << e.description;
    const QString fault = Check_MIB_Names(ctx, lists);
    if (!fault.isEmpty()) {
        ctx.prompt.Error(fault);
        return;
    }
    const Line_Writer lines = Build_MIB_Lines(lists);
    if (Line_Refusal_Told(ctx, lines)) return;
    const QString path = Ask_Save_File(ctx, SaveMIB);
    if (path.isEmpty() || Own_File_Refused(ctx, path)) return;
    if (!Confirm_Overwrite(ctx, path)) return;
    Save_Lines(ctx, lines, path);
}
