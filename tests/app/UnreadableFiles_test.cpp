// Every file the program reads follows one rule: texts an 8-bit editor saved are read as
// Windows-1252 and told, a declared ISO-8859-1 reads as Windows-1252 (however long the
// declaration), a declared single-byte encoding over UTF-8 bytes is told, a declared encoding the
// program does not decode matters only where a byte is not ASCII, and a file that cannot be read
// keeps its bytes beside it, never over an earlier copy, before anything replaces it. The same
// damaged files for the settings file, "ParGen.xml", the network file and a list: after opening
// and OK (start and close for the settings), no crash, and nothing the user had is lost or changed
// without a word.

#include "app/MarvaneFirmWare.h"
#include "common/SettingsFile.h"
#include "lists/ListEditor.h"
#include "lists/PROFINET_Master_List.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "profinet/PROFINET_Network_File.h"
#include "settings/ParGen.h"

#include "support/FileSizeLimit.h"
#include "support/PrivateMount.h"
#include "support/SplitTable.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
using Kind = Prompt::Kind;

// A description the network file's device takes, from the network tests' fixtures.
constexpr const char* kNetA = "GSDML-V2.4-Marvane-NetA-20240101.xml";
QString Network_Fixture_Dir() { return QStringLiteral(MARVANE_FIXTURES "/network"); }

// One kind of file: where it is, its bytes holding a text (after an optional declaration) and
// elements nested somewhere inside (nest), and what the program makes of it from opening to OK.
struct FileKind {
    const char* name;
    qint64 limit;  // the largest file the reader takes
    std::function<QString(TestContext&)> path;
    std::function<QByteArray(const QByteArray& text, const QByteArray& nest)> body;
    // Opens the file as the user does, then OK (start, then close); returns the text shown. The
    // file may hold elements its window does not show (nested).
    std::function<QString(TestContext&, bool unreadable, bool nested)> open_and_ok;
};

QByteArray Slave_Row(const QByteArray& mnemonic, const QByteArray& nest = {})
{
    return "<row Enable='Y' IP_Address='192.168.1.10' Start_Input='0' Num_Input='10' Start_Output='0' "
           "Num_Output='20' Time_Poll='100' PROFINET_Name_of_Station='dev1' PROFINET_Num_Input='4' "
           "PROFINET_Num_Output='8' Mnemonic='" +
           mnemonic + (nest.isEmpty() ? "'/>" : "'>" + nest + "</row>");
}

