// Cancel, Esc and the window's close box close every dialog that checks its fields, whatever
// the fields hold: no field check runs, no message is shown, nothing is written.
#include "app/New_Project.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "lists/SNMP_Trap_Access.h"
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_Modules_Def.h"
#include "profinet/PROFINET_Modules_Grid.h"
#include "profinet/PROFINET_Network_Access.h"
#include "settings/ParGen.h"
#include "support/PnWindows.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
using Kind = Prompt::Kind;

const QString& kAlpha = kPnAlpha;

enum class Way { Cancel_Click, Esc, Close_Box };
const char* Name_Of(Way w) { return w == Way::Cancel_Click ? "Cancel" : w == Way::Esc ? "Esc" : "close box"; }

// One project with the PROFINET windows below one parent, a catalog holding one description and
// a network of one device built from it (not yet saved).
struct Windows : PnWindows {
    // The network editor open with one device added from the catalog.
    void Network_With_A_Device()
    {
        net->show();
        Add("Alpha Station");
        ASSERT_EQ(net->List_PROFINET_Device.size(), 1u);
    }
};

// The window given the focus as the user's would be, and the text typed into the field.
void Type_Into(QDialog* dialog, QWidget* field, const QString& text)
{
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, text);
}

void Leave(DialogFrame* dialog, Way way)
{
    switch (way) {
    case Way::Cancel_Click: QTest::mouseClick(dialog->Btn_Cancel, Qt::LeftButton); break;
    case Way::Esc:
        // Esc in an open cell editor first ends the edit (taking nothing), as anywhere else.
        for (int i = 0; i < 2 && dialog->isVisible(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
        break;
    case Way::Close_Box: dialog->close(); break;
    }
    QCoreApplication::processEvents();
}

struct Row {
    const char* dialog;
    // Opens the dialog, puts a value its checks refuse into a field and leaves the focus there;
    // returns the dialog and the file it would write.
    std::function<std::pair<DialogFrame*, QString>(Windows&)> open;
};

const Row kRows[] = {
    {"network editor, name of station of 32 characters",
     [](Windows& s) {
         s.Network_With_A_Device();
         s.net->E_Dev_DevProp_NameStation->selectAll();
         Type_Into(s.net, s.net->E_Dev_DevProp_NameStation, QString(32, QLatin1Char('n')));
         return std::pair<DialogFrame*, QString>{s.net, s.t.ctx.state.Files.File_PROFINET_Master_Network};
     }},
    {"network editor, IP address out of range",
     [](Windows& s) {
         s.Network_With_A_Device();
         Type_Into(s.net, s.net->E_Dev_DevProp_IPAddress, "192.168.1.256");
         return std::pair<DialogFrame*, QString>{s.net, s.t.ctx.state.Files.File_PROFINET_Master_Network};
     }},
    {"module window, a parameter value out of its range in an open cell",
     [](Windows& s) {
         s.Network_With_A_Device();
         s.net->hide();
         s.mod->Device = &s.net->List_PROFINET_Device[0];
         s.mod->Prepare_Temp_Data();
         s.mod->show();
         GridTableModel* slots = s.mod->ASG_SlotModule->Table_Model();
         EXPECT_TRUE(slots->setData(slots->Index_Of(4, SC_Module), "Mixed (MX-1)", Qt::EditRole));
         s.mod->Grid.Slot_Cell_Clicked(4, 0);
         GridView* params = s.mod->ASG_ModProp;
         params->setCurrentIndex(params->Table_Model()->Index_Of(3, PC_Value));
         params->edit(params->currentIndex());
         auto* editor = qobject_cast<QLineEdit*>(params->indexWidget(params->currentIndex()));
         EXPECT_TRUE(editor);
         if (editor) {
             editor->selectAll();
             Type_Into(s.mod, editor, "999");
         }
         return std::pair<DialogFrame*, QString>{s.mod, s.t.ctx.state.Files.File_PROFINET_Master_Network};
     }},
    {"Set Communication, an address octet of 999",
     [](Windows& s) {
         auto* d = new TFParGen(s.t.ctx, &s.main);
         d->show();
         QLineEdit* octet = d->findChild<QLineEdit*>("E_PROFINET_Master_IP4");
         EXPECT_TRUE(octet);
         octet->selectAll();
         Type_Into(d, octet, "999");
         // Leaving typed values asks first (nothing of it is a field check).
         s.t.prompt.Yes(s.t.ctx.Text(469));
         return std::pair<DialogFrame*, QString>{d, s.t.ctx.state.Files.File_ParGen};
     }},
    {"a list window, an address cell of 999.1.1.1 still being typed",
     [](Windows& s) {
         auto* d = new TFSNMP_Trap_Access(s.t.ctx, &s.main);
         d->show();
         GridView* view = d->View(0);
         view->setCurrentIndex(view->Table_Model()->Index_Of(1, 12));
         view->edit(view->currentIndex());
         auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
         EXPECT_TRUE(editor);
         if (editor) Type_Into(d, editor, "999.1.1.1");
         return std::pair<DialogFrame*, QString>{d, s.t.ctx.state.Files.File_SNMP_Trap};
     }},
    {"New Project, a name that cannot be a folder",
     [](Windows& s) {
         auto* d = new TFNew_Project(s.t.ctx, &s.main);
         d->show();
         Type_Into(d, d->E_New_Proj, "line/2");
         return std::pair<DialogFrame*, QString>{d, QDir(s.t.ctx.state.Projects_Dir).filePath("line")};
     }},
};
}  // namespace

TEST(CancelCancels, EveryWayOutClosesWithoutFieldChecksAndWritesNothing)
{
    for (const Row& row : kRows) {
        for (const Way way : {Way::Cancel_Click, Way::Esc, Way::Close_Box}) {
            SCOPED_TRACE(std::string(row.dialog) + ", " + Name_Of(way));
            Windows s;
            auto [dialog, file] = row.open(s);
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(s.t.prompt.Texts(Kind::Error).isEmpty()) << "no check before the way out";
            Leave(dialog, way);
            EXPECT_TRUE(dialog->isHidden());
            EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
            EXPECT_TRUE(s.t.prompt.Texts(Kind::Error).isEmpty()) << s.t.prompt.Texts().join('|').toStdString();
            EXPECT_TRUE(s.t.prompt.Texts(Kind::Warning).isEmpty()) << s.t.prompt.Texts().join('|').toStdString();
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}
