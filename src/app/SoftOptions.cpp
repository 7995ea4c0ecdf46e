/*
 * The options dialog, with three tab sheets: a paged language chooser, the internet and
 * version-check ticks, and the table ticks. FormShow copies the shared settings into the controls
 * and lists the language files; the LanguagePaging helpers turn a page and a place into a file
 * index, and a click or key on a place asks the user, loads that language for trial and
 * retranslates the texts. The version check runs while the dialog stays open, with the sheets
 * disabled, and a count of showings drops answers that belong to an earlier showing. OK hands the
 * ticks and the chosen language to Commit_Options.
 */
#include "app/SoftOptions.h"

#include "app/SoftOptionsLogic.h"
#include "common/AppContext.h"
#include "common/LinkLabel.h"
#include "common/VersionCheck.h"
#include "platform/HttpGetter.h"
#include "platform/Prompt.h"
#include "platform/UrlOpener.h"
#include "text/LanguageFiles.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Design places of the language sheet (pixels).
constexpr int kFlagTop[3] = {40, 94, 148};
// Each name sits 16 pixels below the top of its flag in the same row (56 against 40).
constexpr int kNameTop[3] = {56, 110, 164};
constexpr int kFlagSize = 48;

QLabel* Make_Label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* Make_Button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // A focused Prev or Next button then does not take over Enter as the dialog's default button.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* Make_Check(QWidget* parent, const char* name)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
}  // namespace

TFSoftOptions::TFSoftOptions(AppContext& context, QWidget* parent)
    : DialogFrame(context, parent), Check_Timeout_Ms(kVersionCheckTimeoutMs)
{
    setObjectName(QStringLiteral("FSoftOptions"));
    setModal(true);
    // The size is fixed because the language sheet places its labels at absolute positions rather
    // than through a layout.
    setFixedSize(509, 373);

    PC_Options = new QTabWidget(P_Body);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    Body_Layout()->addWidget(PC_Options);

    // Language sheet: six places, two columns of three, at their design places.
    TS_Language = new QWidget;
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = Make_Label(TS_Language, "L_Sel_Lang");
    L_Sel_Lang->move(12, 11);
    L_Sel_Lang->setMinimumWidth(470);
    // Places run down the left column, then down the right: i = 4 gives row 1 on the right, with
    // its flag at x 254, y 94 and its name at x 310, y 110, and it is place 5.
    for (int i = 0; i < 6; ++i) {
        const int row = i % 3;
        const bool right = i >= 3;
        I_L[i] = Make_Label(TS_Language, ("I_L" + std::to_string(i + 1)).c_str());
        I_L[i]->setGeometry(right ? 254 : (row == 1 ? 26 : 24), kFlagTop[row], kFlagSize, kFlagSize);
        I_L[i]->setScaledContents(true);
        L_L[i] = Make_Label(TS_Language, ("L_L" + std::to_string(i + 1)).c_str());
        L_L[i]->move(right ? 310 : 80, kNameTop[row]);
        L_L[i]->setMinimumWidth(160);
        for (QLabel* l : {I_L[i], L_L[i]}) {
            l->setCursor(Qt::PointingHandCursor);
            // The filter sends clicks on the flag or name, and keys on the name, to eventFilter,
            // which turns them into LangClick.
            l->installEventFilter(this);
        }
        // The keyboard reaches a language by its name (Tab, in the order of the places) and
        // chooses it with Space or Enter, as a click does; a dotted frame shows where it stands.
        L_L[i]->setFocusPolicy(Qt::StrongFocus);
        L_L[i]->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted black; }"));
    }
    L_Page_Lang = Make_Label(TS_Language, "L_Page_Lang");
    L_Page_Lang->move(220, 212);
    L_Page_Lang->setMinimumWidth(140);
    Btn_Prev = Make_Button(TS_Language, "Btn_Prev");
    Btn_Prev->move(12, 204);
    Btn_Prev->setFixedSize(110, 28);
    Btn_Next = Make_Button(TS_Language, "Btn_Next");
    Btn_Next->move(379, 205);
    Btn_Next->setFixedSize(110, 28);
    // Both buttons share one handler, which tells them apart by the sender.
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
    PC_Options->addTab(TS_Language, QString());

    // Connection sheet.
    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    auto* con = new QVBoxLayout(TS_Con_Options);
    con->setContentsMargins(12, 12, 12, 12);
    CB_En_Con = Make_Check(TS_Con_Options, "CB_En_Con");
    con->addWidget(CB_En_Con);
    CB_Update = Make_Check(TS_Con_Options, "CB_Update");
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(20, 0, 0, 0);
    indented->addWidget(CB_Update);
    con->addLayout(indented);
    con->addSpacing(12);
    Btn_Check_Update = Make_Button(TS_Con_Options, "Btn_Check_Update");
    Btn_Check_Update->setMinimumWidth(200);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(Btn_Check_Update);
    checkRow->addStretch(1);
    con->addLayout(checkRow);
    LL_Check_Update = new LinkLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->hide();
    con->addWidget(LL_Check_Update);
    con->addStretch(1);
    // The link label's own target is never used: only the fixed download page opens.
    connect(LL_Check_Update, &QLabel::linkActivated, this, [this](const QString&) { LL_Check_UpdateLinkClick(); });
    connect(Btn_Check_Update, &QPushButton::clicked, this, [this] { Btn_Check_UpdateClick(); });
    PC_Options->addTab(TS_Con_Options, QString());

    // Table options sheet.
    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    auto* soft = new QVBoxLayout(TS_Soft_Settings);
    soft->setContentsMargins(12, 12, 12, 12);
    CB_Soft_Set_Jump_Table = Make_Check(TS_Soft_Settings, "CB_Soft_Set_Jump_Table");
    CB_DoubleClick_Auto_Size = Make_Check(TS_Soft_Settings, "CB_DoubleClick_Auto_Size");
    soft->addWidget(CB_Soft_Set_Jump_Table);
    soft->addWidget(CB_DoubleClick_Auto_Size);
    soft->addStretch(1);
    PC_Options->addTab(TS_Soft_Settings, QString());

    // A tick set from code renews the enabling as a click does.
    for (QCheckBox* c : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(c, &QCheckBox::toggled, this, [this] { CB_En_ConClick(); });

    Bind_Frame_Texts(300, 301, 312, 313);
    Bind_Text(PC_Options, TextProp::Caption, 302, 0);
    Bind_Text(PC_Options, TextProp::Caption, 303, 1);
    Bind_Text(PC_Options, TextProp::Caption, 319, 2);
    Bind_Text(Btn_Prev, TextProp::Caption, 307);
    Bind_Text(Btn_Next, TextProp::Caption, 308);
    Bind_Text(CB_En_Con, TextProp::Caption, 309);
    Bind_Text(CB_Update, TextProp::Caption, 310);
    Bind_Text(Btn_Check_Update, TextProp::Caption, 311);
    Bind_Text(CB_Soft_Set_Jump_Table, TextProp::Caption, 320);
    Bind_Text(CB_DoubleClick_Auto_Size, TextProp::Caption, 321);

    Set_Lang();
}

