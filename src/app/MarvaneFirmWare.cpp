#include "app/MarvaneFirmWare.h"

#include "common/AppContext.h"
#include "common/DialogFrame.h"
#include "common/FitText.h"
#include "common/LinkLabel.h"
#include "common/MessageLines.h"
#include "common/UnreadableFile.h"
#include "common/SettingsFile.h"
#include "platform/SafeSave.h"
#include "common/StartUp.h"
#include "common/VersionCheck.h"
#include "platform/UrlOpener.h"
#include "platform/Prompt.h"
#include "platform/TextCodec.h"
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINET_Catalog.h"

#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <vector>

namespace {
// Caption and hint text numbers of each button; -1: none (picture buttons have no caption).
struct ButtonTexts {
    StepButton button;
    int caption;
    int hint;
};
const ButtonTexts kButtonTexts[] = {
    {StepButton::Info, -1, 12},
    {StepButton::Opz, -1, 13},
    {StepButton::Close, -1, 14},
    {StepButton::New, 15, 22},
    {StepButton::Open, 16, 23},
    {StepButton::CreateBin, 17, 26},
    {StepButton::Prm_Gen, 20, 24},
    {StepButton::PROFINET_Master_Access, 21, 25},
    {StepButton::SNMP_Trap, 28, 29},
    {StepButton::SNMP_MIB, 30, 31},
    {StepButton::MQTT_Set_Topic, 32, 33},
    {StepButton::BACnet_SetAccess, 34, 35},
    {StepButton::BACnet_EDE_File, 36, 37},
    {StepButton::CAN_Rec_Frame, 38, 40},
    {StepButton::CAN_Send_Frame, 39, 41},
    {StepButton::IEC61850_Access, 46, 47},
    {StepButton::TLS_List_Certificates, 48, 49},
    {StepButton::OPC_UA_Server_Access, 50, 51},
    {StepButton::EtherCAT_Set_Access, 52, 53},
    {StepButton::EtherCAT_ESI_File, 64, 65},
    {StepButton::SDO_Server_CANopen, 54, 55},
    {StepButton::SDO_Client_CANopen, 56, 57},
    {StepButton::PDO_CANopen, 58, 59},
    {StepButton::CANopen_EDS, 60, 61},
    {StepButton::KNX_Access, 62, 63},
    {StepButton::LoRaWAN_Access, 66, 67},
    {StepButton::IOLink_Set_Access, 68, 69},
    {StepButton::IOLink_IODD, 70, 71},
    {StepButton::EtherCAT_Set_Group, 72, 73},
};

bool Is_Picture_Button(StepButton b)
{
    return b == StepButton::Info || b == StepButton::Opz || b == StepButton::Close;
}

constexpr int kStepTop = 112;   // top of the first step's buttons
constexpr int kStepPitch = 44;  // step rows
constexpr int kStep_Label_Width = 60;  // from the window's edge to the steps' buttons
constexpr int kText_Settings_Not_Copied = 912;   // the settings file cannot be read, nor copied
constexpr int kText_Settings_Windows1252 = 913;  // texts of the settings file read as Windows-1252
constexpr int kText_Settings_Declared_Over_Utf8 = 3441;  // it names a single-byte encoding over UTF-8
constexpr int kText_Settings_Not_Saved = 908;
constexpr int kText_Settings_File_Kept = 923;   // after 908: the settings file there is as it was
constexpr int kText_Settings_None_Made = 978;   // after 908: there was none, and none was made
constexpr int kText_Settings_Not_A_File = 3417;  // a FIFO, a device, a folder or a link to no file in its place
constexpr int kText_Settings_Link_Kept = 3491;   // the settings file was a link to a missing file, moved aside
constexpr int kText_Settings_Link_Self_Kept = 3725;    // ... a link that points to itself, moved aside
constexpr int kText_Settings_Link_Circle_Kept = 3726;  // ... a link round a circle of links, moved aside
constexpr int kText_Settings_Not_Held = 3728;  // a setting holds a character the file cannot hold: not saved
constexpr int kText_Settings_Still_Not_Kept = 3416;  // at a save: the unreadable file still cannot be kept
constexpr int kText_Settings_Unread_Parts = 3540;    // at start: parts of the settings file that are not read
constexpr int kText_Settings_Flag_Off = 3960;        // at start: a switch holding neither "1" nor "0"
constexpr int kText_Settings_Drop_Unread = 3664;     // at close: save without them? (what each answer does)
constexpr int kText_Options_Drop_Unread = 3665;      // at the Options window's OK: the same
constexpr int kText_Settings_Misread_Kept = 3660;    // after 913 or 3441: where its bytes are kept
constexpr int kText_Settings_Misread_Not_Kept = 3661;  // after 913 or 3441: they could not be copied (why)
constexpr int kText_Settings_Misread_Still_Not_Kept = 3662;  // at a save: still cannot be kept
constexpr int kText_Settings_Misread_Kept_At_Save = 3663;    // at a save: moved aside first
constexpr int kCheckInterval = 60000;
constexpr int kRecheckInterval = 7200000;
}  // namespace

