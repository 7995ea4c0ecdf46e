#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The LoRaWAN regions, their data-rate items and the maximum payload of each. An item's text is
// the data rate, a separator and a description; the separators differ between and within regions
// and the same texts fill the list and look the payload up, so they are kept character for
// character.
struct LoRaDataRate {
    const char* region;
    int dataRate;
    const char* separator;
    const char* description;
    int payload;

    QString Item() const;
};

const std::vector<LoRaDataRate>& LoRa_DataRate_Table();
// "AS923", "AU915", "EU868", "KR920", "IN865", "US915", "US915-Hybrid".
const QStringList& LoRa_Regions();
// The data-rate items of a region (whole, same-case name), in table order; empty for any other text.
QStringList LoRa_DataRate_Items(const QString& region);
// `Find_Max_PayLoad`: the payload of the row whose region and item text match exactly; else 0.
int Find_Max_PayLoad(const QString& region, const QString& dataRateItem);
// `Get_IOLink_Slave_Baudrate`: "COM2" -> 1, "COM3" -> 2 (after trimming blanks and control
// characters at both ends), anything else -> 0.
int Get_IOLink_Slave_Baudrate(const QString& text);
