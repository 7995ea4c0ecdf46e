/*
 * Builds the IO-Link device description (an IODD 1.1 XML file) for the gateway's IO-Link slave
 * side and packs it into a zip with three drawn PNG pictures. Read_IOLink_Config reads the baud
 * rate from ParGen and the three tables of the IO-Link list (variables, process-data input,
 * process-data output) through the list editor's own checks. It stops at the first refusal with a
 * user message and collects warnings for variables it leaves out. IODD_File_Bytes turns that data
 * into lines, and Write_IODD runs it twice so the second pass can stamp the CRC-32 of the first.
 * Build_IODD_Contents does all of this before the user is asked anything; Save_IODD_Package then
 * writes the XML and the zip together, or neither.
 */
#include "descriptions/IOLinkSlaveIODD.h"

#include "common/AppContext.h"
#include "common/IntText.h"
#include "common/MessageLines.h"
#include "common/Parsers.h"
#include "common/ParGenFile.h"
#include "descriptions/LineWriter.h"
#include "descriptions/WriterFiles.h"
#include "descriptions/XmlEscape.h"
#include "lists/IOLinkSlave_List.h"
#include "platform/Prompt.h"
#include "platform/SafeSaveAll.h"
#include "platform/Trim.h"
#include "platform/Xml.h"
#include "platform/Zip.h"
#include "settings/PanelDecl.h"
#include "settings/ParGenChecks.h"
#include "text/Language.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <map>
#include <zlib.h>

namespace {
// Numbers of texts in the language list, fetched through ctx.Text and filled by Fill_Text for this
// file's refusals, warnings and write errors.
enum : int {
    kText_Cannot_Read = 968,   // "The file %s cannot be read (%s): nothing was written."
    kText_Cannot_Write = 969,  // "The file %s cannot be written: %s"
    kText_Access_Skipped = 991,
    kText_Pair_Not_Written = 952,
    kText_Pair_Not_Restored = 953,
    kText_Too_Long_For_Integer = 954,
    kText_Index_Twice = 926,
    kText_Default_Not_Boolean = 927,
    kText_Default_Not_Unsigned = 928,
    kText_Process_Data_Length = 3590,
    kText_Baud_Rate = 3591,
};

// The description's integer types (UIntegerT) stop at 64 bits; a longer value has no type here.
constexpr int32_t kMax_Integer_Bits = 64;

// Written as the root element's default namespace and again in xsi:schemaLocation, directly before
// the schema file name.
const char* const kNamespace = "http://www.io-link.com/IODD/2010/10";

// Decimal text of an integer, used for every number placed in the XML and for the arguments of
// messages.
QString N(long long v) { return QString::number(v); }

// The user's texts go into attribute values escaped; the first one that XML cannot hold is kept.
class Escaper {
public:
    // The refusal pointer may be null; the failure is then kept only in Ok().
    explicit Escaper(Line_Refusal* refusal) : refusal_(refusal) {}
    QString operator()(const QString& text, const QString& field)
    {
        QString out;
        char32_t bad = 0;
        // On success the escaped text is returned. On failure, bad holds the character XML cannot
        // take, and it is stored with the field name only for the first failure, because ok_ is
        // checked before it is cleared. Later calls still return empty text, so writing runs to
        // the end and the caller checks Ok() once.
        if (Xml_Escape(text, Xml_Escape_Place::Attribute, out, &bad)) return out;
        if (ok_ && refusal_) *refusal_ = Line_Refusal{field, bad, 0};
        ok_ = false;
        return QString();
    }
    bool Ok() const { return ok_; }

private:
    Line_Refusal* refusal_;
    bool ok_ = true;
};

// The baud rate the file holds is taken only as one of the texts Set Communication offers: it
// shows another text as its first choice, and the description would name a rate (and a cycle
// time) the settings do not hold.
std::optional<StoredCheckFailure> Baud_Rate_Refusal(const AppContext& ctx, const ParGenValues& pargen)
{
    // With no such panel declared there is nothing to compare against, so no refusal is made.
    const PanelDecl* panel = Find_Panel(QStringLiteral("CP_IOLink_Slave"));
    if (!panel) return std::nullopt;
    // Checks each combo of the panel whose key ParGen holds, and skips keys ParGen lacks. The
    // first held text that is not one of the combo's items is refused.
    for (const RowDecl& row : panel->rows)
        for (const ControlDecl& combo : row.controls) {
            if (combo.kind != CtlKind::Combo || !pargen.Has(combo.key)) continue;
            const QString held = pargen.Text(combo.key);
            if (combo.items.contains(held)) continue;
            // The setting is named by the caption of the row's first control when it has one, and
            // otherwise by the combo's key.
            const QString label = row.controls.front().caption ? Trim_Blanks(ctx.Text(row.controls.front().caption)) : combo.key;
            const QString message = Fill_Text(ctx.Text(kText_Baud_Rate), {Trim_Blanks(ctx.Text(panel->captionText)), label,
                                                                          combo.items.join(QStringLiteral(", "))});
            // The key and the held text travel with the message, so the caller can build the
            // settings-refusal text from them.
            return StoredCheckFailure{CheckFailure{kText_Baud_Rate, message}, combo.key, held};
        }
    return std::nullopt;
}

// Encodes the image as PNG into an in-memory byte array; no file is involved.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The gateway drawn as a box with its IO-Link connector, in the maker's blue.
QImage Draw_Device(int size)
{
    // Every coordinate is a fraction of size, so one drawing serves both the 80-pixel symbol and
    // the 16-pixel icon. For example, at 80 pixels the body is 56 by 64 pixels, starting at (12,
    // 8).
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The pen is s/40 wide but at least 1: at 16 pixels s/40 would be 0.4, so 1 is used; at 80
    // pixels it is 2.
    p.setPen(QPen(QColor(20, 50, 110), std::max(1.0, s / 40)));
    p.setBrush(QColor(40, 90, 170));
    p.drawRoundedRect(QRectF(s * 0.15, s * 0.1, s * 0.7, s * 0.8), s * 0.08, s * 0.08);
    p.setBrush(QColor(230, 235, 245));
    p.drawRect(QRectF(s * 0.27, s * 0.2, s * 0.46, s * 0.25));  // front plate
    p.setBrush(QColor(60, 200, 90));
    p.drawEllipse(QRectF(s * 0.3, s * 0.55, s * 0.12, s * 0.12));  // status light
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QRectF(s * 0.5, s * 0.52, s * 0.2, s * 0.2));  // M12 connector
    return image;
}
}  // namespace

