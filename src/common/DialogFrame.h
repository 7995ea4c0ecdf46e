#pragma once
#include "common/LangWindow.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QCloseEvent;
class QKeyEvent;
struct AppContext;

// Which text of a control a binding sets.
enum class TextProp {
    Caption,  // label / button / check box / group box text, tab text, a top-level window's title
    Hint,     // tool tip
    Header,   // column header of a table view or item model (index = column)
};

// One declared text of a window: the control, what to set and the text number.
// index: the column for Header, the tab for a tab widget's Caption; -1 otherwise.
struct TextBinding {
    QPointer<QObject> target;
    TextProp prop = TextProp::Caption;
    int text = 0;
    int index = -1;
};

// Makes a window open again where the user left it: at its first showing the window system (or
// the dialog's own centring) places it, at every later one its frame goes back to where it stood
// when the program closed it. Every dialog frame does this; other windows call it once.
void Reopen_Where_Closed(QWidget* window);

// Enter on a push button that has the focus presses that button, in every window: the dialog's
// buttons are no auto-default buttons (Enter in an edit must not press one), so without this Enter
// would do nothing there, or press the window's default button instead of the one the user is on.
// Called from a window's key handler, which a button's unused Enter reaches; true when it pressed.
bool Press_Focused_Button(QWidget* window, QKeyEvent* event);

// Sets one text on a control (widget-kind aware). Exposed so that code outside a frame (e.g. a
// panel engine) applies texts the same way.
void Apply_Text(QObject* target, TextProp prop, const QString& text, int index = -1);

// The frame shared by every dialog: the title panel P_Title along the top (L_SW_Code with the
// build's software code, L_SW_Desc with the dialog's subtitle), the body, and the button panel
// P_Button along the bottom (Btn_OK, Btn_Cancel). A dialog puts its controls into Body_Layout(),
// declares its texts with Bind_Text and overrides Btn_OKClick / Btn_CancelClick.
//
// Esc and the window's close box go through Btn_CancelClick as well, so a dialog that asks
// before dropping unsaved changes asks on every way out. Close_OK / Close_Cancel end the dialog
// without running the handlers again.
//
// Cancel, Esc and the close box never run a field's checks: a click on Btn_Cancel leaves the
// focus where it is (so no field is left), a field check on leaving skips itself while the focus
// goes to Btn_Cancel or the dialog is being cancelled (Leaving_By_Cancel), and Close_Cancel
// drops an open grid cell editor without committing what it holds.
//
// FormShow runs at every showing the program asks for (show(), exec()), never when the window
// system shows the dialog again (restored from minimised, its desktop switched back): what the
// user typed in the meantime stays.
class DialogFrame : public QDialog, public LangWindow {
    Q_OBJECT
public:
    explicit DialogFrame(AppContext& ctx, QWidget* parent = nullptr);
    ~DialogFrame() override;

    // Applies every declared binding from the current text table. Dialogs with texts that are
    // not simple bindings (rebuilt lists etc.) override it and call the base first.
    void Set_Lang() override;

    // Declares a text; applied by the next Set_Lang.
    void Bind_Text(QObject* target, TextProp prop, int text, int index = -1);
    // The usual frame texts: window caption, subtitle, button captions and hints (0 = none).
    void Bind_Frame_Texts(int caption, int subtitle, int okCaption, int cancelCaption, int okHint = 0,
                          int cancelHint = 0);
    // Sets a subtitle that is not a declared text (one that depends on how the dialog is shown).
    void Set_Subtitle(const QString& text);
    const std::vector<TextBinding>& Text_Bindings() const { return bindings_; }

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QWidget* P_Body = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    QVBoxLayout* Body_Layout() const { return bodyLayout_; }

    // Esc and the close box land here (QDialog routes both through reject()).
    void reject() override;
    // Showing also leaves the first field's text unselected (see Focus_First_Field).
    void setVisible(bool visible) override;

    // Whether the user is on the way out: the focus moves to (or stands on) Btn_Cancel, or the
    // dialog is being cancelled. A field check on leaving a field then leaves the field alone.
    bool Leaving_By_Cancel() const;

    // Tells that a text pasted or a key typed into a field of the dialog was refused: the text
    // `text` filled with args (see TypingRule).
    void Tell_Typing_Refused(int text, const QStringList& args);

    // Tells that keys typed on a pick-list cell name no entry of its list, and that the cell keeps
    // the entry it holds.
    void Tell_Not_In_Pick_List(const QString& typed, const QString& kept);

    // What a dialog does at every showing (reset, read its file...); nothing by default.
    virtual void FormShow() {}

protected:
    // Runs FormShow once per showing; a spontaneous show event is no new showing. Every showing
    // then starts on the first field (Focus_First_Field).
    void showEvent(QShowEvent* event) final;
    // Enter on a focused button presses it (Press_Focused_Button); Enter in a field that has no
    // use for it presses OK; other keys as a dialog takes them.
    void keyPressEvent(QKeyEvent* event) override;
    // The field that holds the focus when the dialog opens: by default the first of the Tab
    // order that takes input (an edit, a check box, a list, a grid), not a button or a tab bar;
    // Btn_OK where there is none.
    virtual QWidget* First_Field() const;
    // Default: accept / reject at once. Overrides decide and then call Close_OK / Close_Cancel.
    virtual void Btn_OKClick();
    virtual void Btn_CancelClick();
    void Close_OK();
    void Close_Cancel();

    AppContext& ctx;

private:
    std::vector<TextBinding> bindings_;
    QVBoxLayout* bodyLayout_ = nullptr;
    void Put_Buttons_Last();
    void Focus_First_Field();

    bool cancelling_ = false;
    bool buttonsLast_ = false;
    bool opening_ = false;
};
