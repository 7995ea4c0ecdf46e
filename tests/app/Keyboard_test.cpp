// The windows used with the keyboard alone, headless: where the focus stands at each opening, the
// Tab stops against their places on the screen, Enter in the catalog, and typing on pick-list cells.
#include "app/About.h"
#include "app/MarvaneFirmWare.h"
#include "app/New_Project.h"
#include "common/DialogFrame.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "common/VersionCheck.h"
#include "platform/UrlOpener.h"
#include "lists/BACnetSlaveSetAccess.h"
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_Modules_Def.h"
#include "profinet/PROFINET_Network_Access.h"
#include "settings/ParGen.h"
#include "support/ModalCloser.h"
#include "support/PnWindows.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

const QString& kAlpha = kPnAlpha;
QString Fixture(const QString& name) { return Pn_Fixture(name); }

void Activate(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

// The place of a widget in its window.
QRect Place(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Whether b comes after a as one reads the screen: further right on the same row, else lower.
bool Reads_After(const QWidget* a, const QWidget* b)
{
    const QRect ra = Place(a), rb = Place(b);
    const bool sameRow = rb.top() < ra.bottom() && ra.top() < rb.bottom() &&
                         (ra.height() < 2 * rb.height() && rb.height() < 2 * ra.height());
    if (sameRow) return rb.left() > ra.left();
    return rb.center().y() > ra.center().y();
}

QString Name_Of(const QWidget* w) { return w ? w->objectName() : QStringLiteral("<none>"); }
}  // namespace

// Readable names in the failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace {

// One round of Tab from the focus at opening, as a keyboard user walks it: the stops in order.
std::vector<QWidget*> Tab_Round(QDialog& d)
{
    std::vector<QWidget*> stops;
    QWidget* first = d.focusWidget();
    for (int i = 0; i < 100 && d.focusWidget(); ++i) {
        QWidget* at = d.focusWidget();
        if (i > 0 && at == first) break;
        stops.push_back(at);
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return stops;
}

// The program's PROFINET windows below one parent, with a loaded catalog of one description.
struct Pn : PnWindows {
    void Address(const QString& text)
    {
        net->E_Dev_DevProp_IPAddress->setText(text);
        net->E_Dev_DevProp_IPAddressExit();
    }
    // A saved network of two devices, the editor closed.
    void Two_Devices()
    {
        net->show();
        Add("Alpha Station");
        Address("10.0.0.1");
        Add("Alpha Compact");
        Address("10.0.0.2");
        net->E_Dev_DevProp_NameStation->setText("second");
        net->E_Dev_DevProp_NameStationExit();
        net->Btn_OK->click();
    }
};

// A window of the table: how to make it, to show it for an opening and to close it.
struct Window {
    std::function<DialogFrame*()> open;   // shows it (again) and gives it
    std::function<void()> close;      // closes it as the user's Cancel does
    QString firstField;               // object name of the field that has the focus at opening
    QStringList mustReach;            // stops that Tab reaches in a round, among others
};

struct WindowCase {
    const char* name;
    std::function<std::shared_ptr<void>(Window&)> make;  // builds it; the result keeps it alive
};

std::shared_ptr<void> Set_Communication(Window& w, const char* model, const char* first, QStringList reach)
{
    struct Keep {
        TestContext t;
        std::unique_ptr<TFParGen> d;
        explicit Keep(const char* m) : t(*Find_Model(m))
        {
            t.Open_Project("P");
            d = std::make_unique<TFParGen>(t.ctx);
        }
    };
    auto keep = std::make_shared<Keep>(model);
    TFParGen* d = keep->d.get();
    w.open = [d] {
        d->show();
        return d;
    };
    w.close = [d] { d->Btn_Cancel->click(); };
    w.firstField = first;
    w.mustReach = reach;
    return keep;
}

std::shared_ptr<void> Open_Configuration(Window& w, QStringList projects)
{
    struct Keep {
        TestContext t;
        std::unique_ptr<TFOpenConf> d;
    };
    auto keep = std::make_shared<Keep>();
    for (const QString& name : projects) keep->t.Open_Project(name);
    keep->d = std::make_unique<TFOpenConf>(keep->t.ctx);
    TFOpenConf* d = keep->d.get();
    w.open = [d] {
        d->show();
        return d;
    };
    w.close = [d] { d->Btn_Cancel->click(); };
    w.firstField = "ListBox1";
    w.mustReach = {"ListBox1", "Btn_OK", "Btn_Cancel"};
    return keep;
}

const WindowCase kWindows[] = {
    {"Open Configuration without projects", [](Window& w) { return Open_Configuration(w, {}); }},
    {"Open Configuration with projects", [](Window& w) { return Open_Configuration(w, {"Plant", "Line 2"}); }},
    {"Set Communication Q417",
     [](Window& w) {
         return Set_Communication(w, "Q417", "E_EthConn_Device_Name",
                                  {"E_EthConn_Device_Name", "E_PROFINET_Master_IP1", "Btn_OK", "Btn_Cancel"});
     }},
    {"Set Communication Q421",
     [](Window& w) { return Set_Communication(w, "Q421", "E_EthConn_Device_Name", {"E_EthConn_Device_Name", "Btn_OK"}); }},
    {"Set Communication Q425",
     [](Window& w) { return Set_Communication(w, "Q425", "E_EthConn_Device_Name", {"E_EthConn_Device_Name", "Btn_OK"}); }},
    {"network editor with two devices",
     [](Window& w) {
         auto pn = std::make_shared<Pn>();
         pn->Two_Devices();
         TFPROFINET_Network_Access* net = pn->net;
         w.open = [net] {
             net->show();
             return net;
         };
         w.close = [net] { net->Btn_Cancel->click(); };
         w.firstField = "ACG_ListDevice";
         w.mustReach = {"ACG_ListDevice", "Btn_Add_Catalog", "Btn_Delete_Device", "Btn_Modules",
                        "E_Dev_DevProp_NameStation", "E_Dev_DevProp_IPAddress", "CB_Dev_CycTime_Answer", "Btn_OK",
                        "Btn_Cancel"};
         return std::shared_ptr<void>(pn);
     }},
    {"catalog",
     [](Window& w) {
         auto pn = std::make_shared<Pn>();
         TFPROFINETCatalog* cat = pn->cat;
         w.open = [cat] {
             cat->show();
             return cat;
         };
         w.close = [cat] { cat->Btn_Cancel->click(); };
         w.firstField = "TW_Catalog";
         w.mustReach = {"TW_Catalog", "Btn_Cancel", "Btn_AddDevice"};
         return std::shared_ptr<void>(pn);
     }},
    {"module window",
     [](Window& w) {
         auto pn = std::make_shared<Pn>();
         pn->Two_Devices();
         pn->net->show();
         TFPROFINET_Modules_Def* mod = pn->mod;
         TPROFINET_Device* device = &pn->net->List_PROFINET_Device.at(0);
         w.open = [mod, device] {
             mod->Device = device;
             mod->Prepare_Temp_Data();
             mod->show();
             return mod;
         };
         w.close = [mod] { mod->Btn_Cancel->click(); };
         w.firstField = "ASG_SlotModule";
         w.mustReach = {"ASG_SlotModule", "ASG_ModProp", "Btn_OK", "Btn_Cancel"};
         return std::shared_ptr<void>(pn);
     }},
    {"list editor",
     [](Window& w) {
         struct Keep {
             TestContext t;
             QString project = t.Open_Project("P");
             TFBACnetSlaveSetAccess d{t.ctx};
         };
         auto keep = std::make_shared<Keep>();
         TFBACnetSlaveSetAccess* d = &keep->d;
         w.open = [d] {
             d->show();
             return d;
         };
         w.close = [d] { d->Btn_Cancel->click(); };
         w.firstField = "Grid_BACnet_in_Read";
         w.mustReach = {"Grid_BACnet_in_Read", "Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_PasteRow"};
         return std::shared_ptr<void>(keep);
     }},
};

// Makes each window of the table, opens it and hands it over, focused as the user finds it.
void For_Each_Window(const std::function<void(Window&, DialogFrame*)>& check)
{
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        Window w;
        const std::shared_ptr<void> keep = c.make(w);
        DialogFrame* d = w.open();
        Activate(d);
        check(w, d);
    }
}
}  // namespace

