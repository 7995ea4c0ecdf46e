#include "common/GridView.h"

#include "common/AppState.h"
#include "common/DialogFrame.h"
#include "common/GridRows.h"
#include "common/TypingRule.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTextDocument>
#include <QToolTip>

#include <QCompleter>

namespace {
const char* const kPicked = "marvanePicked";
const char* const kCrLf = "marvaneCrLf";
const char* const kOpened = "marvaneOpened";  // what the editor showed when it opened
const char* const kReleased = "marvaneReleased";  // the view let go of the editor while it committed

// Limits apply to typing only (see TypingRule): an existing longer text is opened whole.
void Limit_Typing(QLineEdit* line, int limit)
{
    if (limit > 0) new TypingRule(line, limit, TypingRule::Case::As_Typed, false);
}

// A cell shows no more of its text than its width holds, the rest cut with an ellipsis by the
// style; laying out (or merely copying) a text of megabytes for that takes seconds at every
// paint. Of a text much longer than the cell is wide, only the part that could be seen, with room
// to spare for characters that take no width, is drawn, ended by an ellipsis as the whole would be.
qsizetype Drawn_Length(int width) { return 8 * qsizetype(std::max(width, 0)) + 256; }

QString Cut_To_Drawn(const QString& text, int width)
{
    qsizetype keep = Drawn_Length(width);
    if (text[keep - 1].isHighSurrogate()) --keep;  // a character is kept whole or not at all
    return text.left(keep) + QChar(0x2026);
}

// A pick list in a cell. Keys typed while it is closed choose the entry that is all that was typed
// since the edit began (blanks included, letter case aside), else the first one that begins with
// it, at whatever speed the keys come; Backspace takes the last key back. Arrow keys step through
// the entries. Such a choice is taken when the edit ends (Enter, Tab, leaving the cell) and Esc
// leaves the cell as it was; a pick from the open list is taken at once. What was typed and names
// no entry leaves the cell showing, and keeping, the entry it had.
class PickBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    bool Keying() const { return keying_; }
    // The entry the cell held when the edit began (-1: none).
    void Set_Opened(int index) { opened_ = index; }
    // What was typed since the edit began when it names no entry; empty otherwise.
    QString Unmatched() const { return matched_ ? QString() : typed_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!isEditable()) {
            const QString text = event->text();
            const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            // A blank counts once typing has begun; at the start Space opens the list as usual.
            const bool typing = plain && text.size() == 1 && text[0].isPrint() &&
                                (text[0] != QLatin1Char(' ') || !typed_.isEmpty());
            const bool erasing = plain && event->key() == Qt::Key_Backspace && !typed_.isEmpty();
            if (typing || erasing) {
                if (typing) typed_ += text;
                else typed_.chop(1);
                Follow_Typed();
                event->accept();
                return;
            }
            // A step by place starts the choice anew: what was typed before no longer counts.
            switch (event->key()) {
            case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
            case Qt::Key_Home: case Qt::Key_End:
                typed_.clear();
                matched_ = true;
                break;
            default:
                break;
            }
        }
        keying_ = true;
        const auto done = qScopeGuard([this] { keying_ = false; });
        QComboBox::keyPressEvent(event);
    }

private:
    void Follow_Typed()
    {
        int found = opened_;
        matched_ = true;
        if (!typed_.isEmpty()) {
            found = findText(typed_, Qt::MatchFixedString);
            if (found < 0) found = findText(typed_, Qt::MatchStartsWith);
            matched_ = found >= 0;
            if (!matched_) found = opened_;
        }
        setCurrentIndex(found);
        // Taken at the end only when it is a choice the keys made.
        setProperty(kPicked, matched_ && !typed_.isEmpty() && found != opened_);
    }

    bool keying_ = false;
    bool matched_ = true;
    int opened_ = -1;
    QString typed_;
};

