#include "support/LayoutCheck.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

#include <algorithm>

namespace {
// The part of w that can be seen, in the coordinates of `top`.
QRect Visible_Rect(const QWidget* w, const QWidget* top)
{
    QRect r = w->rect();
    const QWidget* cur = w;
    while (cur != top && cur->parentWidget()) {
        r.translate(cur->pos());
        cur = cur->parentWidget();
        r &= cur->rect();
    }
    return r;
}

bool Shown_Below(const QWidget* w, const QWidget* top)
{
    for (const QWidget* cur = w; cur && cur != top; cur = cur->parentWidget())
        if (cur->isHidden()) return false;
    return true;
}

QString Name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool Is_Control(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}
}  // namespace

namespace {
// The line for w when its text needs more room than the part of it that can be seen; empty when
// it fits. A label's text is measured line by line as it stands (no wrapping).
QString Cut_Line(const QWidget* w, const QWidget* window, bool widthOnly)
{
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->pixmap().isNull()) return {};
        text = l->text();
        // A link or other markup takes the room of the text it shows.
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
    } else {
        return {};
    }
    if (text.trimmed().isEmpty() || !Shown_Below(w, window)) return {};
    QSize need = w->sizeHint();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // The text's own room, line by line: a label's size hint also grows to its minimum width.
        const int frame = 2 * (l->margin() + l->frameWidth());
        const QStringList lines = text.split(QLatin1Char('\n'));
        int width = 0;
        for (const QString& line : lines) width = std::max(width, l->fontMetrics().horizontalAdvance(line));
        need = QSize(width + frame,
                     l->fontMetrics().height() + int(lines.size() - 1) * l->fontMetrics().lineSpacing() + frame);
    }
    const QSize shows = Visible_Rect(w, window).size();
    if (need.width() <= shows.width() && (widthOnly || need.height() <= shows.height())) return {};
    return QStringLiteral("%1 '%2': needs %3x%4, shows %5x%6")
        .arg(Name(w), text)
        .arg(need.width())
        .arg(need.height())
        .arg(shows.width())
        .arg(shows.height());
}
}  // namespace

QStringList Cut_Texts(const QWidget* window, bool widthOnly)
{
    QStringList out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<const QLabel*>(w); l && l->wordWrap()) continue;
        if (const QString line = Cut_Line(w, window, widthOnly); !line.isEmpty()) out << line;
    }
    return out;
}

QString Not_On_One_Line(const QLabel* label, const QWidget* window) { return Cut_Line(label, window, false); }

QStringList Overlapping_Controls(const QWidget* parent)
{
    QStringList out;
    QList<const QWidget*> controls;
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && Is_Control(w)) controls << w;
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                out << QStringLiteral("%1 overlaps %2").arg(Name(controls[i]), Name(controls[j]));
    return out;
}
