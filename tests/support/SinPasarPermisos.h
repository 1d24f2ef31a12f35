// The calling thread bound by the file permissions as any user is: a test run by the superuser
// cannot otherwise meet a folder it may not write into. Capabilities belong to each thread, so
// only what this thread does meanwhile is bound; other threads and started programs are not.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class SinPasarPermisos {
public:
    SinPasarPermisos()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
        bound[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, bound) == 0;
    }
    ~SinPasarPermisos()
    {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    SinPasarPermisos(const SinPasarPermisos &) = delete;
    SinPasarPermisos &operator=(const SinPasarPermisos &) = delete;
    // False when the thread's capabilities could not be read or changed.
    bool activo() const { return active_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool active_ = false;
};
