/*
 * Builds the update dialog's two panels under the frame's title, the address boxes and the options
 * with a status line, and hands the work to its DeviceUpdate member. The frame's OK button is
 * reused as the update button. On show, Set_Lang refills the texts and the option list, and then
 * the remembered address, option and read-back are restored. The option must be restored after
 * Set_Lang, because Set_Lang resets the list to its first entry. A press of the update button
 * joins the four boxes into one address text for DeviceUpdate::Start. Each stage DeviceUpdate
 * reports greys or enables the inputs and sets the status line, and Cancel stops a running step
 * before it ever closes the dialog.
 */
#include "update/Boot.h"

#include "common/AppContext.h"
#include "common/Parsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kClient_Width = 449;
constexpr int kAddress_Panel_Height = 64;
constexpr int kOptions_Panel_Height = 84;
// The update button is as wide as its caption asks, from the frame's 110 up to this; a longer
// caption is fitted into it.
constexpr int kUpdate_Button_Widest = 200;

// The "." drawn between two octet boxes: narrow and set at the bottom, where a typed dot would
// sit.
QLabel* Dot_Label(QWidget* parent)
{
    auto* dot = new QLabel(QStringLiteral("."), parent);
    dot->setFixedWidth(8);
    dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return dot;
}
}  // namespace

TFBoot::TFBoot(AppContext& context, QWidget* parent, UpdateServices services)
    : DialogFrame(context, parent), update_(context, std::move(services))
{
    setObjectName(QStringLiteral("FBoot"));

    P_IP_Address = new QWidget(P_Body);
    P_IP_Address->setObjectName(QStringLiteral("P_IP_Address"));
    P_IP_Address->setFixedHeight(kAddress_Panel_Height);
    auto* address = new QVBoxLayout(P_IP_Address);
    address->setContentsMargins(16, 6, 16, 6);
    L_IP_Address = new QLabel(P_IP_Address);
    L_IP_Address->setObjectName(QStringLiteral("L_IP_Address"));
    address->addWidget(L_IP_Address);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(2);
    // Pointers to the four fields let the loop store each new box in its own member. A dot goes
    // before every box but the first, giving box . box . box . box.
    QLineEdit** edits[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int i = 0; i < 4; ++i) {
        if (i) boxes->addWidget(Dot_Label(P_IP_Address));
        auto* edit = new QLineEdit(P_IP_Address);
        edit->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        edit->setFixedWidth(48);
        // Each box's key presses pass through this dialog's eventFilter, which turns a typed "."
        // into a move to the next box.
        edit->installEventFilter(this);
        boxes->addWidget(edit);
        *edits[i] = edit;
    }
    boxes->addStretch(1);
    address->addLayout(boxes);
    Body_Layout()->addWidget(P_IP_Address);

    P_Options = new QWidget(P_Body);
    P_Options->setObjectName(QStringLiteral("P_Options"));
    P_Options->setFixedHeight(kOptions_Panel_Height);
    auto* options = new QVBoxLayout(P_Options);
    options->setContentsMargins(16, 6, 16, 6);
    L_Update_Option = new QLabel(P_Options);
    L_Update_Option->setObjectName(QStringLiteral("L_Update_Option"));
    options->addWidget(L_Update_Option);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Options->setFixedWidth(220);
    options->addWidget(CB_Update_Options);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    CB_Update_Option_Read_Back->setChecked(true);
    // Right of the read-back box, on the rest of the dialog's width: what the dialog is doing
    // while its inputs are greyed, on one line (the button row leaves too little room for it).
    L_Status = new QLabel(P_Options);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    auto* lastRow = new QHBoxLayout;
    lastRow->setSpacing(24);
    lastRow->addWidget(CB_Update_Option_Read_Back);
    lastRow->addWidget(L_Status, 1);
    options->addLayout(lastRow);
    Body_Layout()->addWidget(P_Options);

    // The update button is the same button as the frame's OK. A press therefore reaches
    // Btn_OKClick, which starts an update instead of closing.
    Btn_Update = Btn_OK;
    Btn_Update->setObjectName(QStringLiteral("Btn_Update"));

    setTabOrder(E_IP1, E_IP2);
    setTabOrder(E_IP2, E_IP3);
    setTabOrder(E_IP3, E_IP4);
    setTabOrder(E_IP4, CB_Update_Options);
    setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    setTabOrder(CB_Update_Option_Read_Back, Btn_Update);
    setTabOrder(Btn_Update, Btn_Cancel);

    // Caption and subtitle depend on the mode: Set_Lang sets them.
    Bind_Frame_Texts(0, 0, 1020, 1019, 1035, 1034);
    Bind_Text(L_IP_Address, TextProp::Caption, 1006);
    Bind_Text(L_Update_Option, TextProp::Caption, 1014);
    Bind_Text(CB_Update_Option_Read_Back, TextProp::Caption, 1018);
    Bind_Text(E_IP1, TextProp::Hint, 1021);
    Bind_Text(E_IP2, TextProp::Hint, 1022);
    Bind_Text(E_IP3, TextProp::Hint, 1023);
    Bind_Text(E_IP4, TextProp::Hint, 1024);
    Bind_Text(CB_Update_Options, TextProp::Hint, 1032);
    Bind_Text(CB_Update_Option_Read_Back, TextProp::Hint, 1033);

    connect(&update_, &DeviceUpdate::Stage_Changed, this, [this](DeviceUpdate::Stage s) { Stage_Changed(s); });
    // The height is the title, the two fixed-height panels and the button row. Those heights are
    // read once here, so a later change to them is not followed.
    setFixedSize(kClient_Width, P_Title->height() + kAddress_Panel_Height + kOptions_Panel_Height + P_Button->height());
}

