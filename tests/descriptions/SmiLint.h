#pragma once
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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

// Runs net-snmp's snmptranslate with the given arguments, with the base modules that
// scripts/setup fetches after the given folders (so that a module there is read first and any
// name it takes shadows the standard one), and no configuration or state of the user's. Returns
// its output; *errors gets what it printed on its error output.
inline QString Net_Snmp_Run(const QStringList& folders, const QStringList& arguments, QString* errors = nullptr)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("snmptranslate"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "snmptranslate is not installed (Debian package snmp; run scripts/setup --tests)";
        return QStringLiteral("<no snmptranslate>");
    }
    const QTemporaryDir home;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SNMPCONFPATH"), home.path());
    env.insert(QStringLiteral("SNMP_PERSISTENT_DIR"), home.path());
    env.insert(QStringLiteral("HOME"), home.path());
    p.setProcessEnvironment(env);
    const QString dirs = (folders + QStringList{QStringLiteral(MARVANE_SMI_MODULES)}).join(QLatin1Char(':'));
    p.start(tool, QStringList{QStringLiteral("-M"), dirs} + arguments);
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "snmptranslate did not finish";
        return QStringLiteral("<snmptranslate hung>");
    }
    if (errors) *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Loads a MIB file into net-snmp as a manager does (`snmptranslate -Ts`: the base modules that
// scripts/setup fetches, then the file) and returns what net-snmp printed on its error output
// (empty: it loaded the module) and, in *names, the names of the nodes it knows, each the last
// label of a line. No configuration or state of the user's is read or written.
inline QString Net_Snmp_Load(const QString& mib, QStringList* names = nullptr)
{
    QString errorText;
    const QString out = Net_Snmp_Run({QFileInfo(mib).absolutePath()}, {QStringLiteral("-m"), mib, QStringLiteral("-Ts")}, &errorText);
    if (names) {
        names->clear();
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) names->push_back(line.section(QLatin1Char('.'), -1));
    }
    // Its note on making its state folder (in the temporary folder) is no complaint about the MIB.
    QStringList errors = errorText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    errors.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Created directory: ")); });
    return errors.join(QLatin1Char('\n'));
}
