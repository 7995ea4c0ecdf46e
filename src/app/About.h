#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
struct AppContext;

// `TFAbout`: the about box. Shows the build's model (description, software code, version and
// document code) and links to the maker's home page. Its texts are fixed English texts; it takes
// no part in language changes.
class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(AppContext& ctx, QWidget* parent = nullptr);
    ~TFAbout() override;

    // `FormShow`: fills the labels from the model constants.
    void FormShow();
    // `Label4Click`: the logo and the web address open the home page.
    void Label4Click();

    QLabel* Image2 = nullptr;  // the maker's logo
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* LbButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the labels at their design places, moved and the box grown where the font needs it.
    void Lay_Out();

    AppContext& ctx_;
};
