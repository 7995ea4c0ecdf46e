// Every file the program writes, through its real writer: values come back exactly as they were
// given (blanks, leading zeros, tabs, non-ASCII), and no writer follows a symbolic link that
// leads out of the file's folder.
#include "common/ParGenFile.h"
#include "common/ProjectFolder.h"
#include "common/SettingsFile.h"
#include "common/StartUp.h"
#include "descriptions/LineWriter.h"
#include "descriptions/WriterFiles.h"
#include "image/SaveBincc.h"
#include "lists/ListEditor.h"
#include "platform/SafeSave.h"
#include "profinet/PROFINETCatalog_Tree.h"
#include "profinet/PROFINET_Network_File.h"
#include "settings/ParGen.h"
#include "support/TestContext.h"
#include "update/UpdateJob.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A one-table list editor on the KNX list file: a row number, a key and a free text.
ListEditorDecl Small_List()
{
    ListEditorDecl d;
    d.instance = "FSmall";
    d.file = &ProjectFiles::File_KNX_SetAccess;
    d.root = "Small";
    d.version = "1.000";
    d.rowErrorText = 837;
    ListTable table;
    table.id = "Rows";
    table.section = {"Rows"};
    table.rows = 2;
    table.key = 1;
    table.enable = EnableRule::None;
    ListColumn name;
    name.header = 815;
    name.attribute = "Name";
    ListColumn note = name;
    note.attribute = "Note";
    table.columns = {ListColumn{}, name, note};
    d.tables = {table};
    return d;
}

const QString kValues[] = {
    QStringLiteral(" "),      QStringLiteral("  "),    QStringLiteral("  x "),
    QStringLiteral("012"),    QStringLiteral("\t"),    QStringLiteral("a\tb"),
    QStringLiteral("Stra\u00dfe \u20ac"),
};

TEST(ProjectFiles, ValuesRoundTripThroughEveryReaderAndWriter)
{
    for (const QString& value : kValues) {
        SCOPED_TRACE(value.toStdString());
        TestContext t;
        t.Open_Project(QStringLiteral("P"));
        AppState& s = t.ctx.state;

        // Settings file: a project named by blanks must not be forgotten at the next start.
        s.Project_Name = value;
        s.Last_IP_Address = value;
        s.Language_Name = value;
        ASSERT_TRUE(Save_Setting(s));
        AppState back = s;
        ASSERT_TRUE(Read_Settings(back).ok());
        EXPECT_EQ(back.Project_Name, value);
        EXPECT_EQ(back.Last_IP_Address, value);
        EXPECT_EQ(back.Language_Name, value);

        // "ParGen.xml", as the dialog, the image compiler and the list editors read it.
        ASSERT_TRUE(Write_ParGen(s.Files.File_ParGen, {{"Eth_Conn_Device_Name", value}, {"PROFINET_Master_NAME_STA", value}},
                                 QStringLiteral("1.108")));
        const ParGenValues parGen = Read_ParGen(s.Files.File_ParGen);
        EXPECT_EQ(parGen.Text("Eth_Conn_Device_Name", "<missing>"), value);
        EXPECT_EQ(parGen.Text("PROFINET_Master_NAME_STA", "<missing>"), value);

        // The network file.
        TNetFile net;
        TNetFile_Device device;
        device.NameOfStation = value;
        device.DeviceName = value;
        net.Devices.push_back(device);
        ASSERT_TRUE(Write_Network_File(s.Files.File_PROFINET_Master_Network, net, QStringLiteral("1.108")));
        const TNetFile_Read readNet = Read_Network_File(s.Files.File_PROFINET_Master_Network);
        ASSERT_EQ(readNet.status, NetFileStatus::Ok);
        ASSERT_EQ(readNet.file.Devices.size(), 1u);
        EXPECT_EQ(readNet.file.Devices[0].NameOfStation, value);
        EXPECT_EQ(readNet.file.Devices[0].DeviceName, value);

        // A list file.
        {
            ListEditor editor(t.ctx, Small_List());
            editor.Show();
            editor.Grid(0).Set_Text(1, 1, QStringLiteral("k"));
            editor.Grid(0).Set_Text(1, 2, value);
            ASSERT_TRUE(editor.OK());
        }
        ListEditor again(t.ctx, Small_List());
        again.Show();
        EXPECT_EQ(again.Grid(0).Text(1, 2), value);
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    }
}

