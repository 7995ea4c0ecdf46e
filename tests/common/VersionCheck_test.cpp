/*
 * Tests the update check. Version texts are turned into numbers, and a server reply must publish a
 * version in an exact form before it can count as newer than the program's own. The fixed
 * addresses of each model's pages and the link markup are built and escaped. The asynchronous
 * check also runs against a local HTTP server. Run_Check drives Check_Version with a real HTTP
 * getter and records when the call returned, when the callback first ran and how often it ran. The
 * network tests use this to tell an answer given later from one given inside the call, and to
 * catch a second answer.
 */
#include "common/ModelConstants.h"
#include "common/VersionCheck.h"
#include "platform/HttpGetter.h"
#include "support/LocalHttpServer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <optional>

// The cases fix the conversion: a digit, any separator, then three digits, read as digit × 1000
// plus the three-digit number ("1.108" gives 1000 + 108 = 1108). A leading "VER. " is allowed. Any
// other character in those places gives -1, and so does a text too short to hold them.
TEST(VersionCheck, ConvVersionReadsDigitOneThreeFourFive)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"VER. 1.108", 1108},
        {"1.108", 1108},
        {"VER. 0.000", 0},
        {"VER. 9.999", 9999},
        {"VER.   2.000  \r\n", 2000},  // the part after the first blank is trimmed
        {"VER. 1,108", 1108},          // the separator is not looked at
        {"VER. 1.108abc", 1108},       // only five characters are read
        {"VER. 10.05", -1},
        {"VER. a.bcd", -1},
        {"VER. +.108", -1},
        {"VER. $.1AB", -1},
        {"VER. 1.10", -1},  // too short: never read past the end
        {"VER. 1", -1},
        {"VER. ", -1},
        {"", -1},
        {" ", -1},
        {"1.1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Latin-1 turns each byte of the case text into one character, so the places the cases
        // count are those of the bytes.
        EXPECT_EQ(Conv_Version(QString::fromLatin1(c.text)), c.expected);
    }
}