// Each window opens with the focus on its first field, again at a second opening after the user
// left it elsewhere; Tab walks the stops in the order of the screen, each stop shows that it has
// the focus, and the stops a user needs are all reached in one round.
TEST(Keyboard, EveryWindowOpensOnItsFirstFieldAndTabFollowsTheScreen)
{
    For_Each_Window([](Window& w, DialogFrame* d) {
        EXPECT_EQ(Name_Of(d->focusWidget()), w.firstField);

        std::vector<QWidget*> stops = Tab_Round(*d);
        // The round as the screen reads: it ends with the buttons along the bottom.
        const auto inButtons = [d](const QWidget* w) { return d->P_Button->isAncestorOf(w); };
        for (size_t k = 0; k < stops.size(); ++k)
            if (inButtons(stops[k]) && !inButtons(stops[(k + 1) % stops.size()])) {
                std::rotate(stops.begin(), stops.begin() + long(k + 1) % long(stops.size()), stops.end());
                break;
            }
        QStringList names;
        for (QWidget* s : stops) names << Name_Of(s);
        SCOPED_TRACE(names.join(' ').toStdString());
        for (const QString& needed : w.mustReach) EXPECT_TRUE(names.contains(needed)) << needed.toStdString();
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
        // The fields in the order of the screen (those in a scrolled area share its offset), then
        // the buttons along the bottom from left to right.
        size_t fields = 0;
        while (fields < stops.size() && !inButtons(stops[fields])) ++fields;
        for (size_t i = fields; i < stops.size(); ++i) EXPECT_TRUE(inButtons(stops[i])) << Name_Of(stops[i]).toStdString();
        for (size_t i = 1; i < stops.size(); ++i)
            if (i != fields) {
                EXPECT_TRUE(Reads_After(stops[i - 1], stops[i]))
                    << Name_Of(stops[i - 1]).toStdString() << " then " << Name_Of(stops[i]).toStdString();
            }

        // Every stop draws its focus: it looks different with and without it.
        for (size_t i = 0; i < stops.size(); ++i) {
            QWidget* s = stops[i];
            s->setFocus(Qt::TabFocusReason);
            const QImage focused = s->grab().toImage();
            stops[(i + 1) % stops.size()]->setFocus(Qt::TabFocusReason);
            EXPECT_NE(focused, s->grab().toImage()) << Name_Of(s).toStdString() << " shows no focus";
        }

        // Left on another field, with its text selected; opened again, it starts on the first field.
        QWidget* last = nullptr;
        for (QWidget* s : stops)
            if (qobject_cast<QLineEdit*>(s) || qobject_cast<QComboBox*>(s)) last = s;
        if (!last && stops.size() > 1) last = stops[stops.size() / 2];
        if (last) last->setFocus(Qt::TabFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(last)) line->selectAll();
        w.close();
        ASSERT_FALSE(d->isVisible());
        d = w.open();
        Activate(d);
        EXPECT_EQ(Name_Of(d->focusWidget()), w.firstField);
        if (auto* line = qobject_cast<QLineEdit*>(d->focusWidget())) {
            EXPECT_FALSE(line->hasSelectedText());
        }
        w.close();
    });
}

