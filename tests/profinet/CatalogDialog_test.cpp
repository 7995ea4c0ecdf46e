// The catalog dialog, headless: the tree, the selection, adding a description file.
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINETCatalog_Tree.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Both names start with GSDML and end with .xml, the form the load at start takes; the cases that
// add a copy from elsewhere give it other names to show the chosen name is kept.
const QString kAlpha = "GSDML-V2.4-Pndlg-Alpha-20240101.xml";
const QString kBeta = "GSDML-V2.4-Pndlg-Beta-20240101.xml";

// MARVANE_FIXTURES must expand to a string literal: it is joined to "/pndialogs/" by literal
// concatenation inside QStringLiteral.
QString Fixture(const QString& name) { return QStringLiteral(MARVANE_FIXTURES "/pndialogs/") + name; }

// Writes one line per item, depth first in tree order: two spaces per level of depth, the first
// column's text, then the UserRole data as an int in brackets. Data that is no int reads as 0. In
// the expected trees every access point carries 1 and every level 0, so the brackets show which
// nodes are selectable.
void Dump(const QTreeWidgetItem* item, int depth, QString& out)
{
    out += QString(depth * 2, ' ') + item->text(0) + " [" + QString::number(item->data(0, Qt::UserRole).toInt()) + "]\n";
    for (int i = 0; i < item->childCount(); ++i) Dump(item->child(i), depth + 1, out);
}

QString Dump(const QTreeWidget* tree)
{
    // An empty tree gives an empty string, which the empty-catalog cases rely on.
    QString out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) Dump(tree->topLevelItem(i), 0, out);
    return out;
}

// A catalog folder holding the given fixtures, loaded as the program loads it at start.
struct CatalogSetup {
    // Declared before the catalog, so the context exists first and outlives it. The context ends
    // up holding a pointer to this object's own catalog, so a setup must stay where it was built
    // and never be copied.
    TestContext t;
    TPROFINET_Catalog catalog;
    explicit CatalogSetup(const QStringList& files = {kAlpha, kBeta})
    {
        // EXPECT rather than ASSERT: a failed copy is reported, and the load still runs on what
        // was copied.
        for (const QString& f : files) EXPECT_TRUE(Copy_Writable(Fixture(f), Catalog_File(f))) << f.toStdString();
        // The load comes after the copies; loaded first, it would find the folder empty. Whatever
        // was there is replaced, since `catalog` is assigned.
        catalog = Load_Catalog(t.ctx.state.Catalog_Dir, 1);
        t.ctx.Device_Catalog = &catalog;
    }
    // Joins a bare file name onto the catalog folder of this context.
    QString Catalog_File(const QString& name) const { return QDir(t.ctx.state.Catalog_Dir).filePath(name); }
};

// The tree of the two fixtures, in the order they are filed.
QString Alpha_And_Beta_Tree()
{
    // %1 and %2 are the two file names. Levels nest main family, vendor, product family, then
    // categories, and a category may hold another (Fast inside Digital I/O). Alpha Remote sits
    // directly in a category, and Alpha Compact directly under its product family, with no
    // category. Beta's category node shows the same text as its reference, CAT_NO_TEXT.
    return QString("I/O [0]\n"
                   "  Pndlg Test [0]\n"
                   "    Alpha [0]\n"
                   "      Digital I/O [0]\n"
                   "        Fast [0]\n"
                   "          Alpha Station (%1) [1]\n"
                   "          Alpha Plus (%1) [1]\n"
                   "        Alpha Remote (%1) [1]\n"
                   "      Alpha Compact (%1) [1]\n"
                   "Drives [0]\n"
                   "  Pndlg Test [0]\n"
                   "    Beta [0]\n"
                   "      CAT_NO_TEXT [0]\n"
                   "        Beta Drive (%2) [1]\n"
                   "      Beta Lite (%2) [1]\n")
        .arg(kAlpha, kBeta);
}

// An access point's label: the device name, then its file in parentheses. The same device in two
// files therefore gives two labels, and Find_Item looks items up by this exact text.
QString Node(const QString& device, const QString& file) { return device + " (" + file + ")"; }
}  // namespace

