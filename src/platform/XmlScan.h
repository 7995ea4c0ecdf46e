#pragma once
#include "platform/Xml.h"

// Xml_Scan_Text from offset `from` on, adding to what a scan of the bytes before it found; with
// stopAtHigh it ends at the first byte above 0x7F (high then says where; inside a reference, at
// its "&"). So a single-byte file is looked at once: up to its first letter beyond ASCII as it
// is, and from there as decoded.
XmlTextScan Xml_Scan_Text_From(const QByteArray& text, qsizetype from, XmlTextScan found, bool wellFormedUtf8,
                               bool stopAtHigh);