namespace {
struct Encoding {
    const char* name;
    QByteArray declaration;
    QByteArray bytes;  // a text as the editor saved it
    QString text;      // what the user wrote
};

const std::vector<Encoding>& Eight_Bit_Encodings()
{
    static const std::vector<Encoding> encodings = {
        {"Latin-1, no declaration", "", "M\xfcller", QStringLiteral("M\u00fcller")},
        {"windows-1252 named", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n", "M\xfcller \x80 \x93x\x94 \x9f",
         QStringLiteral("M\u00fcller \u20ac \u201cx\u201d \u0178")},
        {"ISO-8859-15 named", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n", "M\xfcller \xa4", QString()},
    };
    return encodings;
}

struct Read {
    bool ok;
    QString text;  // the text as read; when refused, why
};
struct File {
    const char* name;
    std::function<QString(TestContext&)> path;
    std::function<QByteArray(const QByteArray& text)> content;
    std::function<Read(TestContext&)> openAndClose;  // reads as the program does, writes as it does
    QString keptSuffix;  // where a refused file's bytes stay: beside it under this suffix, or in it
};

// Each file that is read at start or by a step and written again.
const std::vector<File>& Eight_Bit_Files()
{
    static const std::vector<File> files = {
        {"settings", [](TestContext& t) { return Settings_Path(t.ctx.state); },
         [](const QByteArray& text) { return "<Conf_Settings><lastproj><projectname>" + text + "</projectname></lastproj></Conf_Settings>"; },
         [](TestContext& t) {
             const SettingsReadResult r = Start_Up(t.ctx, t.dir.path());
             const Read read{r.ok(), r.ok() ? t.ctx.state.Project_Name : r.message};
             EXPECT_TRUE(Save_Setting(t.ctx.state));
             return read;
         },
         QStringLiteral(".unreadable")},
        {"ParGen.xml", [](TestContext& t) { return t.ctx.state.Files.File_ParGen; },
         [](const QByteArray& text) { return "<Par_Gen><Eth_Conn_Device_Name>" + text + "</Eth_Conn_Device_Name></Par_Gen>"; },
         [](TestContext& t) {
             TFParGen d(t.ctx);
             d.show();
             const QStringList errors = t.prompt.Texts(Prompt::Kind::Error);
             if (!errors.isEmpty()) {
                 d.Btn_Cancel->click();  // the message offers OK to replace the file, Cancel to keep it
                 return Read{false, errors.front()};
             }
             const QString text = d.findChild<QLineEdit*>(QStringLiteral("E_EthConn_Device_Name"))->text();
             d.Btn_OK->click();
             EXPECT_TRUE(d.isHidden());
             return Read{true, text};
         },
         QString()},
        {"network file", [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master_Network; },
         [](const QByteArray& text) {
             return "<PROFINET_Master_Network><Network><Device DeviceName=\"" + text + "\"/></Network></PROFINET_Master_Network>";
         },
         [](TestContext& t) {
             // The editor asks before it replaces a file it could not read; it writes what it read.
             const QString path = t.ctx.state.Files.File_PROFINET_Master_Network;
             const TNetFile_Read r = Read_Network_File(path);
             if (r.status != NetFileStatus::Ok) return Read{false, r.message};
             EXPECT_TRUE(Write_Network_File(path, r.file, QStringLiteral("1.108")));
             return Read{true, r.file.Devices.empty() ? QString() : r.file.Devices.front().DeviceName};
         },
         QString()},
        {"list file", [](TestContext& t) { return t.ctx.state.Files.File_KNX_SetAccess; },
         [](const QByteArray& text) { return "<Small><Rows><row Name=\"k\" Note=\"" + text + "\"/></Rows></Small>"; },
         [](TestContext& t) {
             ListEditor editor(t.ctx, Small_List());
             editor.Show();
             if (editor.Load_Status() != XmlLoadStatus::Ok) {
                 const QString why = t.prompt.Texts(Prompt::Kind::Warning).value(0);
                 t.prompt.No(t.ctx.Text(941));
                 EXPECT_FALSE(editor.OK());
                 return Read{false, why};
             }
             const QString text = editor.Grid(0).Text(1, 2);
             EXPECT_TRUE(editor.OK());
             return Read{true, text};
         },
         QString()},
    };
    return files;
}

std::vector<std::string> Eight_Bit_File_Names()
{
    std::vector<std::string> names;
    for (const File& f : Eight_Bit_Files()) names.push_back(f.name);
    return names;
}

// One file per test, so that they run side by side.
class ProjectFilesEightBit : public ::testing::TestWithParam<std::string> {};
}  // namespace

// Texts saved by an 8-bit editor in each file that is read at start or by a step and written
// again: Latin-1 bytes under no declaration (read as Windows-1252 in every file), Windows-1252
// named (bytes 0x80-0x9F and 0xFC), and an encoding the program does not read, named. After the start and close (or the opening and
// OK) each text is as the user wrote it; or the file was refused, and then its bytes are all
// still there: the user was asked before anything replaces it (and says No here) or, for the
// settings, they are kept in a copy.
TEST_P(ProjectFilesEightBit, TextsOfAnEightBitEditorSurviveEveryFileReadAndWrittenAgain)
{
    const auto found = std::find_if(Eight_Bit_Files().begin(), Eight_Bit_Files().end(),
                                    [this](const File& file) { return file.name == GetParam(); });
    ASSERT_NE(found, Eight_Bit_Files().end());
    const File& f = *found;
    for (const Encoding& e : Eight_Bit_Encodings()) {
        SCOPED_TRACE(std::string(f.name) + ", " + e.name);
        TestContext t;
        t.Open_Project(QStringLiteral("P"));
        const QString path = f.path(t);
        const QByteArray original = e.declaration + f.content(e.bytes);
        Write_All(path, original);
        const Read read = f.openAndClose(t);
        // One rule for every file: only the encoding the program does not decode is refused.
        const bool readable = !e.text.isEmpty();
        EXPECT_EQ(read.ok, readable) << read.text.toStdString();
        if (readable) {
            EXPECT_EQ(read.text, e.text);
            // Written again in UTF-8, and read so the next time.
            const QByteArray saved = Read_All(path);
            EXPECT_TRUE(saved.contains(e.text.toUtf8())) << saved.toStdString();
            EXPECT_FALSE(saved.startsWith("<?xml"));
            t.prompt.Clear_Messages();
            const Read again = f.openAndClose(t);
            EXPECT_TRUE(again.ok);
            EXPECT_EQ(again.text, e.text);
            EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        } else {
            EXPECT_EQ(Read_All(path + f.keptSuffix), original);
            if (e.text.isEmpty()) {
                EXPECT_TRUE(read.text.contains(QLatin1String("\"ISO-8859-15\""))) << read.text.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProjectFilesEightBit, ::testing::ValuesIn(Eight_Bit_File_Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Every writer of the program's own files, each on its real path in the open project: the
// GSDML file the catalog copy takes and the images the bank writers take come from the caller.
struct Writer {
    const char* name;
    std::function<QString()> file;                 // the path the writer writes
    std::function<bool(QString* error)> write;     // runs the real writer
};

std::vector<Writer> Every_Writer(TestContext& t, const QString& project, const QString& gsdml, TBin_Images& images)
{
    AppState& s = t.ctx.state;
    return {
        {"settings", [&] { return Settings_Path(s); }, [&](QString* e) { return Save_Setting(s, e); }},
        {"ParGen.xml", [&] { return s.Files.File_ParGen; },
         [&](QString* e) { return Write_ParGen(s.Files.File_ParGen, {{"Eth_Conn_Device_Name", "gw"}}, "1.108", e); }},
        {"network file", [&] { return s.Files.File_PROFINET_Master_Network; },
         [&](QString* e) { return Write_Network_File(s.Files.File_PROFINET_Master_Network, TNetFile{}, "1.108", e); }},
        {"list file", [&] { return s.Files.File_KNX_SetAccess; },
         [&](QString* e) {
             ListEditor editor(t.ctx, Small_List());
             editor.Show();
             // Read through the link, the target is no list file: the user agrees to replace it.
             if (t.prompt.Count(Prompt::Kind::Warning) > 0) t.prompt.Yes(t.ctx.Text(941));
             const bool ok = editor.OK();
             if (!ok && !t.prompt.Texts(Prompt::Kind::Error).isEmpty()) *e = t.prompt.Texts(Prompt::Kind::Error).back();
             t.prompt.Clear_Messages();
             return ok;
         }},
        {"bank1.bin", [&] { return Bank1_Path(project); },
         [&](QString* e) {
             const Bin_Result r = Build_Bin_Files(t.ctx, images);
             *e = r.error;
             return r.ok;
         }},
        {"bank2.bin", [&] { return Bank2_Path(project); },
         [&](QString* e) {
             const Bin_Result r = Build_Bin_Files(t.ctx, images);
             *e = r.error;
             return r.ok;
         }},
        {"updater job file", [&] { return QDir(s.Exe_Dir).filePath(QLatin1String(kUpdate_Job_File)); },
         [&](QString* e) {
             const UpdateJob job{QStringLiteral("10.0.0.1"), 0, true, s.Master_Dir, s.Project_Path};
             return Write_Update_Job(QDir(s.Exe_Dir).filePath(QLatin1String(kUpdate_Job_File)), t.ctx.model.Updater, job, e);
         }},
        {"catalog copy", [&] { return QDir(s.Catalog_Dir).filePath(QFileInfo(gsdml).fileName()); },
         [&](QString* e) { return Copy_Description_File(gsdml, QDir(s.Catalog_Dir).filePath(QFileInfo(gsdml).fileName()), e); }},
        {"description file", [&] { return QDir(project).filePath(QStringLiteral("node.eds")); },
         [&](QString* e) {
             Line_Writer lines(File_Charset::Ascii);
             for (int i = 0; i < 40; ++i) lines.Line(QStringLiteral("[1A%1sub0]").arg(i, 2, 10, QLatin1Char('0')));
             const bool ok = Save_Lines(t.ctx, lines, QDir(project).filePath(QStringLiteral("node.eds")));
             if (!ok && !t.prompt.Texts(Prompt::Kind::Error).isEmpty()) *e = t.prompt.Texts(Prompt::Kind::Error).back();
             t.prompt.Clear_Messages();
             return ok;
         }},
    };
}

// Each writer with a symbolic link in place of its file, pointing at a file outside: the target
// keeps its bytes, the writer fails with a reason that names the link, the link stays.
TEST(ProjectFiles, NoWriterFollowsALinkOutOfItsFolder)
{
    TestContext t;
    const QString project = t.Open_Project(QStringLiteral("Received"));
    QTemporaryDir home;
    const QString victim = QDir(home.path()).filePath(QStringLiteral(".bashrc"));
    const QByteArray precious("export PATH=/usr/bin\n");

    const QString gsdml = QDir(home.path()).filePath(QStringLiteral("GSDML-V2.3-Maker-Dev-20200101.xml"));
    Write_All(gsdml, "<ISO15745Profile/>");
    TBin_Images images;
    const std::vector<Writer> writers = Every_Writer(t, project, gsdml, images);
    ASSERT_TRUE(QDir().mkpath(QDir(project).filePath(QStringLiteral("bin"))));
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        Write_All(victim, precious);
        const QString file = w.file();
        QFile::remove(file);
        ASSERT_TRUE(QFile::link(victim, file));
        QString error;
        EXPECT_FALSE(w.write(&error));
        EXPECT_EQ(Read_All(victim), precious);
        EXPECT_TRUE(QFileInfo(file).isSymLink());
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
        QFile::remove(file);
        // Without the link the same writer works: the refusal was the link's.
        EXPECT_TRUE(w.write(&error)) << error.toStdString();
    }
}

}  // namespace

namespace {

// Each writer replacing a file bigger than the space left: the write fails with the system's
// reason and the old file keeps every byte. (A buffered save that meets the full disk only when
// it flushes must not put the short file in place.)
TEST(ProjectFiles, NoWriterReplacesAFileWhenTheDiskIsFull)
{
    TestContext t;
    const QString project = t.Open_Project(QStringLiteral("Full"));
    QTemporaryDir home;
    const QString gsdml = QDir(home.path()).filePath(QStringLiteral("GSDML-V2.3-Maker-Dev-20200101.xml"));
    Write_All(gsdml, "<ISO15745Profile>" + QByteArray(3000, ' ') + "</ISO15745Profile>");
    TBin_Images images;
    ASSERT_TRUE(QDir().mkpath(QDir(project).filePath(QStringLiteral("bin"))));
    const QString diskFull = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const Writer& w : Every_Writer(t, project, gsdml, images)) {
        SCOPED_TRACE(w.name);
        const QString file = w.file();
        // What this writer writes, so that the space left can be less than that.
        QString error;
        ASSERT_TRUE(w.write(&error)) << error.toStdString();
        const QByteArray good = Read_All(file);
        const qint64 size = good.size();
        ASSERT_GT(size, 16);
        // The user's earlier file: complete, and bigger than the space that is left.
        QByteArray old;
        for (int i = 0; old.size() <= 2 * size; ++i) old += QByteArray::number(i) + " earlier line\n";
        QFile::remove(file);
        Write_All(file, old);
        const QStringList before = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        bool written = true;
        {
            const File_Size_Limit full(rlim_t(size / 2));
            written = w.write(&error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(Read_All(file), old);
        EXPECT_TRUE(error.contains(diskFull)) << error.toStdString();
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden), before);
        Write_All(file, good);  // the writers after this one read it
    }
}

}  // namespace
