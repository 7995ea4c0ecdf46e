#pragma once
#include <QString>
#include <QStringView>

// Removes blanks and control characters (everything up to U+0020) at both ends. QString::trimmed()
// is not the same: it keeps control characters and removes other Unicode spaces.
QString Trim_Blanks(QStringView text);
