#include "profinet/PROFINETCatalog.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "platform/Prompt.h"
#include "text/Language.h"
#include "profinet/PROFINET_Catalog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The tree item's image (0 grouping node, 1 access point).
constexpr int kImageRole = Qt::UserRole;

bool Same_Node(const CatalogTreeNode& a, const CatalogTreeNode& b)
{
    return a.text == b.text && a.image == b.image && a.device.GSDML == b.device.GSDML &&
           a.device.FModuleNameID == b.device.FModuleNameID && a.device.FModuleName == b.device.FModuleName &&
           a.device.FCategoryRef == b.device.FCategoryRef && a.device.FSubCategory1Ref == b.device.FSubCategory1Ref &&
           a.device.FAccessPointID == b.device.FAccessPointID;
}

// The tree searches the names typed on it; "+", "-" and "*" would unfold or fold the highlighted
// folder instead, even in the middle of a name ("P-Net", "C++"), and the search would then go on
// through a folded tree. While a name is being typed (the last key came within the key interval)
// they are part of it; as the first key they unfold or fold, and start no search.
class TypedSearch : public QObject {
public:
    explicit TypedSearch(QTreeView* tree) : QObject(tree), tree_(tree) { tree->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != tree_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!plain || text.isEmpty() || !text.front().isPrint()) return false;
        const bool typing = sinceKey_.isValid() && sinceKey_.elapsed() <= QApplication::keyboardInputInterval();
        const int code = key->key();
        const bool folds = code == Qt::Key_Plus || code == Qt::Key_Minus || code == Qt::Key_Asterisk;
        if (!folds) {
            sinceKey_.start();  // the tree searches it
            return false;
        }
        if (typing) {
            tree_->keyboardSearch(text);
            sinceKey_.start();
            return true;
        }
        const QModelIndex current = tree_->currentIndex();
        if (current.isValid()) {
            if (code == Qt::Key_Plus) tree_->expand(current);
            else if (code == Qt::Key_Minus) tree_->collapse(current);
            else tree_->expandRecursively(current);
        }
        return true;
    }

private:
    QTreeView* tree_;
    QElapsedTimer sinceKey_;
};
}  // namespace

TFPROFINETCatalog::TFPROFINETCatalog(AppContext& context, QWidget* parent) : DialogFrame(context, parent)
{
    setObjectName(QStringLiteral("FPROFINETCatalog"));
    TW_Catalog = new QTreeWidget(P_Body);
    TW_Catalog->setObjectName(QStringLiteral("TW_Catalog"));
    TW_Catalog->setHeaderHidden(true);
    TW_Catalog->setRootIsDecorated(false);
    TW_Catalog->setIndentation(19);
    TW_Catalog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Body_Layout()->addWidget(TW_Catalog);
    new TypedSearch(TW_Catalog);
    // The selection is the highlighted node, however it got there (a click, the arrow keys,
    // typing the start of its name): what OK adds is what the user sees chosen.
    connect(TW_Catalog, &QTreeWidget::currentItemChanged, this, [this] { Follow_Highlight(); });
    connect(TW_Catalog, &QTreeWidget::itemSelectionChanged, this, [this] { Follow_Highlight(); });

    Btn_AddDevice = new QPushButton(P_Button);
    Btn_AddDevice->setObjectName(QStringLiteral("Btn_AddDevice"));
    Btn_AddDevice->setFixedSize(110, 28);
    Btn_AddDevice->setAutoDefault(false);
    // The tree takes no Enter of its own: Enter adds the highlighted access point, as OK does.
    Btn_OK->setDefault(true);
    if (auto* buttons = qobject_cast<QHBoxLayout*>(P_Button->layout())) buttons->addWidget(Btn_AddDevice);
    connect(Btn_AddDevice, &QPushButton::clicked, this, [this] { Btn_AddDeviceClick(); });
    // Tab goes from the tree to the buttons in the order they are drawn.
    setTabOrder(TW_Catalog, Btn_OK);
    setTabOrder(Btn_OK, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_AddDevice);

    OD_GSDML = [](QWidget* owner) {
        // The filter is fixed English text.
        return QFileDialog::getOpenFileName(owner, QString(), QString(),
                                            QStringLiteral("GSDML File (*.xml);;All File (*.*)"));
    };

    Bind_Frame_Texts(1300, 1301, 1302, 1304, 1303, 1305);
    Bind_Text(Btn_AddDevice, TextProp::Caption, 1306);
    Bind_Text(Btn_AddDevice, TextProp::Hint, 1307);
    resize(800, 500);
    Set_Lang();
    icons_[0] = style()->standardIcon(QStyle::SP_DirIcon);
    icons_[1] = style()->standardIcon(QStyle::SP_DriveNetIcon);
}

