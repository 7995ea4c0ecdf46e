#pragma once
#include "image/NetworkCompiler.h"

// The network compiler's view of a decoded GSDML description (profinet/PROFINET_GSDML_Decode.h):
// decodes `fileName` of the folder and answers the compiler's lookups from its tree. nullptr when
// the file is missing or does not decode.
std::unique_ptr<TCompile_Description> Open_GSDML_Description(const QString& gsdmlFolder, const QString& fileName);