namespace {
QColor Highlight() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }
// The colour drawn at a point of a widget, as the screen shows it.
QColor Drawn_At(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }
}  // namespace

// A list, tree or grid shows whether the keys go to it: a frame in the highlight colour while it
// has the focus (also with nothing in it), and none while the focus is on another stop, where its
// highlighted entry or cell is no longer drawn in the highlight colour (in the module window two
// grids would look alike).
TEST(Keyboard, AListOrGridShowsWhetherTheKeysGoToIt)
{
    For_Each_Window([](Window& w, DialogFrame* d) {
        const std::vector<QWidget*> stops = Tab_Round(*d);
        for (size_t i = 0; i < stops.size(); ++i) {
            auto* view = qobject_cast<QAbstractItemView*>(stops[i]);
            if (!view) continue;
            SCOPED_TRACE(Name_Of(view).toStdString());
            const QPoint edges[] = {{0, view->height() / 2}, {view->width() / 2, 1}, {view->width() - 1, view->height() / 2}};
            view->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            for (const QPoint at : edges) EXPECT_EQ(Drawn_At(view, at), Highlight()) << "focused, at " << at.x() << "," << at.y();

            stops[(i + 1) % stops.size()]->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            for (const QPoint at : edges) EXPECT_NE(Drawn_At(view, at), Highlight()) << "elsewhere, at " << at.x() << "," << at.y();
            const QModelIndex current = view->currentIndex();
            if (current.isValid() && view->selectionModel()->isSelected(current)) {
                const QRect cell = view->visualRect(current);
                const QPoint inCell = view->viewport()->mapTo(view, QPoint(cell.left() + 2, cell.bottom() - 1));
                EXPECT_NE(Drawn_At(view, inCell), Highlight()) << "the highlighted entry, elsewhere";
            }
        }
        w.close();
    });
}

// The main window shows the focus on its first step from the opening on, before any Tab.
TEST(Keyboard, TheMainWindowShowsItsFirstStepFocusedAtOpening)
{
    TestContext t;
    TFMarvaneFirmWare main(t.ctx, t.dir.path());
    main.show();
    Activate(&main);
    QWidget* first = main.focusWidget();
    ASSERT_TRUE(first);
    EXPECT_EQ(Name_Of(first), "Btn_New");
    const QImage focused = first->grab().toImage();
    first->clearFocus();
    QApplication::processEvents();
    EXPECT_NE(focused, first->grab().toImage()) << "the focused step looks like the others";
}

// Set Communication opens on its first field with nothing selected: Space at opening types a
// blank into the field and neither closes the dialog nor writes the file, at every opening.
TEST(Keyboard, SpaceAtTheOpeningOfSetCommunicationNeitherClosesItNorWrites)
{
    TestContext t(*Find_Model("Q417"));
    t.Open_Project("P");
    TFParGen d(t.ctx);
    const QString& file = t.ctx.state.Files.File_ParGen;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        const bool existed = QFile::exists(file);
        const QByteArray before = existed ? Read_All(file) : QByteArray();
        d.show();
        Activate(&d);
        auto* name = qobject_cast<QLineEdit*>(d.focusWidget());
        ASSERT_TRUE(name);
        const QString held = name->text();
        QTest::keyClick(name, Qt::Key_Space);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(name->text(), held + " ");
        EXPECT_EQ(QFile::exists(file), existed);
        if (existed) {
            EXPECT_EQ(Read_All(file), before);
        }
        if (opening == 1) {
            QTest::keyClick(name, Qt::Key_Backspace);
            d.Btn_OK->click();  // writes the file, for the second opening to start from it
            ASSERT_FALSE(d.isVisible());
            ASSERT_TRUE(QFile::exists(file));
        } else {
            t.prompt.Yes();  // leave without saving the blank
            d.Btn_Cancel->click();
        }
    }
}