TFSoftOptions::~TFSoftOptions() = default;

void TFSoftOptions::Set_Lang()
{
    // The base sets the bound texts first; the two labels here are not bound, so they get
    // provisional texts that Update_Lang_Page and LangClick later replace with the real language
    // and page numbers.
    DialogFrame::Set_Lang();
    L_Sel_Lang->setText(ctx.Text(304));
    L_Page_Lang->setText(Page_Text(ctx, 1, 1));
}

int TFSoftOptions::Pages() const
{
    // The page count follows the number of language files found.
    return LanguagePaging::Pages(int(SL_Languages.size()));
}


void TFSoftOptions::FormShow()
{
    // Raising the count makes any check answer still pending from an earlier showing be ignored;
    // clearing checking_ and enabling the sheets undoes a check left unfinished.
    ++showing_;
    checking_ = false;
    PC_Options->setEnabled(true);

    Language_In_Use = ctx.state.Language_Name;
    Create_Lang_List();
    // setChecked below emits toggled only when a tick actually changes, so the enabling is worked
    // out here once for the case where nothing changes.
    Update_CheckBox();
    LL_Check_Update->hide();
    // Each showing opens on the language sheet.
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(ctx.state.Enable_Internet);
    CB_Update->setChecked(ctx.state.Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(ctx.state.Enable_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->setChecked(ctx.state.Double_Click_Auto_Size);
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages = List_Language_Files(ctx.state.Language_Dir);
    // A new list always starts on its first page.
    Show_Page = 1;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Update_Lang_Page(int page)
{
    const int n = int(SL_Languages.size());
    const int pages = Pages();
    L_Sel_Lang->setText(Selected_Language_Text(ctx, Language_In_Use));
    L_Page_Lang->setText(Page_Text(ctx, page, pages));
    Btn_Prev->setVisible(LanguagePaging::Prev_Visible(page));
    Btn_Next->setVisible(LanguagePaging::Next_Visible(page, pages));

    for (int place = 1; place <= LanguagePaging::kPlaces; ++place) {
        QLabel* image = I_L[size_t(place - 1)];
        QLabel* name = L_L[size_t(place - 1)];
        const int index = LanguagePaging::Index(n, page, place);
        // A negative index means the place has no file on this page, as on a last page that is not
        // full; both its labels are hidden.
        if (index < 0) {
            image->hide();
            name->hide();
            continue;
        }
        const QString language = Language_Of_File(SL_Languages[index]);
        name->setText(language);
        // The labels are placed by move rather than by a layout, so each is resized to fit its new
        // name.
        name->adjustSize();
        name->show();
        // A flag that is missing or does not load leaves the place with its name only.
        const QString flag = Find_Flag_File(ctx.state.Language_Dir, language);
        QPixmap picture;
        // With no flag file the pixmap stays null, and so does a file that fails to load; either
        // way the flag label is hidden.
        if (!flag.isEmpty()) picture.load(flag);
        image->setPixmap(picture);
        image->setVisible(!picture.isNull());
    }
}

void TFSoftOptions::Btn_NextClick(QObject* Sender)
{
    // Next stops at the last page counted by Pages(); Prev is bounded by its own helper; any other
    // sender only redraws the current page.
    if (Sender == Btn_Next)
        Show_Page = LanguagePaging::Next(Show_Page, Pages());
    else if (Sender == Btn_Prev)
        Show_Page = LanguagePaging::Prev(Show_Page);
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(int place)
{
    // Places are numbered from 1, and the index is worked out again from the page now shown.
    const int index = LanguagePaging::Index(int(SL_Languages.size()), Show_Page, place);
    if (index < 0) return;
    const QString chosen = Language_Of_File(SL_Languages[index]);
    // Answering No leaves the language in use and every text unchanged.
    if (!ctx.prompt.Ask_Yes_No(Change_Language_Question(ctx, Language_In_Use, chosen))) return;

    // The language in use becomes whatever Load_Trial_Language returns, which is not necessarily
    // the one chosen.
    Language_In_Use = Load_Trial_Language(ctx, chosen);
    // If a Change_Language handler is set, it does the retranslating; otherwise only this dialog's
    // own texts are redone.
    if (Change_Language)
        Change_Language();
    else
        Set_Lang();
    // Set_Lang put provisional texts into these two labels, so they are written again with the
    // real language and page.
    L_Sel_Lang->setText(Selected_Language_Text(ctx, Language_In_Use));
    L_Page_Lang->setText(Page_Text(ctx, Show_Page, Pages()));
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Only the six name labels react to keys, and only to Space, Return and Enter; the place
    // number is the array position plus 1.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < LanguagePaging::kPlaces; ++i) {
            if (watched != L_L[size_t(i)] || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter))
                continue;
            LangClick(i + 1);
            return true;
        }
    }
    // Both press and release on a flag or name are consumed, and only a left-button release
    // chooses, so one click selects once.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < LanguagePaging::kPlaces; ++i) {
            if (watched != I_L[size_t(i)] && watched != L_L[size_t(i)]) continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) LangClick(i + 1);
            return true;
        }
    }
    return DialogFrame::eventFilter(watched, event);
}

