#pragma once
#include <QUrl>

// Opens a web page in the user's default browser. A browser that cannot be started is not
// reported.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const QUrl& url) = 0;
};

// The desktop's own handler (QDesktopServices); only http and https addresses are handed over.
class DesktopUrlOpener : public UrlOpener {
public:
    void Open(const QUrl& url) override;
};