std::vector<FileKind> Kinds()
{
    return {
        {"settings file", kXml_Small_Max_Bytes, [](TestContext& t) { return Settings_Path(t.ctx.state); },
         [](const QByteArray& text, const QByteArray& nest) {
             return "<Conf_Settings>" + nest + "<lastipadd><ipaddress>" + text + "</ipaddress></lastipadd></Conf_Settings>";
         },
         [](TestContext& t, bool, bool nested) {
             QString shown;
             {
                 TFMarvaneFirmWare w(t.ctx, t.dir.path());
                 // The nest is an element the program does not read: told at start, asked about at close.
                 if (nested && t.ctx.state.Settings_Unread_Parts > 0)
                     t.prompt.Yes(Fill_Text(t.ctx.Text(3664), {Settings_Path(t.ctx.state), QStringLiteral("1")}));
                 shown = t.ctx.state.Last_IP_Address;
                 w.close();
             }
             return shown;
         }},
        {"ParGen.xml", kXml_Small_Max_Bytes, [](TestContext& t) { return t.ctx.state.Files.File_ParGen; },
         [](const QByteArray& text, const QByteArray& nest) {
             return "<Par_Gen>" + nest + "<Eth_Conn_Device_Name>" + text + "</Eth_Conn_Device_Name></Par_Gen>";
         },
         [](TestContext& t, bool, bool) {
             TFParGen d(t.ctx);
             d.show();
             const QString shown = d.findChild<QLineEdit*>(QStringLiteral("E_EthConn_Device_Name"))->text();
             d.Btn_OK->click();
             EXPECT_TRUE(d.isHidden());
             return shown;
         }},
        {"network file", kXml_Max_Bytes, [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master_Network; },
         [](const QByteArray& text, const QByteArray& nest) {
             return "<PROFINET_Master_Network>" + nest + "<Network><Device GSDML_FileName=\"" + QByteArray(kNetA) +
                    "\" NameOfStation=\"" + text +
                    "\" DeviceName=\"NetA Device\" DeviceNameID=\"IDT_NAME_DAP\" DeviceCategoryRef=\"CAT_IO\" "
                    "IPAddress=\"10.0.0.1\" UpdateTime=\"0\" SendClock=\"32\" ReductionRadio=\"2\" AnswerTime=\"0\"/>"
                    "</Network></PROFINET_Master_Network>";
         },
         [](TestContext& t, bool unreadable, bool nested) {
             TNetwork_Editor editor(t.ctx);
             editor.Show();
             const QString shown =
                 editor.List_PROFINET_Device.empty() ? QString() : editor.List_PROFINET_Device[0].FNameOfStation;
             if (unreadable) t.prompt.Yes(t.ctx.Text(1141));
             else if (nested) t.prompt.Yes(Fill_Text(t.ctx.Text(3545), {qlonglong(1)}));  // the nest, told at opening
             EXPECT_TRUE(editor.OK());
             return shown;
         }},
        {"list file", kXml_Max_Bytes, [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master; },
         [](const QByteArray& text, const QByteArray& nest) { return "<R>" + Slave_Row(text, nest) + "</R>"; },
         [](TestContext& t, bool unreadable, bool nested) {
             ListEditor editor(t.ctx, PROFINET_Master_Decl());
             editor.Show();
             const QString shown = editor.Cell(0, 1, 11);
             if (unreadable) t.prompt.Yes(t.ctx.Text(941));
             else if (nested) t.prompt.Yes(t.ctx.Text(949));  // what the list does not show was told at opening
             EXPECT_TRUE(editor.OK());
             return shown;
         }},
    };
}

struct Damage {
    const char* name;
    QByteArray declaration;  // before the document element
    QByteArray text;         // the user's text as the file holds it ("\x01": half a surrogate pair, in UTF-16)
    QString read;            // what it is; empty: the file cannot be read
    QStringList told;        // what a message at opening says (all of it); empty: no word about the encoding
    bool cut = false;        // the file ends in the middle of the document
    QByteArray bottom = {};  // not empty: elements nested as deep as the file may be, this at the bottom
    bool utf16 = false;      // the file in UTF-16 with a byte-order mark
};

