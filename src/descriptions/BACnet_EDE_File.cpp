#include "descriptions/BACnet_EDE_File.h"

#include "common/AppContext.h"
#include "common/IntText.h"
#include "common/MessageLines.h"
#include "common/ParGenFile.h"
#include "settings/ParGenChecks.h"
#include "descriptions/WriterFiles.h"
#include "lists/BACnetSlaveSetAccess_List.h"
#include "platform/Prompt.h"
#include "platform/Trim.h"
#include "platform/Xml.h"

#include <QFileInfo>
#include <algorithm>
#include <map>

namespace {
constexpr int kMax_Device_Instance = 4194302;  // 4194303 means "no instance" in BACnet
constexpr int kMax_Unit = 65535;
constexpr int kShort_Name = 16, kLong_Name = 32;
enum : int {
    kText_Empty_Mnemonic = 955,
    kText_Same_Object_Name = 956,
    kText_Long_Names_Would_Part = 957,
    kText_Long_Names_Setting = 1741,  // the check box of the communication settings
};

// Where an object name was first given, to name both rows when another object takes it.
struct Named_At {
    QString where;
    QString mnemonic;
};

// The characters that would split or join the fields of a line: the fields are separated by ";"
// and not quoted, and a CSV reader takes a double quote as the start of a quoted field. The object
// list itself may hold them (the gateway reads it, not a CSV reader); the file may not.
bool Shifts_Fields(const QString& text)
{
    static constexpr QStringView refused = u";\"\r\n";
    return std::any_of(text.begin(), text.end(), [](QChar c) { return refused.contains(c); });
}

QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

int BACnet_Object_Type_Code(const QString& dataType)
{
    static const std::map<QString, int> types = {
        {QStringLiteral("ANALOG INPUT"), 0},
        {QStringLiteral("ANALOG OUT"), 1},
        {QStringLiteral("ANALOG VALUE"), 2},
        {QStringLiteral("BINARY INPUT"), 3},
        {QStringLiteral("BINARY OUT"), 4},
        {QStringLiteral("BINARY VALUE"), 5},
        {QStringLiteral("MULTI STATE INPUT"), 13},
        {QStringLiteral("MULTI STATE OUTPUT"), 14},
        {QStringLiteral("MULTI STATE VALUE"), 19},
        {QStringLiteral("LIFE SAFETY POINT"), 21},
        {QStringLiteral("LIFE SAFETY ZONE"), 22},
        {QStringLiteral("ACCUMULATOR"), 23},
        {QStringLiteral("ACCESS DOOR"), 30},
        {QStringLiteral("CHARACTERSTRING VALUE"), 40},
        {QStringLiteral("DATETIME VALUE"), 44},
        {QStringLiteral("INTEGER VALUE"), 45},
        {QStringLiteral("LARGE ANALOG VALUE"), 46},
        {QStringLiteral("POSITIVE INTEGER VALUE"), 48},
    };
    const auto it = types.find(dataType);
    return it == types.end() ? -1 : it->second;
}

QString EDE_Timestamp(const QDateTime& at)
{
    const QTime t = at.time();
    const QDate d = at.date();
    return Two(t.hour()) + QLatin1Char(':') + Two(t.minute()) + QLatin1Char(':') + Two(t.second()) +
           QLatin1Char(' ') + Two(d.day()) + QLatin1Char('/') + Two(d.month()) + QLatin1Char('/') +
           QString::number(d.year());
}

namespace {
const QString kType = QStringLiteral("BACnet_Type"), kLimit = QStringLiteral("BACnet_Desc_Chars_Limit");

// The device instance's key: the serial one when the network type is 1 (MS/TP).
QString Instance_Key(const ParGenValues& pargen)
{
    return pargen.Int(kType, 0) == 1 ? QStringLiteral("BACnet_Ser_DEV_IDE") : QStringLiteral("BACnet_DEV_IDE");
}

EDE_Device Device_Of(const ParGenValues& pargen)
{
    EDE_Device device;
    const QString instance = Instance_Key(pargen);
    device.found = pargen.Has(instance);
    device.instanceText = pargen.Text(instance);
    device.longNames = pargen.Text(kLimit) == QLatin1String("1");
    return device;
}

// The instance number written, or none when the export is refused for it.
std::optional<int32_t> Instance_Number(const EDE_Device& device)
{
    const std::optional<int32_t> n = Parse_Int(device.instanceText);
    if (!device.found || !n || *n < 0 || *n > kMax_Device_Instance) return std::nullopt;
    return n;
}
}  // namespace

bool Build_EDE_Lines(AppContext& ctx, Line_Writer& w, QString* fault, EDE_Cut_Names* cut)
{
    const auto fail = [fault](const QString& message) {
        if (fault) *fault = message;
        return false;
    };
    const ProjectFiles& files = ctx.state.Files;

    // The device: read afresh for every export.
    const ParGenValues pargen = Read_ParGen(files.File_ParGen);
    if (pargen.status == XmlLoadStatus::Malformed)
        return fail(File_Unreadable_Text(ctx, 968, files.File_ParGen, pargen.message));

    // The objects as the object editor shows them, refused where its OK would refuse them.
    ListEditor list(ctx, BACnetSlaveSetAccess_Decl());
    // Of a row, the file takes the object type's number, the Mnemonic as it stands and the unit's
    // number (none for a unit of blanks).
    ListUses used;
    for (int t = 0; t < list.Table_Count(); ++t)
        used.push_back({{list.Column_Of(t, QStringLiteral("Data_Type")),
                         [](const ListEditor&, int, int, const QString& text) {
                             const int code = BACnet_Object_Type_Code(Trim_Blanks(text).toUpper());
                             return code >= 0 ? QString::number(code) : QLatin1Char('"') + text;
                         }},
                        list.Column_Of(t, QStringLiteral("Mnemonic")),
                        {list.Column_Of(t, QStringLiteral("Eng_Unit")), [](const ListEditor& e, int table, int row, const QString& text) {
                             return Trim_Blanks(text).isEmpty() ? QString() : Take_Number()(e, table, row, text);
                         }}});
    const ListRefusal listRefusal = Read_As_Editor(list, used);
    // What of the objects the settings change: the instance stands on every object's line, and the
    // names' length cuts only a name longer than short names are.
    bool anyObject = false, anyLongName = false;
    for (int t = 0; t < list.Table_Count(); ++t) {
        const int column = list.Column_Of(t, QStringLiteral("Mnemonic"));
        const int end = list.Listed_End(t);
        for (int row = 1; row < end; ++row) {
            anyObject = true;
            if (list.Cell(t, row, column).size() > kShort_Name) anyLongName = true;
        }
    }

    // The settings as Set Communication reads them: a key taken here that the file holds
    // otherwise (respelled, twice, its text split) is refused, naming it, where it would change the
    // file written. A key the file lacks, or the whole file, reads as the window shows it (the
    // network type that picks the instance's key too).
    const ParGenValues shown = ParGen_Shown(ctx, pargen);
    if (pargen.Exists()) {
        // Read as the export reads it: the number written (or the text refused) and the names' length.
        const auto reading = [&](const ParGenValues& values) {
            const EDE_Device d = Device_Of(values);
            const std::optional<int32_t> n = Instance_Number(d);
            if (!n) return QStringLiteral("refused ") + d.instanceText;
            return (anyObject ? QString::number(*n) : QString()) + (anyLongName ? (d.longNames ? u'L' : u'S') : u'-');
        };
        if (const QString refusal = ParGen_Writer_Check(ctx, pargen, {kType, Instance_Key(shown), kLimit}, reading);
            !refusal.isEmpty())
            return fail(refusal);
    }
    const EDE_Device device = Device_Of(shown);
    const std::optional<int32_t> instanceNumber = Instance_Number(device);
    if (!instanceNumber) return fail(Fill_Text(ctx.Text(2063), {Quoted(ctx.Lang_List, device.instanceText)}));
    const QString instance = QString::number(*instanceNumber);
    if (Shifts_Fields(ctx.state.Project_Name)) return fail(Fill_Text(ctx.Text(2061), {ctx.Text(2066)}));

    w.Line({{QStringLiteral("PROJECT_NAME; Velanto--"), {}}, {ctx.state.Project_Name, ctx.Text(2066)}, {QStringLiteral(";;;;;;"), {}}});
    w.Line("VERSION_OF_REFERENCEFILE;1.0;;;;;;");
    w.Line("TIMESTAMP_OF_LAST_CHANGE;" + EDE_Timestamp(ctx.Now()) + ";;;;;;");
    w.Line("AUTHOR_OF_LAST_CHANGE;Velanto;;;;;;");
    w.Line("VERSION_OF_LAYOUT;2;;;;;;");
    w.Line("# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;");
    w.Line("# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;");

    if (listRefusal) return fail(List_Refusal_Text(ctx, list, listRefusal));
    // What the editor tells of the list and that changes nothing written, told before the target is asked.
    if (!listRefusal.told.isEmpty()) Show_Warning(ctx, listRefusal.told.join(QLatin1Char('\n')));
    const int limit = device.longNames ? kLong_Name : kShort_Name;
    if (cut) *cut = EDE_Cut_Names{{}, limit};
    std::map<int, int> counters;  // next instance per object type, from 0 at every export
    std::map<QString, QString> keys;  // key name -> the row that took it first
    std::map<QString, Named_At> names;  // object name -> its first row: a device's names must differ
    for (int t = 0; t < list.Table_Count(); ++t) {
        const int end = list.Listed_End(t);
        for (int row = 1; row < end; ++row) {
            const auto attr = [&](const char* name) { return list.Cell(t, row, list.Column_Of(t, QLatin1String(name))); };
            const QString where = list.Table(t).tab.Get(ctx) + QStringLiteral(", row ") + QString::number(row);
            const QString dataType = attr("Data_Type");
            const int type = BACnet_Object_Type_Code(Trim_Blanks(dataType).toUpper());
            if (type < 0) return fail(Fill_Text(ctx.Text(2064), {where, Quoted(ctx.Lang_List, dataType)}));
            const QString mnemonicField = where + QStringLiteral(", ") + ctx.Text(2023);
            const QString unitField = where + QStringLiteral(", ") + ctx.Text(2018);
            const QString mnemonic = attr("Mnemonic");
            if (Shifts_Fields(mnemonic))
                return fail(Fill_Text(ctx.Text(2061), {mnemonicField}) + QLatin1Char('\n') +
                            Cell_Line(ctx, list, ListCell{t, row, list.Column_Of(t, QStringLiteral("Mnemonic"))}));
            // The object name is a mandatory field of the file.
            if (Trim_Blanks(mnemonic).isEmpty()) return fail(Fill_Text(ctx.Text(kText_Empty_Mnemonic), {where}));
            const QString unitText = attr("Eng_Unit");
            QString unit;
            if (!Trim_Blanks(unitText).isEmpty()) {
                const std::optional<int32_t> n = Parse_Int(unitText);
                if (!n || *n < 0 || *n > kMax_Unit)
                    return fail(Fill_Text(ctx.Text(2062), {unitField, Quoted(ctx.Lang_List, unitText)}));
                unit = QString::number(*n);
            }
            const QString objectInstance = QString::number(counters[type]++);
            const QString name = mnemonic.left(limit);
            if (cut && name.size() < mnemonic.size()) cut->rows << where + QStringLiteral(": ") + Quoted(ctx.Lang_List, mnemonic);
            const QString key = instance + QLatin1Char('_') + mnemonic + QLatin1Char('_') + objectInstance;
            // Only equal Mnemonics with equal instances (objects of two types) give one key name.
            if (const auto [first, fresh] = keys.emplace(key, where); !fresh)
                return fail(Fill_Text(ctx.Text(2065), {first->second, where, Quoted(ctx.Lang_List, mnemonic), objectInstance,
                                                       Quoted(ctx.Lang_List, key)}));
            if (const auto [first, fresh] = names.emplace(name, Named_At{where, mnemonic}); !fresh) {
                const TLangList& texts = ctx.Lang_List;
                QString message = Fill_Text(ctx.Text(kText_Same_Object_Name),
                                            {first->second.where, Quoted(texts, first->second.mnemonic), where,
                                             Quoted(texts, mnemonic), name});
                if (limit < kLong_Name && first->second.mnemonic.left(kLong_Name) != mnemonic.left(kLong_Name))
                    message += QLatin1Char(' ') + Fill_Text(ctx.Text(kText_Long_Names_Would_Part),
                                                            {Trim_Blanks(ctx.Text(kText_Long_Names_Setting))});
                return fail(message);
            }
            w.Line({{key, mnemonicField},
                    {QLatin1Char(';') + instance + QLatin1Char(';'), {}},
                    {name, mnemonicField},
                    {QLatin1Char(';') + QString::number(type) + QLatin1Char(';') + objectInstance + QLatin1Char(';'), {}},
                    {name, mnemonicField},
                    {QLatin1Char(';') + unit + QLatin1Char(';'), {}}});
        }
    }
    return true;
}

namespace {
enum : int { kText_Names_Cut = 993 };

// Writes the built lines; the names the file carries cut are told once it is written.
bool Save_EDE(AppContext& ctx, const Line_Writer& lines, const EDE_Cut_Names& cut, const QString& path)
{
    if (!Save_Lines(ctx, lines, path)) return false;
    if (!cut.rows.isEmpty())
        Show_Warning(ctx, Fill_Text(ctx.Text(kText_Names_Cut),
                                    {QString::number(cut.limit), QLatin1Char('\n') + cut.rows.join(QLatin1Char('\n'))}));
    return true;
}

// Builds the lines; a refusal is told to the user, a character that Windows-1252 has not among
// them, so that nobody is asked where to write a file that cannot be written.
bool Build_Or_Tell(AppContext& ctx, Line_Writer& lines, EDE_Cut_Names& cut)
{
    QString fault;
    if (!Build_EDE_Lines(ctx, lines, &fault, &cut)) {
        Show_Error(ctx, fault);
        return false;
    }
    return !Line_Refusal_Told(ctx, lines);
}
}  // namespace

bool Create_EDE_File(AppContext& ctx, const QString& path)
{
    Line_Writer lines(File_Charset::Windows1252);
    EDE_Cut_Names cut;
    return Build_Or_Tell(ctx, lines, cut) && Save_EDE(ctx, lines, cut, path);
}

void BACnet_EDE_File(AppContext& ctx)
{
    // The settings and the list are read first: a refusal comes before the user names a file.
    Line_Writer lines(File_Charset::Windows1252);
    EDE_Cut_Names cut;
    if (!Build_Or_Tell(ctx, lines, cut)) return;
    const QString chosen = Ask_Save_File(ctx, SD1);
    if (chosen.isEmpty()) return;
    const QString path = EDE_File_Name(chosen);
    if (Own_File_Refused(ctx, path)) return;
    if (QFileInfo::exists(path) && ctx.prompt.Ask_Yes_No_Cancel(ctx.Text(905)) != Prompt::Answer::Yes) return;
    Save_EDE(ctx, lines, cut, path);
}
