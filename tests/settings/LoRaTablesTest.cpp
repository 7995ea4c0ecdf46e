/*
 * Checks the LoRa tables against a table written out by hand here, one row per region and data
 * rate with its separator, rate text and largest payload. Each row is turned into the exact item
 * text the tables list. The tests require that Find_Max_PayLoad returns the row's payload for that
 * text and that each region's items come in row order. Any text off by a character, a letter's
 * case or a separator must give 0. A last test covers the IO-Link baud-rate index of a port name.
 */
#include "settings/LoRaTables.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

struct Row {
    const char* region;
    int dr;
    const char* sep;  // T tab, B blank, H hyphen
    const char* desc;
    // Largest payload Find_Max_PayLoad must return for this row's item text.
    int payload;
};

// Any letter other than T or B becomes a hyphen: "BHT" gives " -\t", "BBHB" gives "  - ".
QString Separator(const char* code)
{
    QString out;
    for (const char* c = code; *c; ++c) out += *c == 'T' ? QChar(9) : *c == 'B' ? QChar(32) : QChar(45);
    return out;
}

const char* const SF12_125 = "LoRa: SF12/125kHz 250 [bit/s]";
const char* const SF11_125 = "LoRa: SF11/125kHz 440 [bit/s]";
const char* const SF10_125 = "LoRa: SF10/125kHz 980 [bit/s]";
const char* const SF9_125 = "LoRa: SF9/125kHz 1760 [bit/s]";
const char* const SF8_125 = "LoRa: SF8/125kHz 3125 [bit/s]";
const char* const SF7_125 = "LoRa: SF7/125kHz 5470 [bit/s]";
const char* const SF7_250 = "LoRa: SF7/250kHz 11000 [bit/s]";
const char* const FSK = "FSK: 50kbps 50000 [bit/s]";
const char* const SF8_500 = "LoRa: SF8/500kHz 12500 [bit/s]";
const char* const SF12_500 = "LoRa: SF12/500kHz 980 [bit/s]";
const char* const SF11_500 = "LoRa: SF11/500kHz 1760 [bit/s]";
const char* const SF10_500 = "LoRa: SF10/500kHz 3900 [bit/s]";
const char* const SF9_500 = "LoRa: SF9/500kHz 7000 [bit/s]";
const char* const SF7_500 = "LoRa: SF7/500kHz 21900 [bit/s]";

// Rows per region in the order the tables must list them; rates absent here, such as AU915 rate 7
// or IN865 rate 6, must be absent from the lists too. US915 and US915-Hybrid share rate texts, and
// for rates 0 to 9 only the separator tells their items apart: "  -\t" against "  - ".
const std::vector<Row> kRows = {
    {"AS923", 0, "THB", SF12_125, 59}, {"AS923", 1, "THB", SF11_125, 59}, {"AS923", 2, "THB", SF10_125, 59},
    {"AS923", 3, "THB", SF9_125, 123}, {"AS923", 4, "THB", SF8_125, 230}, {"AS923", 5, "THB", SF7_125, 230},
    {"AS923", 6, "THB", SF7_250, 230}, {"AS923", 7, "THB", FSK, 230},
    {"AU915", 0, "BBHB", SF12_125, 51}, {"AU915", 1, "BBHB", SF11_125, 51}, {"AU915", 2, "BBHB", SF10_125, 51},
    {"AU915", 3, "BBHB", SF9_125, 115}, {"AU915", 4, "BBHB", SF8_125, 222}, {"AU915", 5, "BBHB", SF7_125, 222},
    {"AU915", 6, "BBHB", SF8_500, 222}, {"AU915", 8, "BBHB", SF12_500, 33}, {"AU915", 9, "BBHB", SF11_500, 109},
    {"AU915", 10, "BHB", SF10_500, 222}, {"AU915", 11, "BHB", SF9_500, 222}, {"AU915", 12, "BHB", SF8_500, 222},
    {"AU915", 13, "BHB", SF7_500, 222},
    {"EU868", 0, "BHT", SF12_125, 51}, {"EU868", 1, "BHT", SF11_125, 51}, {"EU868", 2, "BHT", SF10_125, 51},
    {"EU868", 3, "BHT", SF9_125, 115}, {"EU868", 4, "BHT", SF8_125, 222}, {"EU868", 5, "BHT", SF7_125, 222},
    {"EU868", 6, "BHB", SF7_250, 222}, {"EU868", 7, "BHB", FSK, 222},
    {"KR920", 0, "BHB", SF12_125, 51}, {"KR920", 1, "BHT", SF11_125, 51}, {"KR920", 2, "BHT", SF10_125, 51},
    {"KR920", 3, "BHT", SF9_125, 115}, {"KR920", 4, "BHT", SF8_125, 222}, {"KR920", 5, "BHT", SF7_125, 222},
    {"IN865", 0, "BHB", SF12_125, 51}, {"IN865", 1, "BHT", SF11_125, 51}, {"IN865", 2, "BHT", SF10_125, 51},
    {"IN865", 3, "BHT", SF9_125, 115}, {"IN865", 4, "BHT", SF8_125, 222}, {"IN865", 5, "BHT", SF7_125, 222},
    {"IN865", 7, "BHT", FSK, 222},
    {"US915", 0, "BBHT", SF10_125, 11}, {"US915", 1, "BBHT", SF9_125, 53}, {"US915", 2, "BBHT", SF8_125, 125},
    {"US915", 3, "BBHT", SF7_125, 242}, {"US915", 4, "BBHT", SF8_500, 242}, {"US915", 8, "BBHT", SF12_500, 33},
    {"US915", 9, "BBHT", SF11_500, 109}, {"US915", 10, "BHB", SF10_500, 222}, {"US915", 11, "BHB", SF9_500, 222},
    {"US915", 12, "BHB", SF8_500, 222}, {"US915", 13, "BHB", SF7_500, 222},
    {"US915-Hybrid", 0, "BBHB", SF10_125, 11}, {"US915-Hybrid", 1, "BBHB", SF9_125, 53}, {"US915-Hybrid", 2, "BBHB", SF8_125, 125},
    {"US915-Hybrid", 3, "BBHB", SF7_125, 242}, {"US915-Hybrid", 4, "BBHB", SF8_500, 242}, {"US915-Hybrid", 8, "BBHB", SF12_500, 33},
    {"US915-Hybrid", 9, "BBHB", SF11_500, 109}, {"US915-Hybrid", 10, "BHB", SF10_500, 222}, {"US915-Hybrid", 11, "BHB", SF9_500, 222},
    {"US915-Hybrid", 12, "BHB", SF8_500, 222}, {"US915-Hybrid", 13, "BHB", SF7_500, 222},
};