TFPROFINETCatalog::~TFPROFINETCatalog() = default;

namespace {
enum : int {
    kText_Left_Out = 994,
    kText_Left_Out_Read_Only = 995,
    kText_Left_Out_Undecodable = 996,
    kText_Left_Out_Because = 1311,  // a file that did not decode, and why
    kText_Faulty_File = 3620,       // a file in the catalog read past what it may mean otherwise, and what
    kText_Faulty_Files = 3621,      // heading of those lines
};
}  // namespace

void Tell_Catalog_Left_Out(AppContext& ctx, TPROFINET_Catalog& catalog)
{
    QStringList lines;
    for (const QString& file : catalog.Left_Out_Read_Only) lines << Fill_Text(ctx.Text(kText_Left_Out_Read_Only), {file});
    for (qsizetype i = 0; i < catalog.Left_Out_Undecodable.size(); ++i) {
        const QString& file = catalog.Left_Out_Undecodable[i];
        const QString reason = catalog.Left_Out_Reasons.value(i);
        lines << (reason.isEmpty() ? Fill_Text(ctx.Text(kText_Left_Out_Undecodable), {file})
                                   : Fill_Text(ctx.Text(kText_Left_Out_Because), {file, reason}));
    }
    QStringList faulty;
    for (qsizetype i = 0; i < catalog.Read_Past_Faults.size(); ++i)
        faulty << Fill_Text(ctx.Text(kText_Faulty_File), {catalog.Read_Past_Faults[i], catalog.Read_Past_Reasons.value(i)});
    catalog.Left_Out_Read_Only.clear();
    catalog.Left_Out_Undecodable.clear();
    catalog.Left_Out_Reasons.clear();
    catalog.Read_Past_Faults.clear();
    catalog.Read_Past_Reasons.clear();
    const QString folder = QDir::toNativeSeparators(ctx.state.Catalog_Dir);
    if (!lines.isEmpty())
        Show_Warning(ctx, Fill_Text(ctx.Text(kText_Left_Out), {folder}) + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
    if (!faulty.isEmpty())
        Show_Warning(ctx, Fill_Text(ctx.Text(kText_Faulty_Files), {folder}) + QLatin1Char('\n') + faulty.join(QLatin1Char('\n')));
}


void TFPROFINETCatalog::FormShow()
{
    Selected_GSDML.reset();
    Selected_Device.clear();
    Show_Catalog();
    // Descriptions of the folder that are missing from the tree, and why: told once per load.
    if (ctx.Device_Catalog) Tell_Catalog_Left_Out(ctx, *ctx.Device_Catalog);
    // Every opening starts without a chosen node, at the top of the fully opened tree: OK adds
    // nothing until an access point is highlighted.
    TW_Catalog->setCurrentItem(nullptr);
    TW_Catalog->clearSelection();
    TW_Catalog->scrollToTop();
    Follow_Highlight();
    // The keys go to the tree at once: typing the start of a name highlights it.
    TW_Catalog->setFocus();
}

void TFPROFINETCatalog::Show_Catalog()
{
    std::vector<CatalogTreeNode> wanted;
    if (ctx.Device_Catalog) wanted = Catalog_Tree(*ctx.Device_Catalog, Catalog_Empty_Level_Labels(ctx));
    {
        // While items are replaced the highlight may move; it is followed once the tree is whole.
        const QSignalBlocker quiet(TW_Catalog);
        Update_Items(nullptr, drawn_, wanted);
        drawn_ = std::move(wanted);
    }
    TW_Catalog->expandAll();
    Follow_Highlight();
}

QTreeWidgetItem* TFPROFINETCatalog::New_Item(const CatalogTreeNode& node) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, node.text);
    item->setIcon(0, icons_[node.image == 1 ? 1 : 0]);
    item->setData(0, kImageRole, node.image);
    QList<QTreeWidgetItem*> children;
    children.reserve(qsizetype(node.children.size()));
    for (const CatalogTreeNode& child : node.children) children.append(New_Item(child));
    item->addChildren(children);
    return item;
}

