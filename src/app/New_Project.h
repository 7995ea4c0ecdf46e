#pragma once
#include "common/DialogFrame.h"

class QLabel;
class QLineEdit;

// Asks for a project name, makes its folder and opens it. OK only when a project was created.
class TFNew_Project : public DialogFrame {
    Q_OBJECT
public:
    explicit TFNew_Project(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* E_New_Proj = nullptr;

    void Btn_OKClick() override;
    // Every showing starts with an empty name and the focus in its box.
    void FormShow() override;
};

// Lists the project folders and hands the chosen name back in Name_Conf.
class QListWidget;
class TFOpenConf : public DialogFrame {
    Q_OBJECT
public:
    explicit TFOpenConf(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QStringList SL;
    QString Name_Conf;

    // Fills the list as the dialog does each time it is shown.
    void FormShow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
