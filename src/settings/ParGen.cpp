#include "settings/ParGen.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "common/UnreadableFile.h"
#include "platform/Prompt.h"
#include "platform/SafeSave.h"
#include "settings/LoRaTables.h"
#include "settings/ModelPanels.h"
#include "settings/PanelWidgets.h"
#include "settings/ParGenChecks.h"
#include "settings/ParGenPanels.h"
#include "text/Language.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
// Texts of our own (see the added texts): a damaged file, a failed save.
constexpr int kTextDamagedFile = 787;
constexpr int kTextNoFileInPlace = 3583;  // ... and what is in its place (FIFO, device, folder) cannot be replaced
constexpr int kTextSaveFailed = 788;
constexpr int kTextLinkInPlace = 3493;  // a link to a missing file in the file's place
constexpr int kTextUnoffered = 3480;  // a kept value that a list does not offer, and what is shown
constexpr int kTextUnticked = 3955;   // a check box's kept value other than "0" or "1"
constexpr int kTextNearMiss = 3973;   // an element that may be a misspelling of a key the file lacks
constexpr int kTextUnreadParts = 3542;  // at show: parts of the file that the window does not show
constexpr int kTextDropUnread = 3543;   // at OK: save without them?

const QString kLoRaBand = QStringLiteral("CB_LoRa_RF_Band");
const QString kLoRaRate = QStringLiteral("CB_LoRa_DataRate");
const QString kLoRaPayload = QStringLiteral("E_LoRa_Payload_Size");
}  // namespace

TFParGen::TFParGen(AppContext& context, QWidget* parent) : DialogFrame(context, parent)
{
    setObjectName(QStringLiteral("FParGen"));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    setFont(f);
    // Only the height follows the user.
    setFixedWidth(grid::Client_Width);
    resize(grid::Client_Width, 700);

    CPG = new QScrollArea(P_Body);
    CPG->setObjectName(QStringLiteral("CPG"));
    CPG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CPG->setFrameShape(QFrame::NoFrame);
    // No Tab stop of its own (it would show none): Tab goes to the panels' headers and rows, and
    // the group scrolls to the one reached.
    CPG->setFocusPolicy(Qt::NoFocus);
    Body_Layout()->addWidget(CPG);
    set_ = new PanelSet(ctx.Lang_List, CPG);

    for (const QString& name : Panels_Of_Model(ctx.model.Model))
        if (const PanelDecl* p = Find_Panel(name)) panels_.push_back(p);

    connect(set_, &PanelSet::Edited, this, &TFParGen::On_Change);
    connect(set_, &PanelSet::Clicked, this, &TFParGen::On_Click);
    for (QWidget* e : set_->Octet_Edits()) e->installEventFilter(this);
    // Wheel turns over the panels scroll the group; a list under the pointer must not change.
    for (const PanelDecl& p : All_Panels())
        for (const ControlDecl* c : p.Controls())
            if (c->kind == CtlKind::Combo || c->kind == CtlKind::RichEdit) set_->Control(c->name)->installEventFilter(this);

    Bind_Frame_Texts(400, 401, 402, 403, 404, 405);
    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();
}

TFParGen::~TFParGen() = default;

int TFParGen::Show_Modal() { return exec(); }

void TFParGen::Set_Lang()
{
    DialogFrame::Set_Lang();
    set_->Apply_Texts();
}

void TFParGen::Order_TAB_Panels() { set_->Show_Panels(panels_); }

void TFParGen::Move_GroupBoxs() { set_->Relayout(panels_); }

FormValues TFParGen::Values() const { return set_->Collect(panels_); }

bool TFParGen::Controllo_Dati()
{
    const FormValues values = Values();
    auto failure = ::Controllo_Dati(panels_, values, ctx.Lang_List);
    // A character the file cannot hold would make the next opening refuse the whole file.
    if (!failure) failure = Check_Storable(panels_, values, ctx.Lang_List);
    if (!failure) return true;
    ctx.prompt.Error(failure->message);
    return false;
}