void TFPROFINETCatalog::Update_Items(QTreeWidgetItem* parent, const std::vector<CatalogTreeNode>& drawn,
                                     const std::vector<CatalogTreeNode>& wanted)
{
    const auto child = [&](size_t i) { return parent ? parent->child(int(i)) : TW_Catalog->topLevelItem(int(i)); };
    const auto take = [&](size_t i) { return parent ? parent->takeChild(int(i)) : TW_Catalog->takeTopLevelItem(int(i)); };
    const size_t kept = std::min(drawn.size(), wanted.size());
    for (size_t i = 0; i < kept; ++i) {
        if (Same_Node(drawn[i], wanted[i])) {
            Update_Items(child(i), drawn[i].children, wanted[i].children);
            continue;
        }
        delete take(i);
        QTreeWidgetItem* item = New_Item(wanted[i]);
        if (parent) parent->insertChild(int(i), item);
        else TW_Catalog->insertTopLevelItem(int(i), item);
    }
    for (size_t i = drawn.size(); i > kept; --i) delete take(i - 1);
    QList<QTreeWidgetItem*> added;
    for (size_t i = kept; i < wanted.size(); ++i) added.append(New_Item(wanted[i]));
    if (added.isEmpty()) return;
    if (parent) parent->addChildren(added);
    else TW_Catalog->addTopLevelItems(added);
}

void TFPROFINETCatalog::TW_CatalogClick(QTreeWidgetItem* item)
{
    Selected_GSDML.reset();
    Selected_Device_ID.clear();
    Selected_Device.clear();
    Selected_CategoryRef.clear();
    Selected_Device_AP_ID.clear();
    Btn_OK->setEnabled(false);
    if (!item || item->data(0, kImageRole).toInt() != 1) return;
    // The item's node: the path of child positions from the top, in the tree as drawn.
    std::vector<int> path;
    for (QTreeWidgetItem* at = item; at; at = at->parent())
        path.push_back(at->parent() ? at->parent()->indexOfChild(at) : TW_Catalog->indexOfTopLevelItem(at));
    const std::vector<CatalogTreeNode>* level = &drawn_;
    const CatalogTreeNode* node = nullptr;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (*it < 0 || size_t(*it) >= level->size()) return;
        node = &(*level)[size_t(*it)];
        level = &node->children;
    }
    if (!node || node->image != 1) return;
    Selected_GSDML = node->device.GSDML;
    Selected_Device_ID = node->device.FModuleNameID;
    Selected_Device = node->device.FModuleName;
    Selected_CategoryRef = node->device.FCategoryRef;
    Selected_Device_AP_ID = node->device.FAccessPointID;
    Btn_OK->setEnabled(true);
}

void TFPROFINETCatalog::Follow_Highlight()
{
    QTreeWidgetItem* item = TW_Catalog->currentItem();
    // A current item the user unselected (Ctrl+click) is no longer highlighted: nothing is chosen.
    TW_CatalogClick(item && item->isSelected() ? item : nullptr);
}

void TFPROFINETCatalog::Btn_AddDeviceClick()
{
    const QString chosen = OD_GSDML ? OD_GSDML(this) : QString();
    if (chosen.isEmpty() || !ctx.Device_Catalog) return;
    // The node highlighted before, by the names on its way from the top.
    QStringList highlighted;
    if (QTreeWidgetItem* item = TW_Catalog->currentItem(); item && item->isSelected())
        for (QTreeWidgetItem* at = item; at; at = at->parent()) highlighted.prepend(at->text(0));
    Add_To_Catalog(ctx, *ctx.Device_Catalog, chosen);
    // The tree is drawn anew: a choice made in the old one may name a decode that was replaced,
    // so the choice is taken again from the node highlighted in the new one. That is the node of
    // the same names, highlighted again; where the new tree has none, nothing is highlighted.
    TW_CatalogClick(nullptr);
    Show_Catalog();
    QTreeWidgetItem* again = nullptr;
    for (const QString& name : highlighted) {
        const int count = again ? again->childCount() : TW_Catalog->topLevelItemCount();
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* child = again ? again->child(i) : TW_Catalog->topLevelItem(i);
            if (child->text(0) == name) next = child;
        }
        again = next;
        if (!again) break;
    }
    {
        const QSignalBlocker quiet(TW_Catalog);
        TW_Catalog->setCurrentItem(again);
        if (!again) TW_Catalog->clearSelection();
    }
    if (again) TW_Catalog->scrollToItem(again);
    Follow_Highlight();
}

QTreeWidgetItem* TFPROFINETCatalog::Find_Item(const QString& text) const
{
    const QList<QTreeWidgetItem*> found = TW_Catalog->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
