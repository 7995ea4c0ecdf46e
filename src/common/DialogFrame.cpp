#include "common/DialogFrame.h"

#include "common/AppContext.h"
#include "common/FitText.h"
#include "common/GridView.h"
#include "platform/Prompt.h"
#include "text/Language.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace {
// Keys typed on a pick-list cell that name no entry of it.
constexpr int kText_Not_In_Pick_List = 3910;
const QColor kBackground(248, 247, 237);

void Set_Header(QObject* target, int column, const QString& text)
{
    if (auto* table = qobject_cast<QTableWidget*>(target)) {
        if (column < 0 || column >= table->columnCount()) return;
        QTableWidgetItem* item = table->horizontalHeaderItem(column);
        if (!item) {
            table->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
        } else {
            item->setText(text);
        }
        return;
    }
    QAbstractItemModel* model = qobject_cast<QAbstractItemModel*>(target);
    if (!model) {
        if (auto* view = qobject_cast<QAbstractItemView*>(target)) model = view->model();
    }
    if (model && column >= 0 && column < model->columnCount()) model->setHeaderData(column, Qt::Horizontal, text);
}

// Remembers where a window's frame stands when the program hides it and puts it back there when
// the program shows it again. move() places the frame (pos() is the frame's top left for a
// window): restoring the frame's place with it keeps the window where it was whatever frame the
// window manager draws, where taking the client area's place (geometry()) would move it down by
// its title bar at every opening. The show event comes before the window is mapped and before a
// dialog centres itself (which it skips once it has been moved).
class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->spontaneous()) return false;  // minimised, restored: no closing
        if (event->type() == QEvent::Hide && window_->windowHandle()) framePos_ = window_->frameGeometry().topLeft();
        else if (event->type() == QEvent::Show && framePos_) window_->move(*framePos_);
        return false;
    }

private:
    QWidget* window_;
    std::optional<QPoint> framePos_;
};

// Keeps the subtitle as wide as the title panel leaves it.
class SubtitleRoom : public QObject {
public:
    SubtitleRoom(QWidget* panel, QLabel* subtitle) : QObject(panel), panel_(panel), subtitle_(subtitle)
    {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == panel_ && event->type() == QEvent::Resize)
            subtitle_->setFixedWidth(std::max(1, panel_->width() - subtitle_->x() - 8));
        return false;
    }

private:
    QWidget* panel_;
    QLabel* subtitle_;
};

// Shows whether a list, tree or grid has the focus: a frame in the highlight colour around it
// while the focus is in it (an open cell editor included), and its highlighted entry or cell
// greyed while it is elsewhere. A view's highlight looks the same with and without the focus, and
// an empty one draws no mark at all: in a window of two grids the user could not tell which one
// the keys go to.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QAbstractItemView* view)
        : QWidget(view), view_(view), highlight_(view->palette().color(QPalette::Active, QPalette::Highlight)),
          highlightedText_(view->palette().color(QPalette::Active, QPalette::HighlightedText))
    {
        setObjectName(view->objectName() + QStringLiteral("_FocusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        view->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { Follow(); });
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Place();
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(highlight_, kWidth));
        painter.setBrush(Qt::NoBrush);
        const int half = kWidth / 2;
        painter.drawRect(rect().adjusted(half, half, -half, -half));
    }

private:
    static constexpr int kWidth = 2;

    void Place()
    {
        setGeometry(view_->rect());
        raise();
    }
    void Follow()
    {
        // The view clears its focus while it is destroyed: it is then a view no more.
        auto* view = qobject_cast<QAbstractItemView*>(static_cast<QObject*>(view_));
        if (!view) return;
        QWidget* focus = QApplication::focusWidget();
        const bool within = focus && (focus == view_ || view_->isAncestorOf(focus));
        if (within == shown_ && shownOnce_) return;
        shown_ = within;
        shownOnce_ = true;
        QPalette pal = view->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, within ? highlight_ : kElsewhere);
            pal.setColor(group, QPalette::HighlightedText, within ? highlightedText_ : pal.color(group, QPalette::Text));
        }
        view->setPalette(pal);
        Place();
        setVisible(within);
        view->viewport()->update();
    }

    inline static const QColor kElsewhere{210, 210, 210};
    QWidget* view_;
    QColor highlight_;
    QColor highlightedText_;
    bool shown_ = false;
    bool shownOnce_ = false;
};
}  // namespace

void Reopen_Where_Closed(QWidget* window)
{
    const char* const keeps = "marvaneKeepsPlace";
    if (!window || window->property(keeps).toBool()) return;
    window->setProperty(keeps, true);
    new PlaceKeeper(window);
}

