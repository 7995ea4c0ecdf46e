// What the program writes, it reads back. A character XML cannot hold never reaches a file the
// program writes: where it comes from a maker's description it is read as U+FFFD (and told when
// the device is added), so that the network file stores the device, reopens whole and builds;
// where the user typed or pasted it, OK refuses, naming the field and the character, and writes
// nothing.

#include "image/SaveBincc.h"
#include "platform/TextCodec.h"
#include "profinet/PROFINET_Device_Builder.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Modules_Def.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "profinet/PROFINET_Network_File.h"
#include "settings/ParGen.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"

#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

constexpr const char* kNetA = "GSDML-V2.4-Marvane-NetA-20240101.xml";

QByteArray Fixture() { return Read_All(QStringLiteral(MARVANE_FIXTURES "/network/") + kNetA); }

// Each character, as a description may hold it and as it is typed.
struct Character {
    const char* name;
    QByteArray inFile;  // as the description spells it
    char32_t code;
};
const Character kCharacters[] = {
    {"a reference to U+0001", "&#1;", 0x0001},
    {"U+0001 as itself", "\x01", 0x0001},
    {"a reference to U+FFFE", "&#xFFFE;", 0xFFFE},
    {"U+FFFF as itself", "\xef\xbf\xbf", 0xFFFF},
};

QString Typed(const Character& c) { return QStringLiteral("gw") + QString::fromUcs4(&c.code, 1) + QStringLiteral("1"); }

// Where the description holds it, and what the network file then stores there (U+FFFD "\xef\xbf\xbd").
struct Place {
    const char* name;
    QByteArray (*damage)(QByteArray bytes, const QByteArray& character);
    QByteArray stored;
};
const Place kPlaces[] = {
    {"the access point's name",
     [](QByteArray b, const QByteArray& c) { return b.replace("Value=\"NetA Device\"", "Value=\"NetA" + c + " Device\""); },
     "DeviceName=\"NetA\xef\xbf\xbd Device\""},
    {"the module's ID (and its reference)",
     [](QByteArray b, const QByteArray& c) { return b.replace("\"M_IN8\"", "\"M_IN8" + c + "\""); },
     "Module_ID=\"M_IN8\xef\xbf\xbd\""},
    {"a parameter's name",
     [](QByteArray b, const QByteArray& c) { return b.replace("Value=\"Mode\"", "Value=\"Mo" + c + "de\""); },
     "Name=\"Mo\xef\xbf\xbd" "de\""},
};

// The project with the description's copy added to the network through the editor, as the
// catalog offers it (name and ID as decoded), and saved with OK.
struct Project {
    TestContext t;
    QString file;
    explicit Project(const QByteArray& description)
    {
        t.Open_Project(QStringLiteral("P"));
        file = t.ctx.state.Files.File_PROFINET_Master_Network;
        const QString folder = t.Path(QStringLiteral("catalog"));
        QDir().mkpath(folder);
        Write_All(QDir(folder).filePath(kNetA), description);
        auto chosen = std::make_shared<TGSDML>();
        EXPECT_TRUE(chosen->Decode_GSDML(folder, kNetA)) << chosen->Decode_Message().toStdString();
        TNetwork_Editor editor(t.ctx);
        editor.Show();
        EXPECT_TRUE(editor.Add_Device(chosen, "IDT_NAME_DAP", chosen->Text("IDT_NAME_DAP"), "CAT_IO", "DAP1"));
        editor.List_PROFINET_Device[0].FIPAddress = QStringLiteral("10.0.0.1");
        added = t.prompt.Texts(Kind::Warning);
        t.prompt.Clear_Messages();
        EXPECT_TRUE(editor.OK()) << t.prompt.Texts().join('|').toStdString();
        t.prompt.Clear_Messages();
    }
    QStringList added;  // what Add told
};

}  // namespace