// Tab never changes the selected device: from every stop of a whole round, the device shown in
// the properties is the one selected before, and Name of Station and IP address are reached
// forwards from the grid without passing the other device.
TEST(Keyboard, TabInTheNetworkEditorNeverChangesTheSelectedDevice)
{
    for (int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        Pn pn;
        pn.Two_Devices();
        pn.net->show();
        Activate(pn.net);
        pn.net->ACG_ListDevice->setCurrentIndex(pn.net->ACG_ListDevice->Table_Model()->Index_Of(selected + 1, 1));
        ASSERT_EQ(pn.net->Editor.Selected(), selected);
        const QString name = pn.net->E_Dev_DevProp_NameStation->text();
        ASSERT_EQ(name, selected == 0 ? "alpha-station" : "second");
        pn.net->ACG_ListDevice->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pn.net, Qt::Key_Tab);
            reached << Name_Of(pn.net->focusWidget());
            EXPECT_EQ(pn.net->Editor.Selected(), selected) << "after Tab " << i + 1;
            EXPECT_EQ(pn.net->E_Dev_DevProp_NameStation->text(), name) << "after Tab " << i + 1;
        }
        EXPECT_EQ(reached.mid(0, 5), (QStringList{"Btn_Add_Catalog", "Btn_Delete_Device", "Btn_Modules",
                                                  "E_Dev_DevProp_NameStation", "E_Dev_DevProp_IPAddress"}));
        pn.net->Btn_Cancel->click();
    }
}

// Enter in the catalog adds the access point highlighted with the keys, as OK does; after Add
// Device has drawn the tree anew, the highlighted entry is still the choice and Enter adds it.
TEST(Keyboard, EnterInTheCatalogAddsTheHighlightedAccessPoint)
{
    struct Case {
        const char* how;
        bool addDeviceFirst;
    };
    for (const Case c : {Case{"at once", false}, Case{"after Add Device", true}}) {
        SCOPED_TRACE(c.how);
        Pn pn;
        // Add Device reads a second copy of the description, which replaces the tree's entries.
        const QString second = pn.t.Path("elsewhere/" + kAlpha);
        QDir().mkpath(pn.t.Path("elsewhere"));
        ASSERT_TRUE(Copy_Writable(Fixture(kAlpha), second));
        pn.cat->OD_GSDML = [second](QWidget*) { return second; };
        pn.net->show();
        bool okOn = false;
        On_Next_Modal([&](QDialog& d) {
            Activate(&d);
            QTest::keyClicks(d.focusWidget(), "Alpha C");
            if (c.addDeviceFirst) {
                pn.t.prompt.Yes();  // the catalog's copy of that name is replaced
                pn.cat->Btn_AddDevice->click();
                pn.t.prompt.Clear_Messages();
            }
            okOn = pn.cat->Btn_OK->isEnabled();
            ASSERT_TRUE(pn.cat->TW_Catalog->currentItem());
            EXPECT_TRUE(pn.cat->TW_Catalog->currentItem()->isSelected());
            EXPECT_TRUE(pn.cat->TW_Catalog->currentItem()->text(0).startsWith("Alpha Compact"));
            QTest::keyClick(pn.cat->TW_Catalog, Qt::Key_Return);
        });
        pn.net->Btn_Add_Catalog->click();
        EXPECT_TRUE(okOn);
        ASSERT_EQ(pn.net->List_PROFINET_Device.size(), 1u);
        EXPECT_EQ(pn.net->List_PROFINET_Device[0].FDeviceAccessPointID, "DAP_B");
        pn.net->Btn_Cancel->click();
    }
}

namespace {
// A list editor of a new project, shown and active, and its first grid.
struct OpenListEditor {
    TestContext t;
    QString project = t.Open_Project("P");
    TFBACnetSlaveSetAccess d{t.ctx};
    GridView* view = d.findChild<GridView*>("Grid_BACnet_in_Read");
    OpenListEditor()
    {
        d.show();
        Activate(&d);
    }
};

// Types keys on a cell as a keyboard does: the first key opens the cell's editor, the rest go to
// what then has the focus. `pause` waits between keys (0: at once).
void Type_Slowly(QWidget* view, const QString& keys, int pause)
{
    for (const QChar ch : keys) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        QTest::keyClick(to, ch.toLatin1());
        if (pause) QTest::qWait(pause);
    }
}
void Press(QWidget* view, Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, key);
    QApplication::processEvents();
}
}  // namespace

