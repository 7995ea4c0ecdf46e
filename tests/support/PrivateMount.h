#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>

// A small file system of a test's own (tmpfs) mounted on a folder, in a mount namespace of the
// test process alone, so that nothing outside the test sees it: a disk that fills up, or one that
// becomes read-only, for real. Where the system does not let us make one, Why_Not() says why and
// the test skips.
class Private_Tmpfs {
public:
    Private_Tmpfs(const QString& folder, const char* options) : at_(QFile::encodeName(folder))
    {
        if (::unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace: ") + std::strerror(errno);
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            // our mounts must not reach the system's namespace
            why_ = std::string("mounts cannot be made private: ") + std::strerror(errno);
        } else if (::mount("tmpfs", at_.constData(), "tmpfs", 0, options) != 0) {
            why_ = std::string("no tmpfs: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~Private_Tmpfs()
    {
        if (mounted_) ::umount2(at_.constData(), MNT_DETACH);
    }
    Private_Tmpfs(const Private_Tmpfs&) = delete;
    Private_Tmpfs& operator=(const Private_Tmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why_Not() const { return why_; }
    bool Remount_Read_Only() const
    {
        return ::mount(nullptr, at_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray at_;
    bool mounted_ = false;
    std::string why_;
};
