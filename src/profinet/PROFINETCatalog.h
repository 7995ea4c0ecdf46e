#pragma once
#include "common/DialogFrame.h"
#include "profinet/PROFINETCatalog_Tree.h"

#include <QIcon>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Tells the description files of the catalog folder that its last load left out (read-only
// ones, ones that did not decode), once: the lists are emptied.
void Tell_Catalog_Left_Out(AppContext& ctx, TPROFINET_Catalog& catalog);

// The catalog dialog: the device catalog as a tree, the choice of one access point, and adding
// a description file to the catalog folder. The network editor shows it modally and reads the
// selection after OK.
class TFPROFINETCatalog : public DialogFrame {
    Q_OBJECT
public:
    explicit TFPROFINETCatalog(AppContext& ctx, QWidget* parent = nullptr);
    ~TFPROFINETCatalog() override;

    // The selection: the highlighted access point (empty while none is).
    std::shared_ptr<const TGSDML> Selected_GSDML;
    QString Selected_Device_ID;
    QString Selected_Device;
    QString Selected_CategoryRef;
    QString Selected_Device_AP_ID;  // the chosen access point's `ID`

    QTreeWidget* TW_Catalog = nullptr;
    QPushButton* Btn_AddDevice = nullptr;
    // `OD_GSDML`: asks for the file to add; an empty name when the user cancels. Tests replace it.
    std::function<QString(QWidget* parent)> OD_GSDML;

    // `FormShow`: clears the selection and draws the tree.
    void FormShow() override;
    // `Show_Catalog`: draws the tree from the device catalog.
    void Show_Catalog();
    // `TW_CatalogClick`: the clicked node becomes the selection (none for a grouping node).
    void TW_CatalogClick(QTreeWidgetItem* item);
    // Takes the highlighted node as the selection; the tree calls it whenever its current item or
    // selection changes, by mouse or keyboard.
    void Follow_Highlight();
    void Btn_AddDeviceClick();

    // The tree item of the access point whose node text is text (tests and callers), or null.
    QTreeWidgetItem* Find_Item(const QString& text) const;

private:
    // Brings the items below parent (the top level when null), which show `drawn`, to `wanted`:
    // an item whose node is unchanged stays (and so do its unchanged children); the others are
    // replaced, added or removed.
    void Update_Items(QTreeWidgetItem* parent, const std::vector<CatalogTreeNode>& drawn,
                      const std::vector<CatalogTreeNode>& wanted);
    QTreeWidgetItem* New_Item(const CatalogTreeNode& node) const;

    // The tree as drawn last: kept between openings, so that an opening redraws only what changed
    // in the catalog since (with thousands of descriptions a full redraw takes seconds).
    std::vector<CatalogTreeNode> drawn_;
    QIcon icons_[2];  // grouping node, access point
};
