#pragma once
// The program's windows of the PROFINET step below one parent, in a project "Plant", with a
// catalog loaded from one description of the dialog fixtures (kPnAlpha). For the tests of the
// targets that link the PROFINET code.
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_Modules_Def.h"
#include "profinet/PROFINET_Network_Access.h"
#include "support/ModalCloser.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

inline const QString kPnAlpha = QStringLiteral("GSDML-V2.4-Pndlg-Alpha-20240101.xml");

// A file of the PROFINET dialog fixtures.
inline QString Pn_Fixture(const QString& name) { return QStringLiteral(MARVANE_FIXTURES "/pndialogs/") + name; }

struct PnWindows {
    TestContext t;
    QString project = t.Open_Project("Plant");
    TPROFINET_Catalog catalog;
    QWidget main;
    TFPROFINETCatalog* cat = new TFPROFINETCatalog(t.ctx, &main);
    TFPROFINET_Network_Access* net = new TFPROFINET_Network_Access(t.ctx, &main);
    TFPROFINET_Modules_Def* mod = new TFPROFINET_Modules_Def(t.ctx, &main);

    PnWindows()
    {
        EXPECT_TRUE(Copy_Writable(Pn_Fixture(kPnAlpha), QDir(t.ctx.state.Catalog_Dir).filePath(kPnAlpha)));
        catalog = Load_Catalog(t.ctx.state.Catalog_Dir, 1);
        t.ctx.Device_Catalog = &catalog;
    }
    ~PnWindows() { t.ctx.Device_Catalog = nullptr; }
    PnWindows(const PnWindows&) = delete;
    PnWindows& operator=(const PnWindows&) = delete;

    // "Add From Catalog", choosing the access point of that node text (empty: Cancel).
    void Add(const QString& device)
    {
        On_Next_Modal([this, device](QDialog& d) {
            ASSERT_EQ(&d, cat);
            if (device.isEmpty()) {
                cat->Btn_Cancel->click();
                return;
            }
            QTreeWidgetItem* item = cat->Find_Item(device + " (" + kPnAlpha + ")");
            ASSERT_TRUE(item);
            cat->TW_CatalogClick(item);
            cat->Btn_OK->click();
        });
        net->Btn_Add_Catalog->click();
    }
};
