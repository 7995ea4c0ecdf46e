#include "common/LinkLabel.h"

#include <QFocusEvent>
#include <QTextDocument>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    const bool forward = event->reason() == Qt::TabFocusReason;
    if (!forward && event->reason() != Qt::BacktabFocusReason) return;
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    if (!rich || !text().contains(QLatin1String("href"), Qt::CaseInsensitive)) {
        QWidget::focusNextPrevChild(forward);  // no link: the focus goes on the way it came
        return;
    }
    // From the start of the text, whatever was marked when the label was last left.
    setSelection(0, 0);
    QLabel::focusNextPrevChild(true);
}

bool LinkLabel::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }
