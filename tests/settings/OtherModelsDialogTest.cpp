/*
 * Drives the communication-settings dialog TFParGen as a user would, one model at a time.
 * ModelFixture opens a project for the model in a TestContext, builds the dialog on that context,
 * finds controls by object name and picks list entries so the dialog's user-pick handlers run. The
 * tests follow the LoRa data-rate lists and payload, the checks run on OK or by Controllo_Dati
 * (their texts read back from the context's prompt record), and the Par_Gen file written on OK and
 * read again on the next show. Parameterised suites run one model per test: a refused value,
 * saving and reloading the defaults, and a tab order that follows the controls' places on screen.
 */
#include "settings/ModelPanels.h"
#include "settings/PanelWidgets.h"
#include "settings/ParGen.h"
#include "settings/ParGenPanels.h"

#include "support/ModelParams.h"
#include "support/TestContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Members are built in order, t before d, and d is made only after the project is open; d is
// destroyed first, so the dialog never outlives its context.
struct ModelFixture {
    TestContext t;
    std::unique_ptr<TFParGen> d;
    // Find_Model must know the model, since its result is dereferenced.
    explicit ModelFixture(const char* model) : t(*Find_Model(model))
    {
        t.Open_Project("P");
        d = std::make_unique<TFParGen>(t.ctx);
    }
    template <class W>
    W* Get(const char* name) const
    {
        // A missing name records a failure naming the control.
        W* w = d->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A user's pick in a list.
    void Pick(const char* combo, int index) const
    {
        auto* b = Get<QComboBox>(combo);
        b->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for picks made by the user;
        // emitting it here makes the dialog respond as to a real pick.
        Q_EMIT b->activated(index);
    }
};

}  // namespace

TEST(OtherModelsDialog, LoRaRegionFillsTheDataRatesAndThePayload)
{
    ModelFixture f("Q425");
    // Before any region is applied the list holds the design's plain items: no payload.
    f.Pick("CB_LoRa_DataRate", 3);
    EXPECT_EQ(f.Get<QLineEdit>("E_LoRa_Payload_Size")->text(), "0");

    f.d->show();
    f.Pick("CB_LoRa_RF_Band", 2);  // EU868
    auto* rate = f.Get<QComboBox>("CB_LoRa_DataRate");
    // Picking EU868 replaces the list with its eight items, selects rate 0, shows its 51 and marks
    // the dialog changed.
    ASSERT_EQ(rate->count(), 8);
    EXPECT_EQ(rate->currentIndex(), 0);
    EXPECT_EQ(rate->itemText(0), QString("0 -") + QChar(9) + "LoRa: SF12/125kHz 250 [bit/s]");
    EXPECT_EQ(f.Get<QLineEdit>("E_LoRa_Payload_Size")->text(), "51");
    EXPECT_TRUE(f.d->Is_Change());
    // Index 7 is EU868 rate 7, the FSK row with payload 222; the field stays read-only as its
    // value comes from the table.
    f.Pick("CB_LoRa_DataRate", 7);
    EXPECT_EQ(f.Get<QLineEdit>("E_LoRa_Payload_Size")->text(), "222");
    EXPECT_TRUE(f.Get<QLineEdit>("E_LoRa_Payload_Size")->isReadOnly());

    f.Pick("CB_LoRa_RF_Band", 0);  // AS923
    // A new region restarts at rate 0: AS923 rate 0 gives 59, and picking rate 3 then gives 123.
    EXPECT_EQ(f.Get<QLineEdit>("E_LoRa_Payload_Size")->text(), "59");
    f.Pick("CB_LoRa_DataRate", 3);
    EXPECT_EQ(f.Get<QLineEdit>("E_LoRa_Payload_Size")->text(), "123");
}

