#include "common/FitText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
// The text split into pieces after which a line may break: each piece keeps its trailing blank,
// hyphen or slash.
QStringList Break_Pieces(const QString& text)
{
    QStringList pieces;
    QString piece;
    for (const QChar ch : text) {
        piece += ch;
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('-') || ch == QLatin1Char('/')) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces;
}

// A line as it is drawn: without the blank it broke at.
QString Drawn(const QString& line)
{
    QString out = line;
    while (out.endsWith(QLatin1Char(' '))) out.chop(1);
    return out;
}

// The room for the text inside a button of fixed size, as its style lays the button out.
QRect Button_Text_Rect(const QAbstractButton* button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &opt, button);
}

void Show_Caption(QWidget* control, const QString& caption, const QString& hint)
{
    if (auto* label = qobject_cast<QLabel*>(control)) Show_Fitted_Caption(label, caption, hint);
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) Show_Fitted_Caption(button, caption, hint);
}

constexpr const char* kFitterName = "marvaneCaptionFitter";

// Holds a control's whole caption and hint and fits them again at every resize.
class CaptionFitter : public QObject {
public:
    explicit CaptionFitter(QWidget* control) : QObject(control), control_(control)
    {
        setObjectName(QLatin1String(kFitterName));
        control->installEventFilter(this);
    }
    void Show(const QString& caption, const QString& hint)
    {
        caption_ = caption;
        hint_ = hint;
        Show_Caption(control_, caption_, hint_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_ && event->type() == QEvent::Resize) Show_Caption(control_, caption_, hint_);
        return false;
    }

private:
    QWidget* control_;
    QString caption_;
    QString hint_;
};
}  // namespace

FittedText Fit_Text(const QString& text, const QFontMetrics& metrics, int width, int lines)
{
    FittedText out;
    out.shown = text;
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width) return out;
    lines = std::max(1, lines);
    // Greedy: each line takes the pieces that fit.
    QStringList wrapped;
    QString line;
    bool tooLong = false;
    for (const QString& piece : Break_Pieces(text)) {
        if (!line.isEmpty() && metrics.horizontalAdvance(Drawn(line + piece)) > width) {
            wrapped << Drawn(line);
            line.clear();
        }
        line += piece;
        if (metrics.horizontalAdvance(Drawn(line)) > width) tooLong = true;  // one piece wider than a line
    }
    if (!line.isEmpty()) wrapped << Drawn(line);
    if (!tooLong && wrapped.size() <= lines) {
        out.shown = wrapped.join(QLatin1Char('\n'));
        return out;
    }
    // It does not fit: the lines that fit whole, and the rest of the text cut on the last one.
    out.cut = true;
    QStringList shown;
    QString rest = text;
    for (int i = 0; i + 1 < lines && i < wrapped.size(); ++i) {
        if (metrics.horizontalAdvance(wrapped[i]) > width) break;
        shown << wrapped[i];
        rest = rest.mid(wrapped[i].size()).trimmed();
    }
    shown << metrics.elidedText(rest, Qt::ElideRight, width);
    out.shown = shown.join(QLatin1Char('\n'));
    return out;
}

QString Caption_Tooltip(const FittedText& fitted, const QString& caption, const QString& hint)
{
    if (!fitted.cut) return hint;
    return hint.isEmpty() ? caption : caption + QLatin1Char('\n') + hint;
}

void Show_Fitted_Caption(QAbstractButton* button, const QString& caption, const QString& hint)
{
    if (!button) return;
    const QFontMetrics metrics = button->fontMetrics();
    // A check box or radio button draws one line; a push button as many as its height holds.
    const bool oneLine = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    const QRect room = Button_Text_Rect(button);
    const int lines = oneLine ? 1 : std::max(1, room.height() / metrics.lineSpacing());
    // A little air, as the styles leave between a caption and the button's edge. A check box
    // or radio button asks for its caption's width and what its style adds around it.
    int width = room.width() - 4;
    if (oneLine) {
        button->setText(caption);
        width = button->width() - (button->sizeHint().width() - metrics.horizontalAdvance(caption));
    }
    const FittedText fitted = Fit_Text(caption, metrics, width, lines);
    button->setText(fitted.shown);
    button->setToolTip(Caption_Tooltip(fitted, caption, hint));
}

void Show_Fitted_Caption(QLabel* label, const QString& caption, const QString& hint)
{
    if (!label) return;
    const QFontMetrics metrics = label->fontMetrics();
    const int frame = 2 * (label->margin() + label->frameWidth());
    const int lines = std::max(1, (label->height() - frame) / metrics.lineSpacing());
    const FittedText fitted = Fit_Text(caption, metrics, label->width() - frame, lines);
    label->setText(fitted.shown);
    label->setToolTip(Caption_Tooltip(fitted, caption, hint));
}

bool Has_Fixed_Room(const QWidget* control)
{
    return control && control->minimumWidth() == control->maximumWidth();
}

bool Keep_Fitted_Caption(QWidget* control, const QString& caption, const QString& hint)
{
    if (!control || !(qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control))) return false;
    auto* fitter = static_cast<CaptionFitter*>(
        control->findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
    if (!fitter) {
        if (!Has_Fixed_Room(control)) return false;
        fitter = new CaptionFitter(control);
    }
    fitter->Show(caption, hint);
    return true;
}
