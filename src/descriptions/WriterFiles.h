#pragma once
#include "common/ParGenFile.h"
#include "descriptions/LineWriter.h"
#include "lists/ListEditor.h"
#include "platform/FileDialogs.h"

#include <QString>
#include <QStringList>

struct AppContext;
class ParGenValues;

// What the description-file writers share: the main window's save dialogs and folder picker,
// the names they give, the overwrite question and the atomic save of the collected lines.

// The main window's save dialogs. None asks its own overwrite question.
extern const SaveDialogKind SaveMIB;  // "Management Information Base (*.mib)", extension mib
extern const SaveDialogKind SD1;      // "CSV (MS-DOS) (*.csv)", no extension of its own (EDE)
extern const SaveDialogKind SaveEDS;  // "Electronic Data Sheet (*.eds)", extension eds
extern const SaveDialogKind SaveESI;  // "EtherCAT ESI File (*.xml)", extension xml

// Shows the save dialog in the project folder. The chosen full name with the dialog's extension
// added when the name has none; empty when the user cancelled (or no dialog service is set).
QString Ask_Save_File(AppContext& ctx, const SaveDialogKind& kind);
// `FOD_IODD`: the folder picker, starting in folder; the chosen folder or empty.
QString Ask_Folder(AppContext& ctx, const QString& folder);

// A name with the extension added when it has none ("node" -> "node.eds"; "node.EDS" stays).
QString With_Default_Suffix(const QString& chosen, const QString& suffix);
// The EDE file's name: ".csv" appended unless it ends in ".csv" in any letter case.
QString EDE_File_Name(const QString& chosen);
// EDS export name: the save dialog's default extension "eds" when the name has none.
QString EDS_File_Name(const QString& chosen);

// True when a write to path would replace (or make) one of the project's or the program's own
// files (Own_File_At), after telling the user which one in an error box: nothing is written there.
bool Own_File_Refused(AppContext& ctx, const QString& path);

// Text 905 as a Yes/No question when path exists: true when the file does not exist or the user
// answered Yes.
bool Confirm_Overwrite(AppContext& ctx, const QString& path);

// The message that tells the user which field held a character the file cannot take.
QString Line_Refusal_Text(const AppContext& ctx, const Line_Refusal& refusal);
// True when the lines hold a character their file cannot take, after telling the user so.
bool Line_Refusal_Told(AppContext& ctx, const Line_Writer& lines);

// A file that cannot be read: text (its placeholders: the file's path, the reason) filled with
// the path and the loader's reason, the path named once (the loader's reason may start with it).
QString File_Unreadable_Text(const AppContext& ctx, int text, const QString& path, const QString& reason);

// The line naming a cell that a refusal is about: its text, or what the file held there when the
// reader put another text in its place, and why.
QString Cell_Line(const AppContext& ctx, const ListEditor& list, const ListCell& cell);

// A list that its editor would not accept as it stands (Read_As_Editor): text 972 naming the
// list's file (916 when its editor does not show every row, so that its OK would drop some; 3630
// when a row holds an attribute that a column the writer uses may be meant to read; 3471 when it only
// does not show elements inside rows that hold no row; 3550 when it does not show texts beside the
// sections; 3556 when it only does not show texts in or between rows), then the editor's own words, then the text of each cell they are about when the
// check names cells (what the file held, and why it was not taken, when the reader put another
// text in the cell). A file that is not well-formed gives the writer's text `unreadable` instead
// (see File_Unreadable_Text).
QString List_Refusal_Text(const AppContext& ctx, const ListEditor& list, const ListRefusal& refusal, int unreadable = 968);

// A list read as its editor reads it and checked for a writer (Read_As_Editor): the refusal when
// the writer may not write from it. Otherwise what the editor tells of it that changes nothing
// written is told at once in a warning box, before anyone is asked where to write.
ListRefusal Read_List_For_Writer(AppContext& ctx, ListEditor& list, const ListUses& used);

// Saves the collected lines atomically at path. A refused character (text 971, naming the
// field), a target that is one of the own files (Own_File_Refused) or a failed write (text 969) is told to the user in an error box and nothing is
// written; true when the file was saved.
bool Save_Lines(AppContext& ctx, const Line_Writer& lines, const QString& path);

// "ParGen.xml" as the writer reads it, checked as Set Communication reads it (Check_ParGen_Step)
// for the keys it uses, as `reading` takes them: the refusal when one of them is held otherwise than the window reads it
// (empty: none). Otherwise the parts that the window tells are told at once in a warning box
// (they change nothing written), before anyone is asked where to write.
QString ParGen_Writer_Check(AppContext& ctx, const ParGenValues& file, const QStringList& used, const ParGenReading& reading);