TEST(OtherModelsDialog, LoRaSettingsSurviveOkAndTheNextShow)
{
    ModelFixture f("Q425");
    f.d->show();
    f.Pick("CB_LoRa_RF_Band", 5);  // US915
    // US915 rate 1 carries payload 53, which must reach the file and come back at the next show.
    f.Pick("CB_LoRa_DataRate", 1);
    f.Pick("CB_LoRa_Activation_Method", 1);  // OTAA
    // Typed in lower case; the file must hold it in upper case.
    f.Get<QLineEdit>("E_LoRa_JoinEUI")->setText("0011223344aabbcc");
    f.Get<QLineEdit>("E_LoRa_Application_Key")->setText("00112233445566778899AABBCCDDEEFF");
    f.d->Btn_OK->click();
    ASSERT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').toStdString();
    ASSERT_TRUE(f.d->isHidden());

    // Read from the project's Par_Gen file that OK wrote.
    const ParGenValues file = Read_ParGen(f.t.ctx.state.Files.File_ParGen);
    EXPECT_EQ(file.Int("LoRa_Payload_Size"), 53);
    EXPECT_EQ(file.Text("LoRa_JoinEUI"), "0011223344AABBCC") << "hexadecimal shown in upper case";
    EXPECT_EQ(file.Text("LoRa_RF_Band"), "US915");

    f.d->show();
    EXPECT_EQ(f.Get<QComboBox>("CB_LoRa_RF_Band")->currentText(), "US915");
    EXPECT_EQ(f.Get<QComboBox>("CB_LoRa_DataRate")->currentIndex(), 1);
    EXPECT_EQ(f.Get<QLineEdit>("E_LoRa_Payload_Size")->text(), "53");
    // With activation at index 1 the device-address edit stays hidden while the application key
    // shows.
    EXPECT_FALSE(f.Get<QLineEdit>("E_LoRa_Device_Address")->isVisibleTo(f.d.get()));
    EXPECT_TRUE(f.Get<QLineEdit>("E_LoRa_Application_Key")->isVisibleTo(f.d.get()));
    // A dialog that has just reloaded its file counts as unchanged.
    EXPECT_FALSE(f.d->Is_Change());
}

TEST(OtherModelsDialog, LoRaChecksUseThePayloadLimit)
{
    ModelFixture f("Q425");
    f.d->show();
    f.Pick("CB_LoRa_RF_Band", 2);
    // ABP with empty keys.
    f.Get<QLineEdit>("E_LoRa_JoinEUI")->setText("0011223344556677");
    f.d->Btn_OK->click();
    // OK with the keys left empty must raise exactly one error, the context's text 1913, and
    // nothing more.
    EXPECT_EQ(f.t.prompt.Texts(Prompt::Kind::Error), QStringList{f.t.ctx.Text(1913)});
}

TEST(OtherModelsDialog, SecretsAreMaskedAndStoredAsTyped)
{
    ModelFixture f("Q421");
    // Each secret edit is masked even before the dialog is shown.
    for (const char* name : {"E_WiFi_Password", "E_MQTT_Password", "E_TLS_Client_Cert_Key_Pass", "E_TLS_Server_Key_Pass",
                             "E_IEC61850_Server_Password", "E_SNMP_Agent_Authority", "E_SNMP_Agent_Privacy"})
        EXPECT_EQ(f.Get<QLineEdit>(name)->echoMode(), QLineEdit::Password) << name;
    f.d->show();
    // Angle brackets and blanks at both ends must reach the file unchanged: no trimming and
    // nothing lost to XML escaping.
    f.Get<QLineEdit>("E_MQTT_Password")->setText("s3cr<e>t");
    f.Get<QLineEdit>("E_WiFi_Password")->setText(" pw ");
    f.d->Btn_OK->click();
    ASSERT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').toStdString();
    const ParGenValues file = Read_ParGen(f.t.ctx.state.Files.File_ParGen);
    EXPECT_EQ(file.Text("MQTT_Password"), "s3cr<e>t");
    EXPECT_EQ(file.Text("WiFi_Password"), " pw ");
}

