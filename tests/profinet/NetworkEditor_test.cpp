// The network editor's guards on what it reads and writes: a file with more devices than the
// network keeps, devices the gateway could not tell apart, and catalog additions the loader
// would not take back.

#include "profinet/PROFINETCatalog_Tree.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "profinet/PROFINET_Network_Project.h"

#include "NetworkTestUtil.h"
#include "support/FileSizeLimit.h"
#include "support/TestContext.h"

using Kind = Prompt::Kind;

namespace {

// A network file of n devices of the NetA fixture, each with its own name and address unless
// the caller gives them.
QByteArray Network_Of(int n, const std::function<QString(int)>& name = {}, const std::function<QString(int)>& ip = {})
{
    QByteArray xml = "<PROFINET_Master_Network><Network>";
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<Device GSDML_FileName=\"%1\" NameOfStation=\"%2\" DeviceName=\"NetA Device\""
                              " DeviceNameID=\"IDT_NAME_DAP\" DeviceCategoryRef=\"CAT_IO\" IPAddress=\"%3\""
                              " UpdateTime=\"0\" SendClock=\"32\" ReductionRadio=\"1\" AnswerTime=\"0\""
                              " ObjectUUID_LocalIndex=\"7\"/>")
                   .arg(QString::fromLatin1(kNetA), name ? name(i) : QStringLiteral("dev-%1").arg(i),
                        ip ? ip(i) : QStringLiteral("10.0.0.%1").arg(i + 1))
                   .toUtf8();
    return xml + "</Network></PROFINET_Master_Network>";
}

struct Editor_Fixture {
    TestContext t;
    QString project = t.Open_Project(QStringLiteral("P"));
    TNetwork_Editor editor{t.ctx};
    QString File() const { return t.ctx.state.Files.File_PROFINET_Master_Network; }
    void Write(const QByteArray& bytes)
    {
        QDir(project).mkpath(QStringLiteral("GSDML"));
        QFile::copy(Network_Fixture_Dir() + "/" + kNetA, QDir(project).filePath(QStringLiteral("GSDML/") + kNetA));
        QFile f(File());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

// A device of the NetA description in the fixture's project, as the catalog adds it.
TPROFINET_Device NetA_Device(const Editor_Fixture& f, const QString& address)
{
    const auto gsdml = Decode_File(QDir(f.project).filePath("GSDML"), kNetA);
    TPROFINET_Device d = Build_Device(gsdml, "IDT_NAME_DAP", "NetA Device", "CAT_IO");
    d.FNameOfStation = "io-a";
    d.FIPAddress = address;
    return d;
}

}  // namespace

TEST(NetworkEditor, AFileBeyondTheLimitIsCutWithOneShortMessageAndSavedOnlyOnYes)
{
    for (const int n : {11, 5000}) {
        SCOPED_TRACE(n);
        Editor_Fixture f;
        const QByteArray bytes = Network_Of(n);
        f.Write(bytes);
        f.editor.Show();
        EXPECT_EQ(f.editor.List_PROFINET_Device.size(), 10u);
        const QStringList warnings = f.t.prompt.Texts(Kind::Warning);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(QString::number(n - 10))) << warnings[0].toStdString();
        EXPECT_LT(warnings[0].size(), 600);

        // No keeps the file as it is; Yes writes the ten devices.
        f.t.prompt.No();
        EXPECT_FALSE(f.editor.OK());
        EXPECT_EQ(Read_All(f.File()), bytes);
        f.t.prompt.Yes();
        EXPECT_TRUE(f.editor.OK());
        EXPECT_EQ(Read_Network_File(f.File()).file.Devices.size(), 10u);
    }
}

