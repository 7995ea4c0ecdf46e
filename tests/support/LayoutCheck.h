#pragma once
#include <QStringList>

class QLabel;
class QWidget;

// Layout checks for a shown window at the machine's default font.

// Every visible label, check box and push button below `window` whose text needs more room than
// the part of it that can be seen (its own size, clipped by its parents and the window) gets one
// line "<objectName> '<text>': needs WxH, shows WxH". Empty when nothing is cut.
// With widthOnly, only texts too wide count (a check box whose style asks a few pixels more
// height than its design row gives still shows its caption).
QStringList Cut_Texts(const QWidget* window, bool widthOnly = false);

// The same check for one label, also one that may wrap: the line above when its text (each of
// its own lines) cannot be read on one line in the part of the label that can be seen, else empty.
QString Not_On_One_Line(const QLabel* label, const QWidget* window);

// Every pair of visible sibling controls below `parent` (labels, edits, drop-down lists, check
// boxes, buttons) whose rectangles overlap, one line each. Empty when none overlap.
QStringList Overlapping_Controls(const QWidget* parent);
