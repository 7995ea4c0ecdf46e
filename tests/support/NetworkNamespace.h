#pragma once
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <unistd.h>

// Moves the calling thread into a network namespace of its own, made here: it holds only a
// loopback interface that is down, so that nothing the test sends can leave it and no address is
// reachable. The thread goes back to its namespace when this ends. Where the system does not let
// us, Why_Not() says why and the test skips.
class Private_Network_Namespace {
public:
    Private_Network_Namespace()
    {
        home_ = ::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
        if (home_ < 0) {
            why_ = std::string("the network namespace cannot be opened: ") + std::strerror(errno);
            return;
        }
        if (::unshare(CLONE_NEWNET) != 0) {
            why_ = std::string("no network namespace: ") + std::strerror(errno);
            return;
        }
        entered_ = true;
    }
    ~Private_Network_Namespace()
    {
        if (entered_) (void)::setns(home_, CLONE_NEWNET);
        if (home_ >= 0) ::close(home_);
    }
    Private_Network_Namespace(const Private_Network_Namespace&) = delete;
    Private_Network_Namespace& operator=(const Private_Network_Namespace&) = delete;

    bool Entered() const { return entered_; }
    const std::string& Why_Not() const { return why_; }

private:
    int home_ = -1;
    bool entered_ = false;
    std::string why_;
};