namespace {
// Enter or Return, with no modifier but the keypad's.
bool Is_Plain_Enter(const QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    return enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
}  // namespace

bool Press_Focused_Button(QWidget* window, QKeyEvent* event)
{
    if (!window || !Is_Plain_Enter(event)) return false;
    QWidget* focus = window->focusWidget();
    auto* button = qobject_cast<QPushButton*>(focus);
    QAbstractButton* pressed = button ? static_cast<QAbstractButton*>(button) : qobject_cast<QToolButton*>(focus);
    if (!pressed || !pressed->isEnabled() || !pressed->isVisible()) return false;
    event->accept();
    pressed->click();
    return true;
}

void Apply_Text(QObject* target, TextProp prop, const QString& text, int index)
{
    if (!target) return;
    switch (prop) {
    case TextProp::Hint:
        if (auto* w = qobject_cast<QWidget*>(target)) w->setToolTip(text);
        else if (auto* a = qobject_cast<QAction*>(target)) a->setToolTip(text);
        return;
    case TextProp::Header:
        Set_Header(target, index, text);
        return;
    case TextProp::Caption:
        if (auto* l = qobject_cast<QLabel*>(target)) l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(target)) b->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(target)) g->setTitle(text);
        else if (auto* t = qobject_cast<QTabWidget*>(target)) {
            if (index >= 0 && index < t->count()) t->setTabText(index, text);
        } else if (auto* a = qobject_cast<QAction*>(target)) a->setText(text);
        else if (auto* w = qobject_cast<QWidget*>(target)) w->setWindowTitle(text);
        return;
    }
}

DialogFrame::DialogFrame(AppContext& context, QWidget* parent) : QDialog(parent), ctx(context)
{
    // System menu only: no minimise / maximise / context-help boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    pal.setColor(QPalette::Button, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setFixedHeight(69);
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setText(ctx.state.SW_Code);
    QFont codeFont(QStringLiteral("Verdana"));
    codeFont.setPixelSize(32);
    L_SW_Code->setFont(codeFont);
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey;"));
    L_SW_Code->move(16, 8);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont descFont(QStringLiteral("Verdana"));
    descFont.setPixelSize(11);
    descFont.setBold(true);
    L_SW_Desc->setFont(descFont);
    L_SW_Desc->setStyleSheet(QStringLiteral("color: grey;"));
    // The subtitle has the title panel's width and the two lines below the code: a longer one
    // is fitted into them.
    L_SW_Desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_SW_Desc->move(16, 42);
    L_SW_Desc->setFixedSize(400, P_Title->height() - 42 - 1);
    new SubtitleRoom(P_Title, L_SW_Desc);
    outer->addWidget(P_Title);

    P_Body = new QWidget(this);
    P_Body->setObjectName(QStringLiteral("P_Body"));
    bodyLayout_ = new QVBoxLayout(P_Body);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(0);
    outer->addWidget(P_Body, 1);

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setFixedHeight(40);
    auto* buttons = new QHBoxLayout(P_Button);
    buttons->setContentsMargins(6, 6, 17, 6);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    Btn_OK = new QPushButton(P_Button);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel = new QPushButton(P_Button);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    for (QPushButton* b : {Btn_OK, Btn_Cancel}) {
        // 110 x 28 in every language: a longer caption is fitted into it (Set_Lang).
        b->setFixedSize(110, 28);
        // Enter in an edit must not press a button behind the user's back.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    // A click on Cancel must not take the focus from a field first: that would run the field's
    // check on leaving, whose message would swallow the click. Tab still reaches the button.
    Btn_Cancel->setFocusPolicy(Qt::TabFocus);
    outer->addWidget(P_Button);

    Reopen_Where_Closed(this);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
}

DialogFrame::~DialogFrame() = default;

void DialogFrame::Bind_Text(QObject* target, TextProp prop, int text, int index)
{
    bindings_.push_back(TextBinding{target, prop, text, index});
}

void DialogFrame::Bind_Frame_Texts(int caption, int subtitle, int okCaption, int cancelCaption, int okHint,
                                   int cancelHint)
{
    if (caption) Bind_Text(this, TextProp::Caption, caption);
    if (subtitle) Bind_Text(L_SW_Desc, TextProp::Caption, subtitle);
    if (okCaption) Bind_Text(Btn_OK, TextProp::Caption, okCaption);
    if (cancelCaption) Bind_Text(Btn_Cancel, TextProp::Caption, cancelCaption);
    if (okHint) Bind_Text(Btn_OK, TextProp::Hint, okHint);
    if (cancelHint) Bind_Text(Btn_Cancel, TextProp::Hint, cancelHint);
}

void DialogFrame::Set_Subtitle(const QString& text)
{
    if (!Keep_Fitted_Caption(L_SW_Desc, text, QString())) L_SW_Desc->setText(text);
}

void DialogFrame::Set_Lang()
{
    for (const TextBinding& b : bindings_) Apply_Text(b.target, b.prop, ctx.Text(b.text), b.index);
    // A caption longer than its control's fixed room (a language file's texts often are) is
    // wrapped or cut there, and given whole in the tooltip before the control's hint.
    for (const TextBinding& b : bindings_) {
        if (b.prop != TextProp::Caption || !b.target || !b.target->isWidgetType()) continue;
        QString hint;
        for (const TextBinding& h : bindings_)
            if (h.target == b.target && h.prop == TextProp::Hint) hint = ctx.Text(h.text);
        Keep_Fitted_Caption(static_cast<QWidget*>(b.target.data()), ctx.Text(b.text), hint);
    }
}

void DialogFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (!buttonsLast_) {
        buttonsLast_ = true;
        Put_Buttons_Last();
        for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
            if ((view->focusPolicy() & Qt::TabFocus) && !qobject_cast<QHeaderView*>(view)) new FocusMark(view);
    }
    FormShow();
    Focus_First_Field();
}