TEST(CatalogDialog, DrawsTheCatalogInItsOrderWithCategoriesPerFile)
{
    CatalogSetup s;
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.show();
    // Drawing happens on show; the dump fixes both the order of the levels and the text of every
    // node.
    EXPECT_EQ(Dump(dialog.TW_Catalog), Alpha_And_Beta_Tree());
    EXPECT_EQ(dialog.windowTitle(), "PROFINET Devices Catalog");
    EXPECT_EQ(dialog.Btn_AddDevice->text(), "Add Device");
    EXPECT_EQ(dialog.Btn_OK->toolTip(), "Insert the current PROFINET Device in the Network");
}

TEST(CatalogDialog, AClickOnAnAccessPointSelectsItAndOnAGroupClearsIt)
{
    CatalogSetup s;
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.show();
    // Find_Item gives null for a label not in the tree, hence ASSERT before use.
    QTreeWidgetItem* station = dialog.Find_Item(Node("Alpha Station", kAlpha));
    ASSERT_TRUE(station);
    // Called directly instead of through a signal, so the selection logic is exercised without
    // mouse events.
    dialog.TW_CatalogClick(station);
    ASSERT_TRUE(dialog.Selected_GSDML);
    EXPECT_EQ(dialog.Selected_GSDML->FGSDML_FileName, kAlpha);
    EXPECT_EQ(dialog.Selected_Device_ID, "IDT_DAP_A");
    EXPECT_EQ(dialog.Selected_Device, "Alpha Station");
    // Alpha Station is drawn under Fast, yet its category reference is the outer Digital I/O.
    EXPECT_EQ(dialog.Selected_CategoryRef, "Digital I/O");

    // A click on any level node clears all four selection fields together, not just the
    // description.
    dialog.TW_CatalogClick(dialog.Find_Item("Fast"));
    EXPECT_FALSE(dialog.Selected_GSDML);
    EXPECT_TRUE(dialog.Selected_Device_ID.isEmpty() && dialog.Selected_Device.isEmpty() &&
                dialog.Selected_CategoryRef.isEmpty());

    dialog.TW_CatalogClick(dialog.Find_Item(Node("Alpha Compact", kAlpha)));
    EXPECT_EQ(dialog.Selected_Device, "Alpha Compact");
    // An access point outside every category reports an empty reference.
    EXPECT_EQ(dialog.Selected_CategoryRef, "");
    // A new showing starts without a chosen description.
    dialog.hide();
    // Hiding and showing again must reset the selection left from before.
    dialog.show();
    EXPECT_FALSE(dialog.Selected_GSDML);
    EXPECT_TRUE(dialog.Selected_Device.isEmpty());
}

