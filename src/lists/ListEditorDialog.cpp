/*
 * Builds the dialog for one list editor declaration and hands every action to its ListEditor. The
 * constructor lays out either a single grid or a tree of tabs holding grids, then adds the row
 * buttons and binds their texts. Build_Page recurses through the pages and records, for each
 * table, the tab widgets above it in tabPath_. Active_Table and Show_Table read and set those
 * paths, and the row buttons use Active_Table to pick which table the editor changes.
 */
#include "lists/ListEditorDialog.h"

#include "common/AppContext.h"
#include "common/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

ListEditorDialog::ListEditorDialog(AppContext& context, ListEditorDecl decl, QWidget* parent)
    : DialogFrame(context, parent), editor_(context, std::move(decl))
{
    const ListEditorDecl& d = editor_.Decl();
    setObjectName(d.instance);
    resize(d.clientSize);
    // Both vectors are sized before Build_Page and Make_View index them by table number; a table
    // shown without tabs keeps an empty path.
    views_.assign(size_t(editor_.Table_Count()), nullptr);
    tabPath_.assign(size_t(editor_.Table_Count()), {});

    // The pages: as declared, or one tab per table, or the one grid directly.
    std::vector<ListPage> pages = d.pages;
    // With no declared pages and several tables, each table gets its own tab captioned by its tab
    // text; with one table the grid goes straight into the body.
    if (pages.empty() && editor_.Table_Count() > 1)
        for (int t = 0; t < editor_.Table_Count(); ++t) pages.push_back(ListPage{editor_.Table(t).tab, t, {}});
    if (pages.empty()) {
        Body_Layout()->addWidget(Make_View(0, P_Body));
    } else {
        ListPage top;
        top.pages = pages;
        QWidget* tabs = Build_Page(top, P_Body);
        // qobject_cast leaves PageControl1 null when Build_Page returned a grid rather than tabs.
        PageControl1 = qobject_cast<QTabWidget*>(tabs);
        if (PageControl1) PageControl1->setObjectName(QStringLiteral("PageControl1"));
        Body_Layout()->addWidget(tabs);
    }

    auto* buttons = qobject_cast<QHBoxLayout*>(P_Button->layout());
    const auto add = [&](const QString& name, int caption, int hint) {
        auto* b = new QPushButton(P_Button);
        b->setObjectName(name);
        b->setFixedSize(110, 28);
        // Without auto-default, a focused row button does not take the Enter key.
        b->setAutoDefault(false);
        if (buttons) buttons->addWidget(b);
        // A zero text number means the text is not bound, which is how the move buttons keep their
        // fixed captions.
        if (caption) Bind_Text(b, TextProp::Caption, caption);
        if (hint) Bind_Text(b, TextProp::Hint, hint);
        return b;
    };
    // Caption and hint slots 2 to 5 are the row buttons; slots 0 and 1 go to the frame's own
    // buttons below.
    Btn_DelRow = add(QStringLiteral("Btn_DelRow"), d.buttonCaptions[2], d.buttonHints[2]);
    Btn_InsRow = add(QStringLiteral("Btn_InsRow"), d.buttonCaptions[3], d.buttonHints[3]);
    Btn_CopyRow = add(QStringLiteral("Btn_CopyRow"), d.buttonCaptions[4], d.buttonHints[4]);
    Btn_PasteRow = add(QStringLiteral("Btn_PasteRow"), d.buttonCaptions[5], d.buttonHints[5]);
    connect(Btn_DelRow, &QPushButton::clicked, this, [this] { Btn_DelRowClick(); });
    connect(Btn_InsRow, &QPushButton::clicked, this, [this] { Btn_InsRowClick(); });
    connect(Btn_CopyRow, &QPushButton::clicked, this, [this] { Btn_CopyRowClick(); });
    connect(Btn_PasteRow, &QPushButton::clicked, this, [this] { Btn_PasteRowClick(); });
    if (d.moveButtons) {
        // Fixed English captions, no hints: these two are not in the text table.
        Btn_MoveUp = add(QStringLiteral("Btn_MoveUp"), 0, 0);
        Btn_MoveDown = add(QStringLiteral("Btn_MoveDown"), 0, 0);
        Btn_MoveUp->setText(QStringLiteral("Move Up"));
        Btn_MoveDown->setText(QStringLiteral("Move Down"));
        // Each connection captures its own button, so the shared handler can tell up from down.
        for (QPushButton* b : {Btn_MoveUp, Btn_MoveDown})
            connect(b, &QPushButton::clicked, this, [this, b] { Btn_MoveClick(b); });
    }

    Bind_Frame_Texts(d.caption, d.subtitle, d.buttonCaptions[0], d.buttonCaptions[1], d.buttonHints[0],
                     d.buttonHints[1]);
    // Runs once here so the frame's and the editor's texts are filled before the dialog first
    // shows.
    Set_Lang();
}