TEST(WrittenReadBack, ACharacterXmlCannotHoldFromADescriptionIsStoredAsUFFFDAndTheNetworkReopensAndBuilds)
{
    TBin_Images clean;
    {
        Project p(Fixture());
        ASSERT_TRUE(p.added.isEmpty()) << p.added.join('|').toStdString();
        ASSERT_TRUE(Create_Bin(p.t.ctx, clean).ok);
    }
    for (const Character& c : kCharacters)
        for (const Place& place : kPlaces) {
            SCOPED_TRACE(std::string(c.name) + " in " + place.name);
            Project p(place.damage(Fixture(), c.inFile));
            // Told at Add with the description's fault: the character, and what is kept of it.
            ASSERT_EQ(p.added.size(), 1);
            EXPECT_TRUE(p.added[0].contains(Fill_Text(p.t.ctx.Text(3608), {Code_Point_Name(c.code)}))) << p.added[0].toStdString();

            const QByteArray bytes = Read_All(p.file);
            EXPECT_TRUE(bytes.contains(place.stored)) << bytes.toStdString();
            // Reopened whole: the device with its module found in the description (no slot or
            // module told lost), the fault told once more.
            TNetwork_Editor again(p.t.ctx);
            again.Show();
            ASSERT_EQ(again.List_PROFINET_Device.size(), 1u);
            const QStringList told = p.t.prompt.Texts();
            ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
            EXPECT_TRUE(told[0].contains(Code_Point_Name(c.code))) << told[0].toStdString();
            const TPROFINET_Device& device = again.List_PROFINET_Device[0];
            ASSERT_GE(device.SlotList.size(), 2u);
            ASSERT_TRUE(device.SlotList[1].Selected_Module);
            EXPECT_EQ(device.SlotList[1].Selected_Module->FModuleIdentNumber, 0xFFFFFFFFu);
            // Saved again unchanged.
            p.t.prompt.Clear_Messages();
            EXPECT_TRUE(again.OK()) << p.t.prompt.Texts().join('|').toStdString();
            EXPECT_EQ(Read_All(p.file), bytes);

            // The image build finds the device's module: the same images as from the sound
            // description (no name or ID is part of them).
            TBin_Images images;
            const Bin_Result built = Create_Bin(p.t.ctx, images);
            ASSERT_TRUE(built.ok) << built.error.toStdString();
            EXPECT_EQ(images.Devices_Compiled, 1);
            EXPECT_EQ(images.Bank2_Length, clean.Bank2_Length);
            EXPECT_TRUE(std::equal(images.Bank2_Buffer.begin(), images.Bank2_Buffer.begin() + images.Bank2_Length,
                                   clean.Bank2_Buffer.begin()));
        }
}

namespace {
// Types text into a grid cell as the user does, through the view's item model.
void Type(GridView* view, int row, int col, const QString& text)
{
    GridTableModel* model = view->Table_Model();
    ASSERT_TRUE(model->setData(model->Index_Of(row, col), text, Qt::EditRole));
}

// A window of the network, the field typed into, and what its refusal names.
struct Window {
    const char* name;
    // Types text into the field and presses OK: true when OK closed or wrote.
    bool (*type_and_ok)(Project& p, const QString& text);
    int field;  // the text number of the field's caption
};

const Window kWindows[] = {
    {"the network editor's name of station",
     [](Project& p, const QString& text) {
         TNetwork_Editor editor(p.t.ctx);
         editor.Show();
         p.t.prompt.Clear_Messages();
         EXPECT_TRUE(editor.Set_Name_Of_Station(text));
         return editor.OK();
     },
     1115},
    {"the module window's subslot mnemonic",
     [](Project& p, const QString& text) {
         TNetwork_Editor editor(p.t.ctx);
         editor.Show();
         p.t.prompt.Clear_Messages();
         TFPROFINET_Modules_Def dialog(p.t.ctx);
         dialog.Device = &editor.List_PROFINET_Device[0];
         dialog.Prepare_Temp_Data();
         dialog.show();
         Type(dialog.ASG_SlotModule, 1, SC_Mnemonic, text);
         dialog.Btn_OK->click();
         return dialog.isHidden();
     },
     1216},
    {"the module window's parameter mnemonic",
     [](Project& p, const QString& text) {
         TNetwork_Editor editor(p.t.ctx);
         editor.Show();
         p.t.prompt.Clear_Messages();
         TFPROFINET_Modules_Def dialog(p.t.ctx);
         dialog.Device = &editor.List_PROFINET_Device[0];
         dialog.Prepare_Temp_Data();
         dialog.show();
         dialog.Grid.Slot_Cell_Clicked(1, SC_Slot);
         EXPECT_EQ(dialog.Grid.ASG_ModProp.Text(2, PC_Name), "Mode");
         Type(dialog.ASG_ModProp, 2, PC_Mnemonic, text);
         dialog.Btn_OK->click();
         if (dialog.isHidden()) return true;
         EXPECT_EQ(dialog.Grid.ASG_ModProp.Current_Row(), 2);
         EXPECT_EQ(dialog.Grid.ASG_ModProp.Current_Col(), int(PC_Mnemonic));
         return false;
     },
     1221},
};
}  // namespace

