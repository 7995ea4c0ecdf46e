#include "descriptions/WriterFiles.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "common/OwnFiles.h"
#include "lists/ListEditor.h"
#include "settings/ParGenChecks.h"
#include "platform/Prompt.h"
#include "platform/SafeSave.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

const SaveDialogKind SaveMIB{QStringLiteral("Management Information Base (*.mib)"), QStringLiteral("mib")};
const SaveDialogKind SD1{QStringLiteral("CSV (MS-DOS) (*.csv)"), QString()};
const SaveDialogKind SaveEDS{QStringLiteral("Electronic Data Sheet (*.eds)"), QStringLiteral("eds")};
const SaveDialogKind SaveESI{QStringLiteral("EtherCAT ESI File (*.xml)"), QStringLiteral("xml")};

QString Ask_Save_File(AppContext& ctx, const SaveDialogKind& kind)
{
    if (!ctx.File_Dialogs) return QString();
    const QString chosen = ctx.File_Dialogs->Save_File(kind, ctx.state.Project_Path);
    if (chosen.isEmpty() || kind.defaultSuffix.isEmpty()) return chosen;
    return With_Default_Suffix(chosen, kind.defaultSuffix);
}

QString Ask_Folder(AppContext& ctx, const QString& folder)
{
    return ctx.File_Dialogs ? ctx.File_Dialogs->Pick_Folder(folder) : QString();
}

QString With_Default_Suffix(const QString& chosen, const QString& suffix)
{
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
    return chosen + QLatin1Char('.') + suffix;
}

QString EDE_File_Name(const QString& chosen)
{
    if (chosen.right(4).toUpper() == QLatin1String(".CSV")) return chosen;
    return chosen + QStringLiteral(".csv");
}

QString EDS_File_Name(const QString& chosen) { return With_Default_Suffix(chosen, QStringLiteral("eds")); }

namespace {
constexpr int kText_Name_Chosen = 3939;  // stands for the target where it is the own file's own name
}  // namespace

bool Own_File_Refused(AppContext& ctx, const QString& path)
{
    const std::optional<OwnFile> own = Own_File_At(ctx.state, ctx.model.Updater.Firmware_Image, path);
    if (!own) return false;
    // Named once where the name chosen is the file's own: the message names the file after saying what it is.
    const QString chosen = path == own->path ? ctx.Text(kText_Name_Chosen) : path;
    ctx.prompt.Error(Fill_Text(ctx.Text(own->text), {chosen, own->path, own->project}));
    return true;
}

bool Confirm_Overwrite(AppContext& ctx, const QString& path)
{
    if (!QFileInfo::exists(path)) return true;
    return ctx.prompt.Ask_Yes_No(ctx.Text(905));
}

QString Line_Refusal_Text(const AppContext& ctx, const Line_Refusal& refusal)
{
    return Fill_Text(ctx.Text(971), {refusal.field, Code_Point_Name(refusal.character)});
}

bool Line_Refusal_Told(AppContext& ctx, const Line_Writer& lines)
{
    const auto& refusal = lines.Refusal();
    if (refusal) ctx.prompt.Error(Line_Refusal_Text(ctx, *refusal));
    return bool(refusal);
}

bool Save_Lines(AppContext& ctx, const Line_Writer& lines, const QString& path)
{
    if (Line_Refusal_Told(ctx, lines) || Own_File_Refused(ctx, path)) return false;
    QString error;
    if (!Safe_Save(path, lines.Bytes(), &error)) {
        ctx.prompt.Error(Fill_Text(ctx.Text(969), {path, error}));
        return false;
    }
    return true;
}

QString File_Unreadable_Text(const AppContext& ctx, int text, const QString& path, const QString& reason)
{
    return Fill_Text(ctx.Text(text), {path, Reason_Without_Path(path, reason)});
}

namespace {
enum : int {
    kText_Cell = 973,              // "%sRow %s, column \"%s\" holds \"%s\"."
    kText_Cell_From_File = 929,    // the same with the file's text, and why the cell does not take it
    kText_Not_A_Choice = 933,      // ... none of the column's choices (listed)
    kText_Not_A_Choice_Long = 934, // ... none of the column's choices (too many to list)
    kText_Not_Utf8 = 935,          // ... its bytes are not UTF-8, the cell took its default
    kText_Read_As = 936,           // ... the list reads it as another text
    kText_Unseen = 937,            // ... and the characters in the quoted text that do not show
};
// Pick lists longer than this are not listed in a message.
constexpr qsizetype kMax_Choices_Listed = 8;

// The characters of a text that a message cannot show as themselves (blanks other than the plain
// one, control and format characters), named by code once each: "Read\u00a0Only" in quotes looks
// just like the choice "Read Only" that it is not.
QString Unseen_Characters(const QString& text)
{
    QStringList names;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (c == U' ' || !(QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format))
            continue;
        if (const QString name = Code_Point_Name(c); !names.contains(name)) names.push_back(name);
    }
    return names.join(QStringLiteral(", "));
}