const QStringList kWindows1252 = {QStringLiteral("Windows-1252")};
const Damage kDamages[] = {
    {"Windows-1252 bytes without a declaration", "", "gw-M\xfcller", QStringLiteral("gw-M\u00fcller"), kWindows1252},
    {"ISO-8859-1 declared, with a euro sign saved by a Windows editor", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
     "Plant \x80 7", QStringLiteral("Plant \u20ac 7"), {}},
    {"ISO-8859-1 declared after 600 blanks, with a euro sign",
     "<?xml version=\"1.0\"" + QByteArray(600, ' ') + "encoding=\"ISO-8859-1\"?>", "Plant \x80 7",
     QStringLiteral("Plant \u20ac 7"), {}},
    {"windows-1252 declared over bytes a UTF-8 editor saved", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>",
     "gw-M\xc3\xbcller", QStringLiteral("gw-M\u00c3\u00bcller"),
     {QStringLiteral("\"windows-1252\""), QStringLiteral("\"gw-M\u00c3\u00bcller\""), QStringLiteral("\"gw-M\u00fcller\"")}},
    {"an encoding the program does not decode, ASCII only", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>",
     "Plant 7", QStringLiteral("Plant 7"), {}},
    {"an encoding the program does not decode, with a byte above 0x7F",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", "gw-M\xfcller", QString(), {}},
    {"not well-formed", "", "gw-Mueller", QString(), {}, true},
    {"a reference to U+0000 in a comment at the bottom of a deep nest", "", "gw-7", QStringLiteral("gw-7"), {}, false,
     "<!-- &#0; -->"},
    {"a reference to U+0000 in a text at the bottom of a deep nest", "", "gw-7", QString(), {QStringLiteral("U+0000")},
     false, "&#0;"},
    {"a deep nest in UTF-16", "", "gw-7", QStringLiteral("gw-7"), {}, false, "x", true},
    {"a reference to U+0000 at the bottom of a deep nest in UTF-16", "", "gw-7", QString(), {QStringLiteral("U+0000")},
     false, "&#0;", true},
    {"half a surrogate pair in UTF-16", "", "gw\x01x", QString(), {QStringLiteral("surrogate")}, false, {}, true},
    {"a reference to half a surrogate pair", "", "gw&#xD800;x", QString(), {QStringLiteral("surrogate")}},
    {"an internal entity", "<!DOCTYPE R [<!ENTITY co \"Plant\">]>", "&co;-gw", QString(), {QStringLiteral("\"co\"")}},
};

// The file's bytes: in UTF-16 with a byte-order mark, "\x01" as the first half of a surrogate pair.
QByteArray File_Bytes(const FileKind& kind, const Damage& damage)
{
    QByteArray nest;
    if (!damage.bottom.isEmpty()) {
        const qint64 unit = damage.utf16 ? 2 : 1;
        const int depth = int(std::min<qint64>(200000, (kind.limit - 4096) / (7 * unit)));
        nest = QByteArray("<a>").repeated(depth) + damage.bottom + QByteArray("</a>").repeated(depth);
    }
    QByteArray bytes = damage.declaration + kind.body(damage.text, nest);
    if (damage.cut) bytes.chop(5);
    if (!damage.utf16) return bytes;
    QString text = QString::fromUtf8(bytes);
    text.replace(QChar(1), QChar(0xD800));
    return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}
}  // namespace

// The table runs as tests side by side: for each kind of file, a part of the damages.
constexpr size_t kDamageParts = 3;
class FilesOfAKind : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