TEST(NetworkEditor, ManyDevicesThatCannotBeReadAreToldInABoundedMessage)
{
    Editor_Fixture f;
    QByteArray xml = "<PROFINET_Master_Network><Network>";
    for (int i = 0; i < 10; ++i)
        xml += QStringLiteral("<Device GSDML_FileName=\"GSDML-missing-%1.xml\" DeviceName=\"D%1\"/>").arg(i).toUtf8();
    f.Write(xml + "</Network></PROFINET_Master_Network>");
    f.editor.Show();
    const QStringList warnings = f.t.prompt.Texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("GSDML-missing-0.xml"));
    EXPECT_FALSE(warnings[0].contains("GSDML-missing-9.xml"));
    EXPECT_TRUE(warnings[0].contains("and 2 more")) << warnings[0].toStdString();
}

TEST(NetworkEditor, DevicesOfOneNameOrAddressAreToldAtOkAndStillSaved)
{
    Editor_Fixture f;
    // Devices 0 and 2 share a name (in other letter case), 1 and 2 an address (written apart,
    // once with leading zeros, as a file may hold it).
    const QString addresses[] = {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2"), QStringLiteral("010.000.000.002")};
    f.Write(Network_Of(3, [](int i) { return i == 2 ? QStringLiteral("Plc-A") : i == 0 ? QStringLiteral("plc-a") : QStringLiteral("b"); },
                       [&](int i) { return addresses[i]; }));
    f.editor.Show();
    ASSERT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    EXPECT_TRUE(f.editor.OK());
    const QStringList warnings = f.t.prompt.Texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("0 (plc-a)") && warnings[0].contains("2 (Plc-A)")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("1 (b)") && warnings[0].contains("10.0.0.2")) << warnings[0].toStdString();
    EXPECT_EQ(Read_Network_File(f.File()).file.Devices.size(), 3u);

    const std::vector<TNet_Duplicate> d = Duplicate_Addresses(Read_Network_File(f.File()).file);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_FALSE(d[0].ipAddress);
    EXPECT_EQ(std::pair(d[0].first, d[0].second), std::pair(0, 2));
    EXPECT_TRUE(d[1].ipAddress);
    EXPECT_EQ(std::pair(d[1].first, d[1].second), std::pair(1, 2));
}

// Devices added from one description are offered names of their own, so that OK has no clash to
// tell; the names a network file holds are left as they are.
TEST(NetworkEditor, DevicesAddedFromOneDescriptionAreOfferedTwoNames)
{
    Editor_Fixture f;
    f.Write(Network_Of(1, [](int) { return QStringLiteral("neta-first"); }));
    f.editor.Show();
    ASSERT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    const auto chosen = Decode_Fixture(kNetA);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(f.editor.Add_Device(chosen, "IDT_NAME_DAP", "NetA Device", "CAT_IO", "DAP1"));
    ASSERT_EQ(f.editor.List_PROFINET_Device.size(), 3u);
    EXPECT_EQ(f.editor.List_PROFINET_Device[0].FNameOfStation, "neta-first");  // stored: kept
    EXPECT_EQ(f.editor.List_PROFINET_Device[1].FNameOfStation, "neta-first-1");
    EXPECT_EQ(f.editor.List_PROFINET_Device[2].FNameOfStation, "neta-first-2");
    f.editor.List_PROFINET_Device[1].FIPAddress = "10.0.0.2";
    f.editor.List_PROFINET_Device[2].FIPAddress = "10.0.0.3";
    EXPECT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
}

TEST(NetworkEditor, ACatalogAdditionTheLoaderWouldNotTakeIsRefusedWithTheReason)
{
    TestContext t;
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath("NetA-copy.xml");
    ASSERT_TRUE(QFile::copy(Network_Fixture_Dir() + "/" + kNetA, chosen));
    TPROFINET_Catalog catalog;
    EXPECT_EQ(Add_To_Catalog(t.ctx, catalog, chosen), CatalogAdd::Refused_Name);
    ASSERT_EQ(t.prompt.Count(Kind::Error), 1);
    EXPECT_TRUE(t.prompt.Texts(Kind::Error)[0].contains("NetA-copy.xml"));
    EXPECT_FALSE(QFile::exists(QDir(t.ctx.state.Catalog_Dir).filePath("NetA-copy.xml")));
    EXPECT_EQ(catalog.Entry_Count(), 0);

    // The loader's own rule, in any letter case, is taken.
    const QString good = elsewhere.filePath("gsdml-neta.XML");
    ASSERT_TRUE(QFile::copy(chosen, good));
    EXPECT_EQ(Add_To_Catalog(t.ctx, catalog, good), CatalogAdd::Added);
    EXPECT_TRUE(QFile::exists(QDir(t.ctx.state.Catalog_Dir).filePath("gsdml-neta.XML")));
}

