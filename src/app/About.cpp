/*
 * Builds the about dialog and keeps it sized to its texts. The constructor creates labels at fixed
 * design positions, an OK button, the drawn logo and a link label, then calls FormShow. FormShow
 * fills the value labels from ctx_.model as plain text and sets the link, then Lay_Out resizes
 * every label and shifts rows, the value column and the dialog's fixed size to fit. Mouse clicks
 * on the logo or address arrive through the event filter, and keyboard activation through
 * linkActivated. Both go to Label4Click, which opens the model's home page when ctx_ has a URL
 * opener.
 */
#include "app/About.h"

#include "common/AppContext.h"
#include "common/DialogFrame.h"
#include "common/LinkLabel.h"
#include "common/VersionCheck.h"
#include "platform/UrlOpener.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <tuple>

namespace {
// The about box's fixed texts (it is not translated).
struct AboutTexts {
    const char* caption = "About...";
    const char* product = "Software Marvane ";
    const char* swCode = "Software Code : ";
    const char* version = "Version :";
    const char* docCode = "Document Code :";
    const char* ok = "OK";
};
constexpr AboutTexts kTexts;

// The label is a child of parent, which Qt makes its owner. Only its position is set here; its
// size comes from adjustSize in Lay_Out.
QLabel* Place(QWidget* parent, const char* name, int left, int top, const char* text = nullptr)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (text) l->setText(QString::fromLatin1(text));
    l->move(left, top);
    return l;
}

// A plain logo drawn here, so that no picture file has to ship with the program.
QPixmap Maker_Logo()
{
    // The 81 by 81 size matches the Image2 label, so scaled contents do not distort the logo.
    QPixmap p(81, 81);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(255, 128, 0));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(2, 2, 77, 77));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(44);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, 81, 81), Qt::AlignCenter, QStringLiteral("V"));
    return p;
}
}  // namespace

// ctx_ is held by reference, so the AppContext must outlive the dialog.
TFAbout::TFAbout(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("FAbout"));
    setModal(true);
    setWindowTitle(QString::fromLatin1(kTexts.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(248, 247, 237));
    setPalette(pal);
    setAutoFillBackground(true);
    Reopen_Where_Closed(this);

    Image2 = Place(this, "Image2", 32, 24);
    Image2->resize(81, 81);
    Image2->setScaledContents(true);
    Image2->setPixmap(Maker_Logo());

    Label1 = Place(this, "Label1", 128, 24, kTexts.product);
    QFont big = Label1->font();
    big.setBold(true);
    // A 25% increase: a 10-point font becomes 12.5 points.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    Label1->setFont(big);
    Label2 = Place(this, "Label2", 128, 39);
    Label6 = Place(this, "Label6", 128, 62, kTexts.swCode);
    Label9 = Place(this, "Label9", 240, 62);
    Label3 = Place(this, "Label3", 128, 77, kTexts.version);
    Label10 = Place(this, "Label10", 240, 77);
    Label8 = Place(this, "Label8", 128, 93, kTexts.docCode);
    Label12 = Place(this, "Label12", 240, 93);

    LbButton1 = new QPushButton(QString::fromLatin1(kTexts.ok), this);
    LbButton1->setObjectName(QStringLiteral("LbButton1"));
    LbButton1->setGeometry(32, 115, 81, 22);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);

    // The address is a link that Tab reaches after OK: Tab marks it, Enter opens the home page.
    Label4 = new LinkLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->move(316, 131);
    Label4->setTextFormat(Qt::RichText);
    connect(Label4, &QLabel::linkActivated, this, [this](const QString&) { Label4Click(); });
    setTabOrder(LbButton1, Label4);
    // The filter routes mouse clicks on the logo and the address to Label4Click.
    for (QLabel* link : {Image2, Label4}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    // Called here so the labels have text and positions before the first show.
    FormShow();
}

void TFAbout::Lay_Out()
{
    // The design places hold for a font of 11 pixels; a larger font moves rows down and the value
    // column right, and the box grows, so that no text is cut.
    for (QLabel* l : {Label1, Label2, Label6, Label9, Label3, Label10, Label8, Label12, Label4}) l->adjustSize();
    // The value column starts at 240 unless a caption ends later. A caption at 128 that is 120
    // wide ends at 248, so values move to 254.
    const int valueLeft = std::max({240, Label6->x() + Label6->width() + 6, Label3->x() + Label3->width() + 6,
                                    Label8->x() + Label8->width() + 6});
    Label2->move(128, std::max(39, Label1->y() + Label1->height()));
    int top = std::max(62, Label2->y() + Label2->height() + 6);
    // Each row starts at its design top or below the row above, whichever is lower. If Label2 ends
    // at 70, the first row goes to 76, and the next row goes to 76 plus that row's height, but not
    // above 77.
    for (auto [caption, value, designTop] : {std::tuple{Label6, Label9, 62}, std::tuple{Label3, Label10, 77},
                                             std::tuple{Label8, Label12, 93}}) {
        top = std::max(top, designTop);
        caption->move(128, top);
        value->move(valueLeft, top);
        top += std::max(caption->height(), value->height());
    }
    // The button clears both the last row and the logo. The design logo ends at 24 + 81 + 8 = 113,
    // which is under 115.
    LbButton1->move(32, std::max({115, top + 6, Image2->y() + Image2->height() + 8}));
    Label4->move(316, std::max(131, LbButton1->y() + 16));
    int right = 0;
    int bottom = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Image2, Label1, Label2, Label9, Label10, Label12, LbButton1, Label4}) {
        right = std::max(right, w->x() + w->width());
        bottom = std::max(bottom, w->y() + w->height());
    }
    // The dialog never shrinks below its design size of 425 by 148.
    setFixedSize(std::max(425, right + 12), std::max(148, bottom + 6));
}

TFAbout::~TFAbout() = default;

void TFAbout::showEvent(QShowEvent* event)
{
    // Shows the window system causes itself, such as restoring a minimized window, do not refill.
    // Shows requested by the program re-read the model.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TFAbout::FormShow()
{
    const ModelConstants& m = ctx_.model;
    // Plain text, so markup in a model string is shown literally.
    for (auto [label, text] : {std::pair{Label2, m.SW_Desc}, std::pair{Label9, m.SW_Code},
                               std::pair{Label10, m.SW_Version}, std::pair{Label12, m.Doc_Code}}) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    // The address is shown as the model gives it; the link opens only the fixed home page.
    Label4->setText(Link_Markup(Home_Page_Url(m), m.Web_Address));
    // Layout must follow the texts, because every size depends on them.
    Lay_Out();
}

void TFAbout::Label4Click()
{
    // Does nothing when no URL opener is set.
    if (ctx_.Url_Opener) ctx_.Url_Opener->Open(Home_Page_Url(ctx_.model));
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Both press and release are consumed, so the labels never get mouse clicks themselves. Only a
    // left-button release opens the page, so one click opens it once.
    if ((watched == Image2 || watched == Label4) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Label4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