// Tells, once the edit has ended, that what was typed names no entry and the cell keeps its own.
void Tell_Not_In_List(QWidget* editor, const QString& typed, const QString& kept)
{
    const QPointer<QWidget> view = editor->parentWidget();
    if (!view) return;
    QMetaObject::invokeMethod(
        view,
        [view, typed, kept] {
            if (!view) return;
            if (auto* frame = qobject_cast<DialogFrame*>(view->window())) frame->Tell_Not_In_Pick_List(typed, kept);
        },
        Qt::QueuedConnection);
}

}  // namespace

// ---- GridDelegate ----

const GridModel* GridDelegate::Grid_Of(const QModelIndex& index)
{
    const auto* table = qobject_cast<const GridTableModel*>(index.model());
    return table ? &table->Grid() : nullptr;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridModel* grid = Grid_Of(index);
    if (!grid) return QStyledItemDelegate::createEditor(parent, option, index);
    const int row = GridTableModel::Grid_Row(index), col = index.column();
    const CellKind kind = grid->Kind(row, col);
    if (kind == CellKind::Check) return nullptr;
    if (kind == CellKind::DropDown || kind == CellKind::EditDropDown) {
        const QStringList items = grid->Pick_List(row, col);
        const bool editable = kind == CellKind::EditDropDown;
        if (!editable && items.isEmpty()) return nullptr;
        auto* box = new PickBox(parent);
        box->setEditable(editable);
        box->setFrame(false);
        box->addItems(items);
        if (editable) {
            // Enter keeps what was typed, case included: no entry replaces it by a case-blind match,
            // and nothing typed is added to the list.
            box->setInsertPolicy(QComboBox::NoInsert);
            if (QCompleter* completer = box->completer()) completer->setCaseSensitivity(Qt::CaseSensitive);
            Limit_Typing(box->lineEdit(), grid->Column(col).maxLength);
        }
        // A pick is the user's choice: commit it at once, as the form library's combo change does.
        auto* self = const_cast<GridDelegate*>(this);
        connect(box, &QComboBox::activated, self, [self, box] {
            box->setProperty(kPicked, true);
            if (!box->isEditable() && box->Keying()) return;  // chosen by key: taken when the edit ends
            Q_EMIT self->commitData(box);
            // A handler of the edit may have rebuilt the grid: the view then has let go of the
            // editor (hidden, to be deleted) and there is nothing left to close. Losing the focus
            // when it is deleted must not commit it again.
            if (box->isHidden()) {
                box->setProperty(kReleased, true);
                box->removeEventFilter(self);
                return;
            }
            Q_EMIT self->closeEditor(box, QAbstractItemDelegate::NoHint);
        });
        return box;
    }
    const GridColumn& column = grid->Column(col);
    if (column.multiLine) {
        // Enter starts a new line; Tab ends the edit as in every other cell (a certificate holds no tab).
        auto* plain = new QPlainTextEdit(parent);
        plain->setTabChangesFocus(true);
        return plain;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    Limit_Typing(edit, column.maxLength);
    return edit;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        box->setCurrentIndex(i);
        if (auto* pick = dynamic_cast<PickBox*>(box)) pick->Set_Opened(i);
        if (box->isEditable()) {
            Show_Whole_Text(box->lineEdit(), text);
            box->setProperty(kOpened, Whole_Text(box->lineEdit()));
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        // The edit shows line breaks as LF; a text stored with CR LF gets CR LF back when edited.
        plain->setProperty(kCrLf, text.contains(QLatin1String("\r\n")));
        plain->setPlainText(text);
        plain->setProperty(kOpened, plain->toPlainText());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        Show_Whole_Text(line, text);
        line->setProperty(kOpened, Whole_Text(line));
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // A pick list changes its cell only when the user picked an entry, an editable one also
        // when the user typed.
        const QString text = box->isEditable() ? Whole_Text(box->lineEdit()) : box->currentText();
        if (const auto* pick = dynamic_cast<const PickBox*>(box); pick && !pick->Unmatched().isEmpty()) {
            Tell_Not_In_List(editor, pick->Unmatched(), index.data(Qt::EditRole).toString());
            return;
        }
        const bool typed = box->isEditable() && text != box->property(kOpened).toString();
        if (!typed && !box->property(kPicked).toBool()) return;
        model->setData(index, text, Qt::EditRole);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        // An editor opened and closed without a change leaves the cell as it was.
        QString text = plain->toPlainText();
        if (text == plain->property(kOpened).toString()) return;
        if (plain->property(kCrLf).toBool()) text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        model->setData(index, text, Qt::EditRole);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QString text = Whole_Text(line);
        if (text == line->property(kOpened).toString()) return;
        model->setData(index, text, Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridModel* grid = Grid_Of(index);
    const int row = GridTableModel::Grid_Row(index), col = index.column();
    if (!grid || grid->Kind(row, col) != CellKind::Check || !grid->Column(col).centred) {
        drawnWidth_ = option.rect.width();
        const auto drawn = qScopeGuard([this] { drawnWidth_ = -1; });
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    box.moveCenter(option.rect.center());
    const bool checked = opt.checkState == Qt::Checked;
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    QStyleOptionViewItem indicator(opt);
    indicator.rect = box;
    indicator.state = (opt.state & ~(QStyle::State_On | QStyle::State_Off | QStyle::State_HasFocus)) |
                      (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &indicator, painter, widget);
}

QString GridDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (drawnWidth_ >= 0 && value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.size() > Drawn_Length(drawnWidth_)) return QStyledItemDelegate::displayText(Cut_To_Drawn(text, drawnWidth_), locale);
    }
    return QStyledItemDelegate::displayText(value, locale);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A check cell toggles on a click anywhere in it, or on Space.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) return false;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
    } else {
        return false;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// ---- GridView ----

GridView::GridView(const AppState& options, QWidget* parent) : QTableView(parent), options_(options)
{
    delegate_ = new GridDelegate(this);
    setItemDelegate(delegate_);
    // Fixed row heights: nothing is measured per row, so thousands of rows cost nothing.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    // The grid is one stop of the window's Tab order: Tab leaves it, the arrows move inside, and
    // the current row (often the selected device or entry) stays as it is.
    setTabKeyNavigation(false);

    // A double click on a header cell, on its text or on its border, sizes the column only
    // through Grid_Auto_Size (and so only with the option set).
    disconnect(horizontalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &GridView::Header_Double_Clicked);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, &GridView::Header_Double_Clicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (applying_ || !grid_ || horizontalHeader()->isSectionHidden(col)) return;
        applying_ = true;
        grid_->Set_Column_Width(col, size);
        applying_ = false;
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!grid_) return;
        // selectRow() does nothing under single-cell selection; select the row's cells directly.
        if (index.column() == 0 && selectRowOnColumn0_ && table_)
            selectionModel()->select(QItemSelection(index, table_->index(index.row(), table_->columnCount() - 1)),
                                     QItemSelectionModel::ClearAndSelect);
        Q_EMIT Cell_Clicked(GridTableModel::Grid_Row(index), index.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (grid_) Q_EMIT Cell_Double_Clicked(GridTableModel::Grid_Row(index), index.column());
    });
}