// Maps exactly the editor's three access texts to IODD accessRights codes. Any other text, even
// one that differs only in case or blanks, gives an empty string, which the variable loop treats
// as a variable to leave out.
QString Access_To_IODD(const QString& text)
{
    if (text == QLatin1String("Read Only")) return QStringLiteral("ro");
    if (text == QLatin1String("Write Only")) return QStringLiteral("wo");
    if (text == QLatin1String("Read Write")) return QStringLiteral("rw");
    return QString();
}

// Examples: 12 bits passes as a small value; 20 bits is refused because it is over 16 and not
// whole octets; 24 bits passes; 264 bits is refused because it is over 256.
bool IOLink_Process_Data_Length_Ok(int32_t bits)
{
    // The device announces its process data as 1 to 16 bits or as 3 to 32 whole octets.
    return bits <= 16 || (bits <= 256 && bits % 8 == 0);
}

// Uses 15 significant digits in 'g' form, so the float's actual value is written. For example,
// 0.1f widened to double is written as 0.100000001490116, and 1.0 is written as 1.
QString IODD_Gradient_Text(float gradient) { return QString::number(double(gradient), 'g', 15); }

// Fixed identity texts. The product code also appears in the base file name, in the DeviceVariant
// and ProductRef productId, and in the device texts.
QString Get_IODD_Product_Code() { return QStringLiteral("GWQ409"); }
QString Get_IODD_Device_Id() { return QStringLiteral("409"); }
QString Date_Compact(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }
QString Date_ISO(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// The base name shared by the .xml and the .zip: a fixed prefix, the product code, the compact
// date and the IODD version suffix. Files made on different days therefore do not collide.
QString IODD_Base_Name(const QDate& date)
{
    return QStringLiteral("Velanto-") + Get_IODD_Product_Code() + QLatin1Char('-') + Date_Compact(date) +
           QStringLiteral("-IODD1.1");
}

// Returns at the first refusal with config.error set; the data may then be partly filled and must
// not be written. When there is no error, config.warnings lists the variables that were left out.
IODD_Config Read_IOLink_Config(AppContext& ctx)
{
    using namespace IOLinkCol;
    IODD_Config config;
    IODD_Data& d = config.data;
    const ProjectFiles& files = ctx.state.Files;

    // Only a ParGen that is not well-formed stops here; any other load status goes on with the
    // values Read_ParGen gave.
    const ParGenValues pargen = Read_ParGen(files.File_ParGen);
    if (pargen.status == XmlLoadStatus::Malformed) {
        config.error = File_Unreadable_Text(ctx, kText_Cannot_Read, files.File_ParGen, pargen.message);
        return config;
    }
    const QString baudRate = QStringLiteral("IOLink_Slave_Baudrate");
    // Read as the description takes it: the rate named, or Set Communication's refusal of it.
    const auto reading = [&](const ParGenValues& values) {
        const auto refusal = Baud_Rate_Refusal(ctx, values);
        return refusal ? Settings_Refusal_Text(ctx.Lang_List, *refusal) : QLatin1Char('=') + values.Text(baudRate, QStringLiteral("COM1"));
    };
    config.error = ParGen_Writer_Check(ctx, pargen, {baudRate}, reading);
    if (!config.error.isEmpty()) return config;
    // The rate is then taken from the values as shown and checked again, so the rate written is
    // always one of the texts the combo offers.
    const ParGenValues shown = ParGen_Shown(ctx, pargen);
    d.IODD_Baudrate = shown.Text(baudRate, QStringLiteral("COM1"));
    if (const auto refusal = Baud_Rate_Refusal(ctx, shown)) {
        config.error = Settings_Refusal_Text(ctx.Lang_List, *refusal);
        return config;
    }
    // The separator with which the gradient cells are read, here and in gradientTaken, so that
    // they are read the way the editor's checks read them.
    const QChar separator = Get_Decimal_Separator();

    // The lists as the IO-Link editor shows them, refused where its OK would refuse them; the
    // numbers are then read as its checks read them.
    ListEditor list(ctx, IOLink_Slave_Decl());
    // The columns written below, per table, and what of them the file takes: the numbers, the access
    // right, and the scaling only of an item of more than one bit. Process data carry no unit code.
    constexpr IntRead dec = IntRead::Decimal;
    // A numeric column taken as decimal text, as the editor's checks read it.
    const ListUse::Take number = Take_Number(dec);
    // Wraps a take so that an item whose length cell reads 1 takes nothing for that column. A
    // one-bit item is written as BooleanT without gradient, offset or unit code, so those cells
    // are not checked.
    const auto scaling = [](int lengthCol, ListUse::Take take) {
        return [lengthCol, take](const ListEditor& e, int t, int r, const QString& text) {
            return e.Number(t, r, lengthCol, 0, dec) == 1 ? QString() : take(e, t, r, text);
        };
    };
    // A readable gradient is taken in the file's 15-digit form. Unreadable text comes back as the
    // text with a leading double quote, which no number text has.
    const ListUse::Take gradientTaken = [separator](const ListEditor&, int, int, const QString& text) {
        float value = 1.0f;
        return Str_To_Float(text, separator, value) ? IODD_Gradient_Text(value) : QLatin1Char('"') + text;
    };
    const ListUse::Take accessTaken = [](const ListEditor&, int, int, const QString& text) {
        const QString access = Access_To_IODD(text);
        return access.isEmpty() ? QLatin1Char('"') + text : access;
    };
    // One set of process-data columns is used for both the input and the output tables.
    const std::vector<ListUse> processData = {PD_Name, {PD_Length, number}, {PD_Gradient, scaling(PD_Length, gradientTaken)},
                                              {PD_Offset, scaling(PD_Length, number)}, PD_Description};
    const ListUses used = {{{Var_Index, number}, Var_Name, {Var_Access, accessTaken}, {Var_Length, number},
                            {Var_Gradient, scaling(Var_Length, gradientTaken)}, {Var_Offset, scaling(Var_Length, number)},
                            {Var_UnitCode, scaling(Var_Length, number)}, {Var_DefaultValue, number}, Var_Description},
                           processData, processData};
    // Any refusal from the editor's checks stops the read here, and its message is built around
    // kText_Cannot_Read.
    if (const ListRefusal refusal = Read_List_For_Writer(ctx, list, used)) {
        config.error = List_Refusal_Text(ctx, list, refusal, kText_Cannot_Read);
        return config;
    }
    // A gradient cell that does not read as a number falls back to 1.0.
    const auto gradient = [&](int t, int r, int col) {
        float value = 1.0f;
        if (!Str_To_Float(list.Cell(t, r, col), separator, value)) value = 1.0f;
        return value;
    };
    // The editor takes up to 256 bits, but the description's integer types stop at 64.
    const auto Too_Long = [&](int t, int r, int col) {
        // Names the row, the table's caption and the cell as typed. It returns the config so that
        // each caller can write return Too_Long(...).
        config.error = Fill_Text(ctx.Text(kText_Too_Long_For_Integer),
                                 {N(r), Trim_Blanks(list.Table(t).tab.Get(ctx)), Quoted(ctx.Lang_List, list.Cell(t, r, col))});
        return config;
    };
    // Rows run from 1 up to Listed_End, exclusive; disabled rows are skipped without any check.
    const int vars = IOLink_Variables;
    const QString varsTable = Trim_Blanks(list.Table(vars).tab.Get(ctx));
    std::map<int32_t, int> rowOfIndex;  // a device has one variable at each index
    const int varsEnd = list.Listed_End(vars);
    for (int r = 1; r < varsEnd; ++r) {
        if (!list.Enabled(vars, r)) continue;
        TVariable v;
        v.Row = r;
        // The index is read with the same decimal rule as the editor's check, so two different
        // texts can give one number.
        v.Index = list.Number(vars, r, Var_Index, 60, dec);
        v.Name = list.Cell(vars, r, Var_Name);
        const QString& access = list.Cell(vars, r, Var_Access);
        v.Access = Access_To_IODD(access);
        v.Length = list.Number(vars, r, Var_Length, 0, dec);
        // Lengths over 64 stop the read before the default is checked, so the shift in the range
        // computed below is never more than 63.
        if (v.Length > kMax_Integer_Bits) return Too_Long(vars, r, Var_Length);
        v.Gradient = gradient(vars, r, Var_Gradient);
        v.Offset = list.Number(vars, r, Var_Offset, 0, dec);
        v.UnitCode = list.Number(vars, r, Var_UnitCode, 0, dec);
        v.DefaultValue = list.Number(vars, r, Var_DefaultValue, 0, dec);
        // The default must be a value of the variable's type: a BooleanT for one bit, otherwise an
        // unsigned integer of Length bits.
        const uint64_t highest = v.Length >= kMax_Integer_Bits ? UINT64_MAX : (uint64_t(1) << std::max(v.Length, 0)) - 1;
        // A negative default is refused before the cast, so the unsigned comparison sees only 0
        // and up. Example: Length 8 gives highest 255, so 256 is refused; Length 1 gives highest 1
        // and the Boolean wording; Length 64 takes the whole unsigned range.
        if (v.DefaultValue < 0 || uint64_t(v.DefaultValue) > highest) {
            const QString typed = Quoted(ctx.Lang_List, list.Cell(vars, r, Var_DefaultValue));
            config.error = v.Length == 1 ? Fill_Text(ctx.Text(kText_Default_Not_Boolean), {N(r), varsTable, typed})
                                         : Fill_Text(ctx.Text(kText_Default_Not_Unsigned),
                                                     {N(r), varsTable, typed, N(v.Length), QString::number(highest)});
            return config;
        }
        // The map keeps the first row that used the index, so the message can name both rows, each
        // row's typed text and the shared number. A row can be refused for its default before it
        // reaches this check.
        if (const auto [at, added] = rowOfIndex.emplace(v.Index, r); !added) {
            // Each row's own text: "0100" and "100" are one index, which the number alone does not show.
            config.error = Fill_Text(ctx.Text(kText_Index_Twice),
                                     {varsTable, N(at->second), Quoted(ctx.Lang_List, list.Cell(vars, at->second, Var_Index)),
                                      N(r), Quoted(ctx.Lang_List, list.Cell(vars, r, Var_Index)), N(v.Index)});
            return config;
        }
        // The description is taken as typed and is escaped only when the texts are written.
        v.Description = list.Cell(vars, r, Var_Description);
        // The index of a skipped variable stays in rowOfIndex, so a later row with the same index
        // is still refused.
        if (v.Access.isEmpty()) {
            // accessRights="" is not a valid IODD: leave the variable out and say so.
            config.warnings << Fill_Text(ctx.Text(kText_Access_Skipped),
                                         {N(r), Quoted(ctx.Lang_List, list.Cell(vars, r, Var_Index)),
                                          Quoted(ctx.Lang_List, v.Name), Quoted(ctx.Lang_List, access)});
            continue;
        }
        // Kept variables stay in list order. Their position in this vector, not their row, becomes
        // the i in PAR_i and in the text ids.
        d.IODD_Variables.push_back(v);
    }
    // Both process-data tables share one loop; items and bit totals are written through the
    // pointers into d.
    const struct {
        int table;
        std::vector<TProcessData>* items;
        int32_t* bits;
    } tables[] = {
        {IOLink_PD_Input, &d.IODD_PD_Input, &d.IODD_PD_Input_Bits},
        {IOLink_PD_Output, &d.IODD_PD_Output, &d.IODD_PD_Output_Bits},
    };
    // Each table's total is added to d's bits field as its rows are read, then checked once after
    // the last row.
    for (const auto& table : tables) {
        const int t = table.table;
        const int end = list.Listed_End(t);
        for (int r = 1; r < end; ++r) {
            if (!list.Enabled(t, r)) continue;
            TProcessData p;
            p.Row = r;
            p.Name = list.Cell(t, r, PD_Name);
            p.Length = list.Number(t, r, PD_Length, 0, dec);
            // Process-data items have the same 64-bit limit as variables, because they are written
            // as UIntegerT too.
            if (p.Length > kMax_Integer_Bits) return Too_Long(t, r, PD_Length);
            p.Gradient = gradient(t, r, PD_Gradient);
            p.Offset = list.Number(t, r, PD_Offset, 0, dec);
            p.UnitCode = list.Number(t, r, PD_UnitCode, 0, dec);
            p.Description = list.Cell(t, r, PD_Description);
            table.items->push_back(p);
            *table.bits += p.Length;  // at most 512 items of 256 bits: no overflow
        }
        // Example: items of 8, 8 and 4 bits total 20 and are refused; 8, 8 and 8 total 24 and
        // pass. The input table is checked first, so a refusal there means the output table is
        // never read.
        if (!IOLink_Process_Data_Length_Ok(*table.bits)) {
            config.error = Fill_Text(ctx.Text(kText_Process_Data_Length),
                                     {Trim_Blanks(list.Table(t).tab.Get(ctx)), N(*table.bits)});
            return config;
        }
    }
    // Runs last, so the minimum cycle time is computed only from a checked rate and checked
    // totals.
    Calc_IOLink_Min_Cycle_Time(d.IODD_Baudrate, d.IODD_PD_Input_Bits, d.IODD_PD_Output_Bits, d.IODD_Min_Cycle_Time);
    return config;
}

// Returns empty bytes on any refusal, with *refusal filled when it is not null. When crc is empty,
// the Stamp attribute is written as crc="".
QByteArray IODD_File_Bytes(const IODD_Data& d, const QDate& date, const QString& webAddress, std::optional<uint32_t> crc,
                           Line_Refusal* refusal)
{
    Line_Writer lines(File_Charset::Utf8);
    // Each line is its text indented by one tab per nesting level.
    const auto L = [&lines](int tabs, const QString& text) { lines.Line(QString(tabs, QLatin1Char('\t')) + text); };
    // A single escaper is used for every user text in the file, so only the first text XML cannot
    // hold is reported.
    Escaper Escape(refusal);
    const QString product = Get_IODD_Product_Code();
    // Escaped once and reused in V_VendorText's default and in both vendor texts.
    const QString web = Escape(webAddress, QStringLiteral("web address"));
    const auto q = [](const char* s) { return QString::fromUtf8(s); };
    L(0, q("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    L(0, q("<IODevice xmlns=\"") + kNamespace + q("\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                                  "xsi:schemaLocation=\"") + kNamespace + q(" IODD1.1.xsd\">"));
    L(1, q("<DocumentInfo version=\"V1.0.1\" releaseDate=\"") + Date_ISO(date) + q("\" copyright=\"") +
             Escape(q(kIODD_Copyright), QStringLiteral("copyright")) + q("\"/>"));
    L(1, q("<ProfileHeader>"));
    L(2, q("<ProfileIdentification>IO Device Profile</ProfileIdentification>"));
    L(2, q("<ProfileRevision>1.1</ProfileRevision>"));
    L(2, q("<ProfileName>Device Profile for IO Devices</ProfileName>"));
    L(2, q("<ProfileSource>IO-Link Consortium</ProfileSource>"));
    L(2, q("<ProfileClassID>Device</ProfileClassID>"));
    L(2, q("<ISO15745Reference>"));
    L(3, q("<ISO15745Part>1</ISO15745Part>"));
    L(3, q("<ISO15745Edition>1</ISO15745Edition>"));
    L(3, q("<ProfileTechnology>IODD</ProfileTechnology>"));
    L(2, q("</ISO15745Reference>"));
    L(1, q("</ProfileHeader>"));
    L(1, q("<ProfileBody>"));
    L(2, q("<DeviceIdentity vendorId=\"") + N(kIODD_Vendor_Id) + q("\" vendorName=\"Velanto\" deviceId=\"") +
             Get_IODD_Device_Id() + q("\">"));
    L(3, q("<VendorText textId=\"TI_VendorText\"/>"));
    L(3, q("<VendorUrl textId=\"TI_VendorUrl\"/>"));
    L(3, q("<VendorLogo name=\"Velanto-logo.png\"/>"));
    L(3, q("<DeviceName textId=\"TI_DeviceName\"/>"));
    L(3, q("<DeviceFamily textId=\"TI_DeviceFamily\"/>"));
    L(3, q("<DeviceVariantCollection>"));
    L(4, q("<DeviceVariant productId=\"") + product +
             q("\" deviceSymbol=\"Velanto-pic.png\" deviceIcon=\"Velanto-icon.png\">"));
    L(5, q("<Name textId=\"TN_Product\"/>"));
    L(5, q("<Description textId=\"TD_Product\"/>"));
    L(4, q("</DeviceVariant>"));
    L(3, q("</DeviceVariantCollection>"));
    L(2, q("</DeviceIdentity>"));
    L(2, q("<DeviceFunction>"));
    L(3, q("<Features blockParameter=\"true\" dataStorage=\"true\"/>"));
    L(3, q("<VariableCollection>"));
    L(4, q("<StdVariableRef id=\"V_DirectParameters_1\"/>"));
    L(4, q("<StdVariableRef id=\"V_SystemCommand\" >"));
    L(5, q("<StdSingleValueRef value=\"129\"/>"));
    L(5, q("<StdSingleValueRef value=\"130\"/>"));
    L(5, q("<StdSingleValueRef value=\"131\"/>"));
    L(4, q("</StdVariableRef>"));
    L(4, q("<StdVariableRef id=\"V_VendorName\" fixedLengthRestriction=\"32\" defaultValue=\"Velanto\" />"));
    L(4, q("<StdVariableRef id=\"V_VendorText\" fixedLengthRestriction=\"32\" defaultValue=\"") + web + q("\" />"));
    L(4, q("<StdVariableRef id=\"V_ProductName\" fixedLengthRestriction=\"32\" defaultValue=\"\" />"));
    L(4, q("<StdVariableRef id=\"V_ProductID\" fixedLengthRestriction=\"32\" defaultValue=\"\" />"));
    L(4, q("<StdVariableRef id=\"V_ProductText\" fixedLengthRestriction=\"32\" defaultValue=\"\" />"));
    L(4, q("<StdVariableRef id=\"V_HardwareRevision\" fixedLengthRestriction=\"32\" defaultValue=\"\" />"));
    L(4, q("<StdVariableRef id=\"V_FirmwareRevision\" fixedLengthRestriction=\"16\" defaultValue=\"\" />"));
    L(4, q("<StdVariableRef id=\"V_ApplicationSpecificTag\" fixedLengthRestriction=\"16\" defaultValue=\"***\" />"));
    L(4, q("<StdVariableRef id=\"V_ProcessDataInput\" />"));
    L(4, q("<StdVariableRef id=\"V_ProcessDataOutput\" />"));
    // A blank line between the standard variable references and the list's own variables.
    L(0, QString());
    // PAR_i, TN_par_i and TD_par_i must use the same i as the M_Par menu and the text loop below,
    // which walk the same vector.
    for (size_t i = 0; i < d.IODD_Variables.size(); ++i) {
        const TVariable& v = d.IODD_Variables[i];
        L(4, q("<Variable id=\"PAR_") + N(qint64(i)) + q("\" accessRights=\"") + v.Access + q("\"  index=\"") +
                 N(v.Index) + q("\" defaultValue=\"") + N(v.DefaultValue) + q("\">"));
        // A one-bit variable is a BooleanT; every other length, up to 64, is a UIntegerT with that
        // bitLength.
        if (v.Length == 1) L(5, q("<Datatype xsi:type=\"BooleanT\">"));
        else L(5, q("<Datatype xsi:type=\"UIntegerT\" bitLength=\"") + N(v.Length) + q("\">"));
        L(5, q("</Datatype>"));
        L(5, q("<Name textId=\"TN_par_") + N(qint64(i)) + q("\"/>"));
        L(5, q("<Description textId=\"TD_par_") + N(qint64(i)) + q("\"/>"));
        L(4, q("</Variable>"));
    }
    L(3, q("</VariableCollection>"));
    L(3, q("<ProcessDataCollection>"));
    L(4, q("<ProcessData id=\"PD\">"));
    // An empty table writes no element at all. Offsets run from 0 in list order: items of 1, 8 and
    // 4 bits sit at offsets 0, 1 and 9 inside a record of 13 bits. Subindexes start at 1, while
    // text ids use k from 0.
    const auto pdBlock = [&](const std::vector<TProcessData>& items, int32_t bits, const char* element,
                             const char* id, const char* textPrefix, const char* nameId) {
        if (items.empty()) return;
        L(5, q("<") + q(element) + q(" id=\"") + q(id) + q("\" bitLength=\"") + N(bits) + q("\">"));
        L(6, q("<Datatype xsi:type=\"RecordT\" bitLength=\"") + N(bits) + q("\" subindexAccessSupported=\"false\">"));
        long long offset = 0;
        for (size_t k = 0; k < items.size(); ++k) {
            const TProcessData& p = items[k];
            L(7, q("<RecordItem subindex=\"") + N(qint64(k) + 1) + q("\" bitOffset=\"") + N(offset) + q("\">"));
            if (p.Length == 1) L(8, q("<SimpleDatatype xsi:type=\"BooleanT\">"));
            else L(8, q("<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"") + N(p.Length) + q("\">"));
            L(8, q("</SimpleDatatype>"));
            L(8, q("<Name textId=\"TN_") + q(textPrefix) + N(qint64(k)) + q("\"></Name>"));
            L(8, q("<Description textId=\"TD_") + q(textPrefix) + N(qint64(k)) + q("\"/>"));
            L(7, q("</RecordItem>"));
            offset += p.Length;
        }
        L(6, q("</Datatype>"));
        L(6, q("<Name textId=\"") + q(nameId) + q("\"/>"));
        L(5, q("</") + q(element) + q(">"));
    };
    pdBlock(d.IODD_PD_Input, d.IODD_PD_Input_Bits, "ProcessDataIn", "PD_IN", "PDIn_", "TN_PD_In");
    pdBlock(d.IODD_PD_Output, d.IODD_PD_Output_Bits, "ProcessDataOut", "PD_OUT", "PDOut_", "TN_PD_Out");
    L(4, q("</ProcessData>"));
    L(3, q("</ProcessDataCollection>"));
    L(3, q("<ErrorTypeCollection>"));
    // Each entry is written as a StdErrorTypeRef with code 128 and its additional code, followed
    // by its note as an XML comment.
    const struct {
        int code;
        const char* note;
    } errors[] = {{0, "no detail "},
                  {17, "Idx not avail. "},
                  {18, "Subidx not avail. "},
                  {32, "Service not avail. "},
                  {35, "Access denied "},
                  {48, "Para value out of range "},
                  {51, "Para len overrun "},
                  {52, "Para len underrun "},
                  {53, "Function not avail."},
                  {54, "Function temporarily not avail "},
                  {64, "Para set invalid "},
                  {65, "Para set inconsistent "},
                  {130, "Application not ready "}};
    for (const auto& e : errors)
        L(4, q("<StdErrorTypeRef code=\"128\" additionalCode=\"") + N(e.code) + q("\"/><!-- ") + q(e.note) + q("-->"));
    L(3, q("</ErrorTypeCollection>"));
    L(3, q("<UserInterface>"));
    L(4, q("<MenuCollection>"));
    L(5, q("<Menu id=\"M_Ident\">"));
    // The identification menu lists these eight standard variables, which are declared above.
    for (const char* id : {"V_VendorName", "V_VendorText", "V_ProductName", "V_ProductID", "V_ProductText",
                           "V_HardwareRevision", "V_FirmwareRevision", "V_ApplicationSpecificTag"})
        L(6, q("<VariableRef variableId=\"") + q(id) + q("\"/>"));
    L(5, q("</Menu>"));
    L(5, q("<Menu id=\"M_Par\">"));
    // Gives one reference per variable, in the same order as PAR_i. One-bit variables get no
    // gradient, offset or unit code, matching the scaling rule that left those cells unread.
    for (size_t i = 0; i < d.IODD_Variables.size(); ++i) {
        const TVariable& v = d.IODD_Variables[i];
        if (v.Length == 1)
            L(6, q("<VariableRef variableId=\"PAR_") + N(qint64(i)) + q("\" displayFormat=\"Dec\" />"));
        else
            L(6, q("<VariableRef variableId=\"PAR_") + N(qint64(i)) + q("\" displayFormat=\"Dec\" gradient=\"") +
                     IODD_Gradient_Text(v.Gradient) + q("\" offset=\"") + N(v.Offset) + q("\" unitCode=\"") +
                     N(v.UnitCode) + q("\" />"));
    }
    L(5, q("</Menu>"));
    L(5, q("<Menu id=\"M_Observe\">"));
    // Refers to subindex k+1 of the record pdBlock defined. One-bit items again carry no gradient
    // or offset.
    const auto observe = [&](const std::vector<TProcessData>& items, const char* variable) {
        for (size_t k = 0; k < items.size(); ++k) {
            const TProcessData& p = items[k];
            const QString head = q("<RecordItemRef variableId=\"") + q(variable) + q("\" subindex=\"") +
                                 N(qint64(k) + 1) + q("\" displayFormat=\"Dec\"");
            if (p.Length == 1) L(6, head + q("/>"));
            else L(6, head + q(" gradient=\"") + IODD_Gradient_Text(p.Gradient) + q("\" offset=\"") + N(p.Offset) + q("\"/>"));
        }
    };
    observe(d.IODD_PD_Input, "V_ProcessDataInput");
    observe(d.IODD_PD_Output, "V_ProcessDataOutput");
    L(5, q("</Menu>"));
    L(4, q("</MenuCollection>"));
    // The observer role gets the identification and parameter menus only; the maintenance and
    // specialist roles below also get the observation menu.
    L(4, q("<ObserverRoleMenuSet>"));
    L(5, q("<IdentificationMenu menuId=\"M_Ident\"/>"));
    L(5, q("<ParameterMenu menuId=\"M_Par\"/>"));
    L(4, q("</ObserverRoleMenuSet>"));
    for (const char* set : {"MaintenanceRoleMenuSet", "SpecialistRoleMenuSet"}) {
        L(4, q("<") + q(set) + q(">"));
        L(5, q("<IdentificationMenu menuId=\"M_Ident\"/>"));
        L(5, q("<ParameterMenu menuId=\"M_Par\"/>"));
        L(5, q("<ObservationMenu menuId=\"M_Observe\"/>"));
        L(4, q("</") + q(set) + q(">"));
    }
    L(3, q("</UserInterface>"));
    L(2, q("</DeviceFunction>"));
    L(1, q("</ProfileBody>"));
    L(1, q("<CommNetworkProfile xsi:type=\"IOLinkCommNetworkProfileT\" iolinkRevision=\"V1.1\">"));
    L(2, q("<TransportLayers>"));
    // The bitrate is the checked ParGen text, escaped under its key name, and minCycleTime is the
    // value computed at the end of Read_IOLink_Config.
    L(3, q("<PhysicalLayer minCycleTime=\"") + N(d.IODD_Min_Cycle_Time) + q("\" sioSupported=\"true\" bitrate=\"") +
             Escape(d.IODD_Baudrate, QStringLiteral("IOLink_Slave_Baudrate")) + q("\" mSequenceCapability=\"41\">"));
    L(4, q("<Connection xsi:type=\"M12-4ConnectionT\">"));
    L(5, q("<ProductRef productId=\"") + product + q("\"/>"));
    L(5, q("<Wire1 function=\"L+\"/>"));
    L(5, q("<Wire2 function=\"NC\"/>"));
    L(5, q("<Wire3 function=\"L-\"/>"));
    L(5, q("<Wire4 function=\"C/Q\"/>"));
    L(4, q("</Connection>"));
    L(3, q("</PhysicalLayer>"));
    L(2, q("</TransportLayers>"));
    L(2, q("<Test>"));
    L(3, q("<Config1 index=\"241\" testValue=\"0xFE\" />"));
    L(3, q("<Config3 index=\"24\" testValue=\"0x31,0x32,0x33,0x34,0x35,0x36,0x37,0x38,0x39,0x41,0x42,0x43,0x44,0x45,0x46\" />"));
    L(2, q("</Test>"));
    L(1, q("</CommNetworkProfile>"));
    L(1, q("<ExternalTextCollection>"));
    L(2, q("<PrimaryLanguage xml:lang=\"en\">"));
    // The value is written as given, so every user text must pass through Escape before it comes
    // here.
    const auto text = [&](const QString& id, const QString& value) {
        L(3, q("<Text id=\"") + id + q("\" value=\"") + value + q("\"/>"));
    };
    text(q("TI_VendorText"), web);
    text(q("TI_VendorUrl"), web);
    text(q("TI_DeviceName"), product);
    text(q("TI_DeviceFamily"), q("Velanto Gateways"));
    text(q("TN_Product"), product);
    text(q("TD_Product"), q("Velanto Gateways"));
    // The field named when a text cannot be written: table, row and column of the list.
    const auto field = [&](const char* table, int row, const char* column) {
        return q(table) + q(", row ") + N(row) + q(", ") + q(column);
    };
    // Walks the same vector as the Variable loop, so TN_par_i and TD_par_i match PAR_i.
    for (size_t i = 0; i < d.IODD_Variables.size(); ++i) {
        const TVariable& v = d.IODD_Variables[i];
        text(q("TN_par_") + N(qint64(i)), Escape(v.Name, field("Variables", v.Row, "Name")));
        text(q("TD_par_") + N(qint64(i)), Escape(v.Description, field("Variables", v.Row, "Description")));
    }
    const struct {
        const std::vector<TProcessData>& items;
        const char* prefix;
        const char* table;
    } pd[] = {{d.IODD_PD_Input, "PDIn_", "Process Data - Input"}, {d.IODD_PD_Output, "PDOut_", "Process Data - Output"}};
    for (const auto& table : pd)
        for (size_t k = 0; k < table.items.size(); ++k) {
            const TProcessData& p = table.items[k];
            text(q("TN_") + q(table.prefix) + N(qint64(k)), Escape(p.Name, field(table.table, p.Row, "Name")));
            text(q("TD_") + q(table.prefix) + N(qint64(k)), Escape(p.Description, field(table.table, p.Row, "Description")));
        }
    text(q("TN_PD_In"), q("Process data input"));
    text(q("TN_PD_Out"), q("Process data output"));
    L(2, q("</PrimaryLanguage>"));
    L(1, q("</ExternalTextCollection>"));
    // The first pass leaves crc empty; the second writes the CRC-32 of the first pass's bytes. The
    // stamped value is therefore the checksum of the file with an empty crc attribute.
    L(1, q("<Stamp crc=\"") + (crc ? N(*crc) : QString()) +
             q("\"><Checker name=\"IODD-Checker V1.1.6\" version=\"V1.1.6.0\"/></Stamp>"));
    L(0, q("</IODevice>"));
    // The escaper's refusal has already been stored, so it is checked before the line writer's;
    // either failure discards all the bytes.
    if (!Escape.Ok()) return QByteArray();
    if (!lines.Ok()) {
        if (refusal) *refusal = *lines.Refusal();
        return QByteArray();
    }
    return lines.Bytes();
}

// Starts from zlib's initial value, crc32(0, NULL, 0). crc32_z takes a size_t length, so the whole
// array is covered.
uint32_t IODD_CRC32(const QByteArray& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.constData()), size_t(bytes.size()));
    return uint32_t(crc);
}