void TFSoftOptions::Update_CheckBox()
{
    // Option_Enabling works out from the two internet ticks whether the update tick and the check
    // button can be used.
    const OptionEnabling e = Option_Enabling(CB_En_Con->isChecked(), CB_Update->isChecked());
    CB_Update->setEnabled(e.Update_Enabled);
    Btn_Check_Update->setEnabled(e.Check_Enabled);
}

void TFSoftOptions::CB_En_ConClick()
{
    Update_CheckBox();
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    // A second click while a check is under way is ignored.
    if (checking_) return;
    // With no web client the result is shown at once as no newer version, and the sheets stay
    // enabled.
    if (!ctx.Http_Getter) {
        Show_Check_Result(false);
        return;
    }
    checking_ = true;
    // The dialog keeps running while the server answers; its inputs wait.
    PC_Options->setEnabled(false);
    // The callback compares this count with the current one to know whether the dialog has been
    // shown again since the check began.
    const int showing = showing_;
    Check_Version(*ctx.Http_Getter, ctx.model, this, [this, showing](bool newer) {
        if (showing != showing_) return;  // the dialog was shown again meanwhile
        checking_ = false;
        PC_Options->setEnabled(true);
        Show_Check_Result(newer);
    }, Check_Timeout_Ms);
}

void TFSoftOptions::Show_Check_Result(bool newer)
{
    if (newer) {
        // Rich text lets the label show the download page as a link; the plain-text case keeps the
        // message from being read as markup.
        LL_Check_Update->setTextFormat(Qt::RichText);
        LL_Check_Update->setText(Link_Markup(Download_Page_Url(ctx.model), ctx.Text(314)));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(ctx.Text(315));
    }
    LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick()
{
    // Nothing opens when the context has no URL opener.
    if (ctx.Url_Opener) ctx.Url_Opener->Open(Download_Page_Url(ctx.model));
}

void TFSoftOptions::Btn_OKClick()
{
    // The ticks are read only now, so unticking and ticking again before OK has no effect on the
    // settings.
    OptionTicks ticks;
    ticks.Enable_Internet = CB_En_Con->isChecked();
    ticks.Enable_Update = CB_Update->isChecked();
    ticks.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    ticks.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    // The settings are committed before the dialog closes with OK.
    Commit_Options(ctx.state, Language_In_Use, ticks);
    Close_OK();
}
