#pragma once
#include <QString>

struct AppContext;
struct AppState;

// The widget-free part of the options dialog: paging of the language places, its texts, the
// enabling of the update options, the trial load of a language and what OK commits.

// Six language places per page, three in each column.
struct LanguagePaging {
    static constexpr int kPlaces = 6;

    // Number of pages for n languages: (n + 5) div 6 (0 when there is none).
    static int Pages(int n) { return n <= 0 ? 0 : (n + kPlaces - 1) / kPlaces; }
    // Languages shown on page p: n - (p - 1) * 6, between 0 and 6.
    static int On_Page(int n, int p);
    // Index (from 0) in the sorted list of the language at place (1..6) of page p, or -1 when
    // that place holds none.
    static int Index(int n, int p, int place);
    static bool Prev_Visible(int p) { return p > 1; }
    // Hidden on the last page, and also when there is no page at all.
    static bool Next_Visible(int p, int pages) { return p < pages; }
    // The page after paging forwards or backwards; it never leaves 1..pages.
    static int Next(int p, int pages) { return p + 1 <= pages ? p + 1 : p; }
    static int Prev(int p) { return p - 1 >= 1 ? p - 1 : p; }
};

// "Selected Language : " and the language.
QString Selected_Language_Text(const AppContext& ctx, const QString& language);
// "Page ", p, " / ", pages.
QString Page_Text(const AppContext& ctx, int page, int pages);
// "Do you want to change the Language from ", from, " to ", to, "?".
QString Change_Language_Question(const AppContext& ctx, const QString& from, const QString& to);

// Reloads the text table in `language` while the saved language (Language_Name) stays as it is:
// the language only becomes the saved one when the options are confirmed. Returns the language
// whose texts are shown: "English" when the file of `language` is gone (which is told).
QString Load_Trial_Language(AppContext& ctx, const QString& language);

// `Update_CheckBox`: "Check Software Update at Start" is enabled exactly while "Enable Internet
// Connection" is ticked; "Check Available Update" while the former is enabled and ticked.
struct OptionEnabling {
    bool Update_Enabled = false;
    bool Check_Enabled = false;
};
OptionEnabling Option_Enabling(bool enableInternet, bool enableUpdate);

// The four ticks of the dialog.
struct OptionTicks {
    bool Enable_Internet = false;
    bool Enable_Update = false;  // taken also while its check box is disabled
    bool Enable_Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;
};
// What OK commits: the language in use becomes the saved one, and the four flags.
void Commit_Options(AppState& state, const QString& languageInUse, const OptionTicks& ticks);