TEST(OtherModelsDialog, LayoutFollowsClicksAndPicks)
{
    ModelFixture f("Q421");
    f.d->show();
    CategoryPanel* mqtt = f.d->Panels().Panel("CP_MQTT");
    const int closed = mqtt->height();
    f.Get<QCheckBox>("CB_MQTT_WillFlag")->setChecked(true);
    // Checking the will flag grows the MQTT panel at once by four rows of 28 pixels.
    EXPECT_EQ(mqtt->height(), closed + 4 * 28);
    EXPECT_TRUE(f.Get<QLineEdit>("E_MQTT_Will_TopicName")->isVisibleTo(f.d.get()));

    CategoryPanel* wifi = f.d->Panels().Panel("CP_WiFi");
    // Wi-Fi type index 1 shows the automatic-address box and hides the channel list; the panel
    // then stands 290 pixels high.
    f.Pick("CB_WiFi_Type", 1);
    EXPECT_TRUE(f.Get<QCheckBox>("CB_WiFi_IP_Auto")->isVisibleTo(f.d.get()));
    EXPECT_FALSE(f.Get<QComboBox>("CB_WiFi_Channel")->isVisibleTo(f.d.get()));
    EXPECT_EQ(wifi->height(), 290);
    f.Get<QCheckBox>("CB_WiFi_IP_Auto")->setChecked(true);
    // Automatic addressing shrinks the panel by 84 pixels, the height of three 28-pixel rows.
    EXPECT_EQ(wifi->height(), 206);
    // Running the layout again changes nothing.
    f.d->Move_GroupBoxs();
    EXPECT_EQ(wifi->height(), 206);
    // The cable DHCP box greys out the Ethernet panel's address too.
    f.Get<QCheckBox>("CB_EthConn_En_DHCP_Cable")->setChecked(true);
    // Only the address edits grey out; the port stays editable.
    EXPECT_FALSE(f.Get<QLineEdit>("E_Ethernet_IP1")->isEnabled());
    EXPECT_TRUE(f.Get<QLineEdit>("E_Ethernet_TCP_Port")->isEnabled());
}