TEST(CatalogDialog, ReopeningKeepsTheUnchangedItemsAndDrawsWhatChanged)
{
    // Only Alpha is loaded. Beta is copied into the folder but stays out of the catalog until it
    // is inserted below, so the first drawing shows Alpha alone.
    CatalogSetup s({kAlpha});
    ASSERT_TRUE(Copy_Writable(Fixture(kBeta), s.Catalog_File(kBeta)));
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.show();
    QTreeWidgetItem* station = dialog.Find_Item(Node("Alpha Station", kAlpha));
    ASSERT_TRUE(station);
    // Collapse, make current and select, so the next opening can be checked to undo each of these.
    station->parent()->setExpanded(false);
    dialog.TW_Catalog->setCurrentItem(station);
    dialog.TW_CatalogClick(station);
    dialog.hide();

    // Filed while the dialog is closed: the next opening shows it beside the items kept.
    auto beta = std::make_shared<TGSDML>();
    ASSERT_TRUE(beta->Decode_GSDML(s.t.ctx.state.Catalog_Dir, kBeta));
    // The insert goes through the catalog that the context points to, while the dialog is hidden.
    ASSERT_TRUE(s.catalog.Insert_in_Catalog(beta));
    dialog.show();
    const QString both = Alpha_And_Beta_Tree();
    EXPECT_EQ(Dump(dialog.TW_Catalog), both);
    // Pointer identity: the same item object survives the reopening, so drawing merges with the
    // existing tree rather than rebuilding it.
    EXPECT_EQ(dialog.Find_Item(Node("Alpha Station", kAlpha)), station);
    // Each opening starts as a fresh one would: everything open, nothing chosen.
    EXPECT_TRUE(station->parent()->isExpanded());
    EXPECT_FALSE(dialog.TW_Catalog->currentItem());
    EXPECT_TRUE(dialog.TW_Catalog->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.Selected_GSDML);
    dialog.TW_CatalogClick(dialog.Find_Item(Node("Beta Drive", kBeta)));
    // Compared as shared pointers: the node leads to the very decode that was inserted, not to a
    // copy.
    EXPECT_EQ(dialog.Selected_GSDML, beta);
    EXPECT_EQ(dialog.Selected_CategoryRef, "CAT_NO_TEXT");
    // The item kept from before the reopening still works as a click target.
    dialog.TW_CatalogClick(station);
    EXPECT_EQ(dialog.Selected_Device, "Alpha Station");
    EXPECT_EQ(dialog.Selected_GSDML->FGSDML_FileName, kAlpha);

    // A file decoded anew: its nodes lead to the new decode, the others stay as they were.
    dialog.hide();
    // Taken before the refile, to check afterwards that Beta's items were left alone.
    QTreeWidgetItem* lite = dialog.Find_Item(Node("Beta Lite", kBeta));
    auto alpha = std::make_shared<TGSDML>();
    ASSERT_TRUE(alpha->Decode_GSDML(s.t.ctx.state.Catalog_Dir, kAlpha));
    // Refile_In_Catalog swaps Alpha's entry for this new decode.
    ASSERT_TRUE(Refile_In_Catalog(s.catalog, alpha));
    dialog.show();
    EXPECT_EQ(Dump(dialog.TW_Catalog), both);
    EXPECT_EQ(dialog.Find_Item(Node("Beta Lite", kBeta)), lite);
    dialog.TW_CatalogClick(dialog.Find_Item(Node("Alpha Plus", kAlpha)));
    // The same label now leads to the new decode object.
    EXPECT_EQ(dialog.Selected_GSDML, alpha);
    EXPECT_EQ(dialog.Selected_Device, "Alpha Plus");

    // Emptied: nothing stays drawn.
    dialog.hide();
    // The context still points at s.catalog, so assigning an empty catalog empties what the dialog
    // reads on its next showing.
    s.catalog = TPROFINET_Catalog();
    dialog.show();
    EXPECT_EQ(dialog.TW_Catalog->topLevelItemCount(), 0);
}

TEST(CatalogDialog, EmptyCatalogShowsAnEmptyTreeAndOkHandsBackNothing)
{
    // An explicit empty list means no fixtures at all; the default would load both.
    CatalogSetup s(QStringList{});
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.show();
    EXPECT_EQ(dialog.TW_Catalog->topLevelItemCount(), 0);
    // Nothing to insert: OK stays off until an access point is clicked.
    EXPECT_FALSE(dialog.Btn_OK->isEnabled());
    // click() does nothing on a disabled Qt button, so the dialog is neither accepted nor left
    // with a choice.
    dialog.Btn_OK->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.Selected_GSDML);
}

