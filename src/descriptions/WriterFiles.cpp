#include "descriptions/WriterFiles.h"

#include "common/AppContext.h"
#include "lists/ListEditor.h"
#include "platform/Prompt.h"
#include "platform/SafeSave.h"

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

bool Confirm_Overwrite(AppContext& ctx, const QString& path)
{
    if (!QFileInfo::exists(path)) return true;
    return ctx.prompt.Ask_Yes_No(ctx.Text(905));
}

QString Line_Refusal_Text(const AppContext& ctx, const Line_Refusal& refusal)
{
    const QString code = QStringLiteral("U+%1").arg(uint(refusal.character), 4, 16, QLatin1Char('0')).toUpper();
    return Fill_Text(ctx.Text(971), {refusal.field, code});
}

bool Save_Lines(AppContext& ctx, const Line_Writer& lines, const QString& path)
{
    if (const auto& refusal = lines.Refusal()) {
        ctx.prompt.Error(Line_Refusal_Text(ctx, *refusal));
        return false;
    }
    QString error;
    if (!Safe_Save(path, lines.Bytes(), &error)) {
        ctx.prompt.Error(Fill_Text(ctx.Text(969), {path, error}));
        return false;
    }
    return true;
}

QString List_Refusal_Text(const AppContext& ctx, const ListEditor& list, const ListRefusal& refusal, int unreadable)
{
    if (refusal.kind == ListRefusal::Kind::Unreadable) return Fill_Text(ctx.Text(unreadable), {list.File_Path(), refusal.message});
    QString text = Fill_Text(ctx.Text(972), {QFileInfo(list.File_Path()).fileName()}) + QLatin1Char('\n') + refusal.message;
    const ListCell& cell = refusal.cell;
    if (refusal.kind == ListRefusal::Kind::Check && cell.row > 0)
        text += QLatin1Char('\n') + Fill_Text(ctx.Text(973), {list.Table_Prefix(cell.table), QString::number(cell.row),
                                                               list.Column_Name(cell.table, cell.col),
                                                               list.Cell(cell.table, cell.row, cell.col)});
    return text;
}
