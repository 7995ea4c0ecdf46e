/*
 * Builds the widgets of the collapsible settings panels and moves values between them and form
 * values. A CategoryPanelHeader is a tool button that paints a double chevron and turns red under
 * the mouse. A CategoryPanel pairs one header with a client widget and fixes its own height to
 * either the header alone or its full height. PanelSet creates every declared panel and its
 * controls once, stacks them in the scroll area and indexes them by name. Show_Panels then
 * chooses, orders and numbers the visible panels, Collect and Apply move values, and Relayout
 * places the controls by the layout rule and sets each panel's full height.
 */
#include "settings/PanelWidgets.h"

#include "common/DialogFrame.h"
#include "common/FitText.h"
#include "common/TypingRule.h"
#include "settings/ModelPanels.h"
#include "text/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QEnterEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {
const QColor kHeaderColour(231, 216, 216);

// Lower and Upper map across; AsTyped, and any value the switch does not name, becomes As_Typed.
TypingRule::Case Typing_Case(TextCase c)
{
    switch (c) {
    case TextCase::Lower: return TypingRule::Case::Lower;
    case TextCase::Upper: return TypingRule::Case::Upper;
    case TextCase::AsTyped: break;
    }
    return TypingRule::Case::As_Typed;
}

}  // namespace

// --- CategoryPanelHeader -----------------------------------------------------------------------

CategoryPanelHeader::CategoryPanelHeader(QWidget* parent) : QToolButton(parent) {}

void CategoryPanelHeader::Set_Expanded(bool expanded)
{
    expanded_ = expanded;
    // Repaints so that the chevron turns with the new state.
    update();
}

QRect CategoryPanelHeader::Chevron_Rect() const
{
    // A square whose side is the header height less 10, but never under 8, sits 8 px from the
    // right edge and is centred vertically. For example, a 30 px header gives side 20 at x = width
    // − 28, y = 5.
    const int side = std::max(8, height() - 10);
    return QRect(width() - side - 8, (height() - side) / 2, side, side);
}

void CategoryPanelHeader::paintEvent(QPaintEvent* event)
{
    // The button paints its caption and frame first, and the chevron is drawn over them.
    QToolButton::paintEvent(event);
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(hot_ ? QColor(Qt::red) : QColor(Qt::gray), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF r = Chevron_Rect();
    // The rectangle is split in thirds, so the two chevrons' middle lines lie at one and two
    // thirds of its height.
    const qreal step = r.height() / 3;
    // Two chevrons, one above the other: "^" while open, "v" while folded.
    for (int i = 0; i < 2; ++i) {
        const qreal y = r.top() + step * (i + 1);
        // Worked with step 6: open, the tip is 4 px above y and the ends 2 px below it, which
        // draws "^". Folded, the tip is 4 px below and the ends 2 px above, which draws "v".
        const qreal tip = expanded_ ? y - step / 1.5 : y + step / 1.5;
        const qreal base = expanded_ ? y + step / 3 : y - step / 3;
        g.drawPolyline(QPolygonF{QPointF(r.left(), base), QPointF(r.center().x(), tip), QPointF(r.right(), base)});
    }
}

void CategoryPanelHeader::enterEvent(QEnterEvent* event)
{
    // The hot flag only changes the pen colour, so a repaint is enough.
    hot_ = true;
    update();
    QToolButton::enterEvent(event);
}

void CategoryPanelHeader::leaveEvent(QEvent* event)
{
    hot_ = false;
    update();
    QToolButton::leaveEvent(event);
}

// --- CategoryPanel -----------------------------------------------------------------------------

CategoryPanel::CategoryPanel(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    header_ = new CategoryPanelHeader(this);
    header_->setObjectName(name + QStringLiteral("_Header"));
    // The header starts at the full client width, and resizeEvent later narrows it to the panel's
    // width.
    header_->setGeometry(0, 0, grid::Client_Width, grid::Header_Height);
    header_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header_->setStyleSheet(QStringLiteral("QToolButton { text-align: left; font-family: Verdana; font-weight: bold; "
                                          "font-size: 15px; color: grey; border: 1px solid transparent; background: rgb(231,216,216); }"
                                          // Tab stops here (Space folds the panel): the stop shows.
                                          "QToolButton:focus { border: 1px dotted black; }"));
    header_->setArrowType(Qt::NoArrow);
    client_ = new QWidget(this);
    client_->setObjectName(name + QStringLiteral("_Client"));
    // The client sits right under the header, so its y is the header height.
    client_->move(0, grid::Header_Height);
    connect(header_, &QToolButton::clicked, this, [this] { Set_Expanded(!expanded_); });
    // At first fullHeight_ is the header height, so the client is zero high until Set_Full_Height
    // runs.
    Apply_Height();
}

void CategoryPanel::Set_Caption(const QString& caption) { header_->setText(caption); }
QString CategoryPanel::Caption() const { return header_->text(); }

void CategoryPanel::Set_Expanded(bool expanded)
{
    expanded_ = expanded;
    Apply_Height();
}

void CategoryPanel::Set_Full_Height(int height)
{
    // The clamp keeps the client's height (fullHeight_ − Header_Height) from going negative.
    fullHeight_ = std::max(height, int(grid::Header_Height));
    Apply_Height();
}

// The header spans the panel as the group shows it: narrower when the group's scroll bar takes
// its share, so that the chevron stays in sight.
void CategoryPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the width follows the panel; the header's height stays fixed.
    header_->resize(width(), grid::Header_Height);
}