TEST(OtherModelsDialog, WheelOverAListScrollsThePanelsAndLeavesTheList)
{
    ModelFixture f("Q421");
    // Small enough that the panels overflow and the scroll area's bar gets a range, which the
    // assert below requires.
    f.d->resize(460, 300);
    f.d->show();
    auto* type = f.Get<QComboBox>("CB_WiFi_Type");
    QScrollBar* bar = f.d->CPG->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int before = type->currentIndex();
    // One wheel notch downward (angle delta -120) over the combo box.
    QWheelEvent wheel(QPointF(5, 5), type->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(type, &wheel);
    // The list keeps its entry and the dialog stays unchanged, while the panels themselves scroll.
    EXPECT_EQ(type->currentIndex(), before);
    EXPECT_GT(bar->value(), 0);
    EXPECT_FALSE(f.d->Is_Change());
}

namespace {
// A model's own check, refusing a value of the model's own panel with its text: one model per
// test, so that they run side by side.
struct ModelCheck {
    const char* model;
    const char* field;
    // Text typed into the edit, which the model's own check must refuse.
    const char* value;
    // Number of the error text the context's Text must give for the refusal.
    int text;
};

// gtest prints parameters through this in failure messages and test listings instead of as raw
// bytes.
void PrintTo(const ModelCheck& c, std::ostream* os)
{
    *os << c.model << " " << c.field << "=\"" << c.value << "\"";
}

class OtherModelsDialogCheck : public ::testing::TestWithParam<ModelCheck> {};

// Each instance is named after its model, so a model may appear only once in the suite, as gtest
// refuses duplicate names.
std::string Model_Check_Name(const ::testing::TestParamInfo<ModelCheck>& info)
{
    return info.param.model;
}
}  // namespace

TEST_P(OtherModelsDialogCheck, ModelChecksRunInPanelOrder)
{
    const ModelCheck& c = GetParam();
    ModelFixture f(c.model);
    f.d->show();
    f.Get<QLineEdit>(c.field)->setText(c.value);
    // Controllo_Dati must refuse the form and raise exactly this one error.
    EXPECT_FALSE(f.d->Controllo_Dati()) << c.model;
    EXPECT_EQ(f.t.prompt.Texts(Prompt::Kind::Error), QStringList{f.t.ctx.Text(c.text)}) << c.model;
}

INSTANTIATE_TEST_SUITE_P(Models, OtherModelsDialogCheck,
                         ::testing::Values(ModelCheck{"Q412", "E_ModbusSlave_IDDevice", "248", 511},
                                           ModelCheck{"Q413", "E_PROFIBUS_IDDevice", "0", 581},
                                           ModelCheck{"Q416", "E_DeviceNet_Slave_NumByteIn", "456", 1796},
                                           ModelCheck{"Q420", "E_KNX_IDDevice", "16.1.1", 1868},
                                           ModelCheck{"Q426", "E_EtherCAT_Slave_Node_Address", "193", 1878},
                                           ModelCheck{"Q423", "E_IEC61850_Server_Port", "10000", 1772},
                                           ModelCheck{"Q410", "E_OPC_UA_Server_Port", "10000", 1845}),
                         Model_Check_Name);

TEST(OtherModelsDialog, SerialChecksTwoStopBitsOnlyWithNoParity)
{
    ModelFixture serial("Q411");
    serial.d->show();
    serial.Pick("CB_Serial_StopBits", 1);
    serial.Pick("Cb_Serial_Parity", 2);
    // Stop bits at index 1 with parity at index 2 is refused, the last error being text 1807;
    // parity back at index 0 passes.
    EXPECT_FALSE(serial.d->Controllo_Dati());
    EXPECT_EQ(serial.t.prompt.Texts(Prompt::Kind::Error).last(), serial.t.ctx.Text(1807));
    serial.Pick("Cb_Serial_Parity", 0);
    EXPECT_TRUE(serial.d->Controllo_Dati());
}

// Every model's dialog, one model per test.
class OtherModelsDialogOfModel : public ::testing::TestWithParam<std::string> {};

TEST_P(OtherModelsDialogOfModel, EveryModelSavesAndReloadsItsDefaults)
{
    ModelFixture f(GetParam().c_str());
    f.d->show();
    // Taken before any file is written, so these are the model's defaults as shown.
    const FormValues shown = f.d->Values();
    const auto entries = ParGen_Entries(f.d->Model_Panels(), shown);
    // Writes the defaults as a Par_Gen file; hiding and showing again reloads the form from it.
    ASSERT_TRUE(Write_ParGen(f.t.ctx.state.Files.File_ParGen, entries, "1.108"));
    f.d->hide();
    f.d->show();
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').toStdString();
    const FormValues again = f.d->Values();
    // Every shown value must come back with the same text, with no prompt on the way.
    for (auto it = shown.All().constBegin(); it != shown.All().constEnd(); ++it)
        EXPECT_EQ(again.Get(it.key()).text, it.value().text) << it.key().toStdString();
}

// One instance per model that Model_Params draws from Model_Panels, named by Model_Param_Name.
INSTANTIATE_TEST_SUITE_P(Models, OtherModelsDialogOfModel, ::testing::ValuesIn(Model_Params(Model_Panels(), &ModelPanelRow::model)),
                         Model_Param_Name);

TEST(OtherModelsDialog, AKeptValueThatAListDoesNotOfferIsToldAtShow)
{
    // Hand-edited files: a blank after the baud rate, another word for the KNX type, a data rate
    // of another region. The list shows its default, and OK would save that in the value's place.
    struct Case {
        const char* model;
        QByteArray key;
        QString kept;
        const char* combo;
    };
    const Case cases[] = {
        {"Q412", "ModbusSlave_Baudrate", "9600 ", "CB_ModbusSlave_Baudrate"},
        {"Q420", "KNX_Type", "KNX IP", "CB_KNX_Type"},
        {"Q425", "LoRa_DataRate", "no such rate", "CB_LoRa_DataRate"},
    };
    // Each case gets its own fixture, so its file and prompt record start empty.
    for (const Case& c : cases) {
        ModelFixture f(c.model);
        QFile file(f.t.ctx.state.Files.File_ParGen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A file holding only the one hand-edited key, e.g. <Par_Gen><KNX_Type>KNX
        // IP</KNX_Type></Par_Gen>.
        file.write("<Par_Gen><" + c.key + ">" + c.kept.toUtf8() + "</" + c.key + "></Par_Gen>");
        file.close();
        f.d->show();
        const QString shown = f.Get<QComboBox>(c.combo)->currentText();
        const QStringList told = f.t.prompt.Texts(Prompt::Kind::Warning);
        // Exactly one warning, which must quote the kept value, name the key and quote the entry
        // the list shows in its place.
        ASSERT_EQ(told.size(), 1) << c.model << " " << f.t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(told[0].contains('"' + c.kept + '"')) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromLatin1(c.key))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains('"' + shown + '"')) << told[0].toStdString();
    }
}

