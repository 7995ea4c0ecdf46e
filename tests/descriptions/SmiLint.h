#pragma once
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// Runs the SMI checker `smilint -l 3` on a MIB file with the base modules (SNMPv2-SMI, -TC,
// -CONF, ...) that scripts/setup fetches, and returns what it printed. smilint exits 0 also
// when it reports errors, so its output is what counts. A missing checker or missing modules
// fail the test: they never let a MIB pass unchecked.
inline QString Smilint(const QString& mib)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("smilint"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "smilint is not installed (Debian package smitools; run scripts/setup --tests)";
        return QStringLiteral("<no smilint>");
    }
    const QString modules = QStringLiteral(MARVANE_SMI_MODULES);
    if (!QFileInfo::exists(QDir(modules).filePath(QStringLiteral("SNMPv2-SMI.mib")))) {
        ADD_FAILURE() << "the SMI base modules are missing in " << modules.toStdString()
                      << " (scripts/setup --tests fetches them)";
        return QStringLiteral("<no modules>");
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SMIPATH"), modules);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, {QStringLiteral("-l"), QStringLiteral("3"), mib});
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "smilint did not finish";
        return QStringLiteral("<smilint hung>");
    }
    return QString::fromLocal8Bit(p.readAll());
}