TFMarvaneFirmWare::TFMarvaneFirmWare(AppContext& ctx, const QString& exeDir, QWidget* parent)
    : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("FMarvaneFirmWare"));
    Build_Controls();
    Apply_Layout();
    QString languageProblem;
    Language_Windows1252 languageWindows1252;
    const SettingsReadResult settings = Start_Up(ctx_, exeDir, &languageProblem, &languageWindows1252);
    Update_Timer();
    setWindowTitle(ctx_.state.Main_Title);
    Label("L_SW_Code")->setText(ctx_.state.SW_Code);
    Label("L_SW_Desc")->setText(ctx_.state.SW_Desc);
    Set_Lang();
    catalog_ = std::make_unique<TPROFINET_Catalog>();
    ctx_.Device_Catalog = catalog_.get();
    if (settings.status == XmlLoadStatus::Malformed && settings.linkCircle != LinkCircle::None && !settings.copy.isEmpty())
        ctx_.prompt.Warning(settings.linkCircle == LinkCircle::Self
                                ? Fill_Text(ctx_.Text(kText_Settings_Link_Self_Kept), {Settings_Path(ctx_.state), settings.copy})
                                : Fill_Text(ctx_.Text(kText_Settings_Link_Circle_Kept),
                                            {Settings_Path(ctx_.state), settings.linkNext, settings.copy}));
    else if (settings.status == XmlLoadStatus::Malformed && !Dangling_Link_Target(settings.copy).isEmpty())
        ctx_.prompt.Warning(Fill_Text(ctx_.Text(kText_Settings_Link_Kept), {Settings_Path(ctx_.state),
                                                                            Dangling_Link_Target(settings.copy), settings.copy}));
    else if (settings.status == XmlLoadStatus::Malformed && !settings.copy.isEmpty())
        ctx_.prompt.Warning(Fill_Text(ctx_.Text(906), {settings.message, settings.copy}));
    else if (settings.status == XmlLoadStatus::Malformed && !Not_Regular_File(Settings_Path(ctx_.state)).isEmpty())
        ctx_.prompt.Warning(Fill_Text(ctx_.Text(kText_Settings_Not_A_File), {settings.message}));
    else if (settings.status == XmlLoadStatus::Malformed && Link_Circle(Settings_Path(ctx_.state)) != LinkCircle::None)
        ctx_.prompt.Warning(Fill_Text(ctx_.Text(kText_Settings_Not_A_File), {settings.copyError}));
    else if (settings.status == XmlLoadStatus::Malformed)
        ctx_.prompt.Warning(Fill_Text(ctx_.Text(kText_Settings_Not_Copied), {settings.message, settings.copyError}));
    else if (settings.windows1252() || settings.declaredOverUtf8.found())
        ctx_.prompt.Warning((settings.windows1252()
                                 ? Fill_Text(ctx_.Text(kText_Settings_Windows1252),
                                             {Settings_Path(ctx_.state), Quoted(ctx_.Lang_List, settings.firstWindows1252)})
                                 : Declared_Over_Utf8_Text(ctx_.Lang_List, kText_Settings_Declared_Over_Utf8,
                                                           Settings_Path(ctx_.state), settings.declaredOverUtf8)) +
                            QLatin1Char(' ') +
                            (settings.copy.isEmpty()
                                 ? Fill_Text(ctx_.Text(kText_Settings_Misread_Not_Kept), {settings.copyError})
                                 : Fill_Text(ctx_.Text(kText_Settings_Misread_Kept), {settings.copy})));
    if (settings.unread.Any())
        Show_Warning(ctx_, Unread_Part_Lines(ctx_.Lang_List, QStringLiteral("Marvane.xml"), settings.unread).join(QLatin1Char('\n')),
                     Fill_Text(ctx_.Text(kText_Settings_Unread_Parts),
                               {Settings_Path(ctx_.state), QString::number(settings.unread.count)}),
                     {}, settings.unread.Counts_More());
    for (const SettingsReadResult::FlagText& f : settings.flagsOff)
        ctx_.prompt.Warning(Fill_Text(ctx_.Text(kText_Settings_Flag_Off), {Settings_Path(ctx_.state), Quoted(ctx_.Lang_List, f.text), f.name}));
    if (!languageProblem.isEmpty())
        ctx_.prompt.Warning(Fill_Text(ctx_.Text(kText_Language_Unreadable), {languageProblem}));
    Tell_Language_Windows1252(ctx_, languageWindows1252);
}

