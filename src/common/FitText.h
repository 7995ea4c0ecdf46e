#pragma once
#include <QString>

class QAbstractButton;
class QFontMetrics;
class QLabel;
class QWidget;

// Captions that may be longer than their control (a language file's texts often are): the
// control keeps its size and place, and a text that does not fit is wrapped onto the lines the
// control has room for, or else cut with an ellipsis; a cut text is given whole in the tooltip.

struct FittedText {
    QString shown;     // the text as the control shows it (line breaks where it was wrapped)
    bool cut = false;  // the text did not fit whole: the tooltip must carry it
};

// Fits text into `width` pixels and at most `lines` lines of the font: unchanged when it fits on
// one line; else broken at blanks (and after hyphens and slashes) when every line fits; else the
// first lines as they fit and the last one cut with an ellipsis.
FittedText Fit_Text(const QString& text, const QFontMetrics& metrics, int width, int lines);

// The tooltip of a control whose caption may be cut: the hint alone while the caption is shown
// whole, else the caption followed by the hint on the next line.
QString Caption_Tooltip(const FittedText& fitted, const QString& caption, const QString& hint);

// Shows caption on a push button of fixed size (as many lines as its height holds), with hint as
// its tooltip.
void Show_Fitted_Caption(QAbstractButton* button, const QString& caption, const QString& hint);
// The same for a label of fixed size.
void Show_Fitted_Caption(QLabel* label, const QString& caption, const QString& hint);

// Whether a control's room is given whatever its caption: its width is fixed (setFixedSize or
// setFixedWidth). A control sized to its caption (by a layout or adjustSize) shows it whole.
bool Has_Fixed_Room(const QWidget* control);

// On a label, push button or check box of fixed room: shows caption as Show_Fitted_Caption does,
// fits it again whenever the control is resized, and returns true. Any other control is left as
// it is (false).
bool Keep_Fitted_Caption(QWidget* control, const QString& caption, const QString& hint);
