#pragma once
#include "image/NetworkCompiler.h"
#include "image/NetworkTables.h"
#include "image/ParameterBlock.h"
#include "platform/SafeSaveAll.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

struct AppContext;

// The two configuration images of the "Update Device UDP" step, built in memory by Create_Bin
// and written by Save_Bin: bank1.bin (the 2048-byte parameter block) and bank2.bin (the
// PROFINET network tables, loaded by the gateway at Network_Load_Address).
constexpr size_t Bank1_Buffer_Size = 131072;
constexpr size_t Bank2_Buffer_Size = 262144;

struct TBin_Images {
    TParameter_Block Parameter_Block;
    TNetwork_Tables Network;
    std::vector<uint8_t> Bank1_Buffer = std::vector<uint8_t>(Bank1_Buffer_Size);
    uint32_t Bank1_Length = 0;
    std::vector<uint8_t> Bank2_Buffer = std::vector<uint8_t>(Bank2_Buffer_Size);
    uint32_t Bank2_Length = 0;
    bool Built = false;          // true after a Create_Bin that succeeded
    int Devices_Compiled = 0;
    QStringList Left_Out;        // devices left out for a missing or unreadable description
    QStringList Duplicates;      // names of station no device can take, devices of one name of
                                 // station or IP address (one line each, Network_Warnings)
    QStringList Defaults_Told;   // description defaults sent otherwise than written (one line each)
    QStringList Derived_Told;    // values of the network file its descriptions give otherwise (one line each)
    QString Defaults_Settings_Told;  // no communication settings: what bank 1 was built from
    QStringList Unread_Told;     // parts of "ParGen.xml" and the network file that are not read and hold nothing built
    QStringList Unread_Told_Whole;  // the same lines with each part's path whole
    bool Unread_Counted = false;  // Unread_Told names the first parts of a file and counts the others
    QStringList Windows1252_Told;  // project files whose texts were read as Windows-1252, or as
                                   // the encoding they name over UTF-8 bytes (one line each)
    QStringList Same_IDs_Told;  // descriptions the network uses whose IDs read alike only as read (one line each)
};

struct Bin_Result {
    // Where a failure happened: building the images in memory, or writing their files.
    enum class Stage { Build, Save };
    bool ok = false;
    Stage stage = Stage::Build;
    QString error;    // why the step must stop; empty when ok
    QString error_details;  // error with every part it names whole, where error cuts one; else empty
    QString warning;  // when ok: devices left out of the image, names of station no device can
                      // take, devices of one name of station or address, description defaults
                      // that are not sent as written (the user should know),
                      // as its box shows it (Readable_Message); else empty
    QString warning_details;  // every line of the warning, each path whole, when the box cuts some; else empty
    // The error or the warning names the first parts of a file that are not read and counts the
    // others by kind (its box says so: Readable_Message's partsCounted).
    bool parts_counted = false;
    QString settings_note;    // when ok and the project has no communication settings: that the
                              // parameter block holds the built-in ones, and which (a box of its own)
};

// `Create_Bin`: builds both images of the open project in memory, in the fixed order: block
// defaults, tables cleared, "ParGen.xml", network compiled (offsets 116 and 120), offsets 640
// and 644, bank 1 with its checksum, bank 2 laid out and written. A damaged "ParGen.xml" or
// network file (or one without its network, or holding parts that the build does not read and
// that may hold devices, slots or values it builds: TNetFile_Read::unbuilt), a required network
// attribute that is absent or no number, a device address or
// name that cannot be sent as written, or a network too large for the image fails with the
// reason; then images.Built is false and nothing may be saved.
Bin_Result Create_Bin(const AppContext& ctx, TBin_Images& images);
// The same with another source of device descriptions (tests).
Bin_Result Create_Bin(const AppContext& ctx, TBin_Images& images, const Description_Opener& openDescription);

// `Save_Bin`: writes bin/bank1.bin and bin/bank2.bin in the project folder (the folder is made
// when missing, and removed again when the save fails; a "bin" that is a link out of the project
// is refused). Both files are replaced together or not at all (Safe_Save_All): a failure names the
// file and the system's reason and leaves both as they were; should putting one back fail as
// well, the error says so. A full disk or a file-size limit says to free space and build again;
// two names that are one file are refused before anything is written.
// Refuses (ok false, nothing written) when the images were not built.
Bin_Result Save_Bin(const AppContext& ctx, const TBin_Images& images);
// The same through another writer of the pair (tests put faults in).
using Pair_Saver = std::function<Save_All_Result(const std::vector<Save_Item>& items)>;
Bin_Result Save_Bin(const AppContext& ctx, const TBin_Images& images, const Pair_Saver& save);

// Create_Bin then Save_Bin: the build half of the "Update Device UDP" step. On failure the
// reason is in error and no file was written (a failed build says which earlier image files are
// kept); on success warning may name devices that were left out for a missing description copy.
Bin_Result Build_Bin_Files(const AppContext& ctx, TBin_Images& images);

// The paths of the two image files of a project folder.
QString Bank1_Path(const QString& projectPath);
QString Bank2_Path(const QString& projectPath);