TFMarvaneFirmWare::~TFMarvaneFirmWare()
{
    // Closing the program interrupts a load still running and joins the thread.
    loader_.reset();
    if (ctx_.Device_Catalog == catalog_.get()) ctx_.Device_Catalog = nullptr;
}

void TFMarvaneFirmWare::Build_Controls()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(248, 247, 237));
    setPalette(pal);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    const auto makeLabel = [this](const char* name, bool link = false) {
        QLabel* l = link ? new LinkLabel(this) : new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        labels_[QString::fromLatin1(name)] = l;
        return l;
    };
    QLabel* code = makeLabel("L_SW_Code");
    QFont big(QStringLiteral("Verdana"), 20);
    code->setFont(big);
    code->setStyleSheet(QStringLiteral("color: grey;"));
    QLabel* desc = makeLabel("L_SW_Desc");
    QFont bold = font();
    bold.setBold(true);
    desc->setFont(bold);
    makeLabel("L_Name_Conf");
    makeLabel("L_Name_Conf_L2");
    makeLabel("L_Begin");
    for (int i = 1; i <= 8; ++i) makeLabel(QStringLiteral("L_Step_%1").arg(i).toLatin1().constData());

    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFrameShape(QFrame::Box);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);

    const QString stepStyle = QStringLiteral(
        "QPushButton { background: rgb(248,247,237); border: none; text-align: left; padding-left: 6px; }"
        "QPushButton:hover { background: rgb(135,206,235); }"
        "QPushButton:pressed { background: rgb(255,128,0); }");
    const QString pictureStyle = QStringLiteral(
        "QPushButton { background: rgb(248,247,237); border: none; }"
        "QPushButton:hover { background: yellow; }"
        "QPushButton:pressed { background: rgb(255,128,0); }");
    for (StepButton b : All_Step_Buttons()) {
        auto* btn = new QPushButton(this);
        btn->setObjectName(Step_Button_Name(b));
        btn->setFlat(true);
        btn->setCursor(Qt::PointingHandCursor);
        if (Is_Picture_Button(b)) {
            btn->setFixedSize(50, 50);
            btn->setStyleSheet(pictureStyle);
            const QStyle::StandardPixmap icon = b == StepButton::Info  ? QStyle::SP_MessageBoxInformation
                                                : b == StepButton::Opz ? QStyle::SP_FileDialogDetailedView
                                                                       : QStyle::SP_DialogCloseButton;
            btn->setIcon(style()->standardIcon(icon));
            btn->setIconSize(QSize(32, 32));
        } else {
            btn->setFixedSize(170, 36);
            btn->setStyleSheet(stepStyle);
        }
        connect(btn, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
        buttons_[b] = btn;
    }
    buttons_[StepButton::PROFIBUS_GSD]->setText(QStringLiteral("PROFIBUS GSD"));

    auto* velanto = makeLabel("L_Velanto", true);
    velanto->setCursor(Qt::PointingHandCursor);
    // Both links open only the fixed pages of the maker, whatever a label holds.
    connect(velanto, &QLabel::linkActivated, this, [this](const QString&) {
        if (ctx_.Url_Opener) ctx_.Url_Opener->Open(Home_Page_Url(ctx_.model));
    });
    velanto->setText(Link_Markup(Home_Page_Url(ctx_.model), ctx_.model.Web_Address));

    LL_Update = makeLabel("LL_Update", true);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, [this](const QString&) {
        if (ctx_.Url_Opener) ctx_.Url_Opener->Open(Download_Page_Url(ctx_.model));
    });

    ILoadCat = makeLabel("ILoadCat");
    ILoadCat->setFixedSize(32, 32);
    ILoadCat->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    LLoadCat = makeLabel("LLoadCat");
    LLoadCat->setText(QStringLiteral("Loading Catalog..."));

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer_Update"));
    timer_->setInterval(kCheckInterval);
    connect(timer_, &QTimer::timeout, this, [this] { Timer_UpdateTimer(); });
}