// Also a file nested deeper than any stack allows, in UTF-8 and UTF-16: read or refused, never a
// crash. A text the program does not read as its user wrote it (a declaration the bytes do not fit,
// half a surrogate pair, an entity) is told, or the file is refused and kept.
TEST_P(FilesOfAKind, EveryFileReadsByOneRuleAndKeepsWhatItCannotRead)
{
    const std::vector<FileKind> kinds = Kinds();
    const auto [kindNo, damagePart] = GetParam();
    for (const FileKind& kind : Rows_Of_Part<FileKind>(kinds, kindNo, kinds.size())) {
        for (const Damage& damage : Rows_Of_Part<Damage>(kDamages, damagePart, kDamageParts)) {
            SCOPED_TRACE(std::string(kind.name) + ": " + damage.name);
            TestContext t;
            t.Open_Project(QStringLiteral("P"));
            const QString project = t.ctx.state.Project_Path;
            QDir(project).mkpath(QStringLiteral("GSDML"));
            QFile::copy(Network_Fixture_Dir() + "/" + kNetA, QDir(project).filePath(QStringLiteral("GSDML/") + kNetA));
            const QString path = kind.path(t);
            const QByteArray bytes = File_Bytes(kind, damage);
            ASSERT_LE(bytes.size(), kind.limit);
            Write_All(path, bytes);
            const bool unreadable = damage.read.isEmpty();
            // An earlier copy of another damaged file is never written over.
            if (unreadable) Write_All(path + ".unreadable", "an earlier copy");

            const QString shown = kind.open_and_ok(t, unreadable, !damage.bottom.isEmpty());

            const QStringList texts = t.prompt.Texts();
            const QString all = texts.join(QLatin1Char('|'));
            const bool told = std::any_of(texts.begin(), texts.end(), [&](const QString& m) {
                return !damage.told.isEmpty() &&
                       std::all_of(damage.told.begin(), damage.told.end(), [&](const QString& w) { return m.contains(w); });
            });
            EXPECT_EQ(told, !damage.told.isEmpty()) << all.toStdString();
            if (!unreadable) {
                EXPECT_EQ(shown, damage.read);
                // The text is stored as read, in UTF-8.
                const QByteArray saved = Read_All(path);
                EXPECT_TRUE(saved.contains(damage.read.toUtf8())) << saved.left(200).toStdString();
                // The settings file, which has no Cancel, keeps bytes that may have been read
                // otherwise than they were written (a declaration they do not fit, texts read as
                // Windows-1252) beside it before the close saves the texts as read.
                if (std::string_view(kind.name) == "settings file" &&
                    (all.contains(QLatin1String("UTF-8 too")) || all.contains(QLatin1String("Windows-1252"))))
                    EXPECT_TRUE(Read_All(path + ".unreadable") == bytes);
                else
                    EXPECT_FALSE(QFile::exists(path + ".unreadable"));
                if (damage.told.isEmpty()) {
                    EXPECT_FALSE(all.contains(QLatin1String("Windows-1252")) || all.contains(QLatin1String("UTF-8 too")))
                        << all.toStdString();
                }
                continue;
            }
            // The bytes are kept beside the file, under a name the user is given; the earlier
            // copy is as it was.
            const QString kept = path + ".unreadable-2";
            EXPECT_TRUE(Read_All(kept) == bytes);
            EXPECT_EQ(Read_All(path + ".unreadable"), "an earlier copy");
            EXPECT_TRUE(all.contains(kept)) << all.left(2000).toStdString();
            EXPECT_TRUE(QFile::exists(path));
            EXPECT_TRUE(t.prompt.Texts(Kind::Error).isEmpty() || kind.name == std::string("ParGen.xml"))
                << all.left(2000).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UnreadableFiles, FilesOfAKind,
                         ::testing::Combine(::testing::Range<size_t>(0, Kinds().size()), ::testing::Range<size_t>(0, kDamageParts)));

// Something other than a regular file in place of the settings file: a link to an endless
// device, a FIFO no one writes to. The start reads nothing from it (it would never end), says
// what is there, and neither copies nor replaces it at the close.
TEST(UnreadableFiles, ASettingsFileThatIsNoRegularFileIsNamedAndLeftAlone)
{
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* told;
    } cases[] = {
        {"a link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }, "a device"},
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }, "a FIFO"},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }, "a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        const QString path = Settings_Path(t.ctx.state);
        c.make(path);
        const QFileInfo before(path);
        {
            TFMarvaneFirmWare w(t.ctx, t.dir.path());
            EXPECT_EQ(t.ctx.state.Last_IP_Address, "192.168.2.205");  // the default
            w.close();
        }
        const QString all = t.prompt.Texts().join(QLatin1Char('|'));
        EXPECT_TRUE(all.contains(QLatin1String(c.told))) << all.toStdString();
        EXPECT_TRUE(all.contains(path)) << all.toStdString();
        // Nothing copied, nothing moved, nothing written in its place.
        EXPECT_FALSE(QFileInfo::exists(path + ".unreadable"));
        EXPECT_FALSE(QFileInfo(path + ".unreadable").isSymLink());
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_FALSE(after.isFile() && !after.isSymLink());
    }
}

