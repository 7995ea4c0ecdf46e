/*
 * Two dialogs built on DialogFrame: one takes a new project name and passes it to Create_Project,
 * the other lists the existing project folders for the user to pick one. Each constructor puts its
 * controls into the frame's body layout, binds their texts by number and calls Set_Lang so the
 * texts show at once. FormShow resets each dialog on every showing. The name dialog closes with OK
 * only when Create_Project reports no refusal; the list dialog keeps Name_Conf in step with the
 * selected row.
 */
#include "app/New_Project.h"

#include "common/AppContext.h"
#include "common/ProjectFolder.h"
#include "platform/Prompt.h"
#include "text/Language.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// The body's controls keep clear of the window's edges.
const QMargins kBody_Margins(12, 6, 12, 8);
constexpr int kBody_Spacing = 4;
}  // namespace

TFNew_Project::TFNew_Project(AppContext& ctx, QWidget* parent) : DialogFrame(ctx, parent)
{
    Label1 = new QLabel(P_Body);
    Label1->setObjectName(QStringLiteral("Label1"));
    E_New_Proj = new QLineEdit(P_Body);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    Body_Layout()->setContentsMargins(kBody_Margins);
    Body_Layout()->setSpacing(kBody_Spacing);
    Body_Layout()->addWidget(Label1);
    Body_Layout()->addWidget(E_New_Proj);
    Body_Layout()->addStretch();
    // Enter in the name field is the same as OK: the frame presses OK for Enter in an edit.
    Bind_Frame_Texts(100, 101, 103, 104, 109, 110);
    Bind_Text(Label1, TextProp::Caption, 102);
    Bind_Text(E_New_Proj, TextProp::Hint, 108);
    resize(331, 162);
    Set_Lang();
}

void TFNew_Project::Btn_OKClick()
{
    QString reason;
    // Create_Project returns 0 on success and otherwise the number of the refusal text; reason is
    // filled only for the case that needs it.
    const int refusal = Create_Project(ctx.state, E_New_Proj->text(), &reason);
    // This refusal carries the cause reported when the folder could not be made, filled into the
    // text's placeholder.
    if (refusal == kText_Project_Folder_Not_Made) {
        ctx.prompt.Error(Fill_Text(ctx.Text(refusal), {reason}));
        return;
    }
    if (refusal == 105) {
        // The refusal, then what in the name to change.
        ctx.prompt.Error(ctx.Text(refusal) + QLatin1Char('\n') + Project_Name_Refusal(ctx, E_New_Proj->text()));
        return;
    }
    // Any other nonzero refusal is shown as its text alone; the dialog stays open so the name can
    // be changed.
    if (refusal != 0) {
        ctx.prompt.Error(ctx.Text(refusal));
        return;
    }
    Close_OK();
}

void TFNew_Project::FormShow()
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

TFOpenConf::TFOpenConf(AppContext& ctx, QWidget* parent) : DialogFrame(ctx, parent)
{
    Label1 = new QLabel(P_Body);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(P_Body);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Body_Layout()->setContentsMargins(kBody_Margins);
    Body_Layout()->setSpacing(kBody_Spacing);
    Body_Layout()->addWidget(Label1);
    Body_Layout()->addWidget(ListBox1);
    // Enter in the list opens the selected project, as a double click does.
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row is -1 when the list has no current item; such rows leave Name_Conf as it was.
        if (row >= 0 && row < SL.size()) Name_Conf = SL.at(row);
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Btn_OKClick(); });
    Bind_Frame_Texts(200, 201, 203, 204, 206, 207);
    Bind_Text(Label1, TextProp::Caption, 202);
    Bind_Text(ListBox1, TextProp::Hint, 205);
    resize(377, 351);
    Set_Lang();
}

void TFOpenConf::FormShow()
{
    SL = Load_Existing_Configuration(ctx.state.Projects_Dir);
    // Without the blocker, clear, addItems and setCurrentRow would each fire currentRowChanged
    // during the refill; Name_Conf is set once, below, instead.
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(SL);
    const QString open = ctx.state.Project_Open() ? ctx.state.Project_Name : QString();
    int index = Search_Open_Conf(SL, open);
    // With no project open or its name not listed, the first entry is chosen: SL {"A","B"} and
    // nothing open gives index 0 and Name_Conf "A"; an empty SL keeps -1 and an empty name.
    if (index < 0 && !SL.isEmpty()) index = 0;
    ListBox1->setCurrentRow(index);
    Name_Conf = index >= 0 ? SL.at(index) : QString();
    ListBox1->setFocus();
}

bool TFOpenConf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Btn_OKClick();
            // Returning true keeps the key from reaching the list or the frame.
            return true;
        }
    }
    return DialogFrame::eventFilter(watched, event);
}