// A pick-list cell takes the entry that all the keys typed since its edit began name, however
// slowly they come; keys that name no entry leave the cell as it was and say so; arrows then Esc
// leave the cell as it was.
TEST(Keyboard, APickListCellTakesAllThatWasTypedOrKeepsItsEntryAndSaysWhy)
{
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(40);
    const int slow = 120;  // well above the key interval
    OpenListEditor list;
    TestContext& t = list.t;
    TFBACnetSlaveSetAccess& d = list.d;
    GridView* view = list.view;
    ASSERT_TRUE(view);
    GridModel& g = *view->Grid();
    enum { Type = 1, Position = 3, Bit = 4 };

    struct Case {
        const char* how;
        int col;
        const char* before;  // the cell's entry when its edit begins
        const char* keys;
        int pause;
        Qt::Key end;
        const char* after;
        bool told;
    };
    const Case cases[] = {
        {"name fast", Type, "Binary Input", "Analog Value", 0, Qt::Key_Return, "Analog Value", false},
        {"name slow", Type, "Binary Input", "Large", slow, Qt::Key_Tab, "Large Analog Value", false},
        {"prefix with blanks, slow", Type, "Analog Input", "multi state v", slow, Qt::Key_Return, "Multi State Value", false},
        {"number slow", Position, "0", "125", slow, Qt::Key_Return, "125", false},
        {"number fast", Position, "0", "1437", 0, Qt::Key_Tab, "1437", false},
        {"number not in the list", Bit, "3", "12", slow, Qt::Key_Return, "3", true},
        {"name not in the list", Type, "Binary Value", "Analog X", 0, Qt::Key_Return, "Binary Value", true},
        {"typed then Esc", Type, "Binary Value", "Analog", slow, Qt::Key_Escape, "Binary Value", false},
        {"arrows then Esc", Type, "Binary Value", "", 0, Qt::Key_Escape, "Binary Value", false},
    };
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        g.Set_Text(row, c.col, c.before);
        t.prompt.Clear_Messages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view->setFocus();
        view->setCurrentIndex(view->Table_Model()->Index_Of(row, c.col));
        if (*c.keys) {
            Type_Slowly(view, c.keys, c.pause);
        } else {
            Press(view, Qt::Key_F2);
            Press(view, Qt::Key_Down);
            Press(view, Qt::Key_Down);
        }
        Press(view, c.end);
        QApplication::processEvents();
        EXPECT_EQ(g.Text(row, c.col), c.after);
        if (c.told) {
            ASSERT_EQ(t.prompt.Texts(Kind::Error).size(), 1);
            const QString told = t.prompt.Texts(Kind::Error).first();
            EXPECT_TRUE(told.contains(QString("\"%1\"").arg(c.keys))) << told.toStdString();
            EXPECT_TRUE(told.contains(QString("\"%1\"").arg(c.before))) << told.toStdString();
        } else {
            EXPECT_TRUE(t.prompt.Texts(Kind::Error).isEmpty()) << t.prompt.Texts().join('|').toStdString();
        }
        ++row;
    }
    d.Btn_Cancel->click();
    QApplication::setKeyboardInputInterval(interval);
}

namespace {
// The buttons of a window that Enter on `button` (given the focus by Tab) presses, in order.
QStringList Pressed_By_Enter(QWidget* window, QWidget* button)
{
    QStringList pressed;
    std::vector<QMetaObject::Connection> spies;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        spies.push_back(QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed << b->objectName(); }));
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    for (const QMetaObject::Connection& c : spies) QObject::disconnect(c);
    return pressed;
}

// Presses Enter on the window's button of that name and expects that button, and no other, pressed.
using EnterOn = std::function<void(QWidget* window, const char* button)>;

struct EnterCase {
    const char* name;
    // Opens the window, calls enter at the moment the user presses Enter, then checks what it did.
    std::function<void(const EnterOn& enter)> run;
};

// The network editor with two saved devices, open, the first device selected.
struct OpenNetwork : Pn {
    QByteArray saved;
    OpenNetwork()
    {
        Two_Devices();
        saved = Read_All(t.ctx.state.Files.File_PROFINET_Master_Network);
        net->show();
        Activate(net);
    }
};

// The modal dialog that Enter on the button opens, closed again as Cancel closes it.
QDialog* Modal_Opened(const EnterOn& enter, QWidget* window, const char* button)
{
    QDialog* opened = nullptr;
    On_Next_Modal([&opened](QDialog& d) {
        opened = &d;
        d.reject();
    });
    enter(window, button);
    return opened;
}

// Deletes the first device, leaves the editor by Enter on the button and opens it again: the
// names of station then read from the file. Only OK writes it.
void Leave_After_A_Delete(const EnterOn& enter, const char* button, const QStringList& stations)
{
    OpenNetwork pn;
    pn.net->Btn_Delete_Device->click();
    enter(pn.net, button);
    EXPECT_FALSE(pn.net->isVisible());
    const QString file = pn.t.ctx.state.Files.File_PROFINET_Master_Network;
    EXPECT_EQ(Read_All(file) == pn.saved, QString(button) == "Btn_Cancel");
    pn.net->show();
    QStringList read;
    for (const TPROFINET_Device& device : pn.net->List_PROFINET_Device) read << device.FNameOfStation;
    EXPECT_EQ(read, stations);
    pn.net->Btn_Cancel->click();
}

