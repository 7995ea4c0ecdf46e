/*
 * Places each control of a panel for its current values. Row visibility, each control's hidden and
 * disabled flags, and the cable-DHCP box decide what is shown and enabled. The lowest shown input
 * sets the panel's height.
 */
#include "settings/PanelLayout.h"

PanelLayout Layout_Panel(const PanelDecl& panel, const FormValues& values, int headerHeight)
{
    PanelLayout out;
    const bool dhcpCable = values.Checked(kDhcpCable);
    int y = grid::First_Row;
    int bottom = -1;
    for (const RowDecl& row : panel.rows) {
        const bool shown = row.visible.Eval(values);
        for (const ControlDecl& c : row.controls) {
            ControlPlace place;
            place.visible = shown && !c.hidden;
            place.enabled = !c.disabled && !(c.dhcp && dhcpCable);
            place.x = c.x;
            place.top = y + c.dy;
            place.width = c.width;
            place.height = c.height;
            out.places.insert(c.name, place);
            // Labels never end a panel: their inputs stand lower.
            if (place.visible && c.kind != CtlKind::Label && c.kind != CtlKind::Dot && place.top + place.height >= bottom) {
                bottom = place.top + place.height;
                out.anchor = c.name;
            }
        }
        if (shown) y += row.advance;
    }
    // For a single edit row, the top is 12 − 3 = 9 and the bottom 30, so the height is 30 + 12 +
    // 24 = 66.
    out.height = (bottom < 0 ? 0 : bottom + grid::Bottom_Margin) + headerHeight;
    return out;
}
