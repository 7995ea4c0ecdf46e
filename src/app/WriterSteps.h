#pragma once
#include "app/StepDispatch.h"

#include <vector>

struct AppContext;

// The description-file writers behind the main window's writer steps. Each writer step runs
// its writer's entry with the context: the entry shows its own save dialog or folder picker
// (descriptions/WriterFiles.h), asks its own questions and writes the file.
//
// Hooking in a writer: fill its entry in Writer_Steps() (WriterSteps.cpp) with the writer's
// entry function, void(AppContext&), e.g. {StepButton::PROFIBUS_GSD, &Create_GSD_File}. An
// entry left empty makes its step do nothing. (A list editor is hooked in by adding its window
// factory in Wiring.cpp; its step then opens it.)
using WriterEntry = void (*)(AppContext&);
struct WriterStep {
    StepButton button;
    WriterEntry run;
};
const std::vector<WriterStep>& Writer_Steps();