void TFParGen::FormShow()
{
    FormValues values = Default_Values(panels_);
    std::vector<ParGenUnoffered> unoffered;
    read_ = Read_ParGen(ctx.state.Files.File_ParGen);
    const ParGenValues& file = read_;
    unreadable_ = file.status == XmlLoadStatus::Malformed;
    unreadParts_ = 0;
    if (unreadable_) {
        // Never replace a damaged file behind the user's back: say so before the defaults appear.
        // What is no file (a FIFO, device or folder) is left alone: OK cannot keep it aside and save.
        ctx.prompt.Error(Unreadable_Opening_Message(ctx, ctx.state.Files.File_ParGen, file.message,
                                                    {kTextDamagedFile, kTextLinkInPlace, kTextNoFileInPlace}));
    } else if (file.status == XmlLoadStatus::Ok) {
        values = Values_From_ParGen(panels_, file, &unoffered);
        Tell_Windows1252(ctx, ctx.state.Files.File_ParGen, file.firstWindows1252, file.declaredOverUtf8);
        const XmlUnreadParts unread = ParGen_Unread_Parts(file, ParGen_Entries(panels_, values));
        unreadParts_ = unread.count;
        if (unread.Any())
            Show_Warning(ctx, Unread_Part_Lines(ctx.Lang_List, QStringLiteral("ParGen.xml"), unread).join(QLatin1Char('\n')),
                         Fill_Text(ctx.Text(kTextUnreadParts), {QString::number(unread.count)}), {}, unread.Counts_More());
    }
    set_->Apply(panels_, values);
    if (std::any_of(panels_.begin(), panels_.end(), [](const PanelDecl* p) { return p->Find(kLoRaBand); })) {
        // The data-rate list depends on the region: fill it, then choose the kept item if it is one.
        Change_LoRa_DataRate();
        auto* rate = static_cast<QComboBox*>(set_->Control(kLoRaRate));
        const int kept = rate->findText(values.Text(kLoRaRate), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (kept >= 0) rate->setCurrentIndex(kept);
        else if (const ControlDecl* c = set_->Decl(kLoRaRate); c && file.status == XmlLoadStatus::Ok && file.Has(c->key))
            unoffered.push_back({kLoRaRate, c->key, values.Text(kLoRaRate)});
        Set_Max_Payload_Size();
    }
    // OK writes what the lists show: say so before the user confirms a value never chosen. A list
    // left without a choice shows the empty text that it keeps.
    const FormValues shown = Values();
    std::erase_if(unoffered, [&](const ParGenUnoffered& u) { return shown.Text(u.control) == u.kept; });
    // A check box ticked only by "1": what else a hand edit put there is shown unticked and saved as "0".
    const auto checks = std::stable_partition(unoffered.begin(), unoffered.end(), [](const ParGenUnoffered& u) { return !u.check; });
    if (checks != unoffered.begin()) {
        const ParGenUnoffered& first = unoffered.front();
        ctx.prompt.Warning(Fill_Text(ctx.Text(kTextUnoffered), {first.kept, first.key, shown.Text(first.control),
                                                                 QString::number(checks - unoffered.begin())}));
    }
    if (checks != unoffered.end())
        ctx.prompt.Warning(Fill_Text(ctx.Text(kTextUnticked), {checks->kept, checks->key, QString::number(unoffered.end() - checks)}));
    // An element whose name is a letter or two off a key the file lacks: the window shows its own
    // value for the key, not the element's, and says so.
    if (file.status == XmlLoadStatus::Ok)
        if (const std::vector<ParGenNearMiss> near = ParGen_Window_Near_Misses(panels_, file); !near.empty()) {
            const ParGenNearMiss& first = near.front();
            const QString value = ParGen_As_Shown(panels_, file).Text(first.key);
            ctx.prompt.Warning(Fill_Text(ctx.Text(kTextNearMiss), {Quoted(ctx.Lang_List, first.held), first.element, first.key,
                                                                   value, QString::number(near.size()), first.key, first.element}));
        }
    Is_Change_ = false;
    Move_GroupBoxs();
}


void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati()) return;
    if (unreadParts_ > 0 && !ctx.prompt.Ask_Yes_No(Fill_Text(ctx.Text(kTextDropUnread), {QString::number(unreadParts_)})))
        return;
    const QString& path = ctx.state.Files.File_ParGen;
    QString error;
    if (unreadable_) {
        const UnreadableSave saved =
            Save_Over_Unreadable(path, ParGen_Bytes(ParGen_Entries(panels_, Values()), ctx.model.SW_Version), kXml_Small_Max_Bytes);
        if (!Tell_Unreadable_Save(ctx, path, saved, kTextSaveFailed)) return;
        unreadable_ = false;
    } else if (!Write_ParGen(path, ParGen_Entries(panels_, Values()), ctx.model.SW_Version, &error, &read_)) {
        ctx.prompt.Error(Save_Failed_Message(ctx, kTextSaveFailed, path, error));
        return;
    }
    unreadParts_ = 0;
    Close_OK();
}

