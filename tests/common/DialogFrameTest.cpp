#include "common/DialogFrame.h"
#include "common/TypingRule.h"
#include "text/Language.h"

#include "support/TestContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A dialog that refuses to close on Cancel until allowed, counting how often it was asked.
class GuardedDialog : public DialogFrame {
public:
    explicit GuardedDialog(AppContext& ctx) : DialogFrame(ctx) {}
    int cancelCalls = 0;
    int okCalls = 0;
    bool allowCancel = false;

protected:
    void Btn_CancelClick() override
    {
        ++cancelCalls;
        if (allowCancel) Close_Cancel();
    }
    void Btn_OKClick() override
    {
        ++okCalls;
        Close_OK();
    }
};

}  // namespace

TEST(DialogFrame, FrameWidgetsCarryTheirNamesAndSoftwareCode)
{
    TestContext t;
    DialogFrame d(t.ctx);
    for (const char* name : {"P_Title", "L_SW_Code", "L_SW_Desc", "P_Button", "Btn_OK", "Btn_Cancel"})
        EXPECT_NE(d.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(d.L_SW_Code->text(), t.ctx.state.SW_Code);
    EXPECT_FALSE(d.L_SW_Code->text().isEmpty());
}

TEST(DialogFrame, SetLangAppliesEveryBindingFromTheCurrentTable)
{
    TestContext t;
    DialogFrame d(t.ctx);
    auto* label = new QLabel(d.P_Body);
    auto* box = new QCheckBox(d.P_Body);
    auto* edit = new QLineEdit(d.P_Body);
    auto* model = new QStandardItemModel(0, 3, &d);
    auto* view = new QTableView(d.P_Body);
    view->setModel(model);
    d.Bind_Frame_Texts(400, 401, 402, 403, 404, 405);
    d.Bind_Text(label, TextProp::Caption, 10);
    d.Bind_Text(box, TextProp::Caption, 11);
    d.Bind_Text(box, TextProp::Hint, 12);
    d.Bind_Text(edit, TextProp::Hint, 13);
    d.Bind_Text(view, TextProp::Header, 14, 2);
    d.Bind_Text(view, TextProp::Header, 15, 7);  // no such column: ignored, no crash

    for (int n : {400, 401, 402, 403, 404, 405, 10, 11, 12, 13, 14}) t.ctx.Lang_List.Set(n, QStringLiteral("T%1").arg(n));
    d.Set_Lang();
    EXPECT_EQ(d.windowTitle(), "T400");
    EXPECT_EQ(d.L_SW_Desc->text(), "T401");
    EXPECT_EQ(d.Btn_OK->text(), "T402");
    EXPECT_EQ(d.Btn_Cancel->text(), "T403");
    EXPECT_EQ(d.Btn_OK->toolTip(), "T404");
    EXPECT_EQ(d.Btn_Cancel->toolTip(), "T405");
    EXPECT_EQ(label->text(), "T10");
    EXPECT_EQ(box->text(), "T11");
    EXPECT_EQ(box->toolTip(), "T12");
    EXPECT_EQ(edit->toolTip(), "T13");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "T14");

    // A language change: the same bindings fetch the new texts.
    t.ctx.Lang_List.Set(10, QStringLiteral("Neu"));
    d.Set_Lang();
    EXPECT_EQ(label->text(), "Neu");
}

