#include "image/SaveBincc.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "common/UnreadParts.h"
#include "common/UnreadableFile.h"
#include "image/GsdmlDescription.h"
#include "image/ImageError.h"
#include "image/ImageTexts.h"
#include "platform/SafeSave.h"
#include "platform/SafeSaveAll.h"
#include "platform/Trim.h"
#include "profinet/PROFINET_Network_File.h"
#include "profinet/PROFINET_Network_Project.h"
#include "common/ParGenFile.h"
#include "settings/PanelDecl.h"
#include "settings/ParGenChecks.h"
#include "text/Language.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <new>

QString Bank1_Path(const QString& projectPath) { return QDir(projectPath).filePath(QStringLiteral("bin/bank1.bin")); }
QString Bank2_Path(const QString& projectPath) { return QDir(projectPath).filePath(QStringLiteral("bin/bank2.bin")); }

namespace {
// The message names the file whole; a reason that opens with its path ("... is a folder")
// names it again by its file name only, so that the path stands once.
QString Reason_About(const QString& path, const QString& reason)
{
    const QString rest = Reason_Without_Path(path, reason);
    if (!rest.startsWith(path + QLatin1Char(' '))) return rest;
    return QFileInfo(path).fileName() + rest.mid(path.size());
}

// Why a file or folder cannot be read or made, in our words where it is a link that leads to no
// file at all (the system only says "Too many levels of symbolic links"); else the reason given.
QString Reason_Or_Link_Circle(const TLangList& texts, const QString& path, const QString& reason)
{
    QString next;
    switch (Link_Circle(path, &next)) {
    case LinkCircle::Self: return texts[Image_Text::Link_To_Itself];
    case LinkCircle::Circle: return Fill_Text(texts[Image_Text::Link_Round_Circle], {next});
    case LinkCircle::None: break;
    }
    return reason;
}

QString Block_Address(const TParameter_Block& block, size_t offset)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(block.bytes[offset])
        .arg(block.bytes[offset + 1])
        .arg(block.bytes[offset + 2])
        .arg(block.bytes[offset + 3]);
}

QString Defaults_Settings_Text(const TLangList& texts, const QString& parGenPath, const TParameter_Block& block)
{
    QString name;
    for (size_t i = 0; i < Block_Offset::Master_Name_Size && block.bytes[Block_Offset::Master_Name + i]; ++i)
        name += QChar(block.bytes[Block_Offset::Master_Name + i]);
    const uint16_t port = uint16_t(block.bytes[Block_Offset::Slave_Port] | block.bytes[Block_Offset::Slave_Port + 1] << 8);
    return Fill_Text(texts[Image_Text::Built_From_Defaults],
                     {parGenPath, Block_Address(block, Block_Offset::Master_IP), Block_Address(block, Block_Offset::Master_SM),
                      name, Block_Address(block, Block_Offset::Slave_IP), QString::number(port)});
}

// The keys that reach the gateway, checked as Set Communication checks them (a value the dialog
// would refuse, an octet of 300, a port of 70000, an empty octet, would otherwise reach the image
// cut to its field or replaced by a default, without a word), then read into the block.
void Read_Settings_Into(TParameter_Block& block, const ParGenValues& parGen, const TLangList& texts)
{
    for (const char* name : {"CP_PROFINET_Master", "CP_Modbus_TCP_Slave"})
        if (const PanelDecl* panel = Find_Panel(QString::fromLatin1(name)))
            if (const auto failure = Check_Stored(*panel, parGen, texts)) throw Image_Build_Error{Settings_Refusal_Text(texts, *failure)};
    Read_General_Parameters(block, parGen.All(), texts);
}

// What the build takes of the keys: the block they make, or why it stops.
QString Settings_Taken(const ParGenValues& parGen, const TLangList& texts)
{
    TParameter_Block block;
    Init_Parameter_Block(block);
    try {
        Read_Settings_Into(block, parGen, texts);
    } catch (const Image_Build_Error& e) {
        return QLatin1Char('!') + e.message;
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(block.bytes.data()), qsizetype(block.bytes.size()));
}