// The EU868 rate 0 row gives "0 -\tLoRa: SF12/125kHz 250 [bit/s]", the text the dialog test
// expects as the first EU868 item.
QString Item(const Row& r) { return QString::number(r.dr) + Separator(r.sep) + QString::fromLatin1(r.desc); }

}  // namespace

TEST(LoRaTables, EveryRowGivesItsPayloadAndListsInOrder)
{
    // Equal sizes mean no row of the tables goes unchecked by the loop below.
    ASSERT_EQ(LoRa_DataRate_Table().size(), kRows.size());
    QHash<QString, QStringList> lists;
    for (const Row& r : kRows) {
        EXPECT_EQ(Find_Max_PayLoad(r.region, Item(r)), r.payload) << r.region << " " << r.dr;
        // Lists are built in kRows order, so the comparison below checks order as well as content.
        lists[r.region] << Item(r);
    }
    EXPECT_EQ(LoRa_Regions(), (QStringList{"AS923", "AU915", "EU868", "KR920", "IN865", "US915", "US915-Hybrid"}));
    for (const QString& region : LoRa_Regions()) EXPECT_EQ(LoRa_DataRate_Items(region), lists[region]) << region.toStdString();
    // These counts guard kRows itself: EU868 has rates 0 to 7, KR920 rates 0 to 5, IN865 rates 0
    // to 5 plus 7.
    EXPECT_EQ(lists["EU868"].size(), 8);
    EXPECT_EQ(lists["KR920"].size(), 6);
    EXPECT_EQ(lists["IN865"].size(), 7);
}

TEST(LoRaTables, AnyOtherTextHasNoPayload)
{
    // A payload comes only for a text equal to one of the region's items; any mismatch gives 0
    // rather than a nearby row's value.
    EXPECT_EQ(Find_Max_PayLoad("EU868", "6"), 0);                                          // the design's plain items
    EXPECT_EQ(Find_Max_PayLoad("eu868", "0 -\tLoRa: SF12/125kHz 250 [bit/s]"), 0);         // case counts
    EXPECT_EQ(Find_Max_PayLoad("US915", "0  - LoRa: SF10/125kHz 980 [bit/s]"), 0);         // the Hybrid separator
    // The same text is a real US915-Hybrid item, so it gets that row's 11.
    EXPECT_EQ(Find_Max_PayLoad("US915-Hybrid", "0  - LoRa: SF10/125kHz 980 [bit/s]"), 11);
    EXPECT_EQ(Find_Max_PayLoad("EU868", "0 -\tLoRa: SF12/125kHz 250 [bit/s] "), 0);        // a trailing blank
    // Region names must match exactly; an unknown or empty one lists no items.
    EXPECT_TRUE(LoRa_DataRate_Items("EU 868").isEmpty());
    EXPECT_TRUE(LoRa_DataRate_Items("").isEmpty());
}

TEST(LoRaTables, IOLinkBaudRateIndex)
{
    // Only COM1 to COM3, with blanks and tabs around them trimmed, map to 0 to 2; lower case, a
    // blank inside, an unknown port and empty text all give 0, the same as COM1.
    const std::vector<std::pair<const char*, int>> cases = {
        {"COM1", 0}, {"COM2", 1}, {"COM3", 2}, {"  COM3 \t", 2}, {"com3", 0}, {"", 0}, {"COM4", 0}, {"COM 2", 0}};
    for (const auto& [text, n] : cases) EXPECT_EQ(Get_IOLink_Slave_Baudrate(text), n) << text;
}