TEST(DialogFrame, EscAndCloseBoxGoThroughTheCancelHandler)
{
    TestContext t;
    GuardedDialog d(t.ctx);
    d.show();

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &esc);
    EXPECT_EQ(d.cancelCalls, 1);
    EXPECT_FALSE(d.isHidden()) << "the handler refused: the dialog stays";

    EXPECT_FALSE(d.close());  // the close box
    EXPECT_EQ(d.cancelCalls, 2);
    EXPECT_FALSE(d.isHidden());

    d.Btn_Cancel->click();
    EXPECT_EQ(d.cancelCalls, 3);
    EXPECT_FALSE(d.isHidden());

    d.allowCancel = true;
    EXPECT_TRUE(d.close());
    EXPECT_EQ(d.cancelCalls, 4);
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(DialogFrame, OkHandlerDecidesTheResult)
{
    TestContext t;
    GuardedDialog d(t.ctx);
    d.show();
    d.Btn_OK->click();
    EXPECT_EQ(d.okCalls, 1);
    EXPECT_EQ(d.cancelCalls, 0);
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(DialogFrame, ModalExecEndsThroughTheHandlers)
{
    TestContext t;
    GuardedDialog d(t.ctx);
    d.allowCancel = true;
    QTimer::singleShot(0, &d, [&d] { d.close(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.cancelCalls, 1);
}

// The friend through which the window system's events reach a widget: a restore from the task bar
// arrives as a spontaneous show event.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event)
{
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace {
// A dialog whose showing resets what the user typed, as a list editor re-reads its file.
class ResettingDialog : public DialogFrame {
public:
    explicit ResettingDialog(AppContext& ctx) : DialogFrame(ctx) { edit = new QLineEdit(P_Body); }
    QLineEdit* edit = nullptr;
    int shows = 0;
    void FormShow() override
    {
        ++shows;
        edit->setText(QStringLiteral("stored"));
    }
};
}  // namespace

TEST(DialogFrame, RestoringAMinimisedDialogKeepsWhatTheUserTyped)
{
    TestContext t;
    ResettingDialog d(t.ctx);
    d.show();
    EXPECT_EQ(d.shows, 1);
    d.edit->setText(QStringLiteral("typed, not saved"));
    // Minimised and restored: the window system hides and shows the dialog again.
    QHideEvent hide;
    qt_sendSpontaneousEvent(&d, &hide);
    QShowEvent restore;
    qt_sendSpontaneousEvent(&d, &restore);
    EXPECT_EQ(d.shows, 1);
    EXPECT_EQ(d.edit->text(), "typed, not saved");
    // A new showing by the program starts afresh.
    d.hide();
    d.show();
    EXPECT_EQ(d.shows, 2);
    EXPECT_EQ(d.edit->text(), "stored");
}

// Closed and opened again, a dialog stands where the user (through the window system) left it,
// however often it is opened. Checked where the
// platform draws frames around windows, since only there frame and client area differ.
TEST(DialogFrame, ReopensWhereItWasClosed)
{
    TestContext t;
    DialogFrame d(t.ctx);
    d.resize(400, 300);
    d.show();
    QCoreApplication::processEvents();
    if (d.frameGeometry() == d.geometry()) GTEST_SKIP() << "the platform reports no window frames";
    // Moved by the user: the window system moves the window itself.
    d.windowHandle()->setFramePosition(QPoint(311, 173));
    QCoreApplication::processEvents();
    ASSERT_EQ(d.pos(), QPoint(311, 173));
    const QRect client = d.geometry();
    for (int opening = 1; opening <= 3; ++opening) {
        d.reject();
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.pos(), QPoint(311, 173)) << "opening " << opening;
        EXPECT_EQ(d.geometry(), client) << "opening " << opening;
    }
    // The same through exec(), as the main window opens its dialogs.
    QTimer::singleShot(0, &d, [&d] { d.accept(); });
    d.exec();
    QTimer::singleShot(0, &d, [&d] {
        EXPECT_EQ(d.pos(), QPoint(311, 173));
        d.accept();
    });
    d.exec();
}

// A paste (or a key) refused for want of room is told with the numbers that hold for what the
// user put in: the pasted text's own length, the room its selection leaves, and the field's typing
// limit; a field holding a longer value read from a file says so rather than calling that length
// its limit; a key that the field's capitals make longer is told as typed. Each beside a control
// that was told right before.
TEST(DialogFrame, ARefusedPasteOrKeyIsToldWithTheTrueNumbers)
{
    const QString seventeen = "abcdefghijklmnopq";
    const QString forty = QString("gw-") + QString(37, 'x');
    const struct {
        const char* what;
        int limit;
        TypingRule::Case textCase;
        QString before;     // loaded as read from a file
        int selFrom, selTo;  // the selection before the paste (from == to: the cursor)
        QString put;        // pasted, or typed when it is one character
        int text;           // the text told
        QStringList args;
    } cases[] = {
        {"17 pasted over a selected abcdefgh it begins with", 16, TypingRule::Case::As_Typed, "abcdefgh", 0, 8, seventeen,
         3700, {"17", "16", "16"}},
        {"17 pasted over a selected abcdefgh in the middle", 16, TypingRule::Case::As_Typed, "12abcdefgh34", 2, 10,
         "abcdefgh" + seventeen.mid(8), 3700, {"17", "12", "16"}},
        {"control: 17 pasted into an empty field", 16, TypingRule::Case::As_Typed, "", 0, 0, seventeen, 3700,
         {"17", "16", "16"}},
        {"9 pasted over 5 of a 40-character value read from a file", 31, TypingRule::Case::As_Typed, forty, 35, 40,
         "123456789", 3940, {"9", "5", "31", "40"}},
        {"a key the capitals make two characters", 16, TypingRule::Case::Upper, "ABCDEFGHIJKLMNO", 15, 15,
         QString(QChar(0xDF)), 3941, {"\"SS\"", "2", "1", "16"}},
        // U+0130 (capital I with a dot) is two characters in lower case; U+00DF (sharp s) is "SS" in capitals.
        {"8 pasted that lower case makes 16, in an empty field of 15", 15, TypingRule::Case::Lower, "", 0, 0,
         QString(8, QChar(0x130)), 3971, {"8", "16", "15", "15"}},
        {"4 pasted over a selected ab that capitals make 8, in a field of 8", 8, TypingRule::Case::Upper, "12AB", 2, 4,
         QString(4, QChar(0xDF)), 3971, {"4", "8", "6", "8"}},
        {"4 pasted that capitals make 8, into a 40-character value read from a file", 31, TypingRule::Case::Upper, forty.toUpper(), 35, 40,
         QString(4, QChar(0xDF)), 3972, {"4", "8", "5", "31", "40"}},
        {"control: 4 pasted that capitals leave 4, over a selected ab in a field of 5", 5, TypingRule::Case::Upper, "12AB", 2, 4,
         "abcd", 3700, {"4", "3", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        DialogFrame frame(t.ctx);
        auto* edit = new QLineEdit(&frame);
        auto* rule = new TypingRule(edit, c.limit, c.textCase, false);
        frame.show();
        rule->Load(c.before);
        edit->setFocus();
        edit->setSelection(c.selFrom, c.selTo - c.selFrom);
        if (c.put.size() == 1) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.put);
            QCoreApplication::sendEvent(edit, &press);
        } else {
            QApplication::clipboard()->setText(c.put);
            edit->paste();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->text(), c.before);
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{Fill_Text_List(t.ctx.Text(c.text), c.args)});
    }
}