void CategoryPanel::Apply_Height()
{
    header_->Set_Expanded(expanded_);
    client_->setVisible(expanded_);
    // The client is sized even while hidden, so expanding shows it at the right size at once.
    client_->resize(grid::Client_Width, fullHeight_ - grid::Header_Height);
    // A fixed height makes the stacking layout give the panel exactly this height, folded or open.
    setFixedHeight(expanded_ ? fullHeight_ : int(grid::Header_Height));
}

// --- PanelSet ----------------------------------------------------------------------------------

PanelSet::PanelSet(const TLangList& texts, QScrollArea* group) : QObject(group), texts_(texts), group_(group)
{
    // The content has no parent here; setWidget below hands it to the scroll area.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("CPG_Content"));
    stack_ = new QVBoxLayout(content);
    stack_->setContentsMargins(0, 0, 0, 0);
    // No margins and no spacing, so the panels touch one another in the stack.
    stack_->setSpacing(0);
    // Every declared panel is built, whatever the model; Show_Panels picks the ones to show.
    for (const PanelDecl& p : All_Panels()) {
        auto* panel = new CategoryPanel(p.name, content);
        panels_.insert(p.name, panel);
        for (const ControlDecl* c : p.Controls()) {
            QWidget* w = Make_Control(*c, panel->Client());
            // Both hashes are keyed by control name; a second control with the same name replaces
            // the first entry.
            controls_.insert(c->name, w);
            decls_.insert(c->name, c);
        }
        // Hidden until Show_Panels shows it.
        panel->hide();
        stack_->addWidget(panel);
    }
    // The stretch keeps the panels at the top when together they are shorter than the viewport.
    stack_->addStretch(1);
    group_->setWidget(content);
    group_->setWidgetResizable(true);
}

