#pragma once
#include <csignal>
#include <sys/resource.h>

// A file-size limit stands in for a full disk: a write past it fails with EFBIG, as a write to
// a full disk fails with ENOSPC, and the signal the kernel would send is ignored meanwhile.
class File_Size_Limit {
public:
    explicit File_Size_Limit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~File_Size_Limit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    File_Size_Limit(const File_Size_Limit&) = delete;
    File_Size_Limit& operator=(const File_Size_Limit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};