void TFParGen::Btn_CancelClick()
{
    if (Is_Change_ && !ctx.prompt.Ask_Yes_No(ctx.Text(469))) return;
    Close_Cancel();
}

void TFParGen::On_Change(QObject* sender)
{
    Is_Change_ = true;
    const ControlDecl* c = set_->Decl(sender->objectName());
    if (!c) return;
    if (c->name == kLoRaBand) {
        Change_LoRa_DataRate();
        Set_Max_Payload_Size();
    } else if (c->name == kLoRaRate) {
        Set_Max_Payload_Size();
    }
    if (c->relayout) Move_GroupBoxs();
}

void TFParGen::On_Click(QObject* sender)
{
    Is_Change_ = true;
    const ControlDecl* c = set_->Decl(sender->objectName());
    if (c && c->relayout) Move_GroupBoxs();
}

void TFParGen::Change_LoRa_DataRate()
{
    auto* rate = qobject_cast<QComboBox*>(set_->Control(kLoRaRate));
    auto* band = qobject_cast<QComboBox*>(set_->Control(kLoRaBand));
    if (!rate || !band) return;
    rate->clear();
    const QStringList items = LoRa_DataRate_Items(band->currentText());
    rate->addItems(items);
    rate->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

int TFParGen::Find_Max_PayLoad() const
{
    auto* rate = qobject_cast<QComboBox*>(set_->Control(kLoRaRate));
    auto* band = qobject_cast<QComboBox*>(set_->Control(kLoRaBand));
    if (!rate || !band) return 0;
    return ::Find_Max_PayLoad(band->currentText(), rate->currentText());
}

void TFParGen::Set_Max_Payload_Size()
{
    if (auto* e = qobject_cast<QLineEdit*>(set_->Control(kLoRaPayload))) e->setText(QString::number(Find_Max_PayLoad()));
}

void TFParGen::KeyPress_Dot(QWidget* edit)
{
    for (const PanelDecl* p : panels_) {
        for (const QStringList& chain : p->dotChains) {
            const qsizetype i = chain.indexOf(edit->objectName());
            if (i < 0 || i + 1 >= chain.size()) continue;
            QWidget* next = set_->Control(chain[i + 1]);
            if (next && next->isVisibleTo(this) && next->isEnabled()) next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const ControlDecl* c = set_->Decl(watched->objectName());
        if (c && c->octet && key->text() == QLatin1String(".")) {
            // The full stop separates octets: never typed into one, it moves on along the chain.
            KeyPress_Dot(static_cast<QWidget*>(watched));
            return true;
        }
    } else if (event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(CPG->verticalScrollBar(), event);
        return true;
    }
    return DialogFrame::eventFilter(watched, event);
}
