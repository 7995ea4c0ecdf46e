/*
 * Builds an EtherCAT slave information XML file from the project's parameter file and the two
 * variable tables of the slave list editor. Read_ESI_Sources loads and checks the revision, name
 * and node address, then reads the enabled rows of each direction into rules whose types
 * Map_ESI_DataType has mapped. Write_ESI_Lines derives the sync manager areas from Esi_Pdos'
 * grouping, refuses when the output area runs too far, and writes the fixed vendor and device
 * elements around the PDOs. Build_ESI_Lines joins the two and shows any refusal. Create_ESI_File
 * runs it before asking for a path, so a refusal comes before the save dialog, while
 * Build_ESI_File writes to a path it is given.
 */
#include "descriptions/EtherCAT_ESI_File.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "common/IntText.h"
#include "common/ParGenFile.h"
#include "descriptions/LineWriter.h"
#include "descriptions/WriterFiles.h"
#include "descriptions/XmlEscape.h"
#include "lists/EtherCATSlave_List.h"
#include "settings/PanelDecl.h"
#include "settings/ParGenChecks.h"
#include "platform/Prompt.h"
#include "platform/Trim.h"
#include "text/Language.h"

#include <array>

namespace {
// Texts of the writer's refusals.
enum : int {
    kText_File_Unreadable = 968,  // "The file %s cannot be read (%s): nothing was written."
    kText_Address = 987,          // the process data pass #xFFFF
    kText_Unknown_Type = 988,     // a row's Type is no type
    kText_Bad_Length = 989,       // an Array or String row's Length is not 1..255
    // The direction names, used in refusal messages and in the field label of an entry whose name
    // cannot be escaped.
    kText_Slave_To_Master = 2734,
    kText_Master_To_Slave = 2735,
};

// The maker's identity in the file.
const QString kVendor_Id = QStringLiteral("#x00000A1E");
const QString kVendor_Name = QStringLiteral("Velanto");
const QString kGroup = QStringLiteral("Velanto Slaves");
const QString kProduct_Code = QStringLiteral("00000426");
// Upper bound of an Array or String row's Length, checked in Map_ESI_DataType only after the type
// name is built.
constexpr int kMax_Length = 255;

// The maker's 16 x 14 logo, one text row per pixel row from the top: '#' blue, '.' white.
constexpr std::array<const char*, 14> kLogo = {
    "................", ".##..........##.", ".##..........##.", "..##........##..", "..##........##..",
    "...##......##...", "...##......##...", "....##....##....", "....##....##....", ".....##..##.....",
    ".....##..##.....", "......####......", "......####......", "................",
};

// Appends the low `bytes` bytes of value, least significant first: value 0x36 with 4 bytes gives
// 36 00 00 00.
void Put_LE(QByteArray& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

// The logo as a 24-bit Windows bitmap file in upper-case hex text (`ImageData16x14`).
QString Logo_Hex()
{
    const int width = 16, height = int(kLogo.size());
    // 16 pixels of 3 bytes make 48 bytes, which divides by 4, so the rows need no padding.
    const int rowBytes = width * 3;  // already a multiple of 4
    // 48 bytes times 14 rows gives 672 bytes of pixels.
    const int pixels = rowBytes * height;
    QByteArray bmp = "BM";
    // File size: the 14-byte file header, the 40-byte info header and 672 pixel bytes, so 726.
    Put_LE(bmp, 14 + 40 + pixels, 4);
    Put_LE(bmp, 0, 4);
    // Offset of the pixels: straight after both headers, at 54.
    Put_LE(bmp, 14 + 40, 4);
    Put_LE(bmp, 40, 4);
    Put_LE(bmp, width, 4);
    Put_LE(bmp, height, 4);
    Put_LE(bmp, 1, 2);
    Put_LE(bmp, 24, 2);
    Put_LE(bmp, 0, 4);
    Put_LE(bmp, pixels, 4);
    Put_LE(bmp, 2835, 4);
    Put_LE(bmp, 2835, 4);
    Put_LE(bmp, 0, 4);
    Put_LE(bmp, 0, 4);
    // With a positive height the bitmap stores its rows bottom-up, so the last text row is written
    // first.
    for (int y = height - 1; y >= 0; --y)  // bottom-up
        for (int x = 0; x < width; ++x) {
            const bool blue = kLogo[size_t(y)][x] == '#';
            bmp.append(blue ? "\xC0\x50\x10" : "\xFF\xFF\xFF", 3);  // blue, green, red
        }
    // toHex gives two lower-case digits per byte; toUpper makes the whole text upper-case.
    return QString::fromLatin1(bmp.toHex().toUpper());
}

// Zero-pads to at least `digits`; a wider value keeps all its digits: Hex(0x1A00, 4) gives "1A00",
// Hex(5, 2) gives "05".
QString Hex(uint32_t value, int digits) { return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper(); }

QString Direction_Name(const AppContext& ctx, bool inputs)
{
    return ctx.Text(inputs ? kText_Slave_To_Master : kText_Master_To_Slave);
}

// Reads the enabled rows of one direction as the variable editor shows them, numbered as it
// numbers them.
bool Read_Direction(const AppContext& ctx, const ListEditor& list, int table, std::vector<TEtherCAT_Rule>& out,
                    QString* error)
{
    using namespace EtherCATSlave;
    // Only picks the direction's name for messages.
    const bool inputs = table == Slave_To_Master;
    const int end = list.Listed_End(table);
    // Rows run from 1 to just before Listed_End; disabled rows are skipped but keep their numbers,
    // so Row is the editor's row number, not the position in out.
    for (int r = 1; r < end; ++r) {
        if (!list.Enabled(table, r)) continue;
        const QString& lengthText = list.Cell(table, r, Col_Length);
        const QString& type = list.Cell(table, r, Col_Type);
        TEtherCAT_Rule rule;
        rule.Name = list.Cell(table, r, Col_Name);
        rule.Row = r;
        // A Length that is not a number counts as 0 and is refused below for Array and String.
        rule.Length = Int_Or(lengthText, 0);
        // Map_ESI_DataType replaces Length with the bit size of a fixed type, or turns an Array or
        // String length into bits.
        if (!Map_ESI_DataType(type, rule.Length, rule.DataType)) {
            if (error) {
                // Map_ESI_DataType clears the data type only for an unknown type, so a filled one
                // means an Array or String whose Length is out of range.
                const bool known = !rule.DataType.isEmpty();
                const QString rowNumber = QString::number(r);
                *error = known ? Fill_Text(ctx.Text(kText_Bad_Length),
                                           {Direction_Name(ctx, inputs), rowNumber, Quoted(ctx.Lang_List, lengthText)})
                               : Fill_Text(ctx.Text(kText_Unknown_Type),
                                           {Direction_Name(ctx, inputs), rowNumber, Quoted(ctx.Lang_List, type)});
            }
            // The first bad row ends the read; rows already pushed stay in out.
            return false;
        }
        out.push_back(rule);
    }
    return true;
}

// Writes elements through the Line_Writer: Put, Element and Empty indent with blanks, Tabs indents
// with tab characters.
class Esi_Lines {
public:
    explicit Esi_Lines(Line_Writer& w) : w_(w) {}
    // A line at an indent of blanks.
    void Put(int indent, const QString& text) { w_.Line(QString(indent, QLatin1Char(' ')) + text); }
    // An element with text on one line.
    void Element(int indent, const QString& tag, const QString& text, const QString& attributes = {})
    {
        // Element(8, "Name", "X", "LcId=\"1033\"") gives eight blanks and <Name
        // LcId="1033">X</Name>; text is not escaped here, so callers pass escaped or fixed text.
        Put(indent, QLatin1Char('<') + tag + (attributes.isEmpty() ? QString() : QLatin1Char(' ') + attributes) +
                        QLatin1Char('>') + text + QStringLiteral("</") + tag + QLatin1Char('>'));
    }
    void Empty() { w_.Line(QString()); }
    void Tabs(int tabs, const QString& text) { w_.Line(QString(tabs, QLatin1Char('\t')) + text); }

private:
    Line_Writer& w_;
};

// Escapes a name for element text; false with the user's message when XML cannot hold it.
bool Escaped(const AppContext& ctx, const QString& text, const QString& field, QString& out, QString* error)
{
    char32_t bad = 0;
    if (Xml_Escape(text, Xml_Escape_Place::Text, out, &bad)) return true;
    // The refusal names the field and the character Xml_Escape reported in bad.
    if (error) *error = Line_Refusal_Text(ctx, Line_Refusal{field, bad, 0});
    return false;
}

// One PDO direction: element tag, sync manager number text, first PDO index, name prefix, first
// entry index, and whether it is the inputs.
struct Direction {
    const char* element;  // RxPdo / TxPdo
    const char* sm;
    uint32_t pdoBase;
    const char* prefix;
    uint32_t entryBase;
    bool inputs;
};

// Writes one PDO element per group from Esi_Pdos: PDO k gets index pdoBase + k and the prefix plus
// a three-digit k, and each entry gets entryBase plus its position in entries. The third RxPdo
// entry, for example, is #x7002 inside Outputs_000 at #x1600.
bool Write_Pdos(const AppContext& ctx, Esi_Lines& out, const Direction& d, const std::vector<TEtherCAT_Rule>& entries,
                QString* error)
{
    const QString element = QString::fromLatin1(d.element);
    const std::vector<EsiPdo> pdos = Esi_Pdos(entries);
    for (size_t k = 0; k < pdos.size(); ++k) {
        out.Put(8, QStringLiteral("<%1 Mandatory=\"true\" Fixed=\"true\" Sm=\"%2\">").arg(element, QLatin1String(d.sm)));
        out.Element(10, QStringLiteral("Index"), QStringLiteral("#x") + Hex(d.pdoBase + uint32_t(k), 4));
        out.Element(10, QStringLiteral("Name"), QLatin1String(d.prefix) + Format_Index3(int(k)));
        out.Empty();
        for (const EsiPdoItem& item : pdos[k]) {
            // A padding item from Esi_Pdos becomes an entry at index 0, sub-index 0, holding only
            // its bits, written at tab indents.
            if (item.entry < 0) {
                out.Tabs(5, QStringLiteral("<Entry>"));
                out.Tabs(6, QStringLiteral("<Index>#x0</Index>"));
                out.Tabs(6, QStringLiteral("<SubIndex>0</SubIndex>"));
                out.Tabs(6, QStringLiteral("<BitLen>%1</BitLen>").arg(item.bits));
                out.Tabs(5, QStringLiteral("</Entry>"));
                out.Empty();
                continue;
            }
            const TEtherCAT_Rule& e = entries[size_t(item.entry)];
            QString name;
            // Names the row in a refusal, e.g. "[direction name] row 4, Name".
            const QString field = QStringLiteral("[%1] row %2, Name").arg(Direction_Name(ctx, d.inputs)).arg(e.Row);
            // A name XML cannot hold stops the whole write; the caller saves nothing then.
            if (!Escaped(ctx, e.Name, field, name, error)) return false;
            out.Put(10, QStringLiteral("<Entry>"));
            // The index follows the position in entries, not the row, so disabled rows leave no
            // gaps.
            out.Element(12, QStringLiteral("Index"), QStringLiteral("#x") + Hex(d.entryBase + uint32_t(item.entry), 4));
            out.Element(12, QStringLiteral("SubIndex"), QStringLiteral("0"));
            // Length is already in bits here.
            out.Element(12, QStringLiteral("BitLen"), QString::number(e.Length));
            out.Element(12, QStringLiteral("Name"), name);
            out.Element(12, QStringLiteral("DataType"), e.DataType);
            out.Put(10, QStringLiteral("</Entry>"));
            out.Empty();
        }
        out.Put(8, QStringLiteral("</%1>").arg(element));
    }
    return true;
}
}  // namespace

// Matches the trimmed type case-insensitively. A fixed type sets length to its bits. Array and
// String build their name, check the length, then give bits: String 10 yields "STRING(10)" and 88,
// Array 4 yields "ARRAY [0..3] OF BYTE" and 32. An unknown type clears dataType and fails.
bool Map_ESI_DataType(const QString& type, int32_t& length, QString& dataType)
{
    static const struct {
        const char* type;
        const char* dataType;
        int bits;
    } fixed[] = {
        {"BOOL", "BIT", 1},     {"INT8", "SINT", 8},     {"INT16", "INT", 16},     {"INT32", "DINT", 32},
        {"UINT8", "USINT", 8},  {"UINT16", "UINT", 16},  {"UINT32", "UDINT", 32},  {"FLOAT32", "REAL", 32},
    };
    const QString key = Trim_Blanks(type).toUpper();
    for (const auto& f : fixed)
        if (key == QLatin1String(f.type)) {
            dataType = QString::fromLatin1(f.dataType);
            length = f.bits;  // a fixed type takes its own size whatever Length a file holds
            return true;
        }
    const bool array = key == QLatin1String("ARRAY");
    if (!array && key != QLatin1String("STRING")) {
        dataType.clear();
        return false;
    }
    // The name is made before the Length is checked (a refusal names the type): 64 bits, so that
    // no Length a file holds overflows.
    dataType = array ? QStringLiteral("ARRAY [0..%1] OF BYTE").arg(int64_t(length) - 1) : QStringLiteral("STRING(%1)").arg(length);
    // Array 0 has already been named "ARRAY [0..-1] OF BYTE" and is refused here.
    if (length < 1 || length > kMax_Length) return false;
    // A String takes one byte more than its length.
    length = 8 * (array ? length : length + 1);
    return true;
}

// Pads below 100 to three digits, so 7 gives "007"; 100 and above are written as they are.
QString Format_Index3(int n) { return n < 100 ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : QString::number(n); }

namespace {
const QString kRevision = QStringLiteral("EtherCAT_Slave_Revision_Number"), kName = QStringLiteral("EtherCAT_Slave_Name"),
              kNode = QStringLiteral("EtherCAT_Slave_Node_Address");

// The slave's settings as the description takes them (from ParGen_Shown: a key the file lacks is
// what the window shows for it), or Set Communication's refusal of one.
std::optional<StoredCheckFailure> Slave_Settings(const AppContext& ctx, const ParGenValues& pargen, EsiSources& s)
{
    // When the panel's declaration is found, the stored values are checked as that panel checks
    // them; without it nothing is checked.
    if (const PanelDecl* panel = Find_Panel(QStringLiteral("CP_EtherCAT_Slave")))
        if (auto failure = Check_Stored(*panel, pargen, ctx.Lang_List)) return failure;
    // A revision that cannot be parsed becomes 0.
    s.revision = Parse_UInt32(pargen.Text(kRevision)).value_or(0);
    s.name = pargen.Text(kName, s.name);
    // The node address defaults to 1 and keeps only its low 16 bits.
    s.nodeAddress = uint16_t(pargen.Int(kNode, 1));
    return std::nullopt;
}
}  // namespace

bool Read_ESI_Sources(AppContext& ctx, EsiSources& s, QString* error)
{
    // Clears the result so nothing from an earlier call stays in it.
    s = EsiSources{};
    const ParGenValues pargen = Read_ParGen(ctx.state.Files.File_ParGen);
    // Only a malformed file refuses; any other status goes on with whatever values were read.
    if (pargen.status == XmlLoadStatus::Malformed) {
        if (error) *error = File_Unreadable_Text(ctx, kText_File_Unreadable, ctx.state.Files.File_ParGen, pargen.message);
        return false;
    }
    // The values the file holds, read and checked as Set Communication reads and checks them; a
    // key it lacks is what the window shows for it.
    const auto reading = [&](const ParGenValues& values) {
        EsiSources taken;
        if (const auto failure = Slave_Settings(ctx, values, taken)) return Settings_Refusal_Text(ctx.Lang_List, *failure);
        return QStringLiteral("%1,%2,").arg(taken.revision).arg(taken.nodeAddress) + taken.name;
    };
    if (const QString refusal = ParGen_Writer_Check(ctx, pargen, {kRevision, kName, kNode}, reading); !refusal.isEmpty()) {
        if (error) *error = refusal;
        return false;
    }
    // The values used come from ParGen_Shown, the file's values with the window's for missing
    // keys.
    if (const auto failure = Slave_Settings(ctx, ParGen_Shown(ctx, pargen), s)) {
        if (error) *error = Settings_Refusal_Text(ctx.Lang_List, *failure);
        return false;
    }

    // The variables as their editor shows them, refused where its OK would refuse them.
    ListEditor list(ctx, EtherCATSlave_Decl());
    using namespace EtherCATSlave;
    // Read_Direction's: the type, the Length only where the type does not fix it, the Name.
    const std::vector<ListUse> columns = {
        {Col_Type, [](const ListEditor&, int, int, const QString& text) {
             // With length 1 an Array or String gets its name too, so any known type reads as its
             // trimmed upper-case text and only an unknown one as the raw text behind a double
             // quote.
             int32_t length = 1;
             QString dataType;
             Map_ESI_DataType(text, length, dataType);
             return dataType.isEmpty() ? QLatin1Char('"') + text : Trim_Blanks(text).toUpper();
         }},
        {Col_Length, [](const ListEditor& e, int table, int row, const QString& text) {
             // Length 0 makes Array and String fail while fixed types succeed, so only rows whose
             // type does not fix the size have their Length read as a number.
             int32_t length = 0;
             QString dataType;
             return Map_ESI_DataType(e.Cell(table, row, Col_Type), length, dataType) ? QString() : Take_Number()(e, table, row, text);
         }},
        Col_Name};
    // Both tables are read with the same column uses.
    if (const ListRefusal refusal = Read_List_For_Writer(ctx, list, {columns, columns})) {
        if (error) *error = List_Refusal_Text(ctx, list, refusal);
        return false;
    }
    // Slave-to-master rows become the TxPdo inputs and master-to-slave rows the RxPdo outputs; &&
    // stops at the first failure.
    return Read_Direction(ctx, list, EtherCATSlave::Slave_To_Master, s.ESI_TxPdo, error) &&
           Read_Direction(ctx, list, EtherCATSlave::Master_To_Slave, s.ESI_RxPdo, error);
}

// Groups entries 16 per PDO and closes each run of BITs that does not fill a byte with a padding
// item, so the next entry starts on a byte. Three BITs then an INT: left goes 7, 6, 5, and a
// padding item of 5 bits follows the third.
std::vector<EsiPdo> Esi_Pdos(const std::vector<TEtherCAT_Rule>& entries)
{
    static const QString bit = QStringLiteral("BIT");
    std::vector<EsiPdo> pdos;
    int left = 8;  // bits left in the current byte of a run of BITs
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries 0, 16, 32 and so on start a new PDO.
        if (i % 16 == 0) pdos.emplace_back();
        EsiPdo& pdo = pdos.back();
        pdo.push_back(EsiPdoItem{int(i), entries[i].Length});
        // Every other mapped type is a whole number of bytes, so a run of BITs restarts at a full
        // byte.
        if (entries[i].DataType != bit) {
            left = 8;
            continue;
        }
        // The eighth BIT in a row fills its byte exactly, so no padding follows it.
        if (--left == 0) {
            left = 8;
            continue;
        }
        // The run ends here (or its object does): the byte is filled up.
        const bool last = i + 1 == entries.size() || i % 16 == 15;
        if (last || entries[i + 1].DataType != bit) {
            pdo.push_back(EsiPdoItem{-1, left});
            left = 8;
        }
    }
    return pdos;
}