QWidget* PanelSet::Make_Control(const ControlDecl& c, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (c.kind) {
    // Labels and dots both become a QLabel with their fixed caption.
    case CtlKind::Label:
    case CtlKind::Dot: {
        auto* l = new QLabel(c.fixedCaption, parent);
        w = l;
        break;
    }
    case CtlKind::Check: {
        auto* b = new QCheckBox(c.fixedCaption, parent);
        // toggled also fires when code ticks the box (as in Set_Value), so Clicked does too.
        connect(b, &QCheckBox::toggled, this, [this, b] { Q_EMIT Clicked(b); });
        w = b;
        break;
    }
    case CtlKind::Combo: {
        auto* b = new QComboBox(parent);
        b->addItems(c.items);
        // When def is not among the items, indexOf gives -1 and the list has no choice.
        b->setCurrentIndex(c.items.indexOf(c.def));
        // activated fires only for a user's choice, so setting the index from code raises no
        // Edited.
        connect(b, &QComboBox::activated, this, [this, b] { Q_EMIT Edited(b); });
        w = b;
        break;
    }
    case CtlKind::RichEdit:
        if (!c.password) {
            auto* e = new QPlainTextEdit(parent);
            e->setPlainText(c.def);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // textChanged also fires for setPlainText, so Set_Value raises Edited for this kind.
            connect(e, &QPlainTextEdit::textChanged, this, [this, e] { Q_EMIT Edited(e); });
            w = e;
            break;
        }
        [[fallthrough]];  // a masked field cannot be a rich edit: a one-line edit that hides its text
    case CtlKind::Edit: {
        auto* e = new QLineEdit(parent);
        // Length, case and digits are rules for typing: a value loaded from the file is shown
        // whole and unchanged, also past QLineEdit's own length limit (Show_Whole_Text).
        if (c.maxLen > 0 || c.textCase != TextCase::AsTyped || c.digitsOnly)
            new TypingRule(e, c.maxLen, Typing_Case(c.textCase), c.digitsOnly);
        if (c.password) e->setEchoMode(QLineEdit::Password);
        e->setReadOnly(c.readOnly);
        Show_Whole_Text(e, c.def);
        // Connected after the default is shown, so the initial text raises no Edited.
        connect(e, &QLineEdit::textChanged, this, [this, e] { Q_EMIT Edited(e); });
        // Collected so that the owner can handle the "." key in these edits.
        if (c.octet) octets_.push_back(e);
        w = e;
        break;
    }
    }
    w->setObjectName(c.name);
    // The declared place: y is First_Row plus the row offset. Relayout later replaces it.
    w->setGeometry(c.x, grid::First_Row + c.dy, c.width, c.height);
    w->setEnabled(!c.disabled);
    if (c.hidden) w->hide();
    return w;
}