TEST(NetworkEditor, ChoicesTheDescriptionNoLongerTakesAreToldWhenTheEditorOpens)
{
    Editor_Fixture f;
    f.Write(Network_Of(0));
    const auto gsdml = Decode_File(QDir(f.project).filePath("GSDML"), kNetA);
    TPROFINET_Device d = Build_Device(gsdml, "IDT_NAME_DAP", "NetA Device", "CAT_IO");
    d.FNameOfStation = "io-a";
    d.FIPAddress = "10.0.0.1";
    TPROFINET_Device e = d;
    e.FNameOfStation = "io-b";
    e.FIPAddress = "10.0.0.2";
    TNetFile file = Network_File_From_Devices({d, e});
    // As if the description had changed under the saved network: the first device's file has
    // one slot more than the description builds, the second one's slot 1 names a module that
    // is no longer offered.
    file.Devices[0].Slots->push_back(file.Devices[0].Slots->back());
    (*file.Devices[1].Slots)[1].Module_ID = "M_GONE";
    ASSERT_TRUE(Write_Network_File(f.File(), file, "1.108"));

    f.editor.Show();
    ASSERT_EQ(f.editor.List_PROFINET_Device.size(), 2u);  // both devices stay
    const QStringList warnings = f.t.prompt.Texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    const QStringList lines = warnings[0].split('\n');
    ASSERT_EQ(lines.size(), 2) << warnings[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith("Device 0 (NetA Device)") && lines[0].contains("slots")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Device 1 (NetA Device), slot 1") && lines[1].contains("M_GONE"))
        << lines[1].toStdString();
}

// A save that fails (here a file-size limit, as a full disk fails) names the file and says what
// is on the disk: the earlier file as it was, also when it could not be read and was moved aside
// for the save, or no file at all. The editor stays with the user's network.
TEST(NetworkEditor, AFailedSaveNamesTheFileAndSaysTheEarlierFileIsKept)
{
    struct Case {
        const char* name;
        QByteArray earlier;  // empty: no file there
        bool folderGone;     // the project folder is gone: nothing can be made
    };
    const Case cases[] = {
        {"readable earlier file", Network_Of(1), false},
        {"unreadable earlier file", "<PROFINET_Master_Network><Network>", false},
        {"no file", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor_Fixture f;
        if (!c.earlier.isEmpty()) f.Write(c.earlier);
        f.editor.Show();
        f.t.prompt.Clear_Messages();
        const size_t devices = f.editor.List_PROFINET_Device.size();
        if (c.folderGone) {
            ASSERT_TRUE(QDir(f.project).removeRecursively());
        }
        const bool unreadable = c.name == std::string_view("unreadable earlier file");
        if (unreadable) {
            f.t.prompt.Yes();  // replace the file that could not be read
        }
        {
            File_Size_Limit limit(16);
            EXPECT_FALSE(f.editor.OK());
        }
        const QStringList errors = f.t.prompt.Texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        const QString& e = errors[0];
        EXPECT_TRUE(e.startsWith("Error! The network file " + f.File() + " could not be saved (")) << e.toStdString();
        if (c.folderGone) {
            EXPECT_TRUE(e.endsWith("). No file was made; the window stays open with your changes.")) << e.toStdString();
            EXPECT_FALSE(QFileInfo::exists(f.File()));
        } else {
            EXPECT_TRUE(e.endsWith("). The earlier file is kept as it was; the window stays open with your changes."))
                << e.toStdString();
            EXPECT_EQ(Read_All(f.File()), c.earlier);
            EXPECT_FALSE(QFileInfo::exists(f.File() + ".unreadable"));
        }
        EXPECT_EQ(f.editor.List_PROFINET_Device.size(), devices);
        EXPECT_EQ(devices, c.earlier == Network_Of(1) ? 1u : 0u);
    }
}

// A well-formed file that holds no network (another program's file saved under this name) is
// named like one that is not well-formed, so that the user knows which file to look at.
TEST(NetworkEditor, AFileWithoutANetworkIsNamedInTheWarning)
{
    Editor_Fixture f;
    f.Write("<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>");
    f.editor.Show();
    const QStringList warnings = f.t.prompt.Texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(f.File())) << warnings[0].toStdString();
}

// Values that the description gives, edited by hand in the file, are told at opening with the
// file's value and the description's; OK saves the description's.
TEST(NetworkEditor, ValuesTheDescriptionGivesEditedInTheFileAreToldAtOpening)
{
    Editor_Fixture f;
    f.Write(Network_Of(0));
    TNetFile file = Network_File_From_Devices({NetA_Device(f, "10.0.0.1")});
    TNetFile_ParamGroup& head = *(*(*file.Devices[0].Slots)[0].Subslots)[0].Parameters->data();
    // As the fixture description gives them (and the program saves them).
    ASSERT_EQ(head.DataConst, "0x01,0x02,0x00,0x00");
    ASSERT_EQ(head.Params.at(1).DefaultValue, "5");
    head.DataConst = "0xFF";
    head.Params[1].DefaultValue = "7";
    ASSERT_TRUE(Write_Network_File(f.File(), file, "1.108"));

    f.editor.Show();
    const QStringList warnings = f.t.prompt.Texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].split('\n'),
              QStringList({Fill_Text(f.t.ctx.Text(3636), {"0", "NetA Device", "Slot 0 / Subslot 1 / ParamGroup 1", "DataConst",
                                                          "0xFF", "0x01,0x02,0x00,0x00"}),
                           Fill_Text(f.t.ctx.Text(3636), {"0", "NetA Device", "Slot 0 / Subslot 1 / ParamGroup 1 / Param 2",
                                                          "DefaultValue", "7", "5"})}));
    ASSERT_TRUE(f.editor.OK());
    const TNetFile saved = Read_Network_File(f.File()).file;
    const TNetFile_ParamGroup& written = (*(*(*saved.Devices.at(0).Slots)[0].Subslots)[0].Parameters)[0];
    EXPECT_EQ(written.DataConst, "0x01,0x02,0x00,0x00");
    EXPECT_EQ(written.Params.at(1).DefaultValue, "5");
}

// Paths of parts cut in the box are whole under its details: two parts whose paths differ only
// past the cut can be told apart.
TEST(NetworkEditor, PartsNotReadShowEachPathWholeUnderTheDetails)
{
    Editor_Fixture f;
    f.Write(Network_Of(0));
    QByteArray bytes = Network_File_Bytes(Network_File_From_Devices({NetA_Device(f, "10.0.0.1")}), "1.108");
    // Every parameter carries a note; the access point's record has two.
    ASSERT_GE(bytes.count("<Param "), 2);
    bytes.replace("<Param ", "<Param Note=\"n\" ");
    f.Write(bytes);

    f.editor.Show();
    const ScriptedPrompt::Message& told = f.t.prompt.Messages().back();
    const QString path = "PROFINET_Master_Network/Network/Device[0]/Slots/Slot[0]/Subslots/Subslot[0]/Parameters/ParamGroup[0]/Param[%1]";
    for (const int p : {0, 1}) {
        EXPECT_TRUE(told.details.contains(Fill_Text(f.t.ctx.Text(3537), {path.arg(p), "Note"})))
            << told.details.toStdString();
        EXPECT_FALSE(told.text.contains(path.arg(p))) << told.text.toStdString();
    }
}
