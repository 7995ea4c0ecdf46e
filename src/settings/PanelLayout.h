#pragma once
#include "settings/FormValues.h"
#include "settings/PanelDecl.h"

#include <QHash>
#include <QString>

// Where one control stands after a re-layout, relative to the panel's client area.
struct ControlPlace {
    bool visible = true;
    bool enabled = true;
    int x = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PanelLayout {
    int height = 0;          // the panel's whole height, header included
    QString anchor;          // the lowest shown control, whose bottom sets the height
    QHash<QString, ControlPlace> places;
};

// The cable-DHCP check box of the Ethernet-connection panel, which every address panel follows.
inline const QString kDhcpCable = QStringLiteral("CB_EthConn_En_DHCP_Cable");

// The layout rule of every panel, as a pure function of the panel's current values (and of the
// cable-DHCP box): shown rows follow each other on the 28-pixel grid from the first row, hidden
// rows take no place, address controls are disabled while the cable takes its address by DHCP,
// and the panel ends 12 pixels below its lowest shown control, plus the header.
PanelLayout Layout_Panel(const PanelDecl& panel, const FormValues& values, int headerHeight = grid::Header_Height);
