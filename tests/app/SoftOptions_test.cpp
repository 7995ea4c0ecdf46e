/*
 * Tests the software options dialog and the helpers behind it: language places paged in sixes,
 * which update options are enabled, how page and question texts are joined, and how the dialog
 * handles language files, flags, ticks, OK and Cancel, and the update check against a local HTTP
 * server. OptionsFixture builds a model whose web server is the test's address and a TestContext
 * over it, and puts a recording URL opener and a real HTTP getter into the context before any
 * dialog reads it. Update tests get their dialog from Check_Dialog, click the check button and
 * then wait on Checking() until the answer has been shown.
 */
#include "app/SoftOptions.h"
#include "app/SoftOptionsLogic.h"
#include "common/VersionCheck.h"
#include "platform/HttpGetter.h"
#include "platform/UrlOpener.h"
#include "support/LocalHttpServer.h"
#include "support/MouseClick.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Placed in the context as its URL opener, so a link click opens nothing and each URL given to
// Open is kept in order for the test to count and compare.
class RecordingUrlOpener : public UrlOpener {
public:
    void Open(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};

// A model of our own (the web server is the test's), a context over it and the dialog.
struct OptionsFixture {
    // Tests that never check for updates keep the default address; those that do pass a local
    // server's base or a closed port.
    explicit OptionsFixture(const QString& webServer = QStringLiteral("http://127.0.0.1:1/"))
        : model(With_Server(webServer)), t(model)
    {
        // The context keeps pointers to the fixture's own members, so the fixture must outlive
        // every dialog built on t.ctx.
        t.ctx.Url_Opener = &urls;
        t.ctx.Http_Getter = &http;
    }
    static ModelConstants With_Server(const QString& server)
    {
        // The standard model, with only its web server replaced.
        ModelConstants m = Build_Model();
        m.Web_Server = server;
        return m;
    }
    QDir Lang() const { return QDir(t.ctx.state.Language_Dir); }
    // The dialog shown with both internet options on, ready for "Check Available Update".
    std::unique_ptr<TFSoftOptions> Check_Dialog(int timeoutMs = kVersionCheckTimeoutMs)
    {
        // Both ticks are needed, because Option_Enabling enables the check button only when
        // internet and update are both on.
        t.ctx.state.Enable_Internet = t.ctx.state.Enable_Update = true;
        auto d = std::make_unique<TFSoftOptions>(t.ctx);
        // Set before FormShow; the silent-server tests pass 400 or 300 ms so that the check ends
        // well inside their waits.
        d->Check_Timeout_Ms = timeoutMs;
        d->FormShow();
        return d;
    }
    // The default content is a single string line, enough for the file to be listed as a language.
    // The ASSERT in a void helper returns from the helper only; the calling test goes on.
    void Language_File(const QString& name, const QByteArray& text = "STR0 =Begin\n")
    {
        QFile f(Lang().filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void Flag(const QString& name, QColor colour)
    {
        // An 8x8 bitmap of one colour, so a test can tell which flag was loaded from the pixel at
        // (1, 1).
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(Lang().filePath(name), "BMP"));
    }

    ModelConstants model;
    TestContext t;
    RecordingUrlOpener urls;
    QtHttpGetter http;
};

// The names of the visible places only, in place order; hidden places drop out, so the list is
// what one page shows.
QStringList Shown_Names(const TFSoftOptions& d)
{
    QStringList out;
    for (QLabel* l : d.L_L)
        if (!l->isHidden()) out << l->text();
    return out;
}

}  // namespace

// Six places per page. With 7 languages: 2 pages, 6 on the first, 1 on the last; with 13: 3 pages
// and 1 on the last; with 0: no pages at all.
TEST(SoftOptionsLogic, PagingOfSixPlaces)
{
    struct Case {
        int n, pages, onFirst, onLast;
    };
    // For n = 0 the last-page check is skipped, and std::max(1, pages) below lets Next still be
    // tried from page 1.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 1, 1}, Case{6, 1, 6, 6}, Case{7, 2, 6, 1}, Case{12, 2, 6, 6},
                          Case{13, 3, 6, 1}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(LanguagePaging::Pages(c.n), c.pages);
        EXPECT_EQ(LanguagePaging::On_Page(c.n, 1), c.onFirst);
        if (c.pages > 0) {
            EXPECT_EQ(LanguagePaging::On_Page(c.n, c.pages), c.onLast);
        }
        // Never past the last page, never before the first.
        EXPECT_EQ(LanguagePaging::Next(std::max(1, c.pages), c.pages), std::max(1, c.pages));
        EXPECT_EQ(LanguagePaging::Prev(1), 1);
        EXPECT_FALSE(LanguagePaging::Next_Visible(std::max(1, c.pages), c.pages));
    }
    // Index counts from zero over all languages, places from 1: page 3, place 1 of 13 gives (3 -
    // 1) * 6 + 0 = 12; place 2 on that page is past the 13th language, so -1.
    EXPECT_EQ(LanguagePaging::Index(13, 3, 1), 12);
    EXPECT_EQ(LanguagePaging::Index(13, 3, 2), -1);
    // Page 2, place 6: (2 - 1) * 6 + 5 = 11. Place 0 and an empty list give -1.
    EXPECT_EQ(LanguagePaging::Index(13, 2, 6), 11);
    EXPECT_EQ(LanguagePaging::Index(13, 1, 0), -1);
    EXPECT_EQ(LanguagePaging::Index(0, 1, 1), -1);
}

