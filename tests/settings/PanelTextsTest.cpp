/*
 * Checks that every caption, hint and list item the dialog shows comes from its numbered slot in
 * the language list. Number_Every_Slot loads a language in which each slot's text is its own
 * number, and Set_Lang refreshes the dialog. Each widget's text can then be read back as the slot
 * it came from. Shown_Numbers collects these per panel, and kPanelTexts holds the expected sorted
 * numbers. Further tests check how numbers are ordered in the declarations, which controls have no
 * hint or a fixed text, and how a language change resets the Wi-Fi lists.
 */
#include "settings/ModelPanels.h"
#include "settings/PanelDecl.h"
#include "settings/PanelWidgets.h"
#include "settings/ParGen.h"

#include "support/TestContext.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A language that puts every slot's own number in it.
void Number_Every_Slot(TLangList& list)
{
    // Builds one line per slot, "STR0 =0", "STR1 =1" and so on up to Num_Lang_Str - 1, and applies
    // them in a single call.
    QString lines;
    for (int n = 0; n < TLangList::Num_Lang_Str; ++n) lines += QStringLiteral("STR%1 =%1\n").arg(n);
    list.Apply_Lang_Text(lines);
}

// Inclusive at both ends: Range(407, 424) gives 18 numbers, and from > to gives an empty list.
std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// Concatenates and sorts, keeping duplicates, so the result compares directly with the sorted
// output of Shown_Numbers.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    std::sort(out.begin(), out.end());
    return out;
}

// The numbers whose texts each panel shows as captions and hints.
const std::vector<std::pair<const char*, std::vector<int>>> kPanelTexts = {
    {"CP_PROFINET_Master", Range(407, 424)},
    {"CP_Modbus_TCP_Slave", Join({Range(426, 443), Range(1846, 1847)})},
    {"CP_Ethernet_Connection", Range(1919, 1936)},
    {"CP_Modbus_Slave", Range(471, 482)},
    {"CP_Ethernet", Range(484, 509)},
    {"CP_EtherNetIP", Range(531, 552)},
    {"CP_PROFIBUS", Range(573, 580)},
    {"CP_SNMP_Agent", Range(585, 622)},
    {"CP_MQTT", Range(636, 661)},
    {"CP_WiFi", Join({Range(663, 664), Range(668, 701), Range(706, 725)})},
    {"CP_TLS", Range(739, 752)},
    {"CP_NTP", Range(754, 757)},
    {"CP_BACnet_Slave", Range(1701, 1742)},
    {"CP_CAN", Range(1765, 1766)},
    {"CP_IEC61850_Server", Range(1768, 1771)},
    {"CP_TLS_Server", Range(1774, 1785)},
    {"CP_DeviceNet_Slave", Range(1787, 1794)},
    {"CP_Serial", Range(1799, 1806)},
    {"CP_OPC_UA_Server", Join({Range(1809, 1824), Range(1831, 1832), Range(1950, 1951)})},
    {"CP_CANopen", Range(1849, 1859)},
    {"CP_KNX", Range(1864, 1867)},
    {"CP_EtherCAT_Slave", Join({Range(1870, 1875), Range(1948, 1949)})},
    {"CP_LoRa", Range(1880, 1903)},
    {"CP_IOLink_Slave", {1946}},
};

// Reads label texts, button texts and every widget's tooltip under the panel; only texts that
// parse whole as an integer of at least 400 count, so fixed words and smaller numbers drop out,
// while a slot shown twice appears twice.
std::vector<int> Shown_Numbers(QWidget* panel)
{
    std::vector<int> out;
    auto add = [&out](const QString& s) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (ok && n >= 400) out.push_back(n);
    };
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
        // Buttons whose object name ends in "_Header" are skipped.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->objectName().endsWith("_Header")) add(b->text());
        add(w->toolTip());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(PanelTexts, EveryCaptionAndHintComesFromItsSlot)
{
    TestContext t(*Find_Model("Q421"));
    TFParGen d(t.ctx);
    // The MQTT caption is read before the slots are renumbered, so it can be compared after
    // Set_Lang.
    const QString startCaption = d.Panels().Panel("CP_MQTT")->Caption();
    Number_Every_Slot(t.ctx.Lang_List);
    d.Set_Lang();

    // The dialog's own title, description and buttons take slots 400 to 405.
    EXPECT_EQ(d.windowTitle(), "400");
    EXPECT_EQ(d.L_SW_Desc->text(), "401");
    EXPECT_EQ(d.Btn_OK->text(), "402");
    EXPECT_EQ(d.Btn_Cancel->text(), "403");
    EXPECT_EQ(d.Btn_OK->toolTip(), "404");
    EXPECT_EQ(d.Btn_Cancel->toolTip(), "405");

    // One entry per panel, 24 in all, matching the panel count in the table test.
    ASSERT_EQ(kPanelTexts.size(), 24u);
    for (const auto& [panel, numbers] : kPanelTexts) {
        CategoryPanel* p = d.Panels().Panel(panel);
        ASSERT_NE(p, nullptr) << panel;
        EXPECT_EQ(Shown_Numbers(p->Client()), numbers) << panel;
    }
    // Numbered headers keep the language of start-up.
    EXPECT_EQ(d.Panels().Panel("CP_MQTT")->Caption(), startCaption);
    // The caption must be unchanged by Set_Lang and be the numbered start-up text "3. MQTT".
    EXPECT_EQ(startCaption, "3. MQTT");
}

