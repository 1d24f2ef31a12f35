// The size this process may give a file, lowered for the life of the object: a write past it fails
// as on a full disk (SIGXFSZ is ignored meanwhile, so the write reports it instead of ending the
// process).
#pragma once

#include <csignal>

#include <sys/resource.h>

class LimiteTamano {
public:
    explicit LimiteTamano(long long bytes)
    {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite = antes_;
        limite.rlim_cur = static_cast<rlim_t>(bytes);
        activo_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteTamano()
    {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteTamano(const LimiteTamano &) = delete;
    LimiteTamano &operator=(const LimiteTamano &) = delete;

    bool activo() const { return activo_; }

private:
    struct rlimit antes_ {};
    void (*senal_)(int) = nullptr;
    bool activo_ = false;
};