ListEditorDialog::~ListEditorDialog()
{
    // The views go before the grids they show.
    for (GridView* view : views_)
        if (view) view->Set_Grid(nullptr);
}

QWidget* ListEditorDialog::Build_Page(const ListPage& page, QWidget* parent)
{
    if (page.table >= 0) {
        // A copy of the tab path built so far, outermost first.
        tabPath_[size_t(page.table)] = building_;
        return Make_View(page.table, parent);
    }
    auto* tabs = new QTabWidget(parent);
    for (const ListPage& child : page.pages) {
        // tabs->count() is the index that addTab will give this child, so nested tables record it
        // before it exists.
        building_.emplace_back(tabs, tabs->count());
        QWidget* content = Build_Page(child, tabs);
        building_.pop_back();
        const int index = tabs->addTab(content, child.caption.fixed);
        if (child.caption.number) Bind_Text(tabs, TextProp::Caption, child.caption.number, index);
    }
    return tabs;
}

GridView* ListEditorDialog::Make_View(int t, QWidget* parent)
{
    auto* view = new GridView(ctx.state, parent);
    view->setObjectName(QStringLiteral("Grid_") + editor_.Table(t).id);
    view->Set_Grid(&editor_.Grid(t));
    view->Set_Select_Row_On_Column0(editor_.Decl().selectRowOnColumn0);
    view->Set_Auto_Size(editor_.Decl().autoSize);
    view->Set_Enter_Jump(editor_.Decl().enterJump);
    if (editor_.Decl().rowHeight > 0) view->Set_Row_Height(editor_.Decl().rowHeight);
    connect(&editor_.Grid(t), &GridModel::Cell_Edited, this, [this, t](int row, int col) { editor_.Cell_Edited(t, row, col); });
    connect(view, &GridView::Cell_Double_Clicked, this, [this, t](int row, int col) {
        const auto& hook = editor_.Decl().On_Double_Click;
        // The hook only fires on data rows, with the table number captured when the view was made.
        if (hook && editor_.Grid(t).Is_Data_Row(row)) hook(editor_, t, row, col, this);
    });
    views_[size_t(t)] = view;
    return view;
}

int ListEditorDialog::Active_Table() const
{
    // A table counts as active when every tab on its path is current. For example, with path
    // [(outer,1),(inner,0)] it is active when outer shows tab 1 and inner shows tab 0. If no table
    // matches, the result is 0.
    for (int t = 0; t < int(tabPath_.size()); ++t) {
        bool active = true;
        for (const auto& [tabs, index] : tabPath_[size_t(t)])
            if (tabs->currentIndex() != index) active = false;
        if (active) return t;
    }
    return 0;
}

void ListEditorDialog::Show_Table(int t)
{
    // at() throws for a table number outside the tables.
    for (const auto& [tabs, index] : tabPath_.at(size_t(t))) tabs->setCurrentIndex(index);
}

void ListEditorDialog::Set_Lang()
{
    DialogFrame::Set_Lang();
    editor_.Set_Lang();
}

void ListEditorDialog::Btn_MoveClick(const QObject* sender)
{
    if (!sender || (sender != Btn_MoveUp && sender != Btn_MoveDown)) return;
    editor_.Move_Row(Active_Table(), sender == Btn_MoveUp ? RowMove::Up : RowMove::Down);
}

void ListEditorDialog::FormShow()
{
    if (editor_.Decl().firstTabAtShow) Show_Table(0);
    editor_.Show();
}

void ListEditorDialog::Btn_OKClick()
{
    // The dialog closes only when the editor accepts its contents.
    if (editor_.OK()) Close_OK();
}