// A settings file that is a link to itself, or round a circle of links, holds no settings: at
// start the user is told so and where the link is now (moved aside, as a file that cannot be read
// is), and the close saves the session's settings in its place, which the next start reads
// without a word.
TEST(UnreadableFiles, ASettingsFileThatIsALinkToNoFileIsMovedAsideAndTheCloseSavesTheSettings)
{
    for (const bool circle : {false, true}) {
        SCOPED_TRACE(circle ? "round a circle" : "to itself");
        TestContext t;
        const QString path = Settings_Path(t.ctx.state);
        const QString other = path + ".old";
        // By its own name, as a user makes it: "ln -s Marvane.xml Marvane.xml".
        ASSERT_TRUE(QFile::link(circle ? QString("Marvane.xml.old") : QString("Marvane.xml"), path));
        if (circle) {
            ASSERT_TRUE(QFile::link("Marvane.xml", other));
        }
        const QString kept = path + ".unreadable";
        {
            TFMarvaneFirmWare w(t.ctx, t.dir.path());
            ASSERT_EQ(t.prompt.Texts().size(), 1) << t.prompt.Texts().join('|').toStdString();
            const QString told = t.prompt.Texts(Prompt::Kind::Warning).value(0);
            EXPECT_TRUE(told.startsWith("The settings file " + path +
                                        (circle ? " was a link that leads round a circle of links (through " + other + ")"
                                                : " was a link that points to itself")))
                << told.toStdString();
            EXPECT_TRUE(told.contains("The link is now " + kept + ";")) << told.toStdString();
            EXPECT_FALSE(told.contains("missing file")) << told.toStdString();
            // The link itself, as it was, under the kept name; nothing in its place yet.
            EXPECT_TRUE(QFileInfo(kept).isSymLink());
            EXPECT_EQ(QFile::symLinkTarget(kept), circle ? other : path);
            EXPECT_FALSE(QFileInfo(path).isSymLink() || QFileInfo::exists(path));
            // What the session changes is what the close saves.
            t.ctx.state.Last_IP_Address = QStringLiteral("10.1.2.3");
            t.prompt.Clear_Messages();
            w.close();
            EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        }
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_TRUE(Read_All(path).contains("<ipaddress>10.1.2.3</ipaddress>")) << Read_All(path).toStdString();
        EXPECT_EQ(QFile::symLinkTarget(kept), circle ? other : path);
        // The next start reads them without a word.
        TFMarvaneFirmWare again(t.ctx, t.dir.path());
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        EXPECT_EQ(t.ctx.state.Last_IP_Address, "10.1.2.3");
    }
}

// Where the link to itself cannot be moved aside (the program folder is read-only), the start says
// what the user must do, and the close that cannot save says so: the session's settings are never
// lost without a word. The link stays as it was.
TEST(UnreadableFiles, ASettingsLinkThatCannotBeMovedIsToldAtStartAndAtClose)
{
    TestContext t;
    const QString program = t.Path(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(program));
    Private_Tmpfs fs(program, "size=64k");
    if (!fs.Mounted()) GTEST_SKIP() << fs.Why_Not();
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE", "PROFINET_Catalog"}) ASSERT_TRUE(QDir(program).mkdir(folder));
    const QString path = QDir(program).filePath(QStringLiteral("Marvane.xml"));
    ASSERT_TRUE(QFile::link(QStringLiteral("Marvane.xml"), path));
    ASSERT_TRUE(fs.Remount_Read_Only()) << std::strerror(errno);
    const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
    {
        TFMarvaneFirmWare w(t.ctx, program);
        const QString start = t.prompt.Texts().join('|');
        EXPECT_TRUE(start.contains(path + " is a symbolic link that points to itself")) << start.toStdString();
        EXPECT_TRUE(start.contains("remove the link to save here")) << start.toStdString();
        EXPECT_TRUE(start.contains("could not be moved aside to " + path + ".unreadable: " + readOnly)) << start.toStdString();
        t.ctx.state.Last_IP_Address = QStringLiteral("10.1.2.3");
        t.prompt.Clear_Messages();
        w.close();
        const QStringList errors = t.prompt.Texts(Prompt::Kind::Error);
        ASSERT_EQ(errors.size(), 1) << t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(errors.front().startsWith("Error! The settings could not be saved")) << errors.front().toStdString();
        EXPECT_TRUE(errors.front().contains(path + " is a symbolic link that points to itself")) << errors.front().toStdString();
        EXPECT_TRUE(errors.front().contains(readOnly)) << errors.front().toStdString();
    }
    EXPECT_EQ(QFile::symLinkTarget(path), path);
}