// A cell's line with the note on the characters of its quoted text that do not show, if any.
QString With_Unseen(const AppContext& ctx, const QString& line, const QString& quoted)
{
    const QString unseen = Unseen_Characters(quoted);
    return unseen.isEmpty() ? line : line + QLatin1Char(' ') + Fill_Text(ctx.Text(kText_Unseen), {unseen});
}

}  // namespace

QString Cell_Line(const AppContext& ctx, const ListEditor& list, const ListCell& cell)
{
    const QString prefix = list.Table_Prefix(cell.table), row = QString::number(cell.row);
    const QString column = list.Column_Name(cell.table, cell.col);
    // A long cell is quoted cut; the note on characters that do not show is about what is quoted.
    const QString shown = Quoted(ctx.Lang_List, list.Cell(cell.table, cell.row, cell.col));
    const auto file = list.Replaced_File_Text(cell.table, cell.row, cell.col);
    if (!file) return With_Unseen(ctx, Fill_Text(ctx.Text(kText_Cell), {prefix, row, column, shown}), shown);
    const QString held = Quoted(ctx.Lang_List, file->text);
    const QStringList choices = list.Grid(cell.table).Pick_List(cell.row, cell.col);
    const QString why = file->notUtf8                          ? Fill_Text(ctx.Text(kText_Not_Utf8), {shown})
                        : choices.isEmpty()                    ? Fill_Text(ctx.Text(kText_Read_As), {shown})
                        : choices.size() > kMax_Choices_Listed ? ctx.Text(kText_Not_A_Choice_Long)
                                                               : Fill_Text(ctx.Text(kText_Not_A_Choice), {choices.join(QStringLiteral(", "))});
    return With_Unseen(ctx, Fill_Text(ctx.Text(kText_Cell_From_File), {prefix, row, column, held, why}), held);
}

QString List_Refusal_Text(const AppContext& ctx, const ListEditor& list, const ListRefusal& refusal, int unreadable)
{
    if (refusal.kind == ListRefusal::Kind::Unreadable) return File_Unreadable_Text(ctx, unreadable, list.File_Path(), refusal.message);
    // Parts the editor does not show, and rows beyond a full table, cannot be corrected through its
    // OK, which would drop them.
    const bool hidden = refusal.kind == ListRefusal::Kind::Unexpected_Layout || refusal.kind == ListRefusal::Kind::Too_Many_Rows;
    // A row holding elements that hold no row hides no row: its lead names elements instead, and
    // texts in or between rows (with neither rows nor elements hidden) have a lead of their own, and
    // so have texts beside the sections.
    const bool layout = refusal.kind == ListRefusal::Kind::Unexpected_Layout && !refusal.hidesRows;
    const int lead = layout                                                ? (refusal.hidesElements ? 3471 : refusal.hidesOthers ? 3550 : 3556)
                     : hidden                                              ? 916
                     : refusal.kind == ListRefusal::Kind::Misread_Attribute ? 3630
                                                                           : 972;
    QString text = Fill_Text(ctx.Text(lead), {QFileInfo(list.File_Path()).fileName()}) + QLatin1Char('\n') + refusal.message;
    if (refusal.kind == ListRefusal::Kind::Check)
        for (const ListCell& cell : {refusal.cell, refusal.also})
            if (cell.row > 0) text += QLatin1Char('\n') + Cell_Line(ctx, list, cell);
    return text;
}

ListRefusal Read_List_For_Writer(AppContext& ctx, ListEditor& list, const ListUses& used)
{
    ListRefusal refusal = Read_As_Editor(list, used);
    if (!refusal && !refusal.told.isEmpty()) Show_Warning(ctx, refusal.told.join(QLatin1Char('\n')));
    return refusal;
}

QString ParGen_Writer_Check(AppContext& ctx, const ParGenValues& file, const QStringList& used, const ParGenReading& reading)
{
    const ParGenStepCheck check = Check_ParGen_Step(ctx, file, used, reading);
    if (check.refusal.isEmpty() && !check.told.isEmpty()) Show_Warning(ctx, check.told.join(QLatin1Char('\n')));
    return check.refusal;
}