const EnterCase kEnterCases[] = {
    {"main window: a step",
     [](const EnterOn& enter) {
         TestContext t;
         TFMarvaneFirmWare main(t.ctx, t.dir.path());
         int ran = 0;
         main.Actions()[StepButton::New] = [&ran] { ++ran; };
         main.show();
         Activate(&main);
         enter(&main, "Btn_New");
         EXPECT_EQ(ran, 1);
     }},
    {"network editor: Add From Catalog",
     [](const EnterOn& enter) {
         OpenNetwork pn;
         EXPECT_EQ(Modal_Opened(enter, pn.net, "Btn_Add_Catalog"), pn.cat);
         EXPECT_EQ(pn.net->List_PROFINET_Device.size(), 2u);
         EXPECT_TRUE(pn.net->isVisible());
         pn.net->Btn_Cancel->click();
     }},
    {"network editor: Delete Device",
     [](const EnterOn& enter) {
         OpenNetwork pn;
         enter(pn.net, "Btn_Delete_Device");
         ASSERT_EQ(pn.net->List_PROFINET_Device.size(), 1u);
         EXPECT_EQ(pn.net->List_PROFINET_Device[0].FNameOfStation, "second");
         EXPECT_TRUE(pn.net->isVisible());
         pn.net->Btn_Cancel->click();
     }},
    {"network editor: Modules",
     [](const EnterOn& enter) {
         OpenNetwork pn;
         EXPECT_EQ(Modal_Opened(enter, pn.net, "Btn_Modules"), pn.mod);
         pn.net->Btn_Cancel->click();
     }},
    {"network editor: Cancel after a delete",
     [](const EnterOn& enter) { Leave_After_A_Delete(enter, "Btn_Cancel", {"alpha-station", "second"}); }},
    {"network editor: OK after a delete",
     [](const EnterOn& enter) { Leave_After_A_Delete(enter, "Btn_OK", {"second"}); }},
    {"catalog: Add Device",
     [](const EnterOn& enter) {
         OpenNetwork pn;
         int asked = 0;
         pn.cat->OD_GSDML = [&asked](QWidget*) {
             ++asked;
             return QString();  // the user cancels the file dialog
         };
         bool stayed = false;
         On_Next_Modal([&](QDialog& d) {
             Activate(&d);
             QTest::keyClicks(d.focusWidget(), "Alpha C");  // an access point is highlighted
             enter(&d, "Btn_AddDevice");
             stayed = d.isVisible();
             d.reject();
         });
         pn.net->Btn_Add_Catalog->click();
         EXPECT_EQ(asked, 1);
         EXPECT_TRUE(stayed);
         EXPECT_EQ(pn.net->List_PROFINET_Device.size(), 2u);
         pn.net->Btn_Cancel->click();
     }},
    {"catalog: Cancel with an access point highlighted",
     [](const EnterOn& enter) {
         OpenNetwork pn;
         On_Next_Modal([&](QDialog& d) {
             Activate(&d);
             QTest::keyClicks(d.focusWidget(), "Alpha C");
             enter(&d, "Btn_Cancel");
         });
         pn.net->Btn_Add_Catalog->click();
         EXPECT_EQ(pn.cat->result(), QDialog::Rejected);
         EXPECT_EQ(pn.net->List_PROFINET_Device.size(), 2u);
         pn.net->Btn_Cancel->click();
     }},
    {"list editor: Insert Row",
     [](const EnterOn& enter) {
         OpenListEditor list;
         TFBACnetSlaveSetAccess& d = list.d;
         GridView* view = list.view;
         GridModel& g = *view->Grid();
         const int type = 1;
         g.Set_Text(1, type, "Analog Value");
         g.Set_Text(2, type, "Binary Value");
         view->setCurrentIndex(view->Table_Model()->Index_Of(1, type));
         enter(&d, "Btn_InsRow");  // a new row before the first: the two move down
         EXPECT_EQ(g.Text(2, type), "Analog Value");
         EXPECT_EQ(g.Text(3, type), "Binary Value");
         EXPECT_TRUE(d.isVisible());
         d.Btn_Cancel->click();
     }},
    {"Set Communication: Cancel",
     [](const EnterOn& enter) {
         TestContext t(*Find_Model("Q417"));
         t.Open_Project("P");
         TFParGen d(t.ctx);
         d.show();
         Activate(&d);
         enter(&d, "Btn_Cancel");
         EXPECT_FALSE(d.isVisible());
         EXPECT_FALSE(QFile::exists(t.ctx.state.Files.File_ParGen));
     }},
    {"About: OK",
     [](const EnterOn& enter) {
         TestContext t;
         TFAbout a(t.ctx);
         a.show();
         Activate(&a);
         enter(&a, "LbButton1");
         EXPECT_FALSE(a.isVisible());
         EXPECT_EQ(a.result(), QDialog::Accepted);
     }},
};
}  // namespace