// A long text an 8-bit editor saved (a description, a name pasted twice) is quoted cut in the
// warning of every file that quotes it, as in the settings file's: the box stays one that can be
// read.
TEST(UnreadableFiles, ALongTextReadAsWindows1252IsQuotedCutInEveryWarning)
{
    const QByteArray text = "M\xfcller-" + QByteArray(400, 'a');
    const QString read = QStringLiteral("M\u00fcller-") + QString(400, QLatin1Char('a'));
    const QString quoted = read.left(80) + QString::fromUtf8("… [cut here: the text has 407 characters]");
    // The warning comes when the file is opened.
    const std::map<std::string, std::function<void(TestContext&)>> open = {
        {"settings file", [](TestContext& t) { TFMarvaneFirmWare(t.ctx, t.dir.path()).close(); }},
        {"ParGen.xml", [](TestContext& t) { TFParGen(t.ctx).show(); }},
        {"network file", [](TestContext& t) { TNetwork_Editor(t.ctx).Show(); }},
        {"list file", [](TestContext& t) { ListEditor(t.ctx, PROFINET_Master_Decl()).Show(); }},
    };
    for (const FileKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TestContext t;
        t.Open_Project(QStringLiteral("P"));
        const QString project = t.ctx.state.Project_Path;
        QDir(project).mkpath(QStringLiteral("GSDML"));
        QFile::copy(Network_Fixture_Dir() + "/" + kNetA, QDir(project).filePath(QStringLiteral("GSDML/") + kNetA));
        Write_All(kind.path(t), kind.body(text, {}));
        open.at(kind.name)(t);
        QStringList told;
        for (const QString& w : t.prompt.Texts(Kind::Warning))
            if (w.contains(QLatin1String("Windows-1252"))) told << w;
        ASSERT_EQ(told.size(), 1) << t.prompt.Texts().join('|').toStdString();
        // The list's warning names the cell instead of quoting it.
        if (kind.name != std::string_view("list file")) {
            EXPECT_TRUE(told[0].contains("\"" + quoted + "\"")) << told[0].toStdString();
        }
        EXPECT_FALSE(told[0].contains(read.left(81))) << told[0].toStdString();
    }
}

// A FIFO or a folder in the place of a project file: the window opens with what it shows for a
// missing file, says what is there and that its OK button cannot save while it is there (no
// promise of keeping it aside, no question to replace it), and OK saves nothing and says so.
TEST(UnreadableFiles, AProjectFileThatIsNoRegularFileIsNamedAndOkDoesNotOfferToReplaceIt)
{
    struct Kind_Steps {
        const char* name;
        std::function<QString(TestContext&)> path;
        std::function<bool(TestContext&)> open_and_ok;  // true: the window closed
    };
    const Kind_Steps kinds[] = {
        {"ParGen.xml", [](TestContext& t) { return t.ctx.state.Files.File_ParGen; },
         [](TestContext& t) {
             TFParGen d(t.ctx);
             d.show();
             d.Btn_OK->click();
             return d.isHidden();
         }},
        {"network file", [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master_Network; },
         [](TestContext& t) {
             TNetwork_Editor editor(t.ctx);
             editor.Show();
             return editor.OK();
         }},
        {"list file", [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master; },
         [](TestContext& t) {
             ListEditor editor(t.ctx, PROFINET_Master_Decl());
             editor.Show();
             return editor.OK();
         }},
    };
    for (const Kind_Steps& kind : kinds) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (fifo ? ": a FIFO" : ": a folder"));
            TestContext t;
            t.Open_Project(QStringLiteral("P"));
            const QString path = kind.path(t);
            if (fifo) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            } else {
                ASSERT_TRUE(QDir().mkdir(path));
            }
            EXPECT_FALSE(kind.open_and_ok(t));
            const QStringList texts = t.prompt.Texts();
            ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
            EXPECT_TRUE(texts[0].contains(path + (fifo ? " is a FIFO" : " is a folder"))) << texts[0].toStdString();
            EXPECT_TRUE(texts[0].contains("OK button cannot save")) << texts[0].toStdString();
            EXPECT_FALSE(texts[0].contains("under another name") || texts[0].contains("asks before replacing"))
                << texts[0].toStdString();
            EXPECT_EQ(t.prompt.Messages()[1].kind, Kind::Error);
            EXPECT_TRUE(texts[1].contains("nothing was saved")) << texts[1].toStdString();
            EXPECT_EQ(QFileInfo(path).isDir(), !fifo);
            EXPECT_FALSE(QFileInfo::exists(path + ".unreadable"));
        }
    }
}

