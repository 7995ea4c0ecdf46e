#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>

// Moves the test process into a mount namespace of its own, whose mounts reach no other process.
// False with the reason where the system does not let us.
inline bool Private_Mount_Namespace(std::string& why)
{
    if (::unshare(CLONE_NEWNS) != 0) {
        why = std::string("no mount namespace: ") + std::strerror(errno);
        return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("mounts cannot be made private: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// A small file system of a test's own (tmpfs) mounted on a folder, in a mount namespace of the
// test process alone, so that nothing outside the test sees it: a disk that fills up, or one that
// becomes read-only, for real. Where the system does not let us make one, Why_Not() says why and
// the test skips.
class Private_Tmpfs {
public:
    Private_Tmpfs(const QString& folder, const char* options) : at_(QFile::encodeName(folder))
    {
        if (!Private_Mount_Namespace(why_)) return;
        if (::mount("tmpfs", at_.constData(), "tmpfs", 0, options) != 0) {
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

// A file mounted onto itself, in a mount namespace of the test process alone: it reads and can
// be copied as before, but it cannot be moved or replaced (EBUSY), as an immutable file.
class Private_Pinned_File {
public:
    explicit Private_Pinned_File(const QString& file) : at_(QFile::encodeName(file))
    {
        if (Private_Mount_Namespace(why_)) {
            if (::mount(at_.constData(), at_.constData(), nullptr, MS_BIND, nullptr) == 0)
                mounted_ = true;
            else
                why_ = std::string("no bind mount: ") + std::strerror(errno);
        }
    }
    ~Private_Pinned_File()
    {
        if (mounted_) ::umount2(at_.constData(), MNT_DETACH);
    }
    Private_Pinned_File(const Private_Pinned_File&) = delete;
    Private_Pinned_File& operator=(const Private_Pinned_File&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why_Not() const { return why_; }

private:
    QByteArray at_;
    bool mounted_ = false;
    std::string why_;
};
