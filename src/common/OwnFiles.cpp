#include "common/OwnFiles.h"

#include "common/SettingsFile.h"
#include "platform/FileIdentity.h"
#include "text/LanguageFiles.h"

#include <QDir>
#include <QFile>

namespace {
enum : int {
    kText_Own_ParGen = 3720,
    kText_Own_Network = 3721,
    kText_Own_List = 3722,
    kText_Own_Description_Copies = 3723,  // a new name in the folder of the copies
    kText_Own_Settings = 3724,
    kText_Own_Images = 3880,
    kText_Firmware_Image = 3930,
    kText_Language_File = 3931,
    kText_Catalog_Description = 3932,
    kText_Other_ParGen = 3933,
    kText_Other_Network = 3934,
    kText_Other_List = 3935,
    kText_Other_Description_Copies = 3936,
    kText_Other_Images = 3937,
    kText_Own_Description_Copy = 3938,  // a copy there, by any name that leads to it
    kText_New_Language_File = 3947,     // a new name there that would be read as a language or a flag
    kText_New_Catalog_Description = 3948,  // a new name there that the catalog would load
};

// The folders below a project that take no file but the program's own.
const QString kCopies = QStringLiteral("GSDML");
const QString kImages = QStringLiteral("bin");

// A project's own files and folders: the open one (other empty) or another (other: its name).
std::optional<OwnFile> In_Project(const FileSpot& spot, const QString& folder, const QString& other)
{
    const bool open = other.isEmpty();
    const QDir project(folder);
    for (const ProjectFileName& f : kProjectFileNames) {
        const QString own = project.filePath(QString::fromLatin1(f.name));
        if (!Same_File_Spot(spot, File_Spot(own))) continue;
        const bool parGen = f.field == &ProjectFiles::File_ParGen;
        const bool network = f.field == &ProjectFiles::File_PROFINET_Master_Network;
        const int text = parGen ? (open ? kText_Own_ParGen : kText_Other_ParGen)
                         : network ? (open ? kText_Own_Network : kText_Other_Network)
                                   : (open ? kText_Own_List : kText_Other_List);
        return OwnFile{text, own, other};
    }
    // The network editor keeps its copies of the descriptions there, under their own names.
    const QString copies = project.filePath(kCopies);
    if (const QString entry = File_Spot_Entry(spot, copies); !entry.isEmpty()) {
        if (!open) return OwnFile{kText_Other_Description_Copies, copies, other};
        return spot.exists ? OwnFile{kText_Own_Description_Copy, entry, {}} : OwnFile{kText_Own_Description_Copies, copies, {}};
    }
    // The image build keeps there the configuration images that the update sends to the gateway.
    const QString images = project.filePath(kImages);
    if (File_Spot_In_Folder(spot, images)) return OwnFile{open ? kText_Own_Images : kText_Other_Images, images, other};
    return std::nullopt;
}
}  // namespace

bool Is_Catalog_File_Name(const QString& name)
{
    return name.size() >= 9 && name.startsWith(QLatin1String("GSDML"), Qt::CaseInsensitive) &&
           name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
}

std::optional<OwnFile> Own_File_At(const AppState& state, const QString& firmwareImage, const QString& target)
{
    const FileSpot spot = File_Spot(target);
    if (!spot.valid) return std::nullopt;  // nothing can be written there
    const auto same = [&](const QString& own) { return !own.isEmpty() && Same_File_Spot(spot, File_Spot(own)); };
    if (state.Project_Open())
        if (auto own = In_Project(spot, state.Project_Path, {})) return own;
    if (!state.Exe_Dir.isEmpty() && same(Settings_Path(state))) return OwnFile{kText_Own_Settings, Settings_Path(state), {}};
    // The image the update sends as the gateway's firmware, whether it is there yet or not.
    if (!state.Master_Dir.isEmpty() && !firmwareImage.isEmpty()) {
        const QString firmware = QDir(state.Master_Dir).filePath(firmwareImage);
        if (same(firmware)) return OwnFile{kText_Firmware_Image, firmware, {}};
    }
    // Every file there is read as a language (or its flag), or as a description of the catalog.
    if (spot.exists) {
        if (const QString entry = File_Spot_Entry(spot, state.Language_Dir); !entry.isEmpty())
            return OwnFile{kText_Language_File, entry, {}};
        if (const QString entry = File_Spot_Entry(spot, state.Catalog_Dir); !entry.isEmpty())
            return OwnFile{kText_Catalog_Description, entry, {}};
    } else {
        // A new file there under a name the program reads would be offered as a language, or
        // loaded into the catalog, at the next start: a description read as either.
        const QString name = QFile::decodeName(spot.name);
        if (Is_Language_Folder_Name(name) && File_Spot_In_Folder(spot, state.Language_Dir))
            return OwnFile{kText_New_Language_File, state.Language_Dir, {}};
        if (Is_Catalog_File_Name(name) && File_Spot_In_Folder(spot, state.Catalog_Dir))
            return OwnFile{kText_New_Catalog_Description, state.Catalog_Dir, {}};
    }
    // The other projects keep the same files: opening one later would read the description as
    // its settings, network or list.
    if (state.Projects_Dir.isEmpty()) return std::nullopt;
    const QDir projects(state.Projects_Dir);
    for (const QString& name : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString folder = projects.filePath(name);
        if (state.Project_Open() && Same_Folder(folder, state.Project_Path)) continue;  // told above
        if (auto own = In_Project(spot, folder, name)) return own;
    }
    return std::nullopt;
}
