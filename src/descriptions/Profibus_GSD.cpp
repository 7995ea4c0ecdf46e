/*
 * Writes the PROFIBUS GSD file of the converter from two byte counts read from the settings.
 * Create_GSD_File reads "ParGen" and stops on a missing or malformed file, a writer-check refusal,
 * a stored-value refusal or counts that Check_GSD_Counts rejects, each with its own message. Only
 * then does it ask for a path, fix its extension and ask before replacing an existing file.
 * GSD_Lines builds the whole text from the counts alone, and Write_GSD_File encodes it as ASCII
 * lines ended by CR LF and saves it.
 */
#include "descriptions/Profibus_GSD.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "common/ParGenFile.h"
#include "text/Language.h"
#include "descriptions/WriterFiles.h"
#include "platform/Prompt.h"
#include "settings/PanelDecl.h"
#include "settings/ParGenChecks.h"

#include <QFileInfo>

namespace {

// The maker's data in the banner and the station's PROFIBUS ident number. The address block is
// kept as the maker publishes it; the README says that these values are ours to confirm.
constexpr const char* Maker_Name = "Velanto";
constexpr const char* Maker_Street = "Via dell'Industria 1";
constexpr const char* Maker_Town = "00000 Velanto";
constexpr const char* Maker_Country = "Italy";
constexpr const char* Maker_Phone = "+39 000 0000000";
constexpr const char* Maker_Fax = "+39 000 0000001";
constexpr const char* Maker_Mail = "support@velanto.com";
constexpr const char* Order_Code = "GWQ413";
constexpr int Ident_Number = 0x0413;
// Largest payload of one module, in bytes; Modules_For and Modules split a count into pieces of
// this size.
constexpr int Module_Bytes = 64;

// A comment line of 85 characters: ";*", the content padded to 82, "*".
QString Box(const QString& content = {})
{
    // Content longer than 82 characters is not cut, so such a line comes out longer than 85; the
    // banner's rule is one space, 80 "=" and one space, which fills the 82 exactly.
    return QStringLiteral(";*") + content.leftJustified(82, QLatin1Char(' ')) + QLatin1Char('*');
}

QString Hex2(int value)
{
    // Only the low byte is kept, written as two upper-case hex digits: 63 gives "3F" and 256 gives
    // "00".
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// Three comment lines around a section name; `equals` is the separator's count of "=".
void Header(QStringList& out, const QString& name, int equals)
{
    // The separator is one ";" plus `equals` signs, so 78 gives a line of 79 characters.
    const QString separator = QLatin1Char(';') + QString(equals, QLatin1Char('='));
    QString middle = QStringLiteral(";==== ") + name + QLatin1Char(' ');
    // The middle line is padded with "=" up to the separator's length: ";==== User-Prm-Data " is
    // 20 characters, so 59 "=" follow when `equals` is 78. A name too long for that gets no
    // padding rather than a negative count.
    middle += QString(std::max<qsizetype>(0, separator.size() - middle.size()), QLatin1Char('='));
    out << separator << middle << separator;
}

int Modules_For(int bytes)
{
    // Rounds up: 130 bytes need 3 modules, 64 need 1, and zero or a negative count needs none.
    return bytes > 0 ? (bytes + Module_Bytes - 1) / Module_Bytes : 0;
}

// The modules of one kind, numbered on from `number`.
void Modules(QStringList& out, const QString& kind, const QString& code, int bytes, int& number)
{
    const int count = Modules_For(bytes);
    for (int m = 1; m <= count; ++m, ++number) {
        // Every module but the last carries 64 bytes and the last takes the rest: 130 bytes give
        // 64, 64 and 2, written as length minus one (0x3F, 0x3F, 0x01).
        const int length = m < count ? Module_Bytes : bytes - Module_Bytes * (count - 1);
        // `number` is shared with the caller, so the second kind goes on numbering after the
        // first, and that number also becomes the module's own line and its last hex byte.
        out << QStringLiteral("Module=\"%1  (PORT%2)    \" %3,0x%4,0x00,0x%5")
                   .arg(kind).arg(number).arg(code, Hex2(length - 1), Hex2(number))
            << QString::number(number) << QStringLiteral("EndModule");
    }
}

}  // namespace

int Check_GSD_Counts(const GSD_Counts& counts)
{
    auto inRange = [](int n) { return n >= 0 && n <= GSD_Max_Bytes; };
    // Returns a text number for the refusal, or 0 when the counts are accepted. Each count must
    // lie within 0 to GSD_Max_Bytes.
    if (!inRange(counts.GSD_NB_IN) || !inRange(counts.GSD_NB_OUT)) return 980;
    // Two counts that are both in range but both zero would describe a station with no modules at
    // all.
    if (counts.GSD_NB_IN == 0 && counts.GSD_NB_OUT == 0) return 981;
    return 0;
}

QStringList GSD_Lines(const GSD_Counts& counts)
{
    const QString title = QStringLiteral("PROFINET Master / PROFIBUS Slave - Converter");
    const QString indent(11, QLatin1Char(' '));
    const QString rule = QLatin1Char(' ') + QString(80, QLatin1Char('=')) + QLatin1Char(' ');
    QStringList out;

    // Banner.
    out << QStringLiteral(";")
        << QStringLiteral(";") + QString(18, QLatin1Char('*')) + QLatin1Char(' ') + title + QLatin1Char(' ')
               + QString(20, QLatin1Char('*'))
        << Box(rule) << Box()
        << Box(QStringLiteral(" Vendor:   ") + QLatin1String(Maker_Name))
        << Box(indent + QLatin1String(Maker_Street)) << Box(indent + QLatin1String(Maker_Town))
        << Box(indent + QLatin1String(Maker_Country))
        << Box(indent + QStringLiteral("Tel. : ") + QLatin1String(Maker_Phone))
        << Box(indent + QStringLiteral("FAX. : ") + QLatin1String(Maker_Fax))
        << Box(indent + QStringLiteral("eMail: ") + QLatin1String(Maker_Mail))
        << Box() << Box(rule) << Box()
        << Box(QStringLiteral(" Function:       ") + title)
        << Box() << Box()
        << Box(QStringLiteral(" Order Number : ") + QLatin1String(Order_Code))
        << Box() << Box()
        << QStringLiteral(";") + QString(84, QLatin1Char('*'));
    // The file's marker keyword, set between blank lines after the banner.
    out << QString() << QString() << QStringLiteral("#Profibus_DP") << QString() << QString();

    Header(out, QStringLiteral("Prm-Text-Def-List"), 84);
    out << QString()
        << QStringLiteral("PrmText=1") << QStringLiteral("Text(0)=\"disable\"") << QStringLiteral("Text(1)=\"enable\"")
        << QStringLiteral("EndPrmText") << QString()
        << QStringLiteral("PrmText  = 2") << QStringLiteral("Text(0)  = \"clock up\"")
        << QStringLiteral("Text(1)  = \"clock down\"") << QStringLiteral("EndPrmText") << QString()
        << QStringLiteral("PrmText  = 3");
    // Parameter text list 3 maps the values 1 to 5 to "10" through "50". The "Counter timebase
    // (ms)" entry, whose range is 1-5, refers to this list.
    for (int t = 1; t <= 5; ++t) out << QStringLiteral("Text(%1)  = \"%2\"").arg(t).arg(t * 10);
    out << QStringLiteral("EndPrmText") << QString() << QString();

    Header(out, QStringLiteral("Ext-User-Prm-Data-Def-List"), 85);
    struct Ext {
        const char* name;
        const char* type;
        const char* ref;
    };
    const Ext exts[] = {
        {"[SlotNumber]", "Unsigned8 0 0-32", nullptr},
        {"Diagnostic Alarm", "Bit(0) 0 0-1", "1"},
        {"Process Alarm", "Bit(1) 0 0-1", "1"},
        {"Counter mode", "Unsigned8 0 0-1", "2"},
        {"Counter timebase (ms)", "Unsigned8 1 1-5", "3"},
        {"Counter high-limit", "Unsigned16 65535 0-65535", nullptr},
        {"Counter low-limit", "Unsigned16 0 0-65535", nullptr},
    };
    out << QString();
    // Entries are numbered from 1 in table order, with a blank line between them. Only entries
    // that have a reference get a Prm_Text_Ref line.
    for (int i = 0; i < int(std::size(exts)); ++i) {
        if (i > 0) out << QString();
        out << QStringLiteral("ExtUserPrmData=%1 \"%2\"").arg(i + 1).arg(QLatin1String(exts[i].name))
            << QLatin1String(exts[i].type);
        if (exts[i].ref) out << QStringLiteral("Prm_Text_Ref=") + QLatin1String(exts[i].ref);
        out << QStringLiteral("EndExtUserPrmData");
    }
    out << QString() << QString();

    Header(out, QStringLiteral("General DP Keywords"), 85);
    out << QString() << QStringLiteral("GSD_Revision = 5") << QStringLiteral("Vendor_Name = \"Velanto\"")
        << QStringLiteral("Model_Name = \"GWQ413\"") << QStringLiteral("Revision = \"1.00\"")
        << QStringLiteral("Ident_Number = 0x") + QStringLiteral("%1").arg(Ident_Number, 4, 16, QLatin1Char('0')).toUpper()
        << QStringLiteral("Protocol_Ident = 0") << QStringLiteral("Station_Type = 0") << QStringLiteral("FMS_supp = 0")
        << QStringLiteral("Hardware_Release = \"V1.00\"") << QStringLiteral("Software_Release = \"V1.00\"")
        << QStringLiteral("Redundancy = 0") << QStringLiteral("Repeater_Ctrl_Sig = 2") << QStringLiteral("24V_Pins = 0")
        << QString() << QString();

    Header(out, QStringLiteral("Supported baudrates"), 78);
    const char* rates[] = {"9.6", "19.2", "45.45", "93.75", "187.5", "500", "1.5M", "3M", "6M", "12M"};
    const int tsdr[] = {15, 15, 15, 15, 15, 15, 20, 35, 50, 95};
    out << QString();
    for (const char* r : rates) out << QLatin1String(r) + QStringLiteral("_supp = 1");
    out << QString();
    // `rates` and `tsdr` are paired by position, so both tables must keep the same length and
    // order.
    for (int i = 0; i < int(std::size(rates)); ++i)
        out << QStringLiteral("MaxTsdr_%1=%2").arg(QLatin1String(rates[i])).arg(tsdr[i]);
    out << QString() << QString();

    // The input (DI) modules come from the PROFINET_NB_OUT count and the output (DO) modules from
    // PROFINET_NB_IN. The length keywords below follow the same pairing.
    const int nDI = Modules_For(counts.GSD_NB_OUT);
    const int nDO = Modules_For(counts.GSD_NB_IN);
    Header(out, QStringLiteral("Slave specific values"), 78);
    out << QString() << QStringLiteral("OrderNumber=\"GWQ413\"") << QStringLiteral("Slave_Family = 9@Velanto@GWQ413")
        << QStringLiteral("Implementation_Type = \"VPC3+\"")
        << QStringLiteral("Info_Text=\"Velanto: PROFINET Master / PROFIBUS Slave - Converter\"")
        << QStringLiteral("Bitmap_Device = \"DPV0_1N\"") << QStringLiteral("Bitmap_SF=\"DPV0_1S\"") << QString()
        << QStringLiteral("Freeze_Mode_supp=1") << QStringLiteral("Sync_Mode_supp=1") << QStringLiteral("Fail_Safe=1")
        << QStringLiteral("Auto_Baud_supp=1") << QStringLiteral("Set_Slave_Add_supp=0") << QString()
        << QStringLiteral("Min_Slave_Intervall=6") << QString()
        << QStringLiteral("Modular_Station=1") << QStringLiteral("Max_Module=%1").arg(nDI + nDO)
        << QStringLiteral("Modul_Offset=1") << QStringLiteral("Max_Input_Len=%1").arg(counts.GSD_NB_OUT)
        << QStringLiteral("Max_Output_Len=%1").arg(counts.GSD_NB_IN)
        << QStringLiteral("Max_Data_Len=%1").arg(counts.GSD_NB_OUT + counts.GSD_NB_IN)
        << QStringLiteral("Max_Diag_Data_Len=15") << QString()
        << QStringLiteral("WD_Base_1ms_supp = 1") << QStringLiteral("Publisher_supp = 1") << QString();

    Header(out, QStringLiteral("User-Prm-Data"), 78);
    out << QString() << QStringLiteral("Max_User_Prm_Data_Len = 12")
        << QStringLiteral("Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00") << QString();

    Header(out, QStringLiteral("Modulstatus"), 78);
    out << QString();
    for (int slot = 1; slot <= 2; ++slot) {
        // Each slot takes two diagnostic bits: 24-25 for slot 1 and 26-27 for slot 2.
        out << QStringLiteral("Unit_Diag_Area = %1 - %2").arg(22 + 2 * slot).arg(23 + 2 * slot)
            << QStringLiteral("Value(1)= \"Slot %1: Module error\"").arg(slot)
            << QStringLiteral("Value(2)= \"Slot %1: Wrong module\"").arg(slot)
            << QStringLiteral("Value(3)= \"Slot %1: No module\"").arg(slot) << QStringLiteral("Unit_Diag_Area_End");
    }
    out << QString() << QString();

    Header(out, QStringLiteral("Module-Definition-List"), 78);
    out << QString();
    int number = 1;
    // DI modules are numbered first, from 1, and the DO modules go on from there.
    Modules(out, QStringLiteral("DI"), QStringLiteral("0x42"), counts.GSD_NB_OUT, number);
    Modules(out, QStringLiteral("DO"), QStringLiteral("0x82"), counts.GSD_NB_IN, number);

    out << QString() << QString() << QString() << QStringLiteral("SlotDefinition");
    // One slot per module, each written with its own number four times. The total matches the
    // Max_Module value written above.
    for (int s = 1; s <= nDI + nDO; ++s) out << QStringLiteral("Slot(%1) = \"Slot %1\" %1 %1").arg(s);
    out << QStringLiteral("EndSlotDefinition") << QString() << QString() << QString() << QString();
    return out;
}

// A name whose last part ends in ".gsd", in any case, is kept as chosen; any other name gets
// ".gsd" appended, so "station.txt" becomes "station.txt.gsd".
QString GSD_File_Name(const QString& chosen)
{
    // Only the file's own name counts: a folder named "x.gsd" changes nothing.
    const QString name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    // With no "/" in the path, lastIndexOf gives -1 and the whole string is taken as the name.
    const qsizetype at = name.toLower().indexOf(QStringLiteral(".gsd"));
    if (at >= 0 && at == name.size() - 4) return chosen;
    return chosen + QStringLiteral(".gsd");
}

namespace {
// What the GSD takes of the settings: a count the file holds only as Set Communication's OK would
// take it ("10 ", "abc" or an empty element would otherwise read as 0 and describe a station
// without its modules: the window's refusal instead); a count the file lacks is what the window
// shows for it (ParGen_Shown), or 0 where the model's window shows none.
struct GSD_Settings {
    // The two byte counts, in the order NB_IN, NB_OUT.
    GSD_Counts counts;
    // Set when the stored values fail the panel's own check; the counts are then not to be used.
    std::optional<StoredCheckFailure> failure;
};
const QString kNb_In = QStringLiteral("PROFINET_NB_IN"), kNb_Out = QStringLiteral("PROFINET_NB_OUT");

GSD_Settings GSD_Settings_Of(const AppContext& ctx, const ParGenValues& pargen)
{
    GSD_Settings out;
    // When no "CP_PROFIBUS" panel is declared, nothing is checked and `failure` stays empty.
    if (const PanelDecl* panel = Find_Panel(QStringLiteral("CP_PROFIBUS")))
        out.failure = Check_Stored(*panel, pargen, ctx.Lang_List, {kNb_In, kNb_Out});
    // A count that is absent reads as 0.
    out.counts = {pargen.Int(kNb_In, 0), pargen.Int(kNb_Out, 0)};
    return out;
}
}  // namespace

void Create_GSD_File(AppContext& ctx)
{
    const ParGenValues pargen = Read_ParGen(ctx.state.Files.File_ParGen);
    if (pargen.status == XmlLoadStatus::Missing) {
        ctx.prompt.Error(ctx.Text(904));
        return;
    }
    if (pargen.status == XmlLoadStatus::Malformed) {
        ctx.prompt.Error(File_Unreadable_Text(ctx, 982, ctx.state.Files.File_ParGen, pargen.message));
        return;
    }
    // Gives either the refusal text for a set of values or the two counts as "in,out". The writer
    // check uses this to judge the file's own values.
    const auto reading = [&](const ParGenValues& values) {
        const GSD_Settings s = GSD_Settings_Of(ctx, values);
        return s.failure ? Settings_Refusal_Text(ctx.Lang_List, *s.failure)
                         : QStringLiteral("%1,%2").arg(s.counts.GSD_NB_IN).arg(s.counts.GSD_NB_OUT);
    };
    // A non-empty result is a refusal that stops the export before any value is used.
    if (const QString refusal = ParGen_Writer_Check(ctx, pargen, {kNb_In, kNb_Out}, reading); !refusal.isEmpty()) {
        Show_Error(ctx, refusal);
        return;
    }
    // The counts actually written come from the values the window shows (ParGen_Shown), not from
    // the raw file.
    const GSD_Settings settings = GSD_Settings_Of(ctx, ParGen_Shown(ctx, pargen));
    if (settings.failure) {
        ctx.prompt.Error(Settings_Refusal_Text(ctx.Lang_List, *settings.failure));
        return;
    }
    const GSD_Counts& counts = settings.counts;
    // The refusal text is filled with both counts, NB_IN first.
    if (const int refusal = Check_GSD_Counts(counts)) {
        ctx.prompt.Error(Fill_Text(ctx.Text(refusal), {QString::number(counts.GSD_NB_IN),
                                                       QString::number(counts.GSD_NB_OUT)}));
        return;
    }
    // The GSD's own dialog: no extension of its own; the name rule below adds ".gsd".
    static const SaveDialogKind SaveGSD{QStringLiteral("Generic Station Description (*.gsd)"), QString()};
    const QString chosen = Ask_Save_File(ctx, SaveGSD);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (chosen.isEmpty()) return;
    const QString path = GSD_File_Name(chosen);
    if (Own_File_Refused(ctx, path)) return;
    // Text 903 asks before an existing file is replaced; answering No writes nothing.
    if (QFileInfo::exists(path) && !ctx.prompt.Ask_Yes_No(ctx.Text(903))) return;
    Write_GSD_File(ctx, counts, path);
}

bool Write_GSD_File(AppContext& ctx, const GSD_Counts& counts, const QString& path)
{
    // ASCII only: Line_Writer refuses any character at or above 0x80, as well as a line break
    // inside a line, and keeps the first such refusal. Save_Lines decides what to do with it, and
    // its result is what this function returns.
    Line_Writer file(File_Charset::Ascii);
    for (const QString& line : GSD_Lines(counts)) file.Line(line);
    return Save_Lines(ctx, file, path);
}