// A link to a missing file in the place of a file has no bytes to keep: no message promises to
// keep them, the message that tells what was moved aside says it was such a link, names the
// file it leads to and where the link is now, and the link still leads there.
TEST(UnreadableFiles, ALinkToAMissingFileIsToldAsALinkWhereItIsMovedAside)
{
    // How OK ends: the link moved aside and a file saved in its place, or nothing saved.
    enum class End { Moved_Aside, Refused, Save_Fails };
    // Opens the file's window and presses OK; `asked`: OK asks before it replaces the file.
    using Open_And_OK = std::function<void(TestContext&, bool asked, End)>;
    const Open_And_OK start_and_close = [](TestContext& t, bool, End) {
        TFMarvaneFirmWare w(t.ctx, t.dir.path());
        w.close();
    };
    const struct {
        const char* name;
        std::function<QString(TestContext&)> path;
        Open_And_OK open_and_ok;
        bool editor;  // a window whose OK the user presses (not the settings saved at closing)
    } kinds[] = {
        {"settings file", [](TestContext& t) { return Settings_Path(t.ctx.state); }, start_and_close, false},
        {"ParGen.xml", [](TestContext& t) { return t.ctx.state.Files.File_ParGen; },
         [](TestContext& t, bool, End end) {
             TFParGen d(t.ctx);
             d.show();
             File_Size_Limit limit(end == End::Save_Fails ? 16 : RLIM_INFINITY);
             d.Btn_OK->click();
         },
         true},
        {"network file", [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master_Network; },
         [](TestContext& t, bool asked, End end) {
             TNetwork_Editor editor(t.ctx);
             editor.Show();
             if (asked) t.prompt.Yes(t.ctx.Text(1141));
             File_Size_Limit limit(end == End::Save_Fails ? 16 : RLIM_INFINITY);
             EXPECT_EQ(editor.OK(), end == End::Moved_Aside);
         },
         true},
        {"list file", [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master; },
         [](TestContext& t, bool asked, End end) {
             ListEditor editor(t.ctx, PROFINET_Master_Decl());
             editor.Show();
             if (asked) t.prompt.Yes(t.ctx.Text(941));
             File_Size_Limit limit(end == End::Save_Fails ? 16 : RLIM_INFINITY);
             EXPECT_EQ(editor.OK(), end == End::Moved_Aside);
         },
         true},
    };
    const struct {
        const char* name;
        bool outside;  // the missing file would be outside the file's folder
        End end;
    } places[] = {
        {"missing file beside it", false, End::Moved_Aside},
        // Neither moved aside nor written through: OK cannot save while the link is there.
        {"missing file outside its folder", true, End::Refused},
        {"missing file beside it, disk full", false, End::Save_Fails},
    };
    for (const auto& kind : kinds) {
        for (const auto& place : places) {
            if (!kind.editor && place.end != End::Moved_Aside) continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + place.name);
            TestContext t;
            t.Open_Project(QStringLiteral("P"));
            const QString path = kind.path(t);
            const QString gone = place.outside ? t.Path(QStringLiteral("elsewhere/gone.xml"))
                                               : QFileInfo(path).dir().filePath(QStringLiteral("gone.xml"));
            QFile::remove(path);
            ASSERT_TRUE(QFile::link(gone, path));
            kind.open_and_ok(t, !place.outside, place.end);

            const QStringList texts = t.prompt.Texts();
            ASSERT_FALSE(texts.isEmpty());
            const QString all = texts.join('|');
            // At opening: a link to a missing file, named with where it leads; not a file that
            // cannot be read for want of it, nor one whose bytes are kept.
            EXPECT_TRUE(texts.first().contains("link to a missing file, " + gone)) << all.toStdString();
            EXPECT_FALSE(all.contains("No such file")) << all.toStdString();
            EXPECT_FALSE(all.contains("bytes are kept") || all.contains("file's bytes")) << all.toStdString();
            const QString moved = path + ".unreadable";
            const QString& told = texts.last();
            if (place.end == End::Moved_Aside) {
                ASSERT_TRUE(QFileInfo(moved).isSymLink());
                EXPECT_EQ(QFileInfo(moved).symLinkTarget(), gone);
                EXPECT_FALSE(QFileInfo(path).isSymLink());
                EXPECT_TRUE(told.contains("was a link to a missing file, " + gone)) << told.toStdString();
                EXPECT_TRUE(told.contains("link is now " + moved)) << told.toStdString();
                continue;
            }
            // Nothing saved: the link is where it was, and the user is told so, not of an earlier file.
            if (place.outside) {
                EXPECT_TRUE(texts.first().contains(gone + ", outside the folder " + QFileInfo(path).absolutePath()))
                    << texts.first().toStdString();
            }
            EXPECT_EQ(QFileInfo(path).symLinkTarget(), gone);
            EXPECT_FALSE(QFileInfo(moved).isSymLink() || QFileInfo::exists(moved));
            EXPECT_TRUE(told.endsWith("The link " + path + " to the missing file " + gone +
                                      " is left as it was; the window stays open with your changes."))
                << told.toStdString();
            EXPECT_FALSE(all.contains("earlier file")) << all.toStdString();
        }
    }
}

