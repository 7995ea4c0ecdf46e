#pragma once
// The real device descriptions beside the clone (../shared/samples/gsdml), or below the folder
// named by the environment variable MARVANE_SAMPLES (as for the benchmarks: a worktree elsewhere
// finds them so). A clone without them skips the tests that read them; on CI (CI=true) they are
// always there, so a missing sample fails the run instead of letting a test pass that tested
// nothing.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline QString Samples_Gsdml_Folder()
{
    const QString chosen = qEnvironmentVariable("MARVANE_SAMPLES");
    return (chosen.isEmpty() ? QStringLiteral(MARVANE_SAMPLES) : chosen) + QStringLiteral("/gsdml");
}

// The sample descriptions, by name.
inline QStringList Sample_Gsdml_Files()
{
    return QDir(Samples_Gsdml_Folder()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

inline QString Sample_Gsdml_Path(const QString& name) { return QDir(Samples_Gsdml_Folder()).filePath(name); }

inline bool Samples_Required() { return qgetenv("CI").trimmed().toLower() == "true"; }

// In a test body: stops the test when `present` is false, failing it on CI and skipping it
// elsewhere.
#define REQUIRE_SAMPLES(present, what)                                                   \
    do {                                                                                 \
        if (!(present)) {                                                                \
            if (Samples_Required()) FAIL() << "sample missing on CI: " << (what);        \
            GTEST_SKIP() << "sample not on this machine: " << (what);                    \
        }                                                                                \
    } while (0)
