#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// The folder where the tests of one writer leave the files they wrote and checked
// (build-test/outputs/<writer>/), made when missing.
inline QString Writer_Output_Dir(const QString& writer)
{
    const QString dir = QStringLiteral(MARVANE_OUTPUTS "/") + writer;
    QDir().mkpath(dir);
    return dir;
}

// Keeps a copy of a written file under the writer's output folder as name.
inline void Keep_Output(const QString& writer, const QString& name, const QByteArray& bytes)
{
    QFile f(QDir(Writer_Output_Dir(writer)).filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}