TEST(SoftOptionsLogic, EnablingOfTheUpdateOptions)
{
    struct Case {
        bool internet, update, updateEnabled, checkEnabled;
    };
    // Internet off greys both, whatever the update tick says; internet on enables the update tick,
    // and the check button needs the update tick as well.
    for (const Case& c : {Case{false, false, false, false}, Case{false, true, false, false},
                          Case{true, false, true, false}, Case{true, true, true, true}}) {
        const OptionEnabling e = Option_Enabling(c.internet, c.update);
        EXPECT_EQ(e.Update_Enabled, c.updateEnabled);
        EXPECT_EQ(e.Check_Enabled, c.checkEnabled);
    }
}

TEST(SoftOptionsLogic, TextsAreJoinedAsTheyStand)
{
    TestContext t;
    // The page text is Text(305) + page + Text(306) + count, so "Page " + "2" + " / " + "3".
    EXPECT_EQ(Page_Text(t.ctx, 2, 3), QStringLiteral("Page 2 / 3"));
    EXPECT_EQ(Selected_Language_Text(t.ctx, QStringLiteral("English")), QStringLiteral("Selected Language : English"));
    EXPECT_EQ(Change_Language_Question(t.ctx, QStringLiteral("English"), QStringLiteral("Deutsch")),
              QStringLiteral("Do you want to change the Language from English to Deutsch?"));
    // A translated text with placeholders is not formatted.
    t.ctx.Lang_List.Set(305, QStringLiteral("%s %d "));
    // The number is appended after the translated text as it stands; "%s %d " is kept literally,
    // not filled in.
    EXPECT_EQ(Page_Text(t.ctx, 1, 1), QStringLiteral("%s %d 1 / 1"));
}