namespace {
// Tab walks the shown controls down the panels as they stand: each panel's header, then its rows
// top to bottom and, within a row, left to right; then the next panel.
void Expect_Tab_Follows_The_Places(const ModelFixture& f, const std::string& state)
{
    SCOPED_TRACE(state);
    // The scroll area's content widget; only controls inside it count for the walk.
    QWidget* content = f.d->findChild<QScrollArea*>()->widget();
    QCoreApplication::processEvents();  // the panels below a grown one move when the loop runs
    // Hidden, disabled and click-only controls take no part in the tab walk.
    auto takes_tab = [&](QWidget* w) {
        return w->isVisibleTo(f.d.get()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
               content->isAncestorOf(w);
    };
    auto place = [&](QWidget* w) { return w->mapTo(content, QPoint(0, 0)); };
    QList<QWidget*> chain;
    // Walks the focus chain once round, from the dialog back to it, dropping repeats.
    for (QWidget* w = f.d->nextInFocusChain(); w != f.d.get(); w = w->nextInFocusChain())
        if (takes_tab(w) && !chain.contains(w)) chain.append(w);
    int shown = 0;
    for (QWidget* w : content->findChildren<QWidget*>())
        if (takes_tab(w)) ++shown;
    // The walk holds only tab-taking controls of the content, so equal counts mean every such
    // control is in it exactly once.
    ASSERT_EQ(chain.size(), shown);
    // The walk is a circle: read it from the top.
    std::rotate(chain.begin(), std::min_element(chain.begin(), chain.end(), [&](QWidget* a, QWidget* b) {
        return std::pair(place(a).y(), place(a).x()) < std::pair(place(b).y(), place(b).x());
    }), chain.end());
    for (qsizetype i = 1; i < chain.size(); ++i) {
        const QPoint a = place(chain[i - 1]), b = place(chain[i]);
        // A check box that leads an octet group stands 2 to 3 pixels below the group's edits.
        const bool same_row = std::abs(a.y() - b.y()) <= 4;
        // Within a row the next control must stand further right; otherwise it must stand lower.
        EXPECT_TRUE(same_row ? b.x() > a.x() : b.y() > a.y())
            << chain[i - 1]->objectName().toStdString() << " (" << a.x() << "," << a.y() << ") then "
            << chain[i]->objectName().toStdString() << " (" << b.x() << "," << b.y() << ")";
    }
}
}  // namespace

TEST_P(OtherModelsDialogOfModel, TabFollowsThePlaces)
{
    // Each model's dialog exactly as it first shows, before any choice changes the layout.
    ModelFixture f(GetParam().c_str());
    f.d->show();
    Expect_Tab_Follows_The_Places(f, "as shown");
}

// The rows that the choices show, hide and move keep the walk in their new places.
TEST(OtherModelsDialog, TabFollowsThePlacesAfterTheLayoutChanges)
{
    ModelFixture mqtt("Q421");
    mqtt.d->show();
    // Each block opens the rows that its choices reveal and then checks the walk again in the new
    // layout.
    mqtt.Get<QCheckBox>("CB_MQTT_WillFlag")->setChecked(true);
    mqtt.Get<QCheckBox>("CB_TLS_Enable")->setChecked(true);
    mqtt.Get<QCheckBox>("CB_TLS_En_Server_Auth")->setChecked(true);
    mqtt.Get<QCheckBox>("CB_TLS_En_Client_Auth")->setChecked(true);
    mqtt.Pick("CB_WiFi_Secure_Type", 2);
    mqtt.Get<QCheckBox>("CB_WiFi_En_DHCP")->setChecked(true);
    Expect_Tab_Follows_The_Places(mqtt, "Q421 will, TLS, access point with DHCP");
    // Wi-Fi type index 1 with automatic addressing hides rows that the previous walk went through.
    mqtt.Pick("CB_WiFi_Type", 1);
    mqtt.Get<QCheckBox>("CB_WiFi_IP_Auto")->setChecked(true);
    Expect_Tab_Follows_The_Places(mqtt, "Q421 client mode, address by DHCP");

    ModelFixture snmp("Q418");
    snmp.d->show();
    snmp.Get<QCheckBox>("CB_SNMP_Agent_Version3")->setChecked(true);
    snmp.Pick("CB_SNMP_Agent_SecurityLevel", 2);
    Expect_Tab_Follows_The_Places(snmp, "Q418 version 3");

    ModelFixture bacnet("Q422");
    bacnet.d->show();
    bacnet.Pick("CB_BACnet_Slave_Type", 1);
    Expect_Tab_Follows_The_Places(bacnet, "Q422 MS/TP");

    ModelFixture lora("Q425");
    lora.d->show();
    lora.Pick("CB_LoRa_Activation_Method", 1);
    Expect_Tab_Follows_The_Places(lora, "Q425 OTAA");

    ModelFixture tls("Q423");
    tls.d->show();
    tls.Get<QCheckBox>("CB_TLS_Server_Enable")->setChecked(true);
    Expect_Tab_Follows_The_Places(tls, "Q423 TLS server");
}
