#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class HttpGetter;
struct ModelConstants;

// The version check: asks the maker's web server which software version it publishes for this
// model and tells whether that one is newer than ours. It never blocks: the request runs in the
// background and the answer comes through a callback. Every failure means "no newer version".

constexpr int kVersionCheckTimeoutMs = 10000;
// The server answers one short line; anything longer is not a version reply.
constexpr qint64 kVersionReplyMaxBytes = 256;

// `Conv_Version`: the version number of a text such as "VER. 1.108" or "1.108" (1108), or -1.
// The part after the first blank (or the whole text) is trimmed; its 1st, 3rd, 4th and 5th
// characters must be decimal digits. Shorter texts give -1.
int Conv_Version(const QString& text);

// The reply parser: the version that a reply body publishes, or -1 when it publishes none. Only
// "VER. d.ddd" (the "VER." in any letter case) or a bare "d.ddd" count, with blanks and line
// breaks around them; anything else (an error page, more digits, trailing text) is no version.
// "VER. 0.000" gives 0: nothing published.
int Published_Version(const QByteArray& reply);

// True when the reply publishes a version newer than ownVersion (e.g. "1.108").
bool Is_Newer_Version(const QByteArray& reply, const QString& ownVersion);

// The fixed addresses below the model's web server.
QUrl Version_Check_Url(const ModelConstants& model);  // home/download/GetversionSW.asp?nomesw=<SW_Name>
QUrl Download_Page_Url(const ModelConstants& model);  // Home/download/download.asp#<HW_Code>
QUrl Home_Page_Url(const ModelConstants& model);      // HOME/default.asp?frompg=<SW_Code>

// Rich-text markup of a link label: an anchor to target showing text; both are escaped, so a
// translated text cannot add markup or another link.
QString Link_Markup(const QUrl& target, const QString& text);

// `Check_Version`: starts the request and returns at once. done(newer) runs later, exactly once,
// on the calling thread, unless context is destroyed first. timeoutMs bounds the whole exchange.
void Check_Version(HttpGetter& http, const ModelConstants& model, QObject* context,
                   std::function<void(bool newer)> done, int timeoutMs = kVersionCheckTimeoutMs);
