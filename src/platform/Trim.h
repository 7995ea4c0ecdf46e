#pragma once
#include <QString>
#include <QStringView>
#include <string_view>

// Removes blanks and control characters (everything up to U+0020) at both ends. QString::trimmed()
// is not the same: it keeps control characters and removes other Unicode spaces.
QString Trim_Blanks(QStringView text);
// The same on UTF-8 text (bytes up to 0x20), as the XML library hands attribute texts over.
std::string_view Trim_Blanks(std::string_view text);
