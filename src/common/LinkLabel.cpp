#include "common/LinkLabel.h"

#include <QFocusEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // Tab marks the first link, Backtab the last; with none, the focus goes on the same way.
    if (event->reason() == Qt::TabFocusReason) focusNextPrevChild(true);
    else if (event->reason() == Qt::BacktabFocusReason) focusNextPrevChild(false);
}
