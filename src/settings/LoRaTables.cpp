/*
 * Holds the LoRaWAN data-rate table as static rows and answers lookups on it: the items of a
 * region for a list, the payload of one item, and the IO-Link code of a port text. Item() builds
 * each row's display text, and Find_Max_PayLoad matches against that same built text. A list
 * filled by LoRa_DataRate_Items therefore finds its payloads only while separators and
 * descriptions stay unchanged. The table and the region list are function-local statics, built on
 * first call and kept for the rest of the program.
 */
#include "settings/LoRaTables.h"

#include "platform/Trim.h"

namespace {
// Separators: T tab, B blank, H hyphen.
constexpr const char* TAB_H_B = "\t- ";
// The separators are part of each item's text and change even inside a region: AU915 goes from two
// blanks to one at data rate 10, and EU868 goes from tab to blank at 6. Editing one changes every
// item built with it.
constexpr const char* BB_H_B = "  - ";
constexpr const char* B_H_B = " - ";
constexpr const char* B_H_T = " -\t";
constexpr const char* BB_H_T = "  -\t";
}  // namespace

// Example: the AS923 row for data rate 3 gives "3", a tab, "- " and its description, that is "3\t-
// LoRa: SF9/125kHz 1760 [bit/s]".
QString LoRaDataRate::Item() const
{
    return QString::number(dataRate) + QString::fromLatin1(separator) + QString::fromLatin1(description);
}

const std::vector<LoRaDataRate>& LoRa_DataRate_Table()
{
    // Rows are grouped by region in LoRa_Regions order and, within a region, by rising data rate.
    // Gaps such as AU915's missing 7 are simply absent rows, so an item's list position is not its
    // data rate.
    static const std::vector<LoRaDataRate> table = {
        {"AS923", 0, TAB_H_B, "LoRa: SF12/125kHz 250 [bit/s]", 59},
        {"AS923", 1, TAB_H_B, "LoRa: SF11/125kHz 440 [bit/s]", 59},
        {"AS923", 2, TAB_H_B, "LoRa: SF10/125kHz 980 [bit/s]", 59},
        {"AS923", 3, TAB_H_B, "LoRa: SF9/125kHz 1760 [bit/s]", 123},
        {"AS923", 4, TAB_H_B, "LoRa: SF8/125kHz 3125 [bit/s]", 230},
        {"AS923", 5, TAB_H_B, "LoRa: SF7/125kHz 5470 [bit/s]", 230},
        {"AS923", 6, TAB_H_B, "LoRa: SF7/250kHz 11000 [bit/s]", 230},
        {"AS923", 7, TAB_H_B, "FSK: 50kbps 50000 [bit/s]", 230},
        {"AU915", 0, BB_H_B, "LoRa: SF12/125kHz 250 [bit/s]", 51},
        {"AU915", 1, BB_H_B, "LoRa: SF11/125kHz 440 [bit/s]", 51},
        {"AU915", 2, BB_H_B, "LoRa: SF10/125kHz 980 [bit/s]", 51},
        {"AU915", 3, BB_H_B, "LoRa: SF9/125kHz 1760 [bit/s]", 115},
        {"AU915", 4, BB_H_B, "LoRa: SF8/125kHz 3125 [bit/s]", 222},
        {"AU915", 5, BB_H_B, "LoRa: SF7/125kHz 5470 [bit/s]", 222},
        {"AU915", 6, BB_H_B, "LoRa: SF8/500kHz 12500 [bit/s]", 222},
        {"AU915", 8, BB_H_B, "LoRa: SF12/500kHz 980 [bit/s]", 33},
        {"AU915", 9, BB_H_B, "LoRa: SF11/500kHz 1760 [bit/s]", 109},
        {"AU915", 10, B_H_B, "LoRa: SF10/500kHz 3900 [bit/s]", 222},
        {"AU915", 11, B_H_B, "LoRa: SF9/500kHz 7000 [bit/s]", 222},
        {"AU915", 12, B_H_B, "LoRa: SF8/500kHz 12500 [bit/s]", 222},
        {"AU915", 13, B_H_B, "LoRa: SF7/500kHz 21900 [bit/s]", 222},
        {"EU868", 0, B_H_T, "LoRa: SF12/125kHz 250 [bit/s]", 51},
        {"EU868", 1, B_H_T, "LoRa: SF11/125kHz 440 [bit/s]", 51},
        {"EU868", 2, B_H_T, "LoRa: SF10/125kHz 980 [bit/s]", 51},
        {"EU868", 3, B_H_T, "LoRa: SF9/125kHz 1760 [bit/s]", 115},
        {"EU868", 4, B_H_T, "LoRa: SF8/125kHz 3125 [bit/s]", 222},
        {"EU868", 5, B_H_T, "LoRa: SF7/125kHz 5470 [bit/s]", 222},
        {"EU868", 6, B_H_B, "LoRa: SF7/250kHz 11000 [bit/s]", 222},
        {"EU868", 7, B_H_B, "FSK: 50kbps 50000 [bit/s]", 222},
        {"KR920", 0, B_H_B, "LoRa: SF12/125kHz 250 [bit/s]", 51},
        {"KR920", 1, B_H_T, "LoRa: SF11/125kHz 440 [bit/s]", 51},
        {"KR920", 2, B_H_T, "LoRa: SF10/125kHz 980 [bit/s]", 51},
        {"KR920", 3, B_H_T, "LoRa: SF9/125kHz 1760 [bit/s]", 115},
        {"KR920", 4, B_H_T, "LoRa: SF8/125kHz 3125 [bit/s]", 222},
        {"KR920", 5, B_H_T, "LoRa: SF7/125kHz 5470 [bit/s]", 222},
        {"IN865", 0, B_H_B, "LoRa: SF12/125kHz 250 [bit/s]", 51},
        {"IN865", 1, B_H_T, "LoRa: SF11/125kHz 440 [bit/s]", 51},
        {"IN865", 2, B_H_T, "LoRa: SF10/125kHz 980 [bit/s]", 51},
        {"IN865", 3, B_H_T, "LoRa: SF9/125kHz 1760 [bit/s]", 115},
        {"IN865", 4, B_H_T, "LoRa: SF8/125kHz 3125 [bit/s]", 222},
        {"IN865", 5, B_H_T, "LoRa: SF7/125kHz 5470 [bit/s]", 222},
        {"IN865", 7, B_H_T, "FSK: 50kbps 50000 [bit/s]", 222},
        {"US915", 0, BB_H_T, "LoRa: SF10/125kHz 980 [bit/s]", 11},
        {"US915", 1, BB_H_T, "LoRa: SF9/125kHz 1760 [bit/s]", 53},
        {"US915", 2, BB_H_T, "LoRa: SF8/125kHz 3125 [bit/s]", 125},
        {"US915", 3, BB_H_T, "LoRa: SF7/125kHz 5470 [bit/s]", 242},
        {"US915", 4, BB_H_T, "LoRa: SF8/500kHz 12500 [bit/s]", 242},
        {"US915", 8, BB_H_T, "LoRa: SF12/500kHz 980 [bit/s]", 33},
        {"US915", 9, BB_H_T, "LoRa: SF11/500kHz 1760 [bit/s]", 109},
        {"US915", 10, B_H_B, "LoRa: SF10/500kHz 3900 [bit/s]", 222},
        {"US915", 11, B_H_B, "LoRa: SF9/500kHz 7000 [bit/s]", 222},
        {"US915", 12, B_H_B, "LoRa: SF8/500kHz 12500 [bit/s]", 222},
        {"US915", 13, B_H_B, "LoRa: SF7/500kHz 21900 [bit/s]", 222},
        {"US915-Hybrid", 0, BB_H_B, "LoRa: SF10/125kHz 980 [bit/s]", 11},
        {"US915-Hybrid", 1, BB_H_B, "LoRa: SF9/125kHz 1760 [bit/s]", 53},
        {"US915-Hybrid", 2, BB_H_B, "LoRa: SF8/125kHz 3125 [bit/s]", 125},
        {"US915-Hybrid", 3, BB_H_B, "LoRa: SF7/125kHz 5470 [bit/s]", 242},
        {"US915-Hybrid", 4, BB_H_B, "LoRa: SF8/500kHz 12500 [bit/s]", 242},
        {"US915-Hybrid", 8, BB_H_B, "LoRa: SF12/500kHz 980 [bit/s]", 33},
        {"US915-Hybrid", 9, BB_H_B, "LoRa: SF11/500kHz 1760 [bit/s]", 109},
        {"US915-Hybrid", 10, B_H_B, "LoRa: SF10/500kHz 3900 [bit/s]", 222},
        {"US915-Hybrid", 11, B_H_B, "LoRa: SF9/500kHz 7000 [bit/s]", 222},
        {"US915-Hybrid", 12, B_H_B, "LoRa: SF8/500kHz 12500 [bit/s]", 222},
        {"US915-Hybrid", 13, B_H_B, "LoRa: SF7/500kHz 21900 [bit/s]", 222},
    };
    return table;
}

const QStringList& LoRa_Regions()
{
    // The same names, in the same case and order, as the region field of the table rows.
    static const QStringList regions = {"AS923", "AU915", "EU868", "KR920", "IN865", "US915", "US915-Hybrid"};
    return regions;
}

QStringList LoRa_DataRate_Items(const QString& region)
{
    QStringList out;
    // A linear scan that keeps table order. A region given with other case or extra blanks matches
    // no row and yields an empty list.
    for (const LoRaDataRate& r : LoRa_DataRate_Table())
        if (region == QLatin1String(r.region)) out << r.Item();
    return out;
}

int Find_Max_PayLoad(const QString& region, const QString& dataRateItem)
{
    // Data rates are unique within a region, so at most one row can match. Example: "US915" with
    // the item of data rate 0 gives 11. The same text under "US915-Hybrid" gives 0, because that
    // region puts the blank after the hyphen where US915 puts a tab.
    for (const LoRaDataRate& r : LoRa_DataRate_Table())
        if (region == QLatin1String(r.region) && dataRateItem == r.Item()) return r.payload;
    return 0;
}

int Get_IOLink_Slave_Baudrate(const QString& text)
{
    // The text is trimmed first, so a padded item still matches. Any other text, empty included,
    // gives 0.
    const QString t = Trim_Blanks(text);
    if (t == QLatin1String("COM2")) return 1;
    if (t == QLatin1String("COM3")) return 2;
    return 0;
}
