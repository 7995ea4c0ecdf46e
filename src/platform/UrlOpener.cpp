#include "platform/UrlOpener.h"

#include <QDesktopServices>

void DesktopUrlOpener::Open(const QUrl& url)
{
    // Only web pages: a file or custom-scheme address would start some other program.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return;
    QDesktopServices::openUrl(url);
}
