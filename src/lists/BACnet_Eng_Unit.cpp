/*
 * Builds the engineering-unit picker. Its body holds the edit box with the selected code and its
 * unit name, a category box, a unit box, and a button that copies the chosen unit's code into the
 * edit box. The combo indexes map straight onto Eng_Unit_Categories and their code lists, so the
 * list order is the lookup order. Pick fills the edit box through Set_Selected, runs the dialog
 * modally and returns the edit box text on OK. Each showing refills the unit list from the chosen
 * category.
 */
#include "lists/BACnet_Eng_Unit.h"

#include "lists/BACnet_Eng_Units.h"

#include "common/AppContext.h"
#include "common/IntText.h"
#include "common/TypingRule.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(AppContext& context, QWidget* parent) : DialogFrame(context, parent)
{
    setObjectName(QStringLiteral("FBACnet_Eng_Unit"));
    resize(548, 306);
    auto* grid = new QGridLayout;
    // The body has no margins of its own: keep the labels off the window's edges and the boxes.
    grid->setContentsMargins(12, 6, 12, 6);
    grid->setHorizontalSpacing(10);
    Label1 = new QLabel(P_Body);
    E_Selected_EU = new QLineEdit(P_Body);
    Label5 = new QLabel(P_Body);
    Shape1 = new QFrame(P_Body);
    Label2 = new QLabel(P_Body);
    Label3 = new QLabel(P_Body);
    CB_Select_Type = new QComboBox(P_Body);
    Label4 = new QLabel(P_Body);
    CB_Select_Unit = new QComboBox(P_Body);
    Btn_Select_Eng_Unit = new QPushButton(P_Body);
    Shape2 = new QFrame(P_Body);
    for (QFrame* shape : {Shape1, Shape2}) shape->setFrameShape(QFrame::HLine);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    E_Selected_EU->setObjectName(QStringLiteral("E_Selected_EU"));
    CB_Select_Type->setObjectName(QStringLiteral("CB_Select_Type"));
    CB_Select_Unit->setObjectName(QStringLiteral("CB_Select_Unit"));
    Btn_Select_Eng_Unit->setObjectName(QStringLiteral("Btn_Select_Eng_Unit"));
    // With auto-default off, pressing Enter while this button has focus does not press it.
    Btn_Select_Eng_Unit->setAutoDefault(false);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(E_Selected_EU, 0, 1);
    grid->addWidget(Label5, 0, 2);
    grid->addWidget(Shape1, 1, 0, 1, 3);
    grid->addWidget(Label2, 2, 0, 1, 3);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(CB_Select_Type, 3, 1, 1, 2);
    grid->addWidget(Label4, 4, 0);
    grid->addWidget(CB_Select_Unit, 4, 1, 1, 2);
    grid->addWidget(Btn_Select_Eng_Unit, 5, 1);
    grid->addWidget(Shape2, 6, 0, 1, 3);
    Body_Layout()->addLayout(grid);

    // Category names are fixed English texts.
    for (const EngUnitCategory& category : Eng_Unit_Categories()) CB_Select_Type->addItem(QString::fromLatin1(category.name));
    CB_Select_Type->setCurrentIndex(0);
    // activated fires only on a choice the user makes. The setCurrentIndex above therefore fills
    // no units, and FormShow fills them when the dialog is shown.
    connect(CB_Select_Type, &QComboBox::activated, this, [this](int) { CB_Select_TypeSelect(); });
    connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this, [this] { Btn_Select_Eng_UnitClick(); });

    // Set_Lang runs after all the bindings so that every bound caption gets its text.
    Bind_Frame_Texts(2100, 2101, 2102, 2103);
    Bind_Text(Label1, TextProp::Caption, 2104);
    Bind_Text(Label2, TextProp::Caption, 2105);
    Bind_Text(Label3, TextProp::Caption, 2106);
    Bind_Text(Label4, TextProp::Caption, 2107);
    Bind_Text(Btn_Select_Eng_Unit, TextProp::Caption, 2108);
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Selected(const QString& text)
{
    Show_Whole_Text(E_Selected_EU, text);
    // Text that is not a number maps to -1, a code outside 0..236.
    Label5->setText(QStringLiteral("-> ") + Desc_Unit(Int_Or(text, -1)));
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect()
{
    const auto& categories = Eng_Unit_Categories();
    const int index = CB_Select_Type->currentIndex();
    // The list is cleared first, so an empty or out-of-range category, such as index -1, leaves no
    // units to pick.
    CB_Select_Unit->clear();
    if (index < 0 || index >= int(categories.size())) return;
    for (int code : categories[size_t(index)].codes) CB_Select_Unit->addItem(Eng_Unit_List_Name(code));
    CB_Select_Unit->setCurrentIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick()
{
    const auto& categories = Eng_Unit_Categories();
    const int type = CB_Select_Type->currentIndex();
    const int unit = CB_Select_Unit->currentIndex();
    // Both indexes are checked before the lookup. With no category or unit chosen, the button
    // leaves the edit box unchanged.
    if (type < 0 || type >= int(categories.size())) return;
    const std::vector<int>& codes = categories[size_t(type)].codes;
    if (unit < 0 || unit >= int(codes.size())) return;
    const int code = codes[size_t(unit)];
    E_Selected_EU->setText(QString::number(code));
    Label5->setText(QStringLiteral("-> ") + Desc_Unit(code));
}

std::optional<QString> TFBACnet_Eng_Unit::Pick(const QString& current)
{
    Set_Selected(current);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The result is whatever the edit box holds on OK, which may be text the user typed rather
    // than a code picked from the lists.
    return Whole_Text(E_Selected_EU);
}

void TFBACnet_Eng_Unit::FormShow()
{
    CB_Select_TypeSelect();
}
