#include "common/OwnFiles.h"

#include "common/SettingsFile.h"
#include "platform/FileIdentity.h"

#include <QDir>

namespace {
enum : int {
    kText_Own_ParGen = 3720,
    kText_Own_Network = 3721,
    kText_Own_List = 3722,
    kText_Own_Description_Copies = 3723,
    kText_Own_Settings = 3724,
    kText_Own_Images = 3880,
};
}  // namespace

std::optional<OwnFile> Own_File_At(const AppState& state, const QString& target)
{
    const FileSpot spot = File_Spot(target);
    if (!spot.valid) return std::nullopt;  // nothing can be written there
    const auto same = [&](const QString& own) { return !own.isEmpty() && Same_File_Spot(spot, File_Spot(own)); };
    if (state.Project_Open()) {
        for (const ProjectFileName& f : kProjectFileNames) {
            const QString& own = state.Files.*(f.field);
            if (!same(own)) continue;
            const int text = f.field == &ProjectFiles::File_ParGen                    ? kText_Own_ParGen
                             : f.field == &ProjectFiles::File_PROFINET_Master_Network ? kText_Own_Network
                                                                                      : kText_Own_List;
            return OwnFile{text, own};
        }
        // The network editor keeps its copies of the descriptions there, under their own names.
        const QString copies = QDir(state.Project_Path).filePath(QStringLiteral("GSDML"));
        if (File_Spot_In_Folder(spot, copies)) return OwnFile{kText_Own_Description_Copies, copies};
        // The image build keeps there the configuration images that the update sends to the gateway.
        const QString images = QDir(state.Project_Path).filePath(QStringLiteral("bin"));
        if (File_Spot_In_Folder(spot, images)) return OwnFile{kText_Own_Images, images};
    }
    if (!state.Exe_Dir.isEmpty() && same(Settings_Path(state))) return OwnFile{kText_Own_Settings, Settings_Path(state)};
    return std::nullopt;
}
