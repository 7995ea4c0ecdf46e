/*
 * Builds and drives the network dialog: a device-list grid over a scrolled panel of the selected
 * device's properties, in a vertical splitter. The widgets only show and forward. Editor holds the
 * devices and decides on every change, and after each change the controls are shown again from the
 * device. shown_ records which device the controls show, and -2 forces a refill. The station name
 * and IP address are committed when focus leaves their edit, and again on OK. The modules dialog
 * works on the device that Editor hands out, and its slots are taken back through Take_Modules
 * only when that dialog is accepted.
 */
#include "profinet/PROFINET_Network_Access.h"

#include "common/AppContext.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "common/TypingRule.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Modules_Def.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Every list-bar button has the same top and size at its own x. With autoDefault off, none of them
// becomes the dialog's default button when it takes focus.
QPushButton* Make_Button(QWidget* parent, const char* name, int x)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->move(x, 6);
    b->setFixedSize(170, 28);
    b->setAutoDefault(false);
    return b;
}

// The new child gets its object name and design position; its size is left to the widget or to
// Lay_Out_Properties.
template <class W>
W* Place(QWidget* parent, const char* name, int x, int y)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->move(x, y);
    return w;
}
}  // namespace

TFPROFINET_Network_Access::TFPROFINET_Network_Access(AppContext& context, QWidget* parent)
    : DialogFrame(context, parent), Editor(context)
{
    setObjectName(QStringLiteral("FPROFINET_Network_Access"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The list panel is created without a parent; the splitter takes it over below.
    P_ListDevice = new QWidget;
    P_ListDevice->setObjectName(QStringLiteral("P_ListDevice"));
    auto* listLayout = new QVBoxLayout(P_ListDevice);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    ACG_ListDevice = new GridView(ctx.state, P_ListDevice);
    ACG_ListDevice->setObjectName(QStringLiteral("ACG_ListDevice"));
    // The view shows Editor's grid model and is detached from it in the destructor.
    ACG_ListDevice->Set_Grid(&Editor.ACG_ListDevice);
    ACG_ListDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_ListDevice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The viewport is filtered so that a double-click on empty space can open the catalog (see
    // eventFilter).
    ACG_ListDevice->viewport()->installEventFilter(this);
    // Rows a little tighter than the grids' default, so that a full network and the device
    // properties both fit the dialog as it opens.
    ACG_ListDevice->Set_Row_Height(ACG_ListDevice->fontMetrics().height() + 4);
    listLayout->addWidget(ACG_ListDevice, 1);
    P_ListDev_Btn = new QWidget(P_ListDevice);
    P_ListDev_Btn->setObjectName(QStringLiteral("P_ListDev_Btn"));
    P_ListDev_Btn->setFixedHeight(40);
    Btn_Add_Catalog = Make_Button(P_ListDev_Btn, "Btn_Add_Catalog", 18);
    Btn_Delete_Device = Make_Button(P_ListDev_Btn, "Btn_Delete_Device", 194);
    Btn_Modules = Make_Button(P_ListDev_Btn, "Btn_Modules", 372);
    listLayout->addWidget(P_ListDev_Btn);

    Build_Properties();
    // The scroll area takes ownership of the property panel and shows it at its minimum height,
    // scrolling when there is less room.
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setWidget(P_Device_Properties);
    // No Tab stop of its own: Tab goes from "Modules" to the properties, which scroll into sight.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);

    Splitter1 = new QSplitter(Qt::Vertical, P_Body);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->addWidget(P_ListDevice);
    Splitter1->addWidget(ScrollBox1);
    // These are only starting sizes; FormShow sets the real split the first time the dialog opens.
    Splitter1->setSizes({247, 217});
    Body_Layout()->addWidget(Splitter1);

    connect(Btn_Add_Catalog, &QPushButton::clicked, this, [this] { Btn_Add_CatalogClick(); });
    connect(Btn_Delete_Device, &QPushButton::clicked, this, [this] { Btn_Delete_DeviceClick(); });
    connect(Btn_Modules, &QPushButton::clicked, this, [this] { Btn_ModulesClick(); });
    // The properties follow the selected row, whether it was clicked or reached by keyboard.
    connect(&Editor.ACG_ListDevice, &GridModel::Current_Changed, this, [this] { Show_Selected(); });
    // A double-click on a device row opens its modules.
    connect(ACG_ListDevice, &GridView::Cell_Double_Clicked, this, [this](int, int) { Btn_ModulesClick(); });
    // clicked fires only on user clicks, not on the setChecked calls in Show_Device.
    connect(CB_Dev_DevProp_New_Session_SPI, &QCheckBox::clicked, this, [this](bool on) { Editor.Set_New_Session_SPI(on); });
    connect(CB_Dev_DevProp_Reset_Data, &QCheckBox::clicked, this, [this](bool on) { Editor.Set_Reset_Data_On_Fail(on); });
    // activated fires only on a user choice, not on setCurrentIndex.
    connect(CB_Dev_CycTime_Update, &QComboBox::activated, this, [this](int i) { CB_Dev_CycTime_UpdateChange(i); });
    connect(CB_Dev_CycTime_Answer, &QComboBox::activated, this, [this](int i) { CB_Dev_CycTime_AnswerChange(i); });

    Bind_Text(this, TextProp::Caption, 1100);
    Bind_Text(L_SW_Desc, TextProp::Caption, 1101);
    Bind_Text(Btn_Add_Catalog, TextProp::Caption, 1108);
    Bind_Text(Btn_Add_Catalog, TextProp::Hint, 1109);
    Bind_Text(Btn_Delete_Device, TextProp::Caption, 1110);
    Bind_Text(Btn_Delete_Device, TextProp::Hint, 1111);
    Bind_Text(Btn_Modules, TextProp::Caption, 1112);
    Bind_Text(Btn_Modules, TextProp::Hint, 1113);
    Bind_Text(L_Dev_DevProp, TextProp::Caption, 1114);
    Bind_Text(L_Dev_DevProp_NameStation, TextProp::Caption, 1115);
    Bind_Text(E_Dev_DevProp_NameStation, TextProp::Hint, 1116);
    Bind_Text(L_Dev_DevProp_IPAddress, TextProp::Caption, 1117);
    Bind_Text(E_Dev_DevProp_IPAddress, TextProp::Hint, 1118);
    Bind_Text(CB_Dev_DevProp_New_Session_SPI, TextProp::Caption, 1136);
    Bind_Text(CB_Dev_DevProp_New_Session_SPI, TextProp::Hint, 1137);
    Bind_Text(CB_Dev_DevProp_Reset_Data, TextProp::Caption, 1138);
    Bind_Text(CB_Dev_DevProp_Reset_Data, TextProp::Hint, 1139);
    Bind_Text(L_Dev_CycTime, TextProp::Caption, 1119);
    Bind_Text(L_Dev_CycTime_Update, TextProp::Caption, 1120);
    Bind_Text(CB_Dev_CycTime_Update, TextProp::Hint, 1121);
    Bind_Text(L_Dev_CycTime_Answer, TextProp::Caption, 1122);
    Bind_Text(CB_Dev_CycTime_Answer, TextProp::Hint, 1123);
    Bind_Text(Btn_OK, TextProp::Caption, 1124);
    Bind_Text(Btn_OK, TextProp::Hint, 1125);
    Bind_Text(Btn_Cancel, TextProp::Caption, 1126);
    Bind_Text(Btn_Cancel, TextProp::Hint, 1127);
    resize(1150, 583);
    // Set_Lang comes last, once every control exists, because the property layout is measured from
    // the sizes of the texts.
    Set_Lang();
}

// Editor is a member and is destroyed before the base class deletes this child view, so the view
// is detached from the model first and never refers to a destroyed model.
TFPROFINET_Network_Access::~TFPROFINET_Network_Access() { ACG_ListDevice->Set_Grid(nullptr); }

void TFPROFINET_Network_Access::Build_Properties()
{
    // Every place set here is a design position; Lay_Out_Properties moves the controls once the
    // texts are known.
    QWidget* p = P_Device_Properties = new QWidget;
    p->setObjectName(QStringLiteral("P_Device_Properties"));
    p->setMinimumHeight(217);
    L_Dev_DevProp = Place<QLabel>(p, "L_Dev_DevProp", 15, 8);
    L_Dev_DevProp_NameStation = Place<QLabel>(p, "L_Dev_DevProp_NameStation", 31, 32);
    E_Dev_DevProp_NameStation = Place<QLineEdit>(p, "E_Dev_DevProp_NameStation", 176, 30);
    L_Dev_DevProp_IPAddress = Place<QLabel>(p, "L_Dev_DevProp_IPAddress", 31, 56);
    E_Dev_DevProp_IPAddress = Place<QLineEdit>(p, "E_Dev_DevProp_IPAddress", 176, 54);
    CB_Dev_DevProp_New_Session_SPI = Place<QCheckBox>(p, "CB_Dev_DevProp_New_Session_SPI", 31, 80);
    CB_Dev_DevProp_Reset_Data = Place<QCheckBox>(p, "CB_Dev_DevProp_Reset_Data", 31, 104);
    L_Dev_CycTime = Place<QLabel>(p, "L_Dev_CycTime", 15, 136);
    L_Dev_CycTime_Update = Place<QLabel>(p, "L_Dev_CycTime_Update", 31, 160);
    CB_Dev_CycTime_Update = Place<QComboBox>(p, "CB_Dev_CycTime_Update", 176, 157);
    L_Dev_CycTime_Answer = Place<QLabel>(p, "L_Dev_CycTime_Answer", 31, 184);
    CB_Dev_CycTime_Answer = Place<QComboBox>(p, "CB_Dev_CycTime_Answer", 176, 181);
    L_Dev_CycTime_Answer_Real = Place<QLabel>(p, "L_Dev_CycTime_Answer_Real", 616, 184);
    for (QCheckBox* box : {CB_Dev_DevProp_New_Session_SPI, CB_Dev_DevProp_Reset_Data}) box->setMinimumWidth(500);
    for (QLabel* heading : {L_Dev_DevProp, L_Dev_CycTime}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setMinimumWidth(300);
    }
    L_Dev_CycTime_Answer_Real->setMinimumWidth(200);
    CB_Dev_CycTime_Answer->resize(421, CB_Dev_CycTime_Answer->sizeHint().height());
    // Entry i stands for the factor i + 3.
    for (int factor = NetLimits::kMinAnswerFactor; factor <= NetLimits::kMaxAnswerFactor; ++factor)
        CB_Dev_CycTime_Answer->addItem(QString::number(factor));
    // The answer list shows no factor until a device is shown.
    CB_Dev_CycTime_Answer->setCurrentIndex(-1);
    // The edits are filtered for FocusOut, which commits them, and the panel is filtered for
    // Resize, which stretches the edits.
    for (QLineEdit* edit : {E_Dev_DevProp_NameStation, E_Dev_DevProp_IPAddress}) edit->installEventFilter(this);
    p->installEventFilter(this);
}

void TFPROFINET_Network_Access::Set_Lang()
{
    DialogFrame::Set_Lang();
    Editor.Set_Lang();
    // The layout has to follow the language change, since label widths and control heights depend
    // on the texts.
    Lay_Out_Properties();
}

void TFPROFINET_Network_Access::Lay_Out_Properties()
{
    // The design places hold for a font of 11 pixels. Where the font makes a control taller or a
    // label wider, the rows move down and the controls right, so that nothing overlaps or is cut.
    QWidget* p = P_Device_Properties;
    const std::initializer_list<QLabel*> rowLabels = {L_Dev_DevProp_NameStation, L_Dev_DevProp_IPAddress,
                                                      L_Dev_CycTime_Update, L_Dev_CycTime_Answer};
    int labelsRight = 0;
    for (QLabel* l : rowLabels) {
        l->adjustSize();
        labelsRight = std::max(labelsRight, l->x() + l->width());
    }
    for (QLabel* l : {L_Dev_DevProp, L_Dev_CycTime}) l->adjustSize();
    // The control column starts at design x 176, or 8 px right of the widest row label when a
    // label is wider.
    controlsLeft_ = std::max(176, labelsRight + 8);
    // Stretched controls end 15 px before the panel's right edge and are never narrower than 100
    // px.
    const int stretchedWidth = std::max(100, p->width() - controlsLeft_ - 15);

    int bottom = 0;  // of the row above
    auto row = [&](int designTop, QLabel* label, QWidget* control, int width) {
        const int h = control->sizeHint().height();
        // Each row keeps its design top unless the row above reaches lower. Example: a design top
        // of 54 after a bottom of 60 gives 62.
        const int top = std::max(designTop, bottom + 2);
        control->setGeometry(controlsLeft_, top, width, h);
        // The label is centred vertically on its control.
        label->move(label->x(), top + (h - label->height()) / 2);
        bottom = top + std::max(h, label->height());
    };
    auto line = [&](int designTop, QWidget* w, int gap) {
        w->adjustSize();
        w->move(w->x(), std::max(designTop, bottom + gap));
        bottom = w->y() + w->height();
    };
    line(8, L_Dev_DevProp, 0);
    row(30, L_Dev_DevProp_NameStation, E_Dev_DevProp_NameStation, stretchedWidth);
    row(54, L_Dev_DevProp_IPAddress, E_Dev_DevProp_IPAddress, stretchedWidth);
    line(80, CB_Dev_DevProp_New_Session_SPI, 4);
    line(104, CB_Dev_DevProp_Reset_Data, 2);
    line(136, L_Dev_CycTime, 10);
    row(157, L_Dev_CycTime_Update, CB_Dev_CycTime_Update, stretchedWidth);
    row(181, L_Dev_CycTime_Answer, CB_Dev_CycTime_Answer, 421);
    L_Dev_CycTime_Answer_Real->adjustSize();
    // The measured answer time sits 19 px right of the fixed-width answer list and is centred on
    // it.
    L_Dev_CycTime_Answer_Real->move(controlsLeft_ + 421 + 19, CB_Dev_CycTime_Answer->y() +
                                                                  (CB_Dev_CycTime_Answer->height() - L_Dev_CycTime_Answer_Real->height()) / 2);
    // The panel's minimum height grows with the font, so the scroll area scrolls instead of
    // cutting off the last row.
    p->setMinimumHeight(std::max(217, bottom + 8));
}


void TFPROFINET_Network_Access::FormShow()
{
    if (!splitterPlaced_) {
        // At the first opening the device list gets the room that a full network (ten devices)
        // needs, so that no row of it is ever scrolled out of sight; the properties get the room
        // their rows need (217 at the design font) and scroll when the rest is smaller. The list
        // takes any room beyond both. The user may move the border afterwards.
        splitterPlaced_ = true;
        // This is the height of a list with room for ten rows, plus its header, frame and button
        // bar.
        const int list = Device_List_Height(NetLimits::kMaxDevices);
        const int props = P_Device_Properties->minimumHeight() + 2 * ScrollBox1->frameWidth();
        const int total = Splitter1->height() - Splitter1->handleWidth();
        const int listShare = std::max(list, total - props);
        // Example: a total of 500, properties needing 221 and a list needing 300 give the list 300
        // and the properties 200, which then scroll. When the list share would take everything,
        // the sizes are left as they are.
        if (total > listShare) Splitter1->setSizes({listShare, total - listShare});
    }
    // -2 is neither a device index nor the "none" value, so Show_Selected always refills.
    shown_ = -2;
    Editor.Show();
    Show_Selected();
}

int TFPROFINET_Network_Access::Device_List_Height(int rows) const
{
    const GridView* g = ACG_ListDevice;
    // The header counts only while it is shown.
    const int header = g->horizontalHeader()->isHidden() ? 0 : g->horizontalHeader()->sizeHint().height();
    return header + rows * g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth() +
           P_ListDev_Btn->height();
}

void TFPROFINET_Network_Access::Show_Selected()
{
    const int p = Editor.Selected();
    // Refilling only on a different device keeps text that is typed but not yet committed when the
    // current cell moves within the same device.
    if (p != shown_) Show_Device(p);
}

void TFPROFINET_Network_Access::Show_Device(int p)
{
    shown_ = p;
    // Filling the controls changes no device.
    const QSignalBlocker b1(E_Dev_DevProp_NameStation), b2(E_Dev_DevProp_IPAddress),
        b3(CB_Dev_DevProp_New_Session_SPI), b4(CB_Dev_DevProp_Reset_Data), b5(CB_Dev_CycTime_Update),
        b6(CB_Dev_CycTime_Answer);
    // The update list is rebuilt on every show, from the device's own offered texts.
    CB_Dev_CycTime_Update->clear();
    // With no device selected or an index out of range, every control is emptied and the answer
    // list shows nothing.
    if (p < 0 || p >= int(List_PROFINET_Device.size())) {
        E_Dev_DevProp_NameStation->clear();
        E_Dev_DevProp_IPAddress->clear();
        CB_Dev_DevProp_New_Session_SPI->setChecked(false);
        CB_Dev_DevProp_Reset_Data->setChecked(false);
        CB_Dev_CycTime_Answer->setCurrentIndex(-1);
        L_Dev_CycTime_Answer_Real->clear();
        return;
    }
    const TPROFINET_Device& d = List_PROFINET_Device[size_t(p)];
    Show_Whole_Text(E_Dev_DevProp_NameStation, d.FNameOfStation);
    Show_Whole_Text(E_Dev_DevProp_IPAddress, d.FIPAddress);
    CB_Dev_DevProp_New_Session_SPI->setChecked(d.FNewSessionSPI);
    CB_Dev_DevProp_Reset_Data->setChecked(d.FResetDataOnFail);
    CB_Dev_CycTime_Update->addItems(d.UpdateTimeVal);
    // A stored index beyond the offered entries shows no selection rather than some other entry.
    CB_Dev_CycTime_Update->setCurrentIndex(d.FUpdateTime < d.UpdateTimeVal.size() ? d.FUpdateTime : -1);
    CB_Dev_CycTime_Answer->setCurrentIndex(d.FAnswerTime < CB_Dev_CycTime_Answer->count() ? d.FAnswerTime : -1);
    L_Dev_CycTime_Answer_Real->setText(Editor.Answer_Text(d.FAnswerTime));
}

void TFPROFINET_Network_Access::Find_Dialogs()
{
    // Both dialogs are looked up once, by object name, among the owner's direct children, and are
    // then kept. When one is not found, its button does nothing.
    QWidget* owner = parentWidget();
    if (!owner) return;
    if (!FPROFINETCatalog)
        FPROFINETCatalog = owner->findChild<TFPROFINETCatalog*>(QStringLiteral("FPROFINETCatalog"), Qt::FindDirectChildrenOnly);
    if (!FPROFINET_Modules_Def)
        FPROFINET_Modules_Def =
            owner->findChild<TFPROFINET_Modules_Def*>(QStringLiteral("FPROFINET_Modules_Def"), Qt::FindDirectChildrenOnly);
}

void TFPROFINET_Network_Access::Btn_Add_CatalogClick()
{
    // Whether a device may be added is checked before the catalog opens.
    if (!Editor.Can_Add()) return;
    Find_Dialogs();
    if (!FPROFINETCatalog) return;
    // Cancelling the catalog, or accepting it without a description, adds nothing.
    if (FPROFINETCatalog->exec() != QDialog::Accepted || !FPROFINETCatalog->Selected_GSDML) return;
    Editor.Add_Device(FPROFINETCatalog->Selected_GSDML, FPROFINETCatalog->Selected_Device_ID,
                      FPROFINETCatalog->Selected_Device, FPROFINETCatalog->Selected_CategoryRef,
                      FPROFINETCatalog->Selected_Device_AP_ID);
    // The list has changed, so the properties are refilled even when the selected index is the
    // same.
    shown_ = -2;
    Show_Selected();
}

void TFPROFINET_Network_Access::Btn_Delete_DeviceClick()
{
    Editor.Remove();
    shown_ = -2;
    Show_Selected();
}

void TFPROFINET_Network_Access::Btn_ModulesClick()
{
    // When Editor gives no device, the modules dialog is not opened.
    TPROFINET_Device* device = Editor.Device_For_Modules();
    if (!device) return;
    Find_Dialogs();
    if (!FPROFINET_Modules_Def) return;
    // The index is taken before the modal run, so the result goes to the device that was selected
    // when the dialog opened.
    const int p = Editor.Selected();
    FPROFINET_Modules_Def->Device = device;
    FPROFINET_Modules_Def->Prepare_Temp_Data();
    const bool ok = FPROFINET_Modules_Def->exec() == QDialog::Accepted;
    // The pointer is cleared again so the modules dialog holds no device between runs.
    FPROFINET_Modules_Def->Device = nullptr;
    // Slots are handed back only on OK; Cancel leaves the device as it was.
    if (ok) Editor.Take_Modules(p, FPROFINET_Modules_Def->SlotList);
}

void TFPROFINET_Network_Access::E_Dev_DevProp_NameStationExit()
{
    // leaving_ stops re-entry: a message box or setFocus inside the commit can send another
    // FocusOut to the same edit.
    if (leaving_) return;
    leaving_ = true;
    // A refused name sends the focus back to the edit, so the user corrects it before going on.
    if (!Editor.Set_Name_Of_Station(Whole_Text(E_Dev_DevProp_NameStation))) E_Dev_DevProp_NameStation->setFocus();
    leaving_ = false;
}

void TFPROFINET_Network_Access::E_Dev_DevProp_IPAddressExit()
{
    if (leaving_) return;
    leaving_ = true;
    if (!Editor.Set_IP_Address(Whole_Text(E_Dev_DevProp_IPAddress))) {
        E_Dev_DevProp_IPAddress->setFocus();
    } else if (const TPROFINET_Device* d = Editor.Device()) {
        const QSignalBlocker block(E_Dev_DevProp_IPAddress);
        // An accepted address is shown again as the device now stores it, with signals blocked so
        // nothing is committed twice.
        Show_Whole_Text(E_Dev_DevProp_IPAddress, d->FIPAddress);
    }
    leaving_ = false;
}

void TFPROFINET_Network_Access::CB_Dev_CycTime_UpdateChange(int index)
{
    // The current answer index goes along because a new update time can make the stored answer
    // time too long.
    const TNetwork_Editor::UpdateChoice choice = Editor.Choose_Update_Time(index, CB_Dev_CycTime_Answer->currentIndex());
    const TPROFINET_Device* d = Editor.Device();
    if (!d) return;
    if (choice == TNetwork_Editor::UpdateChoice::Refused) {
        // A refused choice does not stay on show: the list goes back to what the device keeps.
        const QSignalBlocker block(CB_Dev_CycTime_Update);
        // The signal block keeps the revert from firing another change.
        CB_Dev_CycTime_Update->setCurrentIndex(d->FUpdateTime < CB_Dev_CycTime_Update->count() ? d->FUpdateTime : -1);
        CB_Dev_CycTime_Update->setFocus();
        return;
    }
    L_Dev_CycTime_Answer_Real->setText(Editor.Answer_Text(d->FAnswerTime));
    // When the stored answer time no longer fits, the focus moves to the answer list so the user
    // picks again.
    if (choice == TNetwork_Editor::UpdateChoice::Stored_Answer_Too_Long) CB_Dev_CycTime_Answer->setFocus();
}

void TFPROFINET_Network_Access::CB_Dev_CycTime_AnswerChange(int index)
{
    const bool ok = Editor.Choose_Answer_Time(index);
    const TPROFINET_Device* d = Editor.Device();
    if (!d) return;
    if (!ok) {
        const QSignalBlocker block(CB_Dev_CycTime_Answer);
        // A refused factor goes back to the device's stored one.
        CB_Dev_CycTime_Answer->setCurrentIndex(d->FAnswerTime < CB_Dev_CycTime_Answer->count() ? d->FAnswerTime : -1);
        CB_Dev_CycTime_Answer->setFocus();
    }
    // The measured time is refreshed in both cases, from what the device keeps.
    L_Dev_CycTime_Answer_Real->setText(Editor.Answer_Text(d->FAnswerTime));
}

void TFPROFINET_Network_Access::Btn_OKClick()
{
    // What is still typed in an edit counts as left: it is checked and stored first.
    if (const TPROFINET_Device* d = Editor.Device()) {
        if (Whole_Text(E_Dev_DevProp_NameStation) != d->FNameOfStation) {
            E_Dev_DevProp_NameStationExit();
            // When the commit refused the text, it still differs from the device, and OK stops
            // there with the focus in the edit.
            if (Whole_Text(E_Dev_DevProp_NameStation) != d->FNameOfStation) return;
        }
        if (Whole_Text(E_Dev_DevProp_IPAddress) != d->FIPAddress) {
            E_Dev_DevProp_IPAddressExit();
            if (Whole_Text(E_Dev_DevProp_IPAddress) != d->FIPAddress) return;
        }
    }
    // Editor can refuse the whole network; the dialog then stays open.
    if (!Editor.OK()) return;
    List_PROFINET_Device.clear();
    Close_OK();
}

bool TFPROFINET_Network_Access::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == E_Dev_DevProp_NameStation || watched == E_Dev_DevProp_IPAddress)) {
        // A message box or menu taking the focus is not the user leaving the edit.
        // Nor is going to Cancel: the user is leaving the dialog, not the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only real departures commit: not a window or popup taking focus, and not a move to
        // Cancel.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !Leaving_By_Cancel()) {
            if (watched == E_Dev_DevProp_NameStation) E_Dev_DevProp_NameStationExit();
            else E_Dev_DevProp_IPAddressExit();
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == ACG_ListDevice->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A double-click below the last row, outside any cell, adds a device. The event is
        // consumed so the view does not handle it too.
        if (!ACG_ListDevice->indexAt(mouse->position().toPoint()).isValid()) {
            Btn_Add_CatalogClick();
            return true;
        }
    } else if (event->type() == QEvent::Resize && watched == P_Device_Properties) {
        // The same width rule as in Lay_Out_Properties; the answer list keeps its fixed 421 px.
        const int width = std::max(100, P_Device_Properties->width() - controlsLeft_ - 15);
        for (QWidget* w : {static_cast<QWidget*>(E_Dev_DevProp_NameStation), static_cast<QWidget*>(E_Dev_DevProp_IPAddress),
                           static_cast<QWidget*>(CB_Dev_CycTime_Update)})
            w->resize(width, w->height());
    }
    // Every event, whether handled above or not, also goes on to the base class, which decides
    // whether it is filtered out.
    return DialogFrame::eventFilter(watched, event);
}
