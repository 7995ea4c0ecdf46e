/*
 * Asks the model's web server which software version it publishes and compares it with the
 * program's own version. The three addresses are fixed paths resolved below `Web_Server`, with a
 * query or fragment taken from the model constants. A reply counts only in the strict forms that
 * `Published_Version` accepts. `Check_Version` builds the request, and its callback turns any
 * failed request or unreadable reply into "not newer".
 */
#include "common/VersionCheck.h"

#include "common/ModelConstants.h"
#include "platform/HttpGetter.h"
#include "platform/Trim.h"

#include <QUrlQuery>

namespace {
bool Is_Digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// One digit, a dot and three digits, nothing else.
bool Is_Version_Text(const QString& v)
{
    // Exactly five characters: "1.108" passes, while "1.1080" and "v1.10" fail.
    return v.size() == 5 && Is_Digit(v[0]) && v[1] == QLatin1Char('.') && Is_Digit(v[2]) && Is_Digit(v[3]) &&
           Is_Digit(v[4]);
}

QUrl Below_Server(const ModelConstants& model, const QString& path)
{
    QString base = model.Web_Server;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return QUrl(base).resolved(QUrl(path));
}
}  // namespace

int Conv_Version(const QString& text)
{
    // Only the part after the first blank is read, so "VER. 1.108" becomes "1.108".
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString v = Trim_Blanks(blank >= 0 ? text.mid(blank + 1) : text);
    // The second character is the separator and is not looked at.
    if (v.size() < 5) return -1;
    if (!Is_Digit(v[0]) || !Is_Digit(v[2]) || !Is_Digit(v[3]) || !Is_Digit(v[4])) return -1;
    // Each digit keeps its place value: "1.108" gives 1*1000 + 1*100 + 0*10 + 8 = 1108.
    return (v[0].unicode() - '0') * 1000 + (v[2].unicode() - '0') * 100 + (v[3].unicode() - '0') * 10 +
           (v[4].unicode() - '0');
}

int Published_Version(const QByteArray& reply)
{
    const QString r = Trim_Blanks(QString::fromLatin1(reply));
    static const QString kPrefix = QStringLiteral("VER. ");
    // The prefixed form is exactly ten characters, the five of "VER. " plus five. Conv_Version
    // then drops the prefix itself at the first blank.
    const bool prefixed = r.size() == 10 && r.startsWith(kPrefix, Qt::CaseInsensitive) && Is_Version_Text(r.mid(5));
    if (!prefixed && !Is_Version_Text(r)) return -1;
    return Conv_Version(r);
}

bool Is_Newer_Version(const QByteArray& reply, const QString& ownVersion)
{
    const int own = Conv_Version(ownVersion);
    const int published = Published_Version(reply);
    // "VER. 0.000" publishes 0, never newer than a valid own version.
    return own != -1 && published > 0 && published > own;
}

QUrl Version_Check_Url(const ModelConstants& model)
{
    QUrl url = Below_Server(model, QStringLiteral("home/download/GetversionSW.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("nomesw"), model.SW_Name);
    url.setQuery(q);
    return url;
}

QUrl Download_Page_Url(const ModelConstants& model)
{
    QUrl url = Below_Server(model, QStringLiteral("Home/download/download.asp"));
    url.setFragment(model.HW_Code);
    return url;
}

QUrl Home_Page_Url(const ModelConstants& model)
{
    QUrl url = Below_Server(model, QStringLiteral("HOME/default.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("frompg"), model.SW_Code);
    url.setQuery(q);
    return url;
}

QString Link_Markup(const QUrl& target, const QString& text)
{
    // The URL is percent-encoded first and then HTML-escaped, so an "&" between query items
    // becomes "&amp;" inside the attribute.
    return QStringLiteral("<a href=\"") + target.toString(QUrl::FullyEncoded).toHtmlEscaped() + QStringLiteral("\">") +
           text.toHtmlEscaped() + QStringLiteral("</a>");
}

void Check_Version(HttpGetter& http, const ModelConstants& model, QObject* context,
                   std::function<void(bool newer)> done, int timeoutMs)
{
    HttpGetRequest request;
    request.url = Version_Check_Url(model);
    request.accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    request.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    request.timeoutMs = timeoutMs;
    request.maxBytes = kVersionReplyMaxBytes;
    // The own version is captured by value, so the model need not outlive the request. A failed
    // request (ok false) reports false.
    http.Get(request, context, [own = model.SW_Version, done = std::move(done)](const HttpGetResult& result) {
        if (done) done(result.ok && Is_Newer_Version(result.body, own));
    });
}