void GridView::Set_Grid(GridModel* grid)
{
    if (grid_) disconnect(grid_, nullptr, this, nullptr);
    GridTableModel* old = table_;
    grid_ = grid;
    table_ = grid ? new GridTableModel(*grid, this) : nullptr;
    setModel(table_);
    delete old;
    if (!grid) return;
    // The item model connected first, so it has read a new layout before the view applies it.
    connect(grid, &GridModel::Layout_Changed, this, &GridView::Apply_Layout);
    connect(grid, &GridModel::Columns_Changed, this, &GridView::Apply_Columns);
    connect(grid, &GridModel::Current_Changed, this, &GridView::Show_Current);
    connect(grid, &QObject::destroyed, this, [this] { Set_Grid(nullptr); });
    Apply_Layout();
}

void GridView::Apply_Columns()
{
    if (!grid_ || applying_) return;
    applying_ = true;
    for (int c = 0; c < grid_->Col_Count(); ++c) {
        const GridColumn& column = grid_->Column(c);
        if (column.hidden) {
            setColumnHidden(c, true);
            continue;
        }
        setColumnHidden(c, false);
        if (columnWidth(c) != column.width) setColumnWidth(c, column.width);
    }
    applying_ = false;
}

void GridView::Apply_Layout()
{
    if (!grid_) return;
    Apply_Columns();
    applying_ = true;
    clearSpans();
    for (const GridModel::SpanAt& s : grid_->Spans())
        if (s.row >= 1) setSpan(s.row - 1, s.col, 1, s.span);
    applying_ = false;
    Show_Current();
}