void PanelSet::Show_Panels(const std::vector<const PanelDecl*>& panels)
{
    // Panels missing from the list stay hidden.
    for (CategoryPanel* p : panels_) p->hide();
    QWidget* previous = nullptr;
    for (size_t k = 0; k < panels.size(); ++k) {
        const PanelDecl* d = panels[k];
        CategoryPanel* p = panels_.value(d->name);
        // A name with no built panel is skipped, but k still counts, so later panels keep their
        // list position and number.
        if (!p) continue;
        stack_->removeWidget(p);
        // Moving each panel to index k in list order leaves the stack in the order of the list.
        stack_->insertWidget(int(k), p);
        // A text-table caption is numbered by its position; otherwise the fixed caption is used as
        // it is.
        p->Set_Caption(d->captionText ? Numbered_Caption(int(k), texts_[d->captionText]) : d->fixedCaption);
        p->show();
        // Tab order: panel by panel, each its header (which folds it) and then its rows.
        if (previous) QWidget::setTabOrder(previous, p->Header());
        previous = p->Header();
        for (const ControlDecl* c : d->Controls()) {
            QWidget* w = controls_.value(c->name);
            // Labels and dots take no focus, so they are left out of the tab chain.
            if (!w || c->kind == CtlKind::Label || c->kind == CtlKind::Dot) continue;
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

void PanelSet::Apply_Texts()
{
    // Every declared control is visited, shown or not, in the order the hash holds them.
    for (auto it = decls_.constBegin(); it != decls_.constEnd(); ++it) {
        const ControlDecl& c = *it.value();
        QWidget* w = controls_.value(c.name);
        const QString hint = c.hint ? texts_[c.hint] : QString();
        // Labels and check boxes keep their places: a caption too long for its control (another
        // language) is wrapped where the control has the lines, or given whole in the tooltip.
        if (c.caption && c.kind == CtlKind::Label) Show_Fitted_Caption(qobject_cast<QLabel*>(w), texts_[c.caption], hint);
        else if (c.caption && c.kind == CtlKind::Check)
            Show_Fitted_Caption(qobject_cast<QCheckBox*>(w), texts_[c.caption], hint);
        else {
            if (c.caption) Apply_Text(w, TextProp::Caption, texts_[c.caption]);
            if (c.hint) Apply_Text(w, TextProp::Hint, hint);
        }
        // Items come from consecutive text indices: itemsText 500 with count 3 gives texts 500,
        // 501 and 502.
        if (c.itemsCount > 0) {
            auto* b = static_cast<QComboBox*>(w);
            // The list emits no signal while it is cleared, refilled and reset to its first item;
            // any earlier choice is lost.
            const QSignalBlocker block(b);
            b->clear();
            for (int i = 0; i < c.itemsCount; ++i) b->addItem(texts_[c.itemsText + i]);
            b->setCurrentIndex(0);
        }
    }
}

FieldValue PanelSet::Value(const ControlDecl& c) const
{
    // An unknown name gives null, every qobject_cast then fails, and an empty FieldValue is
    // returned.
    QWidget* w = controls_.value(c.name);
    // An index of -1 marks every value that is not a list.
    if (auto* e = qobject_cast<QLineEdit*>(w)) return FieldValue{Whole_Text(e), -1};
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return FieldValue{e->toPlainText(), -1};
    // A check box is stored as the text "1" or "0".
    if (auto* b = qobject_cast<QCheckBox*>(w)) return FieldValue{b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), -1};
    if (auto* b = qobject_cast<QComboBox*>(w)) return FieldValue{b->currentText(), b->currentIndex()};
    return {};
}

void PanelSet::Set_Value(const ControlDecl& c, const FieldValue& v)
{
    QWidget* w = controls_.value(c.name);
    // A line edit goes through Show_Whole_Text, so a stored value skips the typing rules.
    if (auto* e = qobject_cast<QLineEdit*>(w)) Show_Whole_Text(e, v.text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(v.text);
    else if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(v.text == QLatin1String("1"));
    else if (auto* b = qobject_cast<QComboBox*>(w)) {
        int i = v.index;
        // A valid index wins. Otherwise the text is searched exactly and case-sensitively: index
        // -1 and text "B" over items A, B, C gives 1. Empty or unmatched text gives -1, which
        // leaves no choice.
        if (i < 0 || i >= b->count()) i = v.text.isEmpty() ? -1 : b->findText(v.text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        b->setCurrentIndex(i);
    }
}

FormValues PanelSet::Collect(const std::vector<const PanelDecl*>& panels) const
{
    FormValues out;
    for (const PanelDecl* p : panels)
        for (const ControlDecl* c : p->Controls())
            if (c->kind != CtlKind::Label && c->kind != CtlKind::Dot) out.Set(c->name, Value(*c));
    return out;
}

void PanelSet::Apply(const std::vector<const PanelDecl*>& panels, const FormValues& values)
{
    // Only controls that have an entry in values change; the rest keep what they show.
    for (const PanelDecl* p : panels)
        for (const ControlDecl* c : p->Controls())
            if (values.Has(c->name)) Set_Value(*c, values.Get(c->name));
}

void PanelSet::Relayout(const std::vector<const PanelDecl*>& panels)
{
    // All values are read before any move, so each panel's rule sees the state from before this
    // relayout.
    const FormValues values = Collect(panels);
    for (const PanelDecl* p : panels) {
        const PanelLayout layout = Layout_Panel(*p, values, Header_Height());
        for (auto it = layout.places.constBegin(); it != layout.places.constEnd(); ++it) {
            QWidget* w = controls_.value(it.key());
            // Places with no matching control are ignored.
            if (!w) continue;
            const ControlPlace& place = it.value();
            w->setGeometry(place.x, place.top, place.width, place.height);
            w->setVisible(place.visible);
            w->setEnabled(place.enabled);
        }
        // The layout's height becomes the panel's expanded height; Set_Full_Height clamps it to at
        // least the header.
        if (CategoryPanel* panel = panels_.value(p->name)) panel->Set_Full_Height(layout.height);
    }
}