// Enter on a button that has the focus presses that button and no other, in every window: a step
// of the main window, the network editor's own buttons, the catalog's Add Device and Cancel
// (where OK is the button for Enter elsewhere), a list editor's row buttons, Cancel of a dialog.
TEST(Keyboard, EnterOnAFocusedButtonPressesThatButton)
{
    for (const EnterCase& c : kEnterCases) {
        SCOPED_TRACE(c.name);
        c.run([](QWidget* window, const char* name) {
            auto* button = window->findChild<QAbstractButton*>(name);
            ASSERT_TRUE(button) << name;
            EXPECT_EQ(Pressed_By_Enter(window, button), QStringList{name});
        });
    }
}

namespace {
struct EnterInFieldCase {
    const char* name;
    // Opens the window, types into one of its fields and presses Enter there, then checks
    // what that did.
    std::function<void()> run;
};

// Types `keys` over the text of the field `field` (Tab gives it the focus) and presses Enter in it.
void Enter_In(QWidget* field, const QString& keys)
{
    field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    if (!keys.isEmpty()) QTest::keyClicks(field, keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Set Communication of a Q417 project, shown and active.
struct OpenSetCommunication {
    TestContext t{*Find_Model("Q417")};
    QString project = t.Open_Project("P");
    TFParGen d{t.ctx};
    OpenSetCommunication()
    {
        d.show();
        Activate(&d);
    }
};

const EnterInFieldCase kEnterInField[] = {
    {"Set Communication: the device name, then Enter",
     [] {
         OpenSetCommunication sc;
         TFParGen& d = sc.d;
         Enter_In(d.focusWidget(), "gw-7");
         EXPECT_FALSE(d.isVisible());
         EXPECT_EQ(d.result(), QDialog::Accepted);
         EXPECT_TRUE(Read_All(sc.t.ctx.state.Files.File_ParGen).contains("gw-7"));
     }},
    {"Set Communication: an octet out of range, then Enter",
     [] {
         OpenSetCommunication sc;
         TFParGen& d = sc.d;
         TestContext& t = sc.t;
         auto* octet = d.findChild<QLineEdit*>("E_PROFINET_Master_IP3");
         ASSERT_TRUE(octet);
         Enter_In(octet, "300");
         EXPECT_TRUE(d.isVisible());  // OK's own check refuses, the dialog stays
         EXPECT_EQ(t.prompt.Texts(Kind::Error).size(), 1);
         EXPECT_FALSE(QFile::exists(t.ctx.state.Files.File_ParGen));
         t.prompt.Yes();
         d.Btn_Cancel->click();
     }},
    {"network editor: the name of station, then Enter",
     [] {
         OpenNetwork pn;
         Enter_In(pn.net->E_Dev_DevProp_NameStation, "gamma");
         EXPECT_FALSE(pn.net->isVisible());
         EXPECT_TRUE(Read_All(pn.t.ctx.state.Files.File_PROFINET_Master_Network).contains("\"gamma\""));
     }},
    {"list editor: Enter in the grid stays in the grid",
     [] {
         OpenListEditor list;
         Enter_In(list.view, {});
         EXPECT_TRUE(list.d.isVisible());
         list.d.Btn_Cancel->click();
     }},
};
}  // namespace

// Enter in a field that has no use for it (an edit) is OK, as the OK button: its checks run
// and a refusal keeps the window open; in a grid Enter stays with the grid.
TEST(Keyboard, EnterInAFieldThatHasNoUseForItIsOK)
{
    for (const EnterInFieldCase& c : kEnterInField) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

namespace {
class RecordingOpener : public UrlOpener {
public:
    void Open(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};

struct LinkCase {
    const char* name;
    const char* before;  // the stop before the link, from which Tab reaches it
    const char* link;
    std::function<QUrl(const ModelConstants&)> page;
    bool newerVersion;   // the main window shows its new-version link
};

const LinkCase kLinks[] = {
    {"main window: home page", "Btn_Close", "L_Velanto", Home_Page_Url, false},
    {"main window: home page, the new-version link shown", "Btn_Close", "L_Velanto", Home_Page_Url, true},
    {"main window: new version", "L_Velanto", "LL_Update", Download_Page_Url, true},
    {"About: home page", "LbButton1", "Label4", Home_Page_Url, false},
};
}  // namespace

// The web links are reached with Tab after the buttons, show that they have the focus, and Enter
// opens their page, once; Tab goes on past them.
TEST(Keyboard, TabReachesEachLinkAndEnterOpensIt)
{
    for (const LinkCase& c : kLinks) {
        SCOPED_TRACE(c.name);
        TestContext t;
        RecordingOpener urls;
        t.ctx.Url_Opener = &urls;
        std::unique_ptr<QWidget> window;
        if (QString(c.link) == "Label4") {
            window = std::make_unique<TFAbout>(t.ctx);
        } else {
            auto main = std::make_unique<TFMarvaneFirmWare>(t.ctx, t.dir.path());
            main->Check_Version = [&c](std::function<void(bool)> done) { done(c.newerVersion); };
            main->Timer_UpdateTimer();
            window = std::move(main);
        }
        window->show();
        Activate(window.get());
        auto* before = window->findChild<QWidget*>(c.before);
        auto* link = window->findChild<QLabel*>(c.link);
        ASSERT_TRUE(before && link);
        ASSERT_TRUE(link->isVisible());
        before->setFocus(Qt::TabFocusReason);
        const QImage unfocused = link->grab().toImage();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(Name_Of(QApplication::focusWidget()), c.link);
        EXPECT_NE(link->grab().toImage(), unfocused) << "the link shows no focus";
        EXPECT_TRUE(urls.opened.empty());
        QTest::keyClick(link, Qt::Key_Return);
        ASSERT_EQ(urls.opened.size(), 1u);
        EXPECT_EQ(urls.opened[0], c.page(t.ctx.model));
        EXPECT_TRUE(window->isVisible());
        QTest::keyClick(link, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), link) << "Tab stays on the link";
        window->hide();
    }
}

namespace {
// The catalog of one description whose product family is "P-Net" and one of whose access points
// is "C++ Plus", shown, with the key interval set.
struct SearchCatalog {
    TestContext t;
    TPROFINET_Catalog catalog;
    TFPROFINETCatalog cat{t.ctx};
    SearchCatalog()
    {
        QByteArray xml = Read_All(Fixture(kAlpha));
        xml.replace("ProductFamily=\"Alpha\"", "ProductFamily=\"P-Net\"");
        xml.replace("Value=\"Alpha Plus\"", "Value=\"C++ Plus\"");
        const QString file = QDir(t.ctx.state.Catalog_Dir).filePath(kAlpha);
        QDir().mkpath(t.ctx.state.Catalog_Dir);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(xml) == xml.size());
        out.close();
        catalog = Load_Catalog(t.ctx.state.Catalog_Dir, 1);
        t.ctx.Device_Catalog = &catalog;
        cat.show();
        Activate(&cat);
    }
    ~SearchCatalog() { t.ctx.Device_Catalog = nullptr; }
    QTreeWidgetItem* Item(const QString& start) const
    {
        for (QTreeWidgetItemIterator it(cat.TW_Catalog); *it; ++it)
            if ((*it)->text(0).startsWith(start)) return *it;
        return nullptr;
    }
};
}  // namespace

// In the catalog tree "+" and "-" typed within a name are part of the name that is searched, as
// any other character ("P-Net", "C++"); as the first key, or after a pause longer than the key
// interval, they unfold and fold the highlighted folder.
TEST(Keyboard, PlusAndMinusTypedInANameSearchTheCatalog)
{
    struct Case {
        const char* how;
        const char* highlighted;  // the entry highlighted before the keys ("" none)
        bool foldedBefore;        // that entry is folded before the keys
        const char* keys;
        bool pauseBeforeLast;     // the last key comes after the key interval
        const char* after;        // the start of the entry highlighted after the keys
        const char* folded;       // the one folder then folded ("" none)
    };
    const Case cases[] = {
        {"a minus within a name", "", false, "P-N", false, "P-Net", ""},
        {"a minus within a name, lower case", "", false, "p-net", false, "P-Net", ""},
        {"two plus within a name", "", false, "C++", false, "C++ Plus", ""},
        {"a plus after a blank", "", false, "C++ P", false, "C++ Plus", ""},
        {"a plain name", "", false, "Alpha C", false, "Alpha Compact", ""},
        {"a minus as the first key", "P-Net", false, "-", false, "P-Net", "P-Net"},
        {"a plus as the first key", "P-Net", true, "+", false, "P-Net", ""},
        {"a minus after a pause", "", false, "P-", true, "Pndlg Test", "Pndlg Test"},
    };
    const int interval = QApplication::keyboardInputInterval();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SearchCatalog s;
        QTreeWidget* tree = s.cat.TW_Catalog;
        ASSERT_TRUE(s.Item("P-Net") && s.Item("C++ Plus"));
        if (*c.highlighted) {
            tree->setCurrentItem(s.Item(c.highlighted));
            s.Item(c.highlighted)->setExpanded(!c.foldedBefore);
        }
        QApplication::setKeyboardInputInterval(60000);  // however slow the machine, the keys come in time
        const QString keys = c.keys;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (c.pauseBeforeLast && i == keys.size() - 1) {
                QApplication::setKeyboardInputInterval(5);
                QTest::qWait(50);
            }
            QTest::keyClick(tree, keys[i].toLatin1());
        }
        QApplication::setKeyboardInputInterval(interval);
        ASSERT_TRUE(tree->currentItem());
        EXPECT_TRUE(tree->currentItem()->text(0).startsWith(c.after)) << tree->currentItem()->text(0).toStdString();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() > 0) {
                EXPECT_EQ(!(*it)->isExpanded(), (*it)->text(0) == c.folded) << (*it)->text(0).toStdString();
            }
        s.cat.Btn_Cancel->click();
    }
}