void GridView::Show_Current()
{
    if (!grid_ || !grid_->Is_Data_Row(grid_->Current_Row())) return;
    const QModelIndex index = table_->Index_Of(grid_->Current_Row(), grid_->Current_Col());
    if (!index.isValid() || index == currentIndex()) return;
    applying_ = true;
    setCurrentIndex(index);
    applying_ = false;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!applying_ && grid_ && current.isValid()) grid_->Set_Current(GridTableModel::Grid_Row(current), current.column());
}

int GridView::Content_Width(int row, int col) const
{
    if (!grid_) return 0;
    if (row == 0) {
        QStyleOptionHeader opt;
        opt.initFrom(horizontalHeader());
        opt.section = col;
        opt.text = grid_->Text(0, col);
        opt.fontMetrics = horizontalHeader()->fontMetrics();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), horizontalHeader()).width();
    }
    const QModelIndex index = table_->Index_Of(row, col);
    if (!index.isValid()) return 0;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    return delegate_->sizeHint(opt, index).width();
}

QString GridView::Cut_Cell_Text(int row, int col) const
{
    if (!grid_ || !grid_->Is_Data_Row(row) || grid_->Kind(row, col) == CellKind::Check) return {};
    const QString& text = grid_->Text(row, col);
    const QModelIndex index = table_->Index_Of(row, col);
    if (text.isEmpty() || !index.isValid() || isColumnHidden(col)) return {};
    const QRect shown = visualRect(index);
    // Far longer than the cell is wide: cut, and not worth measuring whole.
    if (text.size() > Drawn_Length(shown.width())) return text;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = shown;
    const QSize need = delegate_->sizeHint(opt, index);
    return need.width() > shown.width() || need.height() > shown.height() ? text : QString();
}

bool GridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && grid_) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? Cut_Cell_Text(GridTableModel::Grid_Row(index), index.column()) : QString();
        // A cell's text is never read as markup: one that might be is escaped first.
        if (!text.isEmpty())
            QToolTip::showText(help->globalPos(),
                               Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text,
                               viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void GridView::Set_Row_Height(int height)
{
    verticalHeader()->setDefaultSectionSize(height > 0 ? height : fontMetrics().height() + 6);
}

void GridView::Header_Double_Clicked(int col)
{
    if (!grid_ || !autoSize_) return;
    Grid_Auto_Size(options_, *grid_, 0, col, [this](int r, int c) { return Content_Width(r, c); });
}

bool GridView::Enter_Jump()
{
    if (!enterJump_) return false;
    int key = 13;
    Grid_Enter_Jump(options_, *grid_, key);
    return key == 0;
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && grid_ && state() != EditingState &&
        Enter_Jump()) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::Drop_Open_Editor()
{
    if (state() != EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor || editor->property(kReleased).toBool()) return;
    QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void GridView::commitData(QWidget* editor)
{
    // An editor the view let go of has nothing left to commit.
    if (editor && editor->property(kReleased).toBool()) return;
    QTableView::commitData(editor);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor->property(kReleased).toBool()) return;
    // Enter in an open editor ends the edit and, with the option set, moves on like Enter does.
    if (hint == QAbstractItemDelegate::SubmitModelCache && grid_ && enterJump_ && options_.Enable_Jump_Field_Tables) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        Enter_Jump();
        return;
    }
    QTableView::closeEditor(editor, hint);
}