void Create_Bin_Files(const AppContext& ctx, TBin_Images& images, const Description_Opener& openDescription)
{
    const TLangList& texts = ctx.Lang_List;
    Init_Parameter_Block(images.Parameter_Block);
    Init_Network_Tables(images.Network);
    images.Left_Out.clear();
    images.Duplicates.clear();
    images.Defaults_Told.clear();
    images.Derived_Told.clear();
    images.Windows1252_Told.clear();
    images.Same_IDs_Told.clear();
    images.Defaults_Settings_Told.clear();
    images.Unread_Told.clear();
    images.Unread_Told_Whole.clear();
    images.Unread_Counted = false;
    // Texts an 8-bit editor saved are built as Windows-1252 gives them; the user learns it here too,
    // since the build may run without the file's window ever being opened.
    // Likewise texts read under a single-byte encoding that the file names over UTF-8 bytes.
    const auto tell_windows1252 = [&](const QString& path, const QString& firstText, const XmlDeclaredOverUtf8& declared) {
        if (!firstText.isEmpty())
            images.Windows1252_Told << Fill_Text(texts[Image_Text::Windows1252_Read], {path, Quoted(texts, firstText)});
        if (declared.found())
            images.Windows1252_Told << Declared_Over_Utf8_Text(texts, Image_Text::Declared_Over_Utf8, path, declared);
    };
    images.Devices_Compiled = 0;

    const ParGenValues parGen = Read_ParGen(ctx.state.Files.File_ParGen);
    if (parGen.status == XmlLoadStatus::Malformed)
        throw Image_Build_Error{
            Fill_Text(texts[Image_Text::File_Not_Readable],
                      {ctx.state.Files.File_ParGen,
                       Reason_Or_Link_Circle(texts, ctx.state.Files.File_ParGen,
                                             Reason_About(ctx.state.Files.File_ParGen, parGen.message))})};
    tell_windows1252(ctx.state.Files.File_ParGen, parGen.firstWindows1252, parGen.declaredOverUtf8);
    if (parGen.Exists()) {
        // Read as Set Communication reads it: a key built here that the file holds otherwise
        // (respelled, twice, its text split) stops the build, naming it; other parts are told.
        const ParGenStepCheck check = Check_ParGen_Step(ctx, parGen, General_Parameter_Keys(),
                                                        [&](const ParGenValues& values) { return Settings_Taken(values, texts); });
        // Its opening line, one line per part named, then the counts of those past them.
        if (!check.refusal.isEmpty())
            throw Image_Build_Error{check.refusal, {}, check.refusal.count(QLatin1Char('\n')) > kMax_Unread_Described};
        images.Unread_Told << check.told;
        images.Unread_Told_Whole << check.told;
        images.Unread_Counted = check.told.size() > 1 + kMax_Unread_Described;
    }
    // The settings as Set Communication shows them: a key the file lacks, or the whole file, gives
    // what the window shows for it and would save at its OK.
    Read_Settings_Into(images.Parameter_Block, ParGen_Shown(ctx, parGen), texts);
    // Set Communication was never confirmed: the gateway gets settings the user never chose among
    // them. Built all the same, but told, with the values the block holds.
    if (!parGen.Exists())
        images.Defaults_Settings_Told = Defaults_Settings_Text(texts, ctx.state.Files.File_ParGen, images.Parameter_Block);

    const QString& networkPath = ctx.state.Files.File_PROFINET_Master_Network;
    const TNetFile_Read network = Read_Network_File(networkPath);
    // The build reads the file as the network editor does and tells what the editor tells: a file
    // the editor cannot read stops it, and so do parts the editor would show nothing of where they
    // may hold what the user means to be built (a second network, devices in a second document
    // element, a respelled `Slots` or `Status`); other parts (`<Note/>`, `answertime` beside
    // `AnswerTime`, which no byte of the images comes from) are told, and the images are built.
    if (const QString problem = Network_File_Problem(network.status, network.message, networkPath); !problem.isEmpty())
        throw Image_Build_Error{Fill_Text(texts[Image_Text::File_Not_Readable],
                                          {networkPath, Reason_Or_Link_Circle(texts, networkPath, Reason_About(networkPath, problem))})};
    const QString networkName = QFileInfo(networkPath).fileName();
    // Paths are cut in the box; the details show each whole, so that two parts cut alike can be told apart.
    if (network.unbuilt.Any()) {
        const QString head =
            Fill_Text(texts[Image_Text::Network_Parts_Not_Built], {networkPath, QString::number(network.unbuilt.count)});
        throw Image_Build_Error{(QStringList{head} << Network_Part_Lines(texts, networkName, network.unbuilt)).join(QLatin1Char('\n')),
                                (QStringList{head} << Network_Part_Lines(texts, networkName, network.unbuilt, true))
                                    .join(QLatin1Char('\n')),
                                network.unbuilt.Counts_More()};
    }
    if (network.unread.Any()) {
        const QString head =
            Fill_Text(texts[Image_Text::Network_Parts_Not_Read], {networkPath, QString::number(network.unread.count)});
        images.Unread_Told << head << Network_Part_Lines(texts, networkName, network.unread);
        images.Unread_Told_Whole << head << Network_Part_Lines(texts, networkName, network.unread, true);
        if (network.unread.Counts_More()) images.Unread_Counted = true;
    }
    tell_windows1252(networkPath, network.firstWindows1252, network.declaredOverUtf8);
    const QString gsdmlFolder = QDir(ctx.state.Project_Path).filePath(QStringLiteral("GSDML"));
    const Network_Compile_Result compiled =
        Compile_PROFINET_Network(images.Network, images.Parameter_Block, network.file, gsdmlFolder, openDescription,
                                 Network_Load_Address, Bank2_Buffer_Size, texts);
    images.Parameter_Block.Put_U32(Block_Offset::Devices_Compiled, uint32_t(compiled.Devices_Compiled));
    images.Parameter_Block.Put_U32(Block_Offset::Network_Address, Network_Load_Address);
    images.Devices_Compiled = compiled.Devices_Compiled;
    images.Left_Out = compiled.Left_Out;
    images.Defaults_Told = compiled.Warnings;
    images.Derived_Told = compiled.Derived;
    images.Same_IDs_Told = compiled.Same_IDs;
    // Built as they are, but told: names no device can take, devices the gateway cannot tell apart.
    images.Duplicates = Network_Warnings(network.file, texts, compiled.Left_Out_Positions);

    images.Bank1_Length = 0;
    images.Bank2_Length = 0;
    images.Bank1_Length = uint32_t(Write_Parameter_Block(images.Parameter_Block, 0, images.Bank1_Buffer));
    if (compiled.Image_Length > images.Bank2_Buffer.size())
        throw Image_Build_Error{Fill_Text(texts[Image_Text::Image_Too_Large], {qlonglong(images.Bank2_Buffer.size())})};
    images.Bank2_Length = uint32_t(Write_Network_Image(images.Network, 0, images.Bank2_Buffer));
}