TEST(WrittenReadBack, ACharacterXmlCannotHoldTypedIntoTheNetworkWindowsIsRefusedAtOk)
{
    for (const Character& c : kCharacters)
        for (const Window& w : kWindows) {
            SCOPED_TRACE(std::string(c.name) + " typed into " + w.name);
            Project p(Fixture());
            const QByteArray before = Read_All(p.file);
            EXPECT_FALSE(w.type_and_ok(p, Typed(c)));
            const QStringList errors = p.t.prompt.Texts(Kind::Error);
            if (errors.size() != 1) {
                ADD_FAILURE() << "one error expected: " << p.t.prompt.Texts().join('|').toStdString();
                continue;
            }
            EXPECT_TRUE(errors[0].contains(p.t.ctx.Text(w.field))) << errors[0].toStdString();
            EXPECT_TRUE(errors[0].contains(Code_Point_Name(c.code))) << errors[0].toStdString();
            EXPECT_EQ(Read_All(p.file), before);
            // The file still opens whole.
            EXPECT_EQ(Read_Network_File(p.file).status, NetFileStatus::Ok);
        }
}

TEST(WrittenReadBack, ACharacterXmlCannotHoldTypedIntoSetCommunicationIsRefusedAtOk)
{
    for (const Character& c : kCharacters) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.Open_Project(QStringLiteral("P"));
        const QString file = t.ctx.state.Files.File_ParGen;
        Write_All(file, "<Par_Gen><Eth_Conn_Device_Name>keep</Eth_Conn_Device_Name></Par_Gen>");
        TFParGen d(t.ctx);
        d.show();
        d.findChild<QLineEdit*>(QStringLiteral("E_EthConn_Device_Name"))->setText(Typed(c));
        d.Btn_OK->click();
        EXPECT_FALSE(d.isHidden());
        const QStringList errors = t.prompt.Texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1) << t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(errors[0].contains(t.ctx.Text(1919))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QLatin1String("Eth_Conn_Device_Name"))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(Code_Point_Name(c.code))) << errors[0].toStdString();
        EXPECT_EQ(Read_All(file), "<Par_Gen><Eth_Conn_Device_Name>keep</Eth_Conn_Device_Name></Par_Gen>");
    }
}

// A carriage return read from a reference ("gw&#13;1", a certificate with CR LF line ends) is
// written back so that it reads back as it was read, not as a line feed.
TEST(WrittenReadBack, ACarriageReturnReadFromAReferenceIsSavedSoThatItReadsBackAsItWas)
{
    TestContext t;
    t.Open_Project(QStringLiteral("P"));
    const QString file = t.ctx.state.Files.File_ParGen;
    Write_All(file, "<Par_Gen><Eth_Conn_Device_Name>gw&#13;1</Eth_Conn_Device_Name></Par_Gen>");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TFParGen d(t.ctx);
        d.show();
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("E_EthConn_Device_Name"))->text(), QStringLiteral("gw\r1"));
        d.Btn_OK->click();
        EXPECT_TRUE(d.isHidden()) << t.prompt.Texts().join('|').toStdString();
        EXPECT_FALSE(Read_All(file).contains('\r'));
    }
}