// Both passes get the same data, date and web address, so the second differs from the first only
// in the crc attribute. An empty first pass is a refusal and is returned as is, with *refusal
// already filled.
QByteArray Write_IODD(const IODD_Data& data, const QDate& date, const QString& webAddress, Line_Refusal* refusal)
{
    const QByteArray first = IODD_File_Bytes(data, date, webAddress, std::nullopt, refusal);
    if (first.isEmpty()) return first;
    return IODD_File_Bytes(data, date, webAddress, IODD_CRC32(first), refusal);
}

// The symbol (80 pixels) and the icon (16 pixels) come from the same scaled drawing.
QByteArray IODD_Picture_Symbol() { return Png(Draw_Device(80)); }
QByteArray IODD_Picture_Icon() { return Png(Draw_Device(16)); }

QByteArray IODD_Picture_Logo()
{
    // A fixed 160 by 90 pixel picture on white; unlike Draw_Device, its path coordinates are
    // absolute pixels.
    QImage image(160, 90, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A bold "V" of two strokes over a band: the maker's mark, drawn without any font.
    p.setBrush(QColor(40, 90, 170));
    p.setPen(Qt::NoPen);
    QPainterPath v;
    v.moveTo(45, 12);
    v.lineTo(65, 12);
    v.lineTo(80, 58);
    v.lineTo(95, 12);
    v.lineTo(115, 12);
    v.lineTo(90, 78);
    v.lineTo(70, 78);
    v.closeSubpath();
    p.drawPath(v);
    p.setBrush(QColor(60, 200, 90));
    p.drawRect(QRectF(20, 80, 120, 5));
    return Png(image);
}

// The XML goes in under xmlName and the three pictures under their fixed names, all dated
// modified. The caller treats an empty result as failure, with the reason in *error.
QByteArray Zip_IODD_Package(const QString& xmlName, const QByteArray& xml, const QDateTime& modified, QString* error)
{
    return Zip_Archive({{xmlName, xml},
                        {QString::fromLatin1(kIODD_Pic), IODD_Picture_Symbol()},
                        {QString::fromLatin1(kIODD_Icon), IODD_Picture_Icon()},
                        {QString::fromLatin1(kIODD_Logo), IODD_Picture_Logo()}},
                       modified, error);
}

namespace {
// What the package is made of, built from the lists before anything is asked.
struct IODD_Contents {
    // Keeps the warnings, which are shown only once the package is written.
    IODD_Config config;
    // The XML as stamped by Write_IODD's second pass.
    QByteArray xml;
};

// Reads the lists and writes the description in memory, dated `date`; a refusal is told.
std::optional<IODD_Contents> Build_IODD_Contents(AppContext& ctx, const QDate& date)
{
    // A read refusal is shown through Show_Error, and a writing refusal through the prompt with
    // Line_Refusal_Text; either way nothing is returned.
    IODD_Contents contents{Read_IOLink_Config(ctx), {}};
    if (!contents.config.error.isEmpty()) {
        Show_Error(ctx, contents.config.error);
        return std::nullopt;
    }
    Line_Refusal refusal;
    contents.xml = Write_IODD(contents.config.data, date, ctx.model.Web_Address, &refusal);
    if (contents.xml.isEmpty()) {
        ctx.prompt.Error(Line_Refusal_Text(ctx, refusal));
        return std::nullopt;
    }
    return contents;
}

// Both files are named from now's date, so the zip's name, the XML inside it and the XML beside it
// share one base name.
bool Save_IODD_Package(AppContext& ctx, const QString& folder, const QDateTime& now, const IODD_Contents& contents)
{
    const QString base = IODD_Base_Name(now.date());
    const QDir dir(folder);
    const QString archive = dir.filePath(base + QStringLiteral(".zip"));
    const QString xmlPath = dir.filePath(base + QStringLiteral(".xml"));
    // If either path is refused, the save stops before the overwrite question.
    if (Own_File_Refused(ctx, xmlPath) || Own_File_Refused(ctx, archive)) return false;
    // The description beside the package is the user's file too: either one there is asked about.
    if (!Confirm_Overwrite(ctx, QFileInfo::exists(archive) ? archive : xmlPath)) return false;

    const QByteArray& xml = contents.xml;
    QString error;
    // The zip is built in memory before anything on disk changes, so a failure here reports that
    // neither file was written.
    const QByteArray package = Zip_IODD_Package(base + QStringLiteral(".xml"), xml, now, &error);
    if (package.isEmpty()) {
        ctx.prompt.Error(Fill_Text(ctx.Text(kText_Cannot_Write), {archive, error}) + QLatin1Char('\n') +
                         Fill_Text(ctx.Text(kText_Pair_Not_Written), {xmlPath, archive}));
        return false;
    }
    // The description and its package belong together: both are written, or neither (an earlier
    // pair stays as it was).
    const Save_All_Result saved = Safe_Save_All({{xmlPath, xml}, {archive, package}});
    // failed 0 is the XML, the first entry in the list; otherwise it is the archive. The second
    // line of the message depends on whether the earlier pair could be restored.
    if (!saved.ok) {
        const QString failed = saved.failed == 0 ? xmlPath : archive;
        ctx.prompt.Error(Fill_Text(ctx.Text(kText_Cannot_Write), {failed, saved.reason}) + QLatin1Char('\n') +
                         (saved.restored ? Fill_Text(ctx.Text(kText_Pair_Not_Written), {xmlPath, archive})
                                         : Fill_Text(ctx.Text(kText_Pair_Not_Restored),
                                                     {saved.restoreFailed, saved.restoreReason})));
        return false;
    }
    // What the package leaves out is told once it is written.
    if (!contents.config.warnings.isEmpty()) Show_Warning(ctx, contents.config.warnings.join(QLatin1Char('\n')));
    // True only when both files were written.
    return true;
}
}  // namespace

// Saves to a given folder without asking for one; the contents are built first, and nothing is
// saved if that is refused.
bool Write_IODD_Package(AppContext& ctx, const QString& folder, const QDateTime& now)
{
    const std::optional<IODD_Contents> contents = Build_IODD_Contents(ctx, now.date());
    return contents && Save_IODD_Package(ctx, folder, now, *contents);
}

// now is taken once, so the file's release date, the base name and the zip entry times all agree.
void Create_IODD_Package(AppContext& ctx)
{
    // The lists are read and the description built first: a refusal comes before the folder
    // picker and the overwrite question.
    const QDateTime now = ctx.Now();
    const std::optional<IODD_Contents> contents = Build_IODD_Contents(ctx, now.date());
    if (!contents) return;
    // An empty result means the picker was cancelled, and nothing is written.
    const QString folder = Ask_Folder(ctx, ctx.state.Project_Path);
    if (folder.isEmpty()) return;
    Save_IODD_Package(ctx, folder, now, *contents);
}