QByteArray Bytes_Of(const std::vector<uint8_t>& buffer, uint32_t length)
{
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), qsizetype(length));
}

}  // namespace

Bin_Result Create_Bin(const AppContext& ctx, TBin_Images& images, const Description_Opener& openDescription)
{
    images.Built = false;
    Bin_Result result;
    if (!ctx.state.Project_Open()) {
        result.error = ctx.Text(Image_Text::Project_Not_Valid);
        return result;
    }
    try {
        Create_Bin_Files(ctx, images, openDescription);
    } catch (const Image_Build_Error& e) {
        result.error = e.message;
        if (e.details != e.message) result.error_details = e.details;
        result.parts_counted = e.partsCounted;
        return result;
    } catch (const std::bad_alloc&) {
        result.error = Fill_Text(ctx.Text(Image_Text::Image_Too_Large), {qlonglong(Bank2_Buffer_Size)});
        return result;
    } catch (const std::exception& e) {
        // Only a fault of our own gets here (a writer that would pass its buffer).
        result.error = QString::fromLocal8Bit(e.what());
        return result;
    }
    images.Built = true;
    result.ok = true;
    result.settings_note = images.Defaults_Settings_Told;
    QStringList warnings;
    if (!images.Left_Out.isEmpty())
        warnings << Fill_Text(ctx.Text(Image_Text::Devices_Left_Out), {images.Left_Out.join(QStringLiteral(", "))});
    QStringList whole = warnings;
    warnings << images.Windows1252_Told << images.Unread_Told << images.Same_IDs_Told << images.Derived_Told
             << images.Duplicates << images.Defaults_Told;
    whole << images.Windows1252_Told << images.Unread_Told_Whole << images.Same_IDs_Told << images.Derived_Told
          << images.Duplicates << images.Defaults_Told;
    // The box shows the first lines; every line stays readable in its details, each path whole.
    const Message_Box_Text box =
        Readable_Message(ctx, warnings.join(QLatin1Char('\n')), {}, whole.join(QLatin1Char('\n')), images.Unread_Counted);
    result.parts_counted = images.Unread_Counted;
    result.warning = box.text;
    result.warning_details = box.details;
    return result;
}

Bin_Result Create_Bin(const AppContext& ctx, TBin_Images& images)
{
    return Create_Bin(ctx, images, Open_GSDML_Description);
}

Bin_Result Save_Bin(const AppContext& ctx, const TBin_Images& images)
{
    return Save_Bin(ctx, images, Safe_Save_All);
}