TEST(CatalogDialog, DescriptionsTheLoadLeftOutAreToldOnceWithWhy)
{
    CatalogSetup s({kAlpha});
    // The left-out lists are set by hand; nothing in the folder matches them.
    s.catalog.Left_Out_Read_Only = {"GSDML-ro.xml"};
    s.catalog.Left_Out_Undecodable = {"GSDML-bad.xml"};
    TFPROFINETCatalog dialog(s.t.ctx);
    // FormShow is called directly: it is the step that reports what the load left out.
    dialog.FormShow();
    const QStringList warnings = s.t.prompt.Texts(Prompt::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    // The folder is shown in native separators, so the comparison converts it the same way.
    EXPECT_TRUE(warnings[0].contains(QDir::toNativeSeparators(s.t.ctx.state.Catalog_Dir))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("GSDML-ro.xml: the file is read-only")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("GSDML-bad.xml: the file is no device description")) << warnings[0].toStdString();
    // Told once: the next opening says nothing, and a load that leaves nothing out says nothing.
    dialog.FormShow();
    EXPECT_EQ(s.t.prompt.Count(Prompt::Kind::Warning), 1);
}

TEST(CatalogDialog, AddsADescriptionFromElsewhereUnderItsOwnName)
{
    CatalogSetup s({kAlpha});
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath("gsdml-beta-copy.xml");
    ASSERT_TRUE(QFile::copy(Fixture(kBeta), chosen));
    TFPROFINETCatalog dialog(s.t.ctx);
    // OD_GSDML stands in for the file dialog. It returns the chosen path, and an empty string
    // means no choice.
    dialog.OD_GSDML = [&](QWidget*) { return chosen; };
    dialog.show();
    dialog.Btn_AddDevice->click();
    // No prompt at all: the name is new to the folder, so there is nothing to ask.
    EXPECT_TRUE(s.t.prompt.Empty());
    // Copied byte for byte under the name chosen, not under the fixture's name.
    EXPECT_EQ(Read_All(s.Catalog_File("gsdml-beta-copy.xml")), Read_All(Fixture(kBeta)));
    EXPECT_TRUE(dialog.Find_Item(Node("Beta Drive", "gsdml-beta-copy.xml")));
    // Alpha plus the new file; Beta's fixture was never loaded here.
    EXPECT_EQ(s.catalog.Entry_Count(), 2);

    // A file dialog closed without a choice does nothing.
    dialog.OD_GSDML = [](QWidget*) { return QString(); };
    dialog.Btn_AddDevice->click();
    EXPECT_TRUE(s.t.prompt.Empty());
    EXPECT_EQ(s.catalog.Entry_Count(), 2);
}

TEST(CatalogDialog, AFileThatIsNoDescriptionIsReportedAndNotCopied)
{
    CatalogSetup s({kAlpha});
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath("GSDML-broken.xml");
    // Elements left open: the file is not well-formed XML.
    Write_All(chosen, "<ISO15745Profile><ProfileBody>");
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.OD_GSDML = [&](QWidget*) { return chosen; };
    dialog.Btn_AddDevice->click();
    ASSERT_EQ(s.t.prompt.Count(Kind::Error), 1);
    // Compared by prefix with the text the context holds under 1308, so the detail after it may
    // vary.
    EXPECT_TRUE(s.t.prompt.Texts(Kind::Error)[0].startsWith(s.t.ctx.Text(1308)));
    // Refused before copying: nothing lands in the folder and the catalog keeps its one entry.
    EXPECT_FALSE(QFile::exists(s.Catalog_File("GSDML-broken.xml")));
    EXPECT_EQ(s.catalog.Entry_Count(), 1);
}

TEST(CatalogDialog, ReplacingAskesFirstAndTheTreeShowsTheNewContents)
{
    CatalogSetup s({kAlpha});
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(kAlpha);
    QByteArray changed = Read_All(Fixture(kAlpha));
    // Only the station's shown name changes, so the new decode is told apart by its label.
    changed.replace("Value=\"Alpha Station\"", "Value=\"Alpha Station II\"");
    Write_All(chosen, changed);
    const QByteArray before = Read_All(s.Catalog_File(kAlpha));
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.OD_GSDML = [&](QWidget*) { return chosen; };
    dialog.show();
    // A selection is made first, so the end can check that replacing clears it.
    dialog.TW_CatalogClick(dialog.Find_Item(Node("Alpha Station", kAlpha)));

    // The scripted answer is tied to this exact question text, spelling included, so the text must
    // match the dialog's word for word.
    s.t.prompt.No("File already present in Catalog. Do you wanto to overwrite?");
    dialog.Btn_AddDevice->click();
    // The question itself is shown with the error icon.
    EXPECT_TRUE(s.t.prompt.Messages().back().errorIcon);
    // After No, the folder file and the drawn item stay as they were.
    EXPECT_EQ(Read_All(s.Catalog_File(kAlpha)), before);
    EXPECT_TRUE(dialog.Find_Item(Node("Alpha Station", kAlpha)));

    s.t.prompt.Yes("File already present in Catalog. Do you wanto to overwrite?");
    dialog.Btn_AddDevice->click();
    EXPECT_EQ(Read_All(s.Catalog_File(kAlpha)), changed);
    // One entry, holding the new decode: the tree and any later choice see the new name.
    EXPECT_EQ(s.catalog.Entry_Count(), 1);
    // The old label is gone: the tree is redrawn from the new decode rather than patched.
    EXPECT_FALSE(dialog.Find_Item(Node("Alpha Station", kAlpha)));
    QTreeWidgetItem* renamed = dialog.Find_Item(Node("Alpha Station II", kAlpha));
    ASSERT_TRUE(renamed);
    EXPECT_FALSE(dialog.Selected_GSDML);  // the old choice went with the old tree
    dialog.TW_CatalogClick(renamed);
    EXPECT_EQ(dialog.Selected_Device, "Alpha Station II");
}

TEST(CatalogDialog, ReplacingWithOtherLevelsMovesTheEntry)
{
    CatalogSetup s({kAlpha, kBeta});
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(kAlpha);
    QByteArray moved = Read_All(Fixture(kAlpha));
    // The same file filed under another main family, so replacing it must move it between levels.
    moved.replace("MainFamily=\"I/O\"", "MainFamily=\"Drives\"");
    Write_All(chosen, moved);
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.OD_GSDML = [&](QWidget*) { return chosen; };
    dialog.show();
    // Yes with no text answers whatever question comes.
    s.t.prompt.Yes();
    dialog.Btn_AddDevice->click();
    // The stale entry under I/O went with its now empty levels; the file is filed under Drives.
    EXPECT_EQ(s.catalog.Entry_Count(), 2);
    // The old I/O levels went with the stale entry once they held nothing.
    EXPECT_FALSE(s.catalog.SearchMainFamily("I/O"));
    ASSERT_EQ(dialog.TW_Catalog->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.TW_Catalog->topLevelItem(0)->text(0), "Drives");
    // Under Drives and its single vendor, Beta keeps first place and the refiled Alpha comes
    // second.
    ASSERT_EQ(dialog.TW_Catalog->topLevelItem(0)->child(0)->childCount(), 2);
    EXPECT_EQ(dialog.TW_Catalog->topLevelItem(0)->child(0)->child(1)->text(0), "Alpha");
}

TEST(CatalogDialog, AFileChosenInTheCatalogFolderIsNeverCopiedOntoItself)
{
    for (const bool viaLink : {false, true}) {
        // Each pass builds its own folder and catalog, so the link pass starts untouched.
        CatalogSetup s({kAlpha});
        const QByteArray before = Read_All(s.Catalog_File(kAlpha));
        QString chosen = s.Catalog_File(kAlpha);
        QTemporaryDir elsewhere;
        if (viaLink) {
            // The same folder reached under another name.
            chosen = elsewhere.filePath("link") + "/" + kAlpha;
            // The chosen path runs through a link to the catalog folder, so only a comparison of
            // resolved paths can see it is the same file.
            ASSERT_TRUE(QFile::link(s.t.ctx.state.Catalog_Dir, elsewhere.filePath("link")));
        }
        TFPROFINETCatalog dialog(s.t.ctx);
        dialog.OD_GSDML = [&](QWidget*) { return chosen; };
        // Yes is scripted, so even a confirmed overwrite must leave the file and the catalog
        // unchanged.
        s.t.prompt.Yes("File already present in Catalog. Do you wanto to overwrite?");
        dialog.Btn_AddDevice->click();
        EXPECT_EQ(s.t.prompt.Count(Kind::Error), 0);
        EXPECT_EQ(Read_All(s.Catalog_File(kAlpha)), before) << viaLink;
        EXPECT_EQ(s.catalog.Entry_Count(), 1);
        EXPECT_TRUE(dialog.Find_Item(Node("Alpha Station", kAlpha)));
    }
}

TEST(CatalogDialog, AFileTheLoaderWouldNotTakeIsRefusedWithTheReason)
{
    CatalogSetup s({kAlpha});
    // Not named GSDML*.xml: the loader would not take it at the next start, so the dialog does
    // not file it either, and says why.
    ASSERT_TRUE(Copy_Writable(Fixture(kBeta), s.Catalog_File("beta.xml")));
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.OD_GSDML = [&](QWidget*) { return s.Catalog_File("beta.xml"); };
    dialog.Btn_AddDevice->click();
    ASSERT_EQ(s.t.prompt.Count(Kind::Error), 1);
    EXPECT_TRUE(s.t.prompt.Texts(Kind::Error)[0].contains("beta.xml"));
    EXPECT_EQ(s.catalog.Entry_Count(), 1);
    // Refused, yet left in place untouched; the dialog neither files nor deletes it.
    EXPECT_EQ(Read_All(s.Catalog_File("beta.xml")), Read_All(Fixture(kBeta)));
}

TEST(CatalogDialog, ACopyThatFailsIsReportedAndChangesNothing)
{
    CatalogSetup s({kAlpha});
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath("GSDML-new.xml");
    QFile::copy(Fixture(kBeta), chosen);
    // A folder stands where the file would go: it cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(s.Catalog_File("GSDML-new.xml")));
    TFPROFINETCatalog dialog(s.t.ctx);
    dialog.OD_GSDML = [&](QWidget*) { return chosen; };
    // Yes is scripted, so the copy is really attempted rather than stopped at the question.
    s.t.prompt.Yes("File already present in Catalog. Do you wanto to overwrite?");
    dialog.Btn_AddDevice->click();
    ASSERT_EQ(s.t.prompt.Count(Kind::Error), 1);
    // Compared by prefix with the context's text 1309, told apart from the 1308 refusal above.
    EXPECT_TRUE(s.t.prompt.Texts(Kind::Error)[0].startsWith(s.t.ctx.Text(1309)));
    EXPECT_TRUE(QFileInfo(s.Catalog_File("GSDML-new.xml")).isDir());
    EXPECT_EQ(s.catalog.Entry_Count(), 1);
}

namespace {
// Loads the catalog folder as the program does at start, on the loader thread.
bool Load_As_At_Start(TestContext& t, TPROFINET_Catalog& catalog)
{
    // The loader fills `catalog` on its own thread, from the folder of this context.
    TPROFINETCatLoad loader(t.ctx.state.Catalog_Dir, catalog);
    loader.start();
    QElapsedTimer deadline;
    deadline.start();
    while (!loader.Catalog_Loaded() && deadline.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // False when the time ran out before the load finished.
    return loader.Catalog_Loaded();
}
}  // namespace

// A description that the load at start leaves out is named with the reason, the same reason that
// Add Device gives for that file.
TEST(CatalogDialog, ADescriptionLeftOutAtStartIsNamedWithItsReason)
{
    TestContext t;
    const QByteArray broken = "<ISO15745Profile>\n<ProfileHeader>\n</ProfileBody>\n</ISO15745Profile>\n";
    const QString name = "GSDML-V1.0-Broken-20240101.xml";
    Write_All(QDir(t.ctx.state.Catalog_Dir).filePath(name), broken);
    ASSERT_TRUE(QFile::copy(Fixture(kAlpha), QDir(t.ctx.state.Catalog_Dir).filePath(kAlpha)));
    TPROFINET_Catalog catalog;
    // Set before the load, as the program has it at start.
    t.ctx.Device_Catalog = &catalog;
    ASSERT_TRUE(Load_As_At_Start(t, catalog));
    TFPROFINETCatalog dialog(t.ctx);
    dialog.FormShow();
    const QString reason = "not well-formed XML: Start-end tags mismatch (line 3, column 3)";
    const QStringList warnings = t.prompt.Texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    // The warning joins the file name, the fixed refusal text and the parser's reason with its
    // place.
    EXPECT_TRUE(warnings[0].contains(name + ": the file is no device description that can be read: " + reason))
        << warnings[0].toStdString();

    // The same file added from elsewhere.
    QTemporaryDir elsewhere;
    Write_All(elsewhere.filePath(name), broken);
    dialog.OD_GSDML = [&](QWidget*) { return elsewhere.filePath(name); };
    // The handler is called directly, since the button is not needed to reach it.
    dialog.Btn_AddDeviceClick();
    const QStringList errors = t.prompt.Texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The same reason as at start, so both paths share one wording of the refusal.
    EXPECT_TRUE(errors[0].contains(reason)) << errors[0].toStdString();
}

// A description without a family (as V1.0 descriptions may come) and without a vendor name
// shows under visible labels, not under nameless nodes; its access point is chosen as any other.
TEST(CatalogDialog, LevelsADescriptionLeavesEmptyShowALabel)
{
    TestContext t;
    // %1 becomes the attributes of Family and %2 the content of DeviceIdentity. Empty strings
    // leave a bare <Family /> and no vendor element.
    const auto write = [&](const QString& name, const QString& family, const QString& vendor) {
        Write_All(QDir(t.ctx.state.Catalog_Dir).filePath(name),
                    QStringLiteral(
                        "<ISO15745Profile><ProfileHeader/><ProfileBody>"
                        "<DeviceIdentity VendorID=\"1\" DeviceID=\"1\">%2</DeviceIdentity>"
                        "<DeviceFunction><Family %1/></DeviceFunction>"
                        "<ApplicationProcess><DeviceAccessPointList>"
                        "<DeviceAccessPointItem ID=\"D\" PhysicalSlots=\"0\">"
                        "<ModuleInfo><Name TextId=\"T_D\"/><InfoText TextId=\"T_D\"/></ModuleInfo><IOConfigData/>"
                        "</DeviceAccessPointItem></DeviceAccessPointList>"
                        "<ExternalTextList><PrimaryLanguage><Text TextId=\"T_D\" Value=\"Old Device\"/></PrimaryLanguage>"
                        "</ExternalTextList></ApplicationProcess></ProfileBody></ISO15745Profile>")
                        .arg(family, vendor)
                        .toUtf8());
    };
    write("GSDML-V1.0-NoFamily.xml", "MainFamily=\"I/O\"", "<VendorName Value=\"Old Maker\"/>");
    // No family and no vendor: every level above the access point is empty.
    write("GSDML-V1.0-Nothing.xml", "", "");
    TPROFINET_Catalog catalog;
    t.ctx.Device_Catalog = &catalog;
    ASSERT_TRUE(Load_As_At_Start(t, catalog));
    // The catalog keeps the levels as the descriptions give them.
    ASSERT_EQ(catalog.MainFamily_list.size(), 2u);
    // The catalog stores the missing product family as an empty string; only the drawing puts a
    // label on it.
    EXPECT_EQ(catalog.MainFamily_list[0]->Vendor_List[0]->ProductFamily_List[0]->FProductFamily, "");
    TFPROFINETCatalog dialog(t.ctx);
    dialog.show();
    // Empty levels are drawn as parenthesized labels, and each of them still carries 0, so none is
    // selectable.
    EXPECT_EQ(Dump(dialog.TW_Catalog), "I/O [0]\n"
                                       "  Old Maker [0]\n"
                                       "    (no product family) [0]\n"
                                       "      Old Device (GSDML-V1.0-NoFamily.xml) [1]\n"
                                       "(no main family) [0]\n"
                                       "  (no vendor) [0]\n"
                                       "    (no product family) [0]\n"
                                       "      Old Device (GSDML-V1.0-Nothing.xml) [1]\n");
    QTreeWidgetItem* item = dialog.Find_Item("Old Device (GSDML-V1.0-Nothing.xml)");
    ASSERT_NE(item, nullptr);
    dialog.TW_CatalogClick(item);
    ASSERT_TRUE(dialog.Selected_GSDML);
    // The access point under labelled levels selects its own file like any other.
    EXPECT_EQ(dialog.Selected_GSDML->FGSDML_FileName, "GSDML-V1.0-Nothing.xml");
}