// Seven files in mixed case and order; the names are sorted without regard to case, so G, last in
// that order, is alone on page 2.
TEST(SoftOptions, SevenLanguagesMakeTwoPages)
{
    OptionsFixture f;
    for (const char* n : {"G.lng", "a.lng", "B.lng", "f.lng", "C.lng", "e.lng", "D.lng"}) f.Language_File(n);
    TFSoftOptions d(f.t.ctx);
    d.FormShow();
    EXPECT_EQ(Shown_Names(d), (QStringList{"a", "B", "C", "D", "e", "f"}));
    EXPECT_TRUE(d.Btn_Prev->isHidden());
    EXPECT_FALSE(d.Btn_Next->isHidden());
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Page 1 / 2"));

    d.Btn_Next->click();
    EXPECT_EQ(d.Show_Page, 2);
    EXPECT_EQ(Shown_Names(d), QStringList{"G"});
    EXPECT_FALSE(d.L_L[0]->isHidden());
    for (int i = 1; i < 6; ++i) {
        EXPECT_TRUE(d.L_L[size_t(i)]->isHidden()) << i;
        EXPECT_TRUE(d.I_L[size_t(i)]->isHidden()) << i;
    }
    EXPECT_TRUE(d.Btn_Next->isHidden());
    EXPECT_FALSE(d.Btn_Prev->isHidden());
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Page 2 / 2"));

    // Btn_NextClick is called directly with either button as sender: with Next on the last page
    // and with Prev on page 1 the page does not move.
    d.Btn_NextClick(d.Btn_Next);  // already on the last page
    EXPECT_EQ(d.Show_Page, 2);
    d.Btn_Prev->click();
    EXPECT_EQ(d.Show_Page, 1);
    d.Btn_NextClick(d.Btn_Prev);
    EXPECT_EQ(d.Show_Page, 1);
}

TEST(SoftOptions, SixLanguagesOnePageWithoutPaging)
{
    OptionsFixture f;
    for (const char* n : {"a.lng", "b.lng", "c.lng", "d.lng", "e.lng", "f.lng"}) f.Language_File(n);
    TFSoftOptions d(f.t.ctx);
    d.FormShow();
    EXPECT_EQ(Shown_Names(d).size(), 6);
    EXPECT_TRUE(d.Btn_Prev->isHidden());
    EXPECT_TRUE(d.Btn_Next->isHidden());
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Page 1 / 1"));
    // Places at their design positions: left column, then right column.
    EXPECT_EQ(d.I_L[1]->geometry(), QRect(26, 94, 48, 48));
    EXPECT_EQ(d.L_L[5]->pos(), QPoint(310, 164));
}

TEST(SoftOptions, NoLanguageFolderShowsNothingToChoose)
{
    OptionsFixture f;
    QDir(f.t.ctx.state.Language_Dir).removeRecursively();
    TFSoftOptions d(f.t.ctx);
    d.FormShow();
    EXPECT_TRUE(Shown_Names(d).isEmpty());
    // With no languages the page count is 0 while the page shown stays 1.
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Page 1 / 0"));
    EXPECT_TRUE(d.Btn_Prev->isHidden());
    EXPECT_TRUE(d.Btn_Next->isHidden());
    // Places are numbered from 1; clicking one with no language behind it asks nothing.
    d.LangClick(1);  // no question: nothing to choose
    EXPECT_TRUE(f.t.prompt.Empty());
}