// A link in the place of a project file that points to itself, or leads round a circle of links,
// leads to no file at all, missing or not: every message about it says so, none calls it a link to
// a missing file, and nothing moves it or writes through it (moved aside, a link to its own name
// would lead to the file saved in its place). The settings file, whose place only the program
// uses, is another matter (below).
TEST(UnreadableFiles, ALinkThatLeadsToItselfIsSaidToAndLeftAsItIs)
{
    const struct {
        const char* name;
        std::function<QString(TestContext&)> path;
        std::function<void(TestContext&)> open_and_ok;
    } kinds[] = {
        {"ParGen.xml", [](TestContext& t) { return t.ctx.state.Files.File_ParGen; },
         [](TestContext& t) {
             TFParGen d(t.ctx);
             d.show();
             d.Btn_OK->click();
         }},
        {"network file", [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master_Network; },
         [](TestContext& t) {
             TNetwork_Editor editor(t.ctx);
             editor.Show();
             EXPECT_FALSE(editor.OK());
         }},
        {"list file", [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master; },
         [](TestContext& t) {
             ListEditor editor(t.ctx, PROFINET_Master_Decl());
             editor.Show();
             EXPECT_FALSE(editor.OK());
         }},
    };
    for (const bool circle : {false, true}) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + (circle ? ", round a circle" : ", to itself"));
            TestContext t;
            t.Open_Project(QStringLiteral("P"));
            const QString path = kind.path(t);
            const QString other = path + ".old";
            QFile::remove(path);
            // By its own name, as a user makes it: "ln -s ParGen.xml ParGen.xml".
            ASSERT_TRUE(QFile::link(circle ? QFileInfo(other).fileName() : QFileInfo(path).fileName(), path));
            if (circle) {
                ASSERT_TRUE(QFile::link(QFileInfo(path).fileName(), other));
            }
            kind.open_and_ok(t);

            const QStringList texts = t.prompt.Texts();
            const QString all = texts.join('|');
            ASSERT_GE(texts.size(), 2) << all.toStdString();
            const QString says = circle ? path + " is a link that leads round a circle of links (through " + other + ")"
                                        : path + " is a link that points to itself";
            const QString symbolic = circle ? path + " is a symbolic link that leads round a circle of links"
                                            : path + " is a symbolic link that points to itself";
            // At opening (the settings: at start), and where the save is refused.
            EXPECT_TRUE(texts.first().contains(says) || texts.first().contains(symbolic)) << all.toStdString();
            EXPECT_TRUE(texts.last().contains(symbolic)) << all.toStdString();
            EXPECT_TRUE(texts.last().endsWith("The link " + path + (circle ? ", which leads round a circle of links," : ", which points to itself,") +
                                              " is left as it was; the window stays open with your changes."))
                << all.toStdString();
            EXPECT_FALSE(all.contains("missing file")) << all.toStdString();
            EXPECT_EQ(QFileInfo(path).symLinkTarget(), circle ? other : path);
            EXPECT_FALSE(QFileInfo(path + ".unreadable").isSymLink() || QFileInfo::exists(path + ".unreadable"));
        }
    }
}
