#pragma once
#include "common/DialogFrame.h"

#include <QString>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// The engineering-unit picker: a category, a unit of it, and the code handed back as text.
class TFBACnet_Eng_Unit : public DialogFrame {
    Q_OBJECT
public:
    explicit TFBACnet_Eng_Unit(AppContext& ctx, QWidget* parent = nullptr);

    // The caller's cell text into the edit box, its unit's name beside it.
    void Set_Selected(const QString& text);
    // Shows the picker modally with the current text; the edit box's text on OK, none on Cancel.
    std::optional<QString> Pick(const QString& current);

    void CB_Select_TypeSelect();
    void Btn_Select_Eng_UnitClick();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* E_Selected_EU = nullptr;
    QComboBox* CB_Select_Type = nullptr;
    QComboBox* CB_Select_Unit = nullptr;
    QPushButton* Btn_Select_Eng_Unit = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;

    // Every showing lists the units of the chosen category.
    void FormShow() override;
};