// Published_Version is stricter than Conv_Version. The reply is trimmed of blanks and line ends,
// and what is left must be one version, optionally after "VER. " in either letter case with
// exactly one blank. A comma separator, a fifth digit, a trailing word, a second blank or a
// following line all give -1.
TEST(VersionCheck, OnlyTheExactReplyFormPublishesAVersion)
{
    struct Case {
        QByteArray reply;
        int published;
        bool newerThan1108;
    };
    const Case cases[] = {
        {"VER. 1.109", 1109, true},
        {"VER. 1.108", 1108, false},
        {"VER. 1.107", 1107, false},
        {"VER. 0.000", 0, false},
        {"ver. 0.000", 0, false},
        {"ver. 1.200", 1200, true},
        {"\r\n\r\nVER. 2.000\r\n\r\n", 2000, true},
        {"  VER. 2.000\t", 2000, true},
        {"1.200", 1200, true},
        {"", -1, false},
        {"\r\n", -1, false},
        {"garbage", -1, false},
        {"VER. 10.05", -1, false},
        {"VER. 1.1099", -1, false},
        {"VER. 1.109 beta", -1, false},
        {"VER.  1.109", -1, false},
        {"VER. 1,109", -1, false},
        {"VERS 1.109", -1, false},
        {"Error 5.001", -1, false},
        {"<html><body>Error 5.0001</body></html>", -1, false},
        {"VER. 1.109\r\n<html>", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        EXPECT_EQ(Published_Version(c.reply), c.published);
        // Is_Newer_Version compares the published number with the own version converted the same
        // way: 1109 against 1108 is newer, 1108 is not. A reply that publishes nothing (-1) is
        // never newer than 1108.
        EXPECT_EQ(Is_Newer_Version(c.reply, QStringLiteral("1.108")), c.newerThan1108);
    }
    // An own version that does not convert never reports a newer one.
    EXPECT_FALSE(Is_Newer_Version("VER. 9.999", QString()));
    // "1.10" is one character short of the form, so the own version does not convert and even 9999
    // is not reported as newer.
    EXPECT_FALSE(Is_Newer_Version("VER. 9.999", QStringLiteral("1.10")));
}

// Each address is the server address followed by a fixed path. The query of the version check
// carries the model's SW_Name, and the fragment of the download page carries its HW_Code.
TEST(VersionCheck, AddressesAreTheFixedPathsBelowTheServer)
{
    ModelConstants m = Build_Model();
    m.Web_Server = QStringLiteral("https://www.velanto.com/");
    EXPECT_EQ(Version_Check_Url(m).toString(),
              QStringLiteral("https://www.velanto.com/home/download/GetversionSW.asp?nomesw=CTQ417"));
    EXPECT_EQ(Download_Page_Url(m).toString(), QStringLiteral("https://www.velanto.com/Home/download/download.asp#GWQ417"));
    EXPECT_EQ(Home_Page_Url(m).toString(), QStringLiteral("https://www.velanto.com/HOME/default.asp?frompg=CTQ417"));

    // A server address with a path and without the closing slash keeps its path.
    m.Web_Server = QStringLiteral("http://127.0.0.1:8080/base");
    // The fixed path is joined straight onto "/base", so the server's own path stays in front of
    // it.
    EXPECT_EQ(Version_Check_Url(m).toString(),
              QStringLiteral("http://127.0.0.1:8080/base/home/download/GetversionSW.asp?nomesw=CTQ417"));

    // Every model of the family asks with its own codes.
    for (const ModelConstants& row : Model_Table()) {
        SCOPED_TRACE(row.Model.toStdString());
        EXPECT_FALSE(row.Web_Server.isEmpty());
        EXPECT_TRUE(Version_Check_Url(row).toString().endsWith(QStringLiteral("?nomesw=") + row.SW_Name));
        EXPECT_EQ(Download_Page_Url(row).fragment(), row.HW_Code);
    }
}

// Both the target and the text are escaped, so markup inside the text cannot add a second link. In
// the target, & becomes &amp; and a double quote becomes %22. In the text, <, >, & and double
// quotes become entities.
TEST(VersionCheck, LinkMarkupEscapesTextAndTarget)
{
    const QString markup = Link_Markup(QUrl(QStringLiteral("https://h.example/a.asp?x=1&y=\"2\"#F")),
                                       QStringLiteral("New <a href=\"file:///x\">here</a> & \"now\""));
    // Exactly one opening and one closing tag show that the <a> written inside the text stayed
    // text.
    EXPECT_EQ(markup.count(QStringLiteral("<a ")), 1);
    EXPECT_EQ(markup.count(QStringLiteral("</a>")), 1);
    EXPECT_TRUE(markup.startsWith(QStringLiteral("<a href=\"https://h.example/a.asp?x=1&amp;y=%222%22#F\">")))
        << markup.toStdString();
    EXPECT_TRUE(markup.contains(QStringLiteral("New &lt;a href=&quot;file:///x&quot;&gt;here&lt;/a&gt; &amp; &quot;now&quot;")))
        << markup.toStdString();
    EXPECT_TRUE(markup.endsWith(QStringLiteral("</a>")));
}

namespace {
// Runs one Check_Version against the given server address and waits for its answer.
struct CheckRun {
    // How many times the callback ran; each network test expects exactly one.
    int calls = 0;
    bool newer = false;
    int callsAtReturn = 0;  // an answer given before the check returned would count here
    // Time from starting the check until Check_Version returned; a call that blocked on the
    // network would make this as long as the time-out.
    qint64 returnedAfterMs = 0;
    // Time until the first answer came, or until the wait gave up.
    qint64 answeredAfterMs = 0;
};

// Builds a model whose server is the given address and starts Check_Version with a context object
// that lives until Run_Check returns. It then waits for the callback. The wait allows 5000 ms past
// the time-out, so a check whose time-out fires still answers in time, and one that never answers
// ends the wait instead of hanging.
CheckRun Run_Check(const QString& server, int timeoutMs = kVersionCheckTimeoutMs)
{
    ModelConstants m = Build_Model();
    m.Web_Server = server;
    QtHttpGetter http;
    QObject context;
    CheckRun run;
    QElapsedTimer clock;
    clock.start();
    Check_Version(http, m, &context, [&](bool newer) {
        ++run.calls;
        run.newer = newer;
    }, timeoutMs);
    // Taken right after the call: a callback run from inside Check_Version would already show in
    // calls here.
    run.returnedAfterMs = clock.elapsed();
    run.callsAtReturn = run.calls;
    Wait_Until([&] { return run.calls > 0; }, timeoutMs + 5000);
    run.answeredAfterMs = clock.elapsed();
    Wait_Until([] { return false; }, 50);  // a second answer would show here
    return run;
}
}  // namespace

// One server answers each case in turn. Only a 200 status with a short reply in the exact form,
// newer than 1.108, means newer. A 404 or 500 carrying a valid version does not.
TEST(VersionCheck, CheckAgainstALocalServer)
{
    struct Case {
        int status;
        QByteArray body;
        bool newer;
    };
    const Case cases[] = {
        {200, "VER. 1.109", true},
        {200, "\r\nVER. 2.000\r\n", true},
        {200, "VER. 1.108", false},
        {200, "VER. 1.000", false},
        {200, "VER. 0.000", false},
        {200, "", false},
        {200, "garbage", false},
        {200, "VER. 1.109" + QByteArray(400, ' ') + "x", false},  // not a short reply
        {404, "VER. 1.109", false},
        {500, "VER. 1.109", false},
    };
    // Answer replaces the reply before each run, and the requests the server recorded are checked
    // after the loop.
    LocalHttpServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.left(40).toStdString() + " / " + std::to_string(c.status));
        server.Answer(c.status, c.body);
        const CheckRun run = Run_Check(server.Base());
        EXPECT_EQ(run.calls, 1);
        EXPECT_EQ(run.newer, c.newer);
        EXPECT_EQ(run.callsAtReturn, 0) << "the check answers later, never from within the call";
    }
    // The first request shows what the check sends: a GET of the fixed path with the model's name,
    // and the Accept and User-Agent headers word for word.
    ASSERT_FALSE(server.Requests().empty());
    const auto& req = server.Requests().front();
    EXPECT_EQ(req.method, QByteArray("GET"));
    EXPECT_EQ(req.target, QByteArray("/home/download/GetversionSW.asp?nomesw=CTQ417"));
    EXPECT_EQ(req.Header("Accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    EXPECT_EQ(req.Header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
}

TEST(VersionCheck, RefusedConnectionMeansNoUpdate)
{
    // Nothing listens on the port from Closed_Local_Port, so the connection is refused; the check
    // must still answer once, with no update.
    const CheckRun run =
        Run_Check(QStringLiteral("http://127.0.0.1:") + QString::number(Closed_Local_Port()) + QLatin1Char('/'));
    EXPECT_EQ(run.calls, 1);
    EXPECT_FALSE(run.newer);
}

TEST(VersionCheck, ServerThatNeverAnswersEndsAtTheTimeOutWithoutBlocking)
{
    LocalHttpServer server;
    server.Set_Mode(LocalHttpServer::Mode::Silent);
    // The server takes the connection but never replies. With a 500 ms time-out, the call must
    // return before 400 ms and the one answer must come no earlier than 450 ms, which leaves 50 ms
    // for timer slack.
    const CheckRun run = Run_Check(server.Base(), 500);
    // A call that blocked would return only at the time-out.
    EXPECT_EQ(run.callsAtReturn, 0);
    EXPECT_LT(run.returnedAfterMs, 400);
    EXPECT_EQ(run.calls, 1);
    EXPECT_FALSE(run.newer);
    EXPECT_GE(run.answeredAfterMs, 450);
}
