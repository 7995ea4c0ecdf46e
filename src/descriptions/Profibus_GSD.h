#pragma once
#include <QString>
#include <QStringList>

// The PROFIBUS-DP device description (GSD revision 5) of the PROFINET master / PROFIBUS slave
// gateway: a modular station whose modules carry at most 64 bytes each, sized from the two byte
// counts of the project's communication settings. No widgets here; the step lives in the app.

// The two byte counts, as "ParGen.xml" holds them: GSD_NB_IN gives the DP outputs (what the
// master sends), GSD_NB_OUT the DP inputs (what the master reads).
struct GSD_Counts {
    int GSD_NB_IN = 0;
    int GSD_NB_OUT = 0;
};

// A DP slave takes at most 244 bytes each way.
constexpr int GSD_Max_Bytes = 244;

// The number of the text that refuses these counts, or 0 when a file can be written: each count
// must lie in 0..244, and at least one must be above 0 (a modular station without a module is
// rejected by DP masters).
int Check_GSD_Counts(const GSD_Counts& counts);

// The lines of the file, without line ends.
QStringList GSD_Lines(const GSD_Counts& counts);

// The file name for the name the user chose: kept when it ends in ".gsd" (any case) and holds no
// earlier ".gsd"; otherwise ".gsd" is appended.
QString GSD_File_Name(const QString& chosen);

struct AppContext;

// `Create_GSD_File`: the PROFIBUS GSD step. Reads the two byte counts from "ParGen.xml" (text 904
// without the file; a file that cannot be read, a count that Set Communication would not accept
// as it stands, or counts a DP master refuses, are told and nothing is asked), asks for the file in the GSD's own save dialog, asks text 903 before
// replacing a file and writes it (`Write_GSD_File`).
void Create_GSD_File(AppContext& ctx);
// Builds the text and saves it atomically at path; false (the user told) when it was not saved.
bool Write_GSD_File(AppContext& ctx, const GSD_Counts& counts, const QString& path);