TFBoot::~TFBoot() = default;

int TFBoot::Show_Modal(int formType)
{
    // Set before exec() so that the texts chosen when the dialog shows (serial or Ethernet
    // caption) follow the mode.
    Form_Type = formType;
    return exec();
}

void TFBoot::Set_Lang()
{
    DialogFrame::Set_Lang();
    const QString update = ctx.Text(1020);
    // The width the style asks for a push button with this caption. For example, a need of 90
    // becomes 110 and a need of 250 becomes 200.
    QStyleOptionButton opt;
    opt.initFrom(Btn_Update);
    opt.text = update;
    const QSize text = Btn_Update->fontMetrics().size(Qt::TextShowMnemonic, update);
    const int need = Btn_Update->style()->sizeFromContents(QStyle::CT_PushButton, &opt, text, Btn_Update).width();
    Btn_Update->setFixedWidth(std::clamp(need, 110, kUpdate_Button_Widest));  // refits the caption
    const bool serial = Form_Type == Form_Type_Serial;
    setWindowTitle(ctx.Text(serial ? 1000 : 1002));
    Set_Subtitle(ctx.Text(serial ? 1001 : 1003));
    // Each call refills the list in the current language and selects the first entry, so a chosen
    // option is lost unless FormShow restores it afterwards.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({ctx.Text(1015), ctx.Text(1016), ctx.Text(1017)});
    CB_Update_Options->setCurrentIndex(0);
}


void TFBoot::FormShow()
{
    Set_Lang();
    L_SW_Code->setText(ctx.state.SW_Code);
    const AppState& state = ctx.state;
    QString parts[4];
    // An empty or invalid remembered address leaves the boxes as they were.
    if (!state.Last_IP_Address.isEmpty() &&
        Split_IP_Address(state.Last_IP_Address, parts[0], parts[1], parts[2], parts[3])) {
        E_IP1->setText(parts[0]);
        E_IP2->setText(parts[1]);
        E_IP3->setText(parts[2]);
        E_IP4->setText(parts[3]);
    }
    const int option = state.Update_Option;
    // A remembered option outside the list, for example -1 or 3 with three entries, falls back to
    // the first entry.
    CB_Update_Options->setCurrentIndex(option >= 0 && option < CB_Update_Options->count() ? option : 0);
    CB_Update_Option_Read_Back->setChecked(state.Read_Back);
    // The signal fires only when the stage changes. This call makes a dialog reopened during a
    // check or a wait show greyed inputs and the right status.
    Stage_Changed(update_.Current());
    // A greyed box cannot take the focus, so focus is set only when the boxes are enabled.
    if (E_IP1->isEnabled()) E_IP1->setFocus();
}

bool TFBoot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        // "." moves on to the next octet and is never typed into a box.
        QLineEdit* next = watched == E_IP1 ? E_IP2 : watched == E_IP2 ? E_IP3 : watched == E_IP3 ? E_IP4 : nullptr;
        // In any of the four boxes the dot is swallowed. From the last box there is no next one,
        // so the focus stays, and it also stays when the next box is greyed.
        if (watched == E_IP1 || watched == E_IP2 || watched == E_IP3 || watched == E_IP4) {
            if (next && next->isEnabled()) next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Other events, and every object other than the four boxes, go to the frame's own filter.
    return DialogFrame::eventFilter(watched, event);
}

void TFBoot::Btn_UpdateClick()
{
    // The four boxes as they stand; the check reads them once, here.
    const QString address = QStringList{E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()}.join(QLatin1Char('.'));
    update_.Start(address, CB_Update_Options->currentIndex(), CB_Update_Option_Read_Back->isChecked());
}

void TFBoot::Btn_OKClick() { Btn_UpdateClick(); }

void TFBoot::Btn_CancelClick()
{
    // While a check or a wait runs, Cancel only stops it and the dialog stays open. Stopping a
    // wait reaches Idle later, through the runner.
    if (update_.Busy()) {
        update_.Cancel();
        return;
    }
    Close_Cancel();
}

void TFBoot::Stage_Changed(DeviceUpdate::Stage stage)
{
    // Only Idle enables the inputs and the update button. Only Checking and Waiting_For_Updater
    // put a text in the status line; Idle empties it.
    const bool idle = stage == DeviceUpdate::Stage::Idle;
    for (QWidget* w : std::initializer_list<QWidget*>{E_IP1, E_IP2, E_IP3, E_IP4, CB_Update_Options,
                                                      CB_Update_Option_Read_Back, Btn_Update})
        w->setEnabled(idle);
    L_Status->setText(stage == DeviceUpdate::Stage::Checking              ? ctx.Text(931)
                      : stage == DeviceUpdate::Stage::Waiting_For_Updater ? ctx.Text(932)
                                                                          : QString());
}
