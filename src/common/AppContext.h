#pragma once
#include "common/AppState.h"
#include "common/ModelConstants.h"
#include "common/RowClipboard.h"
#include "text/Language.h"
#include "platform/Clock.h"

class Prompt;
class ProcessRunner;
class HttpGetter;
class UrlOpener;
class FileDialogs;
class TPROFINET_Catalog;

// Everything that the program shares, created once in main() (tests build their own) and passed
// by reference to what needs it. There are no globals besides this.
struct AppContext {
    AppContext(Prompt& prompt, const ModelConstants& model) : prompt(prompt), model(model) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Prompt& prompt;
    const ModelConstants& model;
    AppState state;
    TLangList Lang_List;
    RowClipboard Copy_Row;
    TPROFINET_Catalog* Device_Catalog = nullptr;  // owned by the main window
    ProcessRunner* Process_Runner = nullptr;      // owned by main(); starts and waits for programs
    HttpGetter* Http_Getter = nullptr;            // owned by main(); the version check's web client
    UrlOpener* Url_Opener = nullptr;              // owned by main(); opens web pages in the browser
    FileDialogs* File_Dialogs = nullptr;          // owned by main(); the writers' save dialogs and folder picker
    const Clock* Wall_Clock = nullptr;            // owned by main(); the time dated files carry

    // The local date and time now, from Wall_Clock (the system's clock when none is set).
    QDateTime Now() const { return Wall_Clock ? Wall_Clock->Now() : QDateTime::currentDateTime(); }

    const QString& Text(int n) const { return Lang_List[n]; }
};