TEST(SoftOptions, FlagsOwnThenDefaultThenNone)
{
    OptionsFixture f;
    f.Language_File(QStringLiteral("Alpha.lng"));
    // Upper-case extensions are found like lower-case ones, both for the language file and for its
    // flag.
    f.Language_File(QStringLiteral("Beta.LNG"));
    f.Language_File(QStringLiteral("Gamma.lng"));
    f.Language_File(QStringLiteral("Locked.lng"));
    // A file its owner may only read is left out of the list.
    QFile::setPermissions(f.Lang().filePath(QStringLiteral("Locked.lng")), QFileDevice::ReadOwner);
    f.Flag(QStringLiteral("Alpha.bmp"), Qt::red);
    f.Flag(QStringLiteral("Beta.BMP"), Qt::green);
    // Gamma has a broken flag file: the name stays, the picture goes.
    QFile broken(f.Lang().filePath(QStringLiteral("Gamma.bmp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    TFSoftOptions d(f.t.ctx);
    d.FormShow();
    EXPECT_EQ(Shown_Names(d), (QStringList{"Alpha", "Beta", "Gamma"}));  // the read-only file is not listed
    EXPECT_EQ(d.I_L[0]->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(d.I_L[1]->pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
    EXPECT_TRUE(d.I_L[2]->isHidden());
    EXPECT_FALSE(d.L_L[2]->isHidden());

    // Without its own flag a language shows the default one.
    QFile::remove(f.Lang().filePath(QStringLiteral("Alpha.bmp")));
    // The default flag is a .bmp, not a .lng, so it adds no language; FormShow runs again to pick
    // it up.
    f.Flag(QStringLiteral("DefaultFlag.bmp"), Qt::blue);
    d.FormShow();
    EXPECT_FALSE(d.I_L[0]->isHidden());
    EXPECT_EQ(d.I_L[0]->pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
}

TEST(SoftOptions, FirstShowingNamesTheSavedLanguage)
{
    OptionsFixture f;
    f.t.ctx.state.Language_Name = QStringLiteral("Italiano");
    // Built but not shown: the label has only the fixed text and nothing after it.
    TFSoftOptions d(f.t.ctx);
    // Before any showing the label holds the text alone.
    EXPECT_EQ(d.L_Sel_Lang->text(), QStringLiteral("Selected Language : "));
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Page 1 / 1"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Software Options"));
    EXPECT_EQ(d.PC_Options->tabText(1), QStringLiteral("Connection Options"));
    // The plain Qt show is enough to fill in the saved language and bring the language tab to the
    // front.
    d.show();
    EXPECT_EQ(d.L_Sel_Lang->text(), QStringLiteral("Selected Language : Italiano"));
    EXPECT_EQ(d.PC_Options->currentWidget(), d.TS_Language);
    d.hide();
}

TEST(SoftOptions, LanguageSwitchAppliesAtOnceAndIsSavedOnlyOnOk)
{
    OptionsFixture f;
    f.Language_File(QStringLiteral("English.lng"));
    f.Language_File(QStringLiteral("Deutsch.lng"),
                    "STR300 =Software-Optionen\nSTR304 =Gew\xC3\xA4hlte Sprache : \xC2\xB6\nSTR305 =Seite \xC2\xB6\n"
                    "STR316 =Sprache wechseln von \xC2\xB6\nSTR317 =\xC2\xB6 nach \xC2\xB6\n");
    TFSoftOptions d(f.t.ctx);
    int relabels = 0;
    // Counts each relabelling the dialog asks for while still relabelling it, so the window title
    // and labels follow the new table.
    d.Change_Language = [&] {
        ++relabels;
        d.Set_Lang();
    };
    d.FormShow();
    ASSERT_EQ(Shown_Names(d), (QStringList{"Deutsch", "English"}));

    // No: nothing changes.
    f.t.prompt.No(QStringLiteral("Do you want to change the Language from English to Deutsch?"));
    d.LangClick(1);
    EXPECT_EQ(relabels, 0);
    EXPECT_EQ(f.t.ctx.Text(300), QStringLiteral("Software Options"));

    // Yes: the table is German at once, everything relabelled, the saved language untouched.
    f.t.prompt.Yes(QStringLiteral("Do you want to change the Language from English to Deutsch?"));
    // L_L is counted from 0, so L_L[0] is Deutsch, the same place that LangClick(1) chooses.
    Mouse_Click(d.L_L[0]);
    EXPECT_EQ(relabels, 1);
    EXPECT_EQ(d.Language_In_Use, QStringLiteral("Deutsch"));
    EXPECT_EQ(f.t.ctx.Text(300), QStringLiteral("Software-Optionen"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Software-Optionen"));
    EXPECT_EQ(d.L_Sel_Lang->text(), QStringLiteral("Gewählte Sprache : Deutsch"));
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Seite 1 / 1"));
    // The saved language changes only when OK is clicked.
    EXPECT_EQ(f.t.ctx.state.Language_Name, QStringLiteral("English"));

    // Cancel: the saved language stays English, the texts stay German.
    d.Btn_Cancel->click();
    EXPECT_EQ(f.t.ctx.state.Language_Name, QStringLiteral("English"));
    EXPECT_EQ(f.t.ctx.Text(300), QStringLiteral("Software-Optionen"));

    // The next showing starts again from the saved language; the question uses the new texts.
    d.FormShow();
    EXPECT_EQ(d.Language_In_Use, QStringLiteral("English"));
    f.t.prompt.Yes(QStringLiteral("Sprache wechseln von English nach Deutsch?"));
    d.LangClick(1);
    d.Btn_OK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(f.t.ctx.state.Language_Name, QStringLiteral("Deutsch"));

    // Back to English: slots that German had translated show the English texts again.
    d.FormShow();
    // Yes with no text answers whichever question is asked; place 2 is English in sorted order.
    f.t.prompt.Yes();
    d.LangClick(2);
    EXPECT_EQ(f.t.ctx.Text(300), QStringLiteral("Software Options"));
    // Slot 305 comes back although the English file here holds only STR0: the built-in texts are
    // restored before the file is read.
    EXPECT_EQ(f.t.ctx.Text(305), QStringLiteral("Page "));
}

// Without a mouse: Tab reaches the languages by their names in the order of the places, and Space
// or Enter chooses one as a click does (after the same question).
TEST(SoftOptions, TheKeyboardReachesAndChoosesALanguage)
{
    OptionsFixture f;
    f.Language_File(QStringLiteral("English.lng"));
    f.Language_File(QStringLiteral("Deutsch.lng"), "STR300 =Software-Optionen\n");
    f.Language_File(QStringLiteral("Espanol.lng"), "STR300 =Opciones\n");
    TFSoftOptions d(f.t.ctx);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_EQ(Shown_Names(d), (QStringList{"Deutsch", "English", "Espanol"}));
    // The first place gets focus by hand; two Tabs from it reach the third place, so the Tab order
    // follows the places.
    d.L_L[0]->setFocus();
    QTest::keyClick(d.L_L[0], Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.L_L[2]);
    f.t.prompt.No(QStringLiteral("Do you want to change the Language from English to Espanol?"));
    QTest::keyClick(d.L_L[2], Qt::Key_Space);
    EXPECT_EQ(f.t.ctx.Text(300), QStringLiteral("Software Options"));
    f.t.prompt.Yes(QStringLiteral("Do you want to change the Language from English to Espanol?"));
    QTest::keyClick(d.L_L[2], Qt::Key_Return);
    EXPECT_EQ(d.Language_In_Use, QStringLiteral("Espanol"));
    EXPECT_EQ(f.t.ctx.Text(300), QStringLiteral("Opciones"));
    // Choosing a language leaves the dialog open: result() is still 0 until OK or Cancel, and
    // reject() closes it here.
    EXPECT_EQ(d.result(), 0);  // the window stays open: OK or Cancel decide
    d.reject();
}

TEST(SoftOptions, ChoosingTheLanguageInUseAsksAndReloads)
{
    OptionsFixture f;
    f.Language_File(QStringLiteral("English.lng"), "STR301 =Options of the software\n");
    TFSoftOptions d(f.t.ctx);
    d.FormShow();
    f.t.prompt.Yes(QStringLiteral("Do you want to change the Language from English to English?"));
    d.LangClick(1);
    // Choosing the language already in use still asks and reads its file again, so the new STR301
    // reaches the description label.
    EXPECT_EQ(d.L_SW_Desc->text(), QStringLiteral("Options of the software"));
}

TEST(SoftOptions, LanguageFileDeletedMeanwhileFallsBackToEnglishTexts)
{
    OptionsFixture f;
    f.Language_File(QStringLiteral("Deutsch.lng"), "STR300 =Software-Optionen\n");
    TFSoftOptions d(f.t.ctx);
    d.FormShow();
    // The file is removed after it has been listed, so the click finds it missing.
    QFile::remove(f.Lang().filePath(QStringLiteral("Deutsch.lng")));
    f.t.prompt.Yes();
    d.LangClick(1);
    EXPECT_EQ(f.t.ctx.Text(300), QStringLiteral("Software Options"));
    EXPECT_EQ(f.t.ctx.state.Language_Name, QStringLiteral("English"));
    // The user is told, and what the window says is selected is what is shown, and what OK saves.
    EXPECT_EQ(f.t.prompt.Texts(Prompt::Kind::Warning),
              QStringList{"The language file " + f.Lang().filePath(QStringLiteral("Deutsch.lng")) +
                          " is no longer there: the texts are shown in English, and that is the selected language. "
                          "Put the file back in its folder to choose its language."});
    EXPECT_EQ(d.L_Sel_Lang->text(), QStringLiteral("Selected Language : English"));
    d.Btn_OK->click();
    EXPECT_EQ(f.t.ctx.state.Language_Name, QStringLiteral("English"));
}

TEST(SoftOptions, EnablingFollowsTheTicksAndOkCommitsThem)
{
    OptionsFixture f;
    AppState& s = f.t.ctx.state;
    s.Enable_Internet = true;
    s.Enable_Update = true;
    s.Enable_Jump_Field_Tables = false;
    s.Double_Click_Auto_Size = true;
    TFSoftOptions d(f.t.ctx);
    d.FormShow();
    // At FormShow the ticks and enabling come from the state, and the answer label of the update
    // check starts hidden.
    EXPECT_TRUE(d.CB_En_Con->isChecked());
    EXPECT_TRUE(d.CB_Update->isEnabled());
    EXPECT_TRUE(d.Btn_Check_Update->isEnabled());
    EXPECT_TRUE(d.CB_DoubleClick_Auto_Size->isChecked());
    EXPECT_TRUE(d.LL_Check_Update->isHidden());

    // Greying does not clear the update tick; OK takes it as it stands, even while it is disabled.
    d.CB_En_Con->click();  // untick internet: both go grey at once, the tick below stays
    EXPECT_FALSE(d.CB_Update->isEnabled());
    EXPECT_TRUE(d.CB_Update->isChecked());
    EXPECT_FALSE(d.Btn_Check_Update->isEnabled());
    d.CB_En_Con->click();
    d.CB_Update->click();  // untick update: only the button goes grey
    EXPECT_TRUE(d.CB_Update->isEnabled());
    EXPECT_FALSE(d.Btn_Check_Update->isEnabled());
    d.CB_Update->click();
    d.CB_En_Con->click();
    d.CB_Soft_Set_Jump_Table->click();
    d.CB_DoubleClick_Auto_Size->click();

    // Nothing reaches the state before OK.
    EXPECT_TRUE(s.Enable_Internet);
    EXPECT_FALSE(s.Enable_Jump_Field_Tables);
    d.Btn_OK->click();
    EXPECT_FALSE(s.Enable_Internet);
    EXPECT_TRUE(s.Enable_Update) << "a disabled tick is still taken";
    EXPECT_TRUE(s.Enable_Jump_Field_Tables);
    EXPECT_FALSE(s.Double_Click_Auto_Size);
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
}

TEST(SoftOptions, CancelLeavesTheFlags)
{
    OptionsFixture f;
    AppState& s = f.t.ctx.state;
    TFSoftOptions d(f.t.ctx);
    d.FormShow();
    d.CB_En_Con->click();
    d.CB_Update->click();
    d.CB_Soft_Set_Jump_Table->click();
    // Ticks changed before reject() never reach the state, whose flags stay false here.
    d.reject();  // the close box and Esc land here
    EXPECT_FALSE(s.Enable_Internet);
    EXPECT_FALSE(s.Enable_Update);
    EXPECT_FALSE(s.Enable_Jump_Field_Tables);
    // The next showing takes the state again.
    d.FormShow();
    // FormShow reads the state again: internet unticked, so the update tick is greyed.
    EXPECT_FALSE(d.CB_En_Con->isChecked());
    EXPECT_FALSE(d.CB_Update->isEnabled());
}

TEST(SoftOptions, CheckButtonShowsTheAnswerWithoutBlocking)
{
    LocalHttpServer server;
    OptionsFixture f(server.Base());
    auto dialog = f.Check_Dialog();
    TFSoftOptions& d = *dialog;

    // The server's answer is set before the click; this one is taken as a newer version and shows
    // a link to the download page.
    server.Answer(200, "VER. 1.109\r\n");
    d.Btn_Check_Update->click();
    EXPECT_TRUE(d.Checking());
    // While the request runs, the whole tab control is disabled and is enabled again when the
    // answer comes.
    EXPECT_FALSE(d.PC_Options->isEnabled()) << "inputs wait while the server answers";
    ASSERT_TRUE(Wait_Until([&] { return !d.Checking(); }));
    EXPECT_TRUE(d.PC_Options->isEnabled());
    EXPECT_FALSE(d.LL_Check_Update->isHidden());
    EXPECT_EQ(d.LL_Check_Update->text(),
              Link_Markup(Download_Page_Url(f.model), QStringLiteral("New Version Available. Click Here for more Details")));
    EXPECT_TRUE(d.LL_Check_Update->text().contains(QStringLiteral("Home/download/download.asp#GWQ417")));

    server.Answer(200, "VER. 1.108");
    d.Btn_Check_Update->click();
    ASSERT_TRUE(Wait_Until([&] { return !d.Checking(); }));
    // The no-update answer is plain text, not markup.
    EXPECT_EQ(d.LL_Check_Update->textFormat(), Qt::PlainText);
    EXPECT_EQ(d.LL_Check_Update->text(), QStringLiteral("No Update Available"));

    // The label stays until the dialog is shown again.
    d.FormShow();
    EXPECT_TRUE(d.LL_Check_Update->isHidden());
}

TEST(SoftOptions, CheckAgainstASilentServerEndsAsNoUpdateAndTheWindowKeepsRunning)
{
    LocalHttpServer server;
    server.Set_Mode(LocalHttpServer::Mode::Silent);
    OptionsFixture f(server.Base());
    auto dialog = f.Check_Dialog(400);
    TFSoftOptions& d = *dialog;
    int ticks = 0;
    QTimer ticker;
    // A 20 ms timer runs beside the check; at least 5 ticks by the end show that the event loop
    // was not blocked during the 400 ms timeout.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    d.Btn_Check_Update->click();
    ASSERT_TRUE(Wait_Until([&] { return !d.Checking(); }, 5000));
    EXPECT_GE(ticks, 5) << "the event loop kept running during the check";
    EXPECT_EQ(d.LL_Check_Update->text(), QStringLiteral("No Update Available"));
    EXPECT_TRUE(d.PC_Options->isEnabled());
}

TEST(SoftOptions, AnswerOfAnEarlierShowingIsDropped)
{
    LocalHttpServer server;
    server.Set_Mode(LocalHttpServer::Mode::Silent);
    OptionsFixture f(server.Base());
    auto dialog = f.Check_Dialog(300);
    TFSoftOptions& d = *dialog;
    d.Btn_Check_Update->click();
    // FormShow during the check enables the inputs at once; after the 300 ms timeout has passed,
    // the first check's late result must not show the label.
    d.FormShow();  // closed and shown again before the server answered
    EXPECT_TRUE(d.PC_Options->isEnabled());
    Wait_Until([] { return false; }, 700);
    EXPECT_TRUE(d.LL_Check_Update->isHidden());
}

TEST(SoftOptions, RefusedConnectionShowsNoUpdate)
{
    // A local port with nothing listening, so the connection is refused, which ends as no update.
    OptionsFixture f(QStringLiteral("http://127.0.0.1:") + QString::number(Closed_Local_Port()) + QLatin1Char('/'));
    auto d = f.Check_Dialog();
    d->Btn_Check_Update->click();
    ASSERT_TRUE(Wait_Until([&] { return !d->Checking(); }));
    EXPECT_EQ(d->LL_Check_Update->text(), QStringLiteral("No Update Available"));
}

TEST(SoftOptions, LinkTextIsEscapedAndOnlyTheDownloadPageOpens)
{
    LocalHttpServer server;
    server.Answer(200, "VER. 9.000");
    OptionsFixture f(server.Base());
    // Slot 314, the text of the new-version link, is set to markup pointing elsewhere.
    f.t.ctx.Lang_List.Set(314, QStringLiteral("<a href=\"file:///etc/passwd\">Update</a>"));
    auto dialog = f.Check_Dialog();
    TFSoftOptions& d = *dialog;
    d.Btn_Check_Update->click();
    ASSERT_TRUE(Wait_Until([&] { return !d.Checking(); }));
    const QString markup = d.LL_Check_Update->text();
    // Exactly one anchor, the dialog's own; the translated text appears escaped inside it.
    EXPECT_EQ(markup.count(QStringLiteral("<a ")), 1) << markup.toStdString();
    EXPECT_TRUE(markup.contains(QStringLiteral("&lt;a href=&quot;file:///etc/passwd&quot;&gt;")));

    // Whatever URL the label reports, only the download page is passed to the URL opener.
    Q_EMIT d.LL_Check_Update->linkActivated(QStringLiteral("file:///etc/passwd"));
    ASSERT_EQ(f.urls.opened.size(), 1u);
    EXPECT_EQ(f.urls.opened[0], Download_Page_Url(f.model));
}

TEST(SoftOptions, EveryTextItUsesIsBuiltIn)
{
    TestContext t;
    TFSoftOptions d(t.ctx);
    // Each text the dialog binds to a widget, and each slot from 300 to 321 that it puts together
    // in code, has a built-in English text.
    for (const TextBinding& b : d.Text_Bindings()) EXPECT_TRUE(Has_Builtin_Text(b.text)) << b.text;
    // The texts put together in code: the language labels, the answers of the check, the question.
    for (int n = 300; n <= 321; ++n) EXPECT_TRUE(Has_Builtin_Text(n)) << n;
    // The page and question joins rely on these separators keeping their spaces.
    EXPECT_EQ(t.ctx.Text(306), QStringLiteral(" / "));
    EXPECT_EQ(t.ctx.Text(317), QStringLiteral(" to "));
}

// The English file the build puts into the program folder: English is offered beside another
// language, and choosing it again brings back every built-in text, including slots that the other
// language filled and English leaves blank.
TEST(SoftOptions, TheBuiltEnglishFileIsOfferedAndSwitchingBackRestoresEveryText)
{
    OptionsFixture f;
    // The English file made by the build is copied into the language folder, so English is offered
    // beside Deutsch.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MARVANE_ENGLISH_LNG), f.Lang().filePath("English.lng")));
    // The literal is split after \xB6 because a hex escape takes every hex digit that follows, and
    // "f" would otherwise be read as part of it. Slot 80 is one that English leaves blank.
    f.Language_File(QStringLiteral("Deutsch.lng"),
                    "STR0 =Anfang\nSTR9 =Keine Konfiguration ge\xC3\xB6" "ffnet\nSTR300 =Software-Optionen\n"
                    "STR80 =nur auf Deutsch\nSTR3599 =Ende\n");
    TFSoftOptions d(f.t.ctx);
    d.Change_Language = [&] { d.Set_Lang(); };
    d.FormShow();
    ASSERT_EQ(Shown_Names(d), (QStringList{"Deutsch", "English"}));

    f.t.prompt.Yes();
    Mouse_Click(d.L_L[0]);
    ASSERT_EQ(f.t.ctx.Text(0), QStringLiteral("Anfang"));
    ASSERT_EQ(f.t.ctx.Text(80), QStringLiteral("nur auf Deutsch"));

    f.t.prompt.Yes(QStringLiteral("Do you want to change the Language from Deutsch to English?"));
    Mouse_Click(d.L_L[1]);
    EXPECT_EQ(d.Language_In_Use, QStringLiteral("English"));
    TLangList builtin;
    builtin.Load_Default_Lang();
    // After switching back, every slot equals the built-in table, including slot 80, which German
    // had filled.
    for (int n = 0; n < TLangList::Num_Lang_Str; ++n) EXPECT_EQ(f.t.ctx.Text(n), builtin[n]) << n;
    // The trailing space of the built-in text is kept.
    EXPECT_EQ(f.t.ctx.Text(9), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Software Options"));
}