TEST(PanelTexts, RowsTakeTheirNumbersTopToBottom)
{
    // Captions then hints, row by row, in ascending numbers; the PROFINET master's groups give
    // their hints before the label, and the Wi-Fi and LoRaWAN panels show rows in another order
    // than their numbers.
    for (const PanelDecl& p : All_Panels()) {
        // These three panels break the rising order, as the comment above says, so they are
        // skipped.
        if (p.name == "CP_PROFINET_Master" || p.name == "CP_LoRa" || p.name == "CP_WiFi") continue;
        // A zero caption or hint means none and is skipped; otherwise the caption, then the hint,
        // of each control must be strictly greater than every earlier number on the panel, so no
        // number repeats.
        int last = 0;
        for (const ControlDecl* c : p.Controls()) {
            for (int n : {c->caption, c->hint}) {
                if (!n) continue;
                EXPECT_GT(n, last) << p.name.toStdString() << " " << c->name.toStdString();
                last = n;
            }
        }
    }
}

TEST(PanelTexts, ControlsWithoutHintOrWithFixedCaptions)
{
    TestContext t(*Find_Model("Q421"));
    TFParGen d(t.ctx);
    Number_Every_Slot(t.ctx.Lang_List);
    d.Set_Lang();
    // With every slot holding text, these controls must still have an empty tooltip, so no hint
    // slot is read for them.
    auto* io = d.findChild<QComboBox*>("CB_IOLink_Slave_Baudrate");
    EXPECT_TRUE(io->toolTip().isEmpty());
    EXPECT_TRUE(d.findChild<QLineEdit*>("E_MQTT_Password__")->toolTip().isEmpty());
    EXPECT_TRUE(d.findChild<QAbstractButton*>("L_OPC_UA_Server_Reset_Inactivity")->toolTip().isEmpty());
    // The SNMP version buttons keep their fixed texts "1", "2" and "3" instead of slot numbers.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(d.findChild<QAbstractButton*>(QString("CB_SNMP_Agent_Version%1").arg(n))->text(), QString::number(n));
}

TEST(PanelTexts, LanguageChangeRefillsTheWiFiListsAndResetsThem)
{
    TestContext t(*Find_Model("Q421"));
    TFParGen d(t.ctx);
    auto* type = d.findChild<QComboBox*>("CB_WiFi_Type");
    auto* secure = d.findChild<QComboBox*>("CB_WiFi_Secure_Type");
    auto* channel = d.findChild<QComboBox*>("CB_WiFi_Channel");
    // Before the language change the lists hold their built-in items: 3 types, "WEP" as the fourth
    // secure type, and 12 channels starting with "Auto Search".
    EXPECT_EQ(type->count(), 3);
    EXPECT_EQ(type->itemText(1), "Client Mode");
    EXPECT_EQ(secure->itemText(3), "WEP");
    EXPECT_EQ(channel->count(), 12);
    EXPECT_EQ(channel->itemText(0), "Auto Search");
    // Selections moved away from 0 show that Set_Lang resets them as it refills the lists.
    type->setCurrentIndex(2);
    secure->setCurrentIndex(1);
    channel->setCurrentIndex(5);
    Number_Every_Slot(t.ctx.Lang_List);
    d.Set_Lang();
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_EQ(secure->currentIndex(), 0);
    EXPECT_EQ(channel->currentIndex(), 0);
    // The refilled items come from the numbered slots, for example the third type item from slot
    // 667, and Is_Change stays false, so the refill does not count as an edit.
    EXPECT_EQ(type->itemText(2), "667");
    EXPECT_EQ(secure->itemText(0), "702");
    EXPECT_EQ(channel->itemText(11), "737");
    EXPECT_FALSE(d.Is_Change());
}
