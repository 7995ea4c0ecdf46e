#include "text/LanguageFiles.h"

#include "platform/SafeSave.h"
#include "platform/SortNames.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
// The file "<base><ext>" of dir with the extension in any letter case; the exact spelling wins
// when several exist. A folder, FIFO or device of that name is found too, so that the reader
// names it instead of passing it over in silence.
QString Find_With_Extension(const QString& dir, const QString& base, const QString& ext)
{
    if (dir.isEmpty() || base.isEmpty()) return {};
    // A name read from a file must not lead out of the folder.
    if (base.contains(QLatin1Char('/')) || base.contains(QLatin1Char('\\')) || base == QLatin1String(".") ||
        base == QLatin1String(".."))
        return {};
    const QDir d(dir);
    const QString exact = d.filePath(base + ext);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList names =
        d.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (name.size() != base.size() + ext.size()) continue;
        if (!name.startsWith(base) || !name.endsWith(ext, Qt::CaseInsensitive)) continue;
        return d.filePath(name);
    }
    return {};
}
}  // namespace

namespace {
// ".lng" alone names no language: the dialog would offer a place without a name.
bool Is_Language_File_Name(const QString& name)
{
    return name.size() > 4 && name.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive);
}
}  // namespace

bool Is_Language_Folder_Name(const QString& fileName)
{
    return Is_Language_File_Name(fileName) || fileName.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
}

QStringList List_Language_Files(const QString& languageDir)
{
    if (languageDir.isEmpty()) return {};
    const QDir dir(languageDir);
    QStringList out;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        const QString name = fi.fileName();
        if (!Is_Language_File_Name(name)) continue;
        if (fi.isSymLink() || !fi.isFile()) continue;
        // The owner's write permission is the file's read-only attribute here.
        if (!(fi.permissions() & QFileDevice::WriteOwner)) continue;
        out.append(name);
    }
    Sort_Names(out);
    return out;
}

QString Language_Of_File(const QString& fileName)
{
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
}

QString Find_Language_File(const QString& languageDir, const QString& language)
{
    return Find_With_Extension(languageDir, language, QStringLiteral(".lng"));
}

QString Find_Flag_File(const QString& languageDir, const QString& language)
{
    // A picture is loaded without a word: a FIFO would hang the options, a device never end the
    // read. Only a regular file is a flag.
    const auto regular = [](const QString& path) { return Not_Regular_File(path).isEmpty() ? path : QString(); };
    const QString own = regular(Find_With_Extension(languageDir, language, QStringLiteral(".bmp")));
    if (!own.isEmpty()) return own;
    return regular(Find_With_Extension(languageDir, QStringLiteral("DefaultFlag"), QStringLiteral(".bmp")));
}