Bin_Result Save_Bin(const AppContext& ctx, const TBin_Images& images, const Pair_Saver& save)
{
    Bin_Result result;
    if (!images.Built || !ctx.state.Project_Open()) {
        result.error = ctx.Text(Image_Text::Project_Not_Valid);
        return result;
    }
    result.stage = Bin_Result::Stage::Save;
    const QString bank1 = Bank1_Path(ctx.state.Project_Path);
    const QString bank2 = Bank2_Path(ctx.state.Project_Path);
    const QString binDir = QDir(ctx.state.Project_Path).filePath(QStringLiteral("bin"));
    QString reason;
    auto fail = [&](const QString& path) {
        result.error = Fill_Text(ctx.Text(Image_Text::File_Not_Writable), {path, Reason_About(path, reason)});
        return result;
    };
    // A refusal before anything is written: neither image is, which the pair's every refusal says.
    auto refuse = [&](const QString& path) {
        fail(path);
        result.error += QLatin1Char('\n') + Fill_Text(ctx.Text(Image_Text::Images_Kept), {bank1, bank2});
        return result;
    };
    // A "bin" this save makes is removed again when nothing is saved in it.
    const bool binExisted = QFileInfo::exists(binDir) || QFileInfo(binDir).isSymLink();
    const auto removeMadeFolder = [&] {
        if (!binExisted) QDir().rmdir(binDir);
    };
    if (!Make_Folder(binDir, &reason, true)) {
        const bool fileThere = QFileInfo(binDir).isFile();
        result.error = fileThere ? Fill_Text(ctx.Text(Image_Text::File_In_Folder_Place), {binDir})
                                 : Fill_Text(ctx.Text(Image_Text::Folder_Not_Made),
                                             {binDir, Reason_Or_Link_Circle(ctx.Lang_List, binDir, Reason_Without_Path(binDir, reason))});
        return result;
    }
    // The images belong to the project: a "bin" that leads elsewhere receives nothing.
    reason = Link_Leaves_Folder(bank1, ctx.state.Project_Path);
    if (!reason.isEmpty()) {
        removeMadeFolder();
        // Where "bin" itself is the link that leads out, the reason names it, not the file in it.
        const QString home = QFileInfo(ctx.state.Project_Path).canonicalFilePath();
        const QString binReal = QFileInfo(binDir).canonicalFilePath();
        if (QFileInfo(binDir).isSymLink() && binReal != home && !binReal.startsWith(home + QLatin1Char('/')))
            if (const QString binReason = Link_Leaves_Folder(binDir, ctx.state.Project_Path); !binReason.isEmpty())
                reason = binReason;
        return refuse(bank1);
    }

    // A FIFO, socket or device in an image's place belongs to something else (a folder there is
    // refused the same way): it is named and left alone, and neither image is written.
    for (const QString& path : {bank1, bank2}) {
        reason = Not_Regular_File(path);
        if (!reason.isEmpty()) return refuse(path);
    }

    // The gateway must never get a block that announces another network than the one beside it:
    // both files are replaced, or neither.
    const Save_All_Result saved = save({{bank1, Bytes_Of(images.Bank1_Buffer, images.Bank1_Length)},
                                        {bank2, Bytes_Of(images.Bank2_Buffer, images.Bank2_Length)}});
    if (!saved.ok) {
        removeMadeFolder();
        if (saved.same_as >= 0) {
            result.error = Fill_Text(ctx.Text(Image_Text::Same_File), {bank1, bank2, saved.same_file});
        } else {
            const QString& failed = saved.failed == 0 ? bank1 : bank2;
            reason = saved.reason;
            fail(failed);
        }
        // Say exactly where the two files stand, on a line of its own.
        result.error += QLatin1Char('\n');
        result.error += saved.restored
                            ? Fill_Text(ctx.Text(Image_Text::Images_Kept), {bank1, bank2})
                            : Fill_Text(ctx.Text(Image_Text::Image_Not_Put_Back), {saved.restoreFailed, saved.restoreReason});
        // What the user can do about it, where they can.
        if (saved.no_room) result.error += QLatin1Char('\n') + ctx.Text(Image_Text::No_Room);
        return result;
    }
    result.ok = true;
    return result;
}

Bin_Result Build_Bin_Files(const AppContext& ctx, TBin_Images& images)
{
    Bin_Result built = Create_Bin(ctx, images);
    if (!built.ok) {
        // Nothing was written: the images of an earlier build, where there are some, stay.
        QStringList kept;
        if (ctx.state.Project_Open())
            for (const QString& path : {Bank1_Path(ctx.state.Project_Path), Bank2_Path(ctx.state.Project_Path)})
                if (QFileInfo(path).isFile()) kept << path;
        if (!kept.isEmpty()) {
            const QString line = QLatin1Char('\n') + Fill_Text(ctx.Text(Image_Text::Images_Kept_Unbuilt), {kept.join(QStringLiteral(", "))});
            built.error += line;
            if (!built.error_details.isEmpty()) built.error_details += line;
        }
        return built;
    }
    Bin_Result saved = Save_Bin(ctx, images);
    if (!saved.ok) return saved;
    saved.warning = built.warning;
    saved.settings_note = built.settings_note;
    saved.warning_details = built.warning_details;
    saved.parts_counted = built.parts_counted;
    return saved;
}