int64_t Esi_Process_Bytes(const std::vector<TEtherCAT_Rule>& entries)
{
    int64_t bits = 0;
    for (const EsiPdo& pdo : Esi_Pdos(entries))
        for (const EsiPdoItem& item : pdo) bits += item.bits;
    return bits / 8;  // every object holds whole bytes
}

EsiSyncManagers Esi_Sync_Managers(const EsiSources& s)
{
    EsiSyncManagers sm;
    sm.inputBytes = Esi_Process_Bytes(s.ESI_TxPdo);
    sm.outputBytes = Esi_Process_Bytes(s.ESI_RxPdo);
    // The inputs start at 0x1000 and take three times their bytes, rounded up to a multiple of 4:
    // 5 input bytes give 15, rounded to 16, so outputs start at 0x1010.
    sm.outputsStart = 0x1000 + 4 * ((3 * sm.inputBytes + 3) / 4);
    // Even no outputs take one byte; 2 output bytes from 0x1010 end at 0x1015.
    sm.outputsLast = sm.outputsStart + std::max<int64_t>(3 * sm.outputBytes, 1) - 1;
    return sm;
}

bool Write_ESI_Lines(const AppContext& ctx, const EsiSources& s, Line_Writer& w, QString* error)
{
    const EsiSyncManagers sm = Esi_Sync_Managers(s);
    // An output area ending past kEsi_Last_Address is refused with its last address in hex.
    if (sm.outputsLast > kEsi_Last_Address) {
        if (error) *error = Fill_Text(ctx.Text(kText_Address), {Hex(uint32_t(sm.outputsLast), 4)});
        return false;
    }
    QString name;
    // The name is escaped before anything is written.
    if (!Escaped(ctx, s.name, QStringLiteral("EtherCAT_Slave_Name"), name, error)) return false;
    // Built once, written in three places.
    const QString logo = Logo_Hex();

    Esi_Lines out(w);
    out.Put(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    out.Put(0, QStringLiteral("<EtherCATInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xsi:noNamespaceSchemaLocation=\"EtherCATInfo.xsd\" Version=\"1.6\">"));
    out.Put(2, QStringLiteral("<Vendor>"));
    out.Element(4, QStringLiteral("Id"), kVendor_Id);
    out.Element(4, QStringLiteral("Name"), kVendor_Name);
    out.Element(4, QStringLiteral("ImageData16x14"), logo);
    out.Put(2, QStringLiteral("</Vendor>"));
    out.Put(2, QStringLiteral("<Descriptions>"));
    out.Put(4, QStringLiteral("<Groups>"));
    out.Put(6, QStringLiteral("<Group SortOrder=\"0\">"));
    out.Element(8, QStringLiteral("Type"), kGroup);
    out.Element(8, QStringLiteral("Name"), kGroup, QStringLiteral("LcId=\"1031\""));
    out.Element(8, QStringLiteral("Name"), kGroup, QStringLiteral("LcId=\"1033\""));
    out.Element(8, QStringLiteral("ImageData16x14"), logo);
    out.Put(6, QStringLiteral("</Group>"));
    out.Put(4, QStringLiteral("</Groups>"));
    out.Put(4, QStringLiteral("<Devices>"));
    out.Put(6, QStringLiteral("<Device Physics=\"YY\">"));
    out.Element(8, QStringLiteral("Type"), name,
                QStringLiteral("ProductCode=\"#x%1\" RevisionNo=\"#x%2\"").arg(kProduct_Code, Hex(s.revision, 2)));
    out.Element(8, QStringLiteral("Name"), name, QStringLiteral("LcId=\"1033\""));
    out.Element(8, QStringLiteral("Name"), name, QStringLiteral("LcId=\"1031\""));
    out.Put(8, QStringLiteral("<Info>"));
    out.Put(10, QStringLiteral("<StateMachine>"));
    out.Put(12, QStringLiteral("<Timeout>"));
    out.Element(14, QStringLiteral("PreopTimeout"), QStringLiteral("2000"));
    out.Element(14, QStringLiteral("SafeopOpTimeout"), QStringLiteral("9000"));
    out.Element(14, QStringLiteral("BackToInitTimeout"), QStringLiteral("5000"));
    out.Element(14, QStringLiteral("BackToSafeopTimeout"), QStringLiteral("200"));
    out.Put(12, QStringLiteral("</Timeout>"));
    out.Put(10, QStringLiteral("</StateMachine>"));
    out.Put(10, QStringLiteral("<Mailbox>"));
    out.Put(12, QStringLiteral("<Timeout>"));
    out.Element(14, QStringLiteral("RequestTimeout"), QStringLiteral("100"));
    out.Element(14, QStringLiteral("ResponseTimeout"), QStringLiteral("2000"));
    out.Put(12, QStringLiteral("</Timeout>"));
    out.Put(10, QStringLiteral("</Mailbox>"));
    out.Element(10, QStringLiteral("IdentificationReg134"), QStringLiteral("true"));
    out.Put(8, QStringLiteral("</Info>"));
    out.Element(8, QStringLiteral("GroupType"), kGroup);
    out.Element(8, QStringLiteral("Fmmu"), QStringLiteral("Outputs"));
    out.Element(8, QStringLiteral("Fmmu"), QStringLiteral("Inputs"));
    out.Element(8, QStringLiteral("Sm"), QStringLiteral("MBoxOut"),
                QStringLiteral("MinSize=\"0\" MaxSize=\"0\" DefaultSize=\"0\" StartAddress=\"#x1FFF\" ControlByte=\"#x26\" Enable=\"0\""));
    out.Element(8, QStringLiteral("Sm"), QStringLiteral("MBoxIn"),
                QStringLiteral("MinSize=\"0\" MaxSize=\"0\" DefaultSize=\"0\" StartAddress=\"#x1FFF\" ControlByte=\"#x22\" Enable=\"0\""));
    out.Element(8, QStringLiteral("Sm"), QStringLiteral("Outputs"),
                QStringLiteral("StartAddress=\"#x%1\" ControlByte=\"#x64\" DefaultSize=\"1\" Enable=\"1\"")
                    .arg(Hex(uint32_t(sm.outputsStart), 4)));
    out.Element(8, QStringLiteral("Sm"), QStringLiteral("Inputs"),
                QStringLiteral("StartAddress=\"#x1000\" ControlByte=\"#x20\" DefaultSize=\"1\" Enable=\"1\""));
    // Outputs go on sync manager 2 at #x1600 and #x7000, inputs on 3 at #x1A00 and #x6000.
    if (!Write_Pdos(ctx, out, Direction{"RxPdo", "2", 0x1600, "Outputs_", 0x7000, false}, s.ESI_RxPdo, error) ||
        !Write_Pdos(ctx, out, Direction{"TxPdo", "3", 0x1A00, "Inputs_", 0x6000, true}, s.ESI_TxPdo, error))
        return false;
    out.Put(8, QStringLiteral("<Mailbox DataLinkLayer=\"true\">"));
    out.Put(10, QStringLiteral("<EoE />"));
    out.Put(10, QStringLiteral("<CoE SdoInfo=\"true\" SegmentedSdo=\"true\" CompleteAccess=\"true\" />"));
    out.Put(10, QStringLiteral("<FoE />"));
    out.Put(8, QStringLiteral("</Mailbox>"));
    out.Put(8, QStringLiteral("<Dc>"));
    const auto opMode = [&](const char* opName, const char* desc, const char* assign) {
        out.Put(10, QStringLiteral("<OpMode>"));
        out.Element(12, QStringLiteral("Name"), QLatin1String(opName));
        out.Element(12, QStringLiteral("Desc"), QLatin1String(desc));
        out.Element(12, QStringLiteral("AssignActivate"), QLatin1String(assign));
        out.Element(12, QStringLiteral("CycleTimeSync0"), QStringLiteral("0"), QStringLiteral("Factor=\"1\""));
        out.Element(12, QStringLiteral("ShiftTimeSync0"), QStringLiteral("0"));
        out.Element(12, QStringLiteral("CycleTimeSync1"), QStringLiteral("0"), QStringLiteral("Factor=\"1\""));
        out.Put(10, QStringLiteral("</OpMode>"));
    };
    opMode("Synchron", "SM-Synchron", "#x0");
    opMode("DC", "DC-Synchron", "#x300");
    out.Put(8, QStringLiteral("</Dc>"));
    out.Put(8, QStringLiteral("<Eeprom>"));
    out.Element(10, QStringLiteral("ByteSize"), QStringLiteral("2048"));
    // Node address 0x1234 gives "3412".
    const QString alias = Hex(s.nodeAddress & 0xFFu, 2) + Hex(uint32_t(s.nodeAddress) >> 8, 2);  // low byte first
    out.Element(10, QStringLiteral("ConfigData"), QStringLiteral("800F00CC8813ff00") + alias + QStringLiteral("00800000"));
    out.Put(8, QStringLiteral("</Eeprom>"));
    out.Element(8, QStringLiteral("ImageData16x14"), logo);
    out.Put(6, QStringLiteral("</Device>"));
    out.Put(4, QStringLiteral("</Devices>"));
    out.Put(2, QStringLiteral("</Descriptions>"));
    out.Put(0, QStringLiteral("</EtherCATInfo>"));
    return true;
}

namespace {
// The file's lines from the lists; a refusal (the lists, or a character the file cannot hold) is
// told to the user.
bool Build_ESI_Lines(AppContext& ctx, Line_Writer& lines)
{
    EsiSources sources;
    QString error;
    // Both steps fill the same error, so the first failure's message is shown.
    if (!Read_ESI_Sources(ctx, sources, &error) || !Write_ESI_Lines(ctx, sources, lines, &error)) {
        Show_Error(ctx, error);
        return false;
    }
    // Lines the writer could not hold are told by Line_Refusal_Told, and then nothing is saved.
    return !Line_Refusal_Told(ctx, lines);
}
}  // namespace

bool Build_ESI_File(AppContext& ctx, const QString& path)
{
    Line_Writer lines(File_Charset::Utf8);
    // Nothing is saved when the build fails.
    return Build_ESI_Lines(ctx, lines) && Save_Lines(ctx, lines, path);  // tells the user of a failed write
}

void Create_ESI_File(AppContext& ctx)
{
    // The lists are read and checked first: a refusal comes before the user names a file.
    Line_Writer lines(File_Charset::Utf8);
    if (!Build_ESI_Lines(ctx, lines)) return;
    // An empty path means the dialog was cancelled.
    const QString path = Ask_Save_File(ctx, SaveESI);
    // A refused or not confirmed path leaves the built lines unsaved.
    if (path.isEmpty() || Own_File_Refused(ctx, path) || !Confirm_Overwrite(ctx, path)) return;
    Save_Lines(ctx, lines, path);
}
