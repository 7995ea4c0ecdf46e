#include "profinet/PROFINETCatalog.h"

#include "common/AppContext.h"
#include "profinet/PROFINET_Catalog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The tree item's image (0 grouping node, 1 access point) and, for an access point, its index.
constexpr int kImageRole = Qt::UserRole;
constexpr int kNodeRole = Qt::UserRole + 1;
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
    // Only a click takes a selection; moving the cursor with the keyboard does not.
    connect(TW_Catalog, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TW_CatalogClick(item); });

    Btn_AddDevice = new QPushButton(P_Button);
    Btn_AddDevice->setObjectName(QStringLiteral("Btn_AddDevice"));
    Btn_AddDevice->setFixedSize(110, 28);
    Btn_AddDevice->setAutoDefault(false);
    if (auto* buttons = qobject_cast<QHBoxLayout*>(P_Button->layout())) buttons->addWidget(Btn_AddDevice);
    connect(Btn_AddDevice, &QPushButton::clicked, this, [this] { Btn_AddDeviceClick(); });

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
}

TFPROFINETCatalog::~TFPROFINETCatalog() = default;

void TFPROFINETCatalog::showEvent(QShowEvent* event)
{
    DialogFrame::showEvent(event);
    FormShow();
}

void TFPROFINETCatalog::FormShow()
{
    Selected_GSDML.reset();
    Selected_Device.clear();
    Show_Catalog();
    // OK adds the chosen access point: there is none until one is clicked.
    Btn_OK->setEnabled(false);
}

void TFPROFINETCatalog::Show_Catalog()
{
    TW_Catalog->clear();
    nodes_.clear();
    if (!ctx.Device_Catalog) return;
    const std::vector<CatalogTreeNode> tree = Catalog_Tree(*ctx.Device_Catalog);
    Add_Items(nullptr, tree);
    TW_Catalog->expandAll();
}

void TFPROFINETCatalog::Add_Items(QTreeWidgetItem* parent, const std::vector<CatalogTreeNode>& nodes)
{
    QStyle* style = this->style();
    const QIcon group = style->standardIcon(QStyle::SP_DirIcon);
    const QIcon device = style->standardIcon(QStyle::SP_DriveNetIcon);
    for (const CatalogTreeNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TW_Catalog);
        item->setText(0, node.text);
        item->setIcon(0, node.image == 1 ? device : group);
        item->setData(0, kImageRole, node.image);
        if (node.image == 1) {
            item->setData(0, kNodeRole, int(nodes_.size()));
            nodes_.push_back(node.device);
        }
        Add_Items(item, node.children);
    }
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
    const int index = item->data(0, kNodeRole).toInt();
    if (index < 0 || index >= int(nodes_.size())) return;
    const TCat_Node& node = nodes_[size_t(index)];
    Selected_GSDML = node.GSDML;
    Selected_Device_ID = node.FModuleNameID;
    Selected_Device = node.FModuleName;
    Selected_CategoryRef = node.FCategoryRef;
    Selected_Device_AP_ID = node.FAccessPointID;
    Btn_OK->setEnabled(true);
}

void TFPROFINETCatalog::Btn_AddDeviceClick()
{
    const QString chosen = OD_GSDML ? OD_GSDML(this) : QString();
    if (chosen.isEmpty() || !ctx.Device_Catalog) return;
    Add_To_Catalog(ctx, *ctx.Device_Catalog, chosen);
    // The tree is drawn anew: a choice made in the old one may name a decode that was replaced.
    TW_CatalogClick(nullptr);
    Show_Catalog();
}

QTreeWidgetItem* TFPROFINETCatalog::Find_Item(const QString& text) const
{
    const QList<QTreeWidgetItem*> found = TW_Catalog->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
