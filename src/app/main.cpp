#include "app/MarvaneFirmWare.h"
#include "app/WindowSet.h"
#include "common/AppContext.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/HttpGetter.h"
#include "platform/ProcessRunner.h"
#include "platform/SafeSave.h"
#include "platform/Prompt.h"
#include "platform/UrlOpener.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Ignore_File_Size_Signal();
    QApplication app(argc, argv);
    QtPrompt prompt;
    DetachedProcessRunner runner;
    QtHttpGetter http;
    DesktopUrlOpener urls;
    QtFileDialogs fileDialogs;
    SystemClock clock;
    AppContext ctx(prompt, Build_Model());
    ctx.Process_Runner = &runner;
    ctx.Http_Getter = &http;
    ctx.Url_Opener = &urls;
    ctx.File_Dialogs = &fileDialogs;
    ctx.Wall_Clock = &clock;

    // The main window first: it fills the text table that every other window reads.
    TFMarvaneFirmWare main(ctx, QCoreApplication::applicationDirPath());
    WindowSet windows(ctx, main);
    Wire_Steps(ctx, main, windows);

    main.show();
    // The other windows are made once the main window is up; a step clicked before makes its own.
    windows.Create_Later();
    const int rc = QApplication::exec();
    return rc;
}