void TFMarvaneFirmWare::Apply_Layout()
{
    const auto place = [](QWidget* w, int left, int top) {
        w->move(left, top);
        w->adjustSize();
    };
    place(Label("L_SW_Code"), 16, 8);
    place(Label("L_SW_Desc"), 16, 42);
    // The step labels have the room left of the steps' buttons, the project's two lines the room
    // of their box: a longer text (a translation, a project's name) is cut there and given whole
    // in the tooltip, rather than run under the buttons or out of the box.
    const auto room = [this](QLabel* l, int left, int top, int width) {
        l->setTextFormat(Qt::PlainText);  // a project's name is shown as typed
        l->setGeometry(left, top, width, fontMetrics().height());
        l->setFixedSize(l->size());
    };
    room(Label("L_Begin"), 16, 84, kStep_Label_Width);
    Shape2->setGeometry(80, 70, 430, 34);
    room(Label("L_Name_Conf"), 87, 75, 420);
    room(Label("L_Name_Conf_L2"), 87, 88, 420);
    buttons_[StepButton::Info]->move(516, 8);
    buttons_[StepButton::Opz]->move(574, 8);
    buttons_[StepButton::Close]->move(632, 8);

    // Everything but the model's steps stays hidden.
    for (auto& [b, btn] : buttons_)
        if (!Is_Picture_Button(b)) btn->hide();
    for (int i = 1; i <= 8; ++i) {
        QLabel* l = Label(QStringLiteral("L_Step_%1").arg(i).toLatin1().constData());
        room(l, 16, kStepTop + 16 + (i - 1) * kStepPitch, kStep_Label_Width);
        l->hide();
    }
    int lastTop = kStepTop;
    // The keyboard goes through the steps as they stand, row by row, then the picture buttons;
    // the first step has the focus when the window opens.
    std::vector<QWidget*> tabOrder;
    for (const StepRow& row : ctx_.model.Steps) {
        const int top = kStepTop + (row.label - 1) * kStepPitch;
        Label(QStringLiteral("L_Step_%1").arg(row.label).toLatin1().constData())->show();
        int left = 80;
        for (const QString& name : row.buttons) {
            StepButton b;
            if (!Step_Button_From_Name(name, b)) continue;
            buttons_[b]->move(left, top);
            buttons_[b]->show();
            tabOrder.push_back(buttons_[b]);
            left += 178;
        }
        lastTop = std::max(lastTop, top);
    }
    for (StepButton b : {StepButton::Info, StepButton::Opz, StepButton::Close}) tabOrder.push_back(buttons_[b]);
    // The links last: Tab marks a link, Enter opens it.
    tabOrder.push_back(Label("L_Velanto"));
    tabOrder.push_back(LL_Update);
    for (size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    tabOrder.front()->setFocus();
    place(Label("L_Velanto"), 565, lastTop + 16);
    Shape1->setGeometry(10, lastTop + 51, 674, 1);
    LL_Update->move(16, lastTop + 60);
    ILoadCat->move(525, 72);
    place(LLoadCat, 564, 81);
    setFixedSize(694, lastTop + 152);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFMarvaneFirmWare::Set_Lang()
{
    Show_Fitted_Caption(Label("L_Begin"), ctx_.Text(0), QString());
    for (int i = 1; i <= 8; ++i)
        Show_Fitted_Caption(Label(QStringLiteral("L_Step_%1").arg(i).toLatin1().constData()), ctx_.Text(i), QString());
    for (const ButtonTexts& t : kButtonTexts) {
        QPushButton* btn = buttons_[t.button];
        const QString hint = t.hint >= 0 ? ctx_.Text(t.hint) : QString();
        // A step's caption keeps the button's size: wrapped onto its two lines, or whole in its tooltip.
        if (t.caption >= 0) Show_Fitted_Caption(btn, ctx_.Text(t.caption), hint);
        else if (t.hint >= 0) btn->setToolTip(hint);
    }
    Show_Project();
    if (!LL_Update->isHidden()) LL_Update->setText(Link_Markup(Download_Page_Url(ctx_.model), ctx_.Text(19)));
    for (auto& [name, label] : labels_) label->adjustSize();
}

void TFMarvaneFirmWare::Show_Project()
{
    const bool open = ctx_.state.Project_Open();
    Show_Fitted_Caption(Label("L_Name_Conf"), open ? ctx_.Text(11) : ctx_.Text(9), QString());
    Show_Fitted_Caption(Label("L_Name_Conf_L2"), open ? ctx_.state.Project_Name : ctx_.Text(10), QString());
}

void TFMarvaneFirmWare::Btn_Click(StepButton button)
{
    ::Btn_Click(ctx_, button, actions_, Is_Catalog_Loading());
}

void TFMarvaneFirmWare::Set_Catalog_Loading(bool loading)
{
    ILoadCat->setHidden(!loading);
    LLoadCat->setHidden(!loading);
}

bool TFMarvaneFirmWare::Is_Catalog_Loading() const { return !ILoadCat->isHidden(); }

void TFMarvaneFirmWare::Update_Timer()
{
    if (Version_Timer_Wanted(ctx_.state)) {
        if (!timer_->isActive()) timer_->start();  // a running countdown goes on
    } else
        timer_->stop();
}

void TFMarvaneFirmWare::Timer_UpdateTimer()
{
    timer_->stop();
    const auto done = [this](bool newer) {
        if (newer) {
            LL_Update->setText(Link_Markup(Download_Page_Url(ctx_.model), ctx_.Text(19)));
            LL_Update->adjustSize();
            LL_Update->show();
        } else {
            LL_Update->hide();
        }
        timer_->setInterval(kRecheckInterval);
        if (Version_Timer_Wanted(ctx_.state)) timer_->start();
    };
    if (Check_Version)
        Check_Version(done);
    else if (ctx_.Http_Getter)
        ::Check_Version(*ctx_.Http_Getter, ctx_.model, this, done);
    else
        done(false);
}

QPushButton* TFMarvaneFirmWare::Button(StepButton b) const { return buttons_.at(b); }

QLabel* TFMarvaneFirmWare::Label(const char* name) const { return labels_.at(QString::fromLatin1(name)); }

void TFMarvaneFirmWare::Save_Setting(SettingsSaveMoment moment)
{
    QString error;
    SettingsSaveNote note;
    const QString path = Settings_Path(ctx_.state);
    // What the file holds beyond the settings is gone once they are saved: only when the user says
    // so, knowing what No costs at this moment.
    const int question = moment == SettingsSaveMoment::Close ? kText_Settings_Drop_Unread : kText_Options_Drop_Unread;
    if (ctx_.state.Settings_Unread_Parts > 0 &&
        !ctx_.prompt.Ask_Yes_No(Fill_Text(ctx_.Text(question), {path, QString::number(ctx_.state.Settings_Unread_Parts)})))
        return;
    // A failed save leaves whatever was there as it was; say which it is.
    const bool earlier = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    const bool misread = ctx_.state.Settings_Read_Otherwise;
    const bool saved = ::Save_Setting(ctx_.state, &error, &note);
    if (!saved && note.refusedCharacter)
        ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_Settings_Not_Held),
                                    {path, note.refusedSetting, Quoted(ctx_.Lang_List, note.refusedText),
                                     Code_Point_Name(note.refusedCharacter)}) +
                          QLatin1Char(' ') + ctx_.Text(earlier ? kText_Settings_File_Kept : kText_Settings_None_Made));
    else if (!saved)
        ctx_.prompt.Error(note.notKept ? Fill_Text(ctx_.Text(misread ? kText_Settings_Misread_Still_Not_Kept
                                                                     : kText_Settings_Still_Not_Kept),
                                                   {path, error})
                                       : Fill_Text(ctx_.Text(kText_Settings_Not_Saved), {path, error}) + QLatin1Char(' ') +
                                             ctx_.Text(earlier ? kText_Settings_File_Kept : kText_Settings_None_Made));
    else if (!note.kept.isEmpty())
        ctx_.prompt.Information(misread ? Fill_Text(ctx_.Text(kText_Settings_Misread_Kept_At_Save), {path, note.kept})
                                        : Kept_Aside_Message(ctx_, path, note.kept));
}

void TFMarvaneFirmWare::closeEvent(QCloseEvent* event)
{
    Save_Setting(SettingsSaveMoment::Close);
    event->accept();
}

void TFMarvaneFirmWare::keyPressEvent(QKeyEvent* event)
{
    // Enter on a step presses it, as Space does.
    if (!Press_Focused_Button(this, event)) QWidget::keyPressEvent(event);
}

void TFMarvaneFirmWare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The step that has the focus shows it from the start, not only after a first Tab: a user who
    // starts with the keys sees where Space goes.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (!shown_once_) {
        // The catalog folder loads in the background from the first showing on; the PROFINET
        // step waits for it.
        shown_once_ = true;
        loader_ = std::make_unique<TPROFINETCatLoad>(ctx_.state.Catalog_Dir, *catalog_);
        connect(loader_.get(), &TPROFINETCatLoad::Show_Loading_Catalog, this, [this] { Set_Catalog_Loading(true); });
        connect(loader_.get(), &TPROFINETCatLoad::Hide_Loading_Catalog, this, [this] {
            Set_Catalog_Loading(false);
            Q_EMIT Catalog_Loaded();
        });
        loader_->start();
    }
}