namespace {
// A field in which Enter means something of its own: a list, tree or grid (edit, jump, open), a
// text of several lines, an edit with a completer.
bool Takes_Enter(const QWidget* field)
{
    for (const QWidget* w = field; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w) || w->inherits("QTextEdit") || w->inherits("QPlainTextEdit"))
            return true;
        if (auto* box = qobject_cast<const QComboBox*>(w)) return box->isEditable();
        if (w->isWindow()) break;
    }
    return false;
}
}  // namespace

void DialogFrame::keyPressEvent(QKeyEvent* event)
{
    if (Press_Focused_Button(this, event)) return;
    // Enter in a field that has no use for it is OK, as the OK button's own click: its checks
    // run, and a refusal keeps the dialog open. A dialog with a default button of its own (the
    // catalog) is left to it.
    if (Is_Plain_Enter(event) && !Btn_OK->isDefault() && Btn_OK->isEnabled() && !Btn_OK->isHidden() &&
        !Takes_Enter(focusWidget())) {
        event->accept();
        Btn_OK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogFrame::Put_Buttons_Last()
{
    // The buttons along the bottom are made with the frame, before any field: Tab reaches them
    // last, from left to right, as they are drawn.
    std::vector<QWidget*> buttons;
    if (QLayout* row = P_Button->layout())
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* w = row->itemAt(i)->widget(); w && (w->focusPolicy() & Qt::TabFocus)) buttons.push_back(w);
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && !P_Button->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) last = w;
    for (QWidget* b : buttons) {
        if (last) setTabOrder(last, b);
        last = b;
    }
}

QWidget* DialogFrame::First_Field() const
{
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || P_Button->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (!w->isVisibleTo(this) || !w->isEnabled()) continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w) || qobject_cast<QTabBar*>(w) ||
            qobject_cast<QTabWidget*>(w) || w->focusProxy())
            continue;
        return w;
    }
    return Btn_OK;
}

void DialogFrame::Focus_First_Field()
{
    // A dialog shown again would give the focus back to the field last left; every showing starts
    // on the first field instead, and every stop draws its focus mark from the start.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* first = First_Field()) first->setFocus(Qt::OtherFocusReason);
    opening_ = true;
}

void DialogFrame::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible || !opening_) return;
    opening_ = false;
    // QDialog hands the focus field a Tab focus as it shows, which selects an edit's whole text:
    // one key would then replace the value. The cursor stands at its end instead.
    QWidget* focus = focusWidget();
    QLineEdit* line = qobject_cast<QLineEdit*>(focus);
    if (auto* box = qobject_cast<QComboBox*>(focus)) line = box->lineEdit();
    if (line) {
        line->deselect();
        line->end(false);
    }
}

void DialogFrame::reject() { Btn_CancelClick(); }

void DialogFrame::Btn_OKClick() { Close_OK(); }

void DialogFrame::Btn_CancelClick() { Close_Cancel(); }

void DialogFrame::Close_OK() { QDialog::accept(); }

bool DialogFrame::Leaving_By_Cancel() const
{
    return cancelling_ || (Btn_Cancel && QApplication::focusWidget() == Btn_Cancel);
}

void DialogFrame::Tell_Typing_Refused(int text, const QStringList& args)
{
    ctx.prompt.Error(Fill_Text_List(ctx.Text(text), args));
}

void DialogFrame::Tell_Not_In_Pick_List(const QString& typed, const QString& kept)
{
    ctx.prompt.Error(Fill_Text(ctx.Text(kText_Not_In_Pick_List), {typed, kept}));
}

void DialogFrame::Close_Cancel()
{
    cancelling_ = true;
    // A cell editor still open would commit (and check) its text when the window goes.
    for (GridView* view : findChildren<GridView*>()) view->Drop_Open_Editor();
    QDialog::reject();
    cancelling_ = false;
}
