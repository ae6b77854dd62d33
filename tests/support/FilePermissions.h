#pragma once
// File permissions that hold for a test even when it runs as root: while one
// of these lives, the calling thread (and threads it starts) loses the
// capabilities that let root read, write and list what its mode forbids, so
// a folder of mode 0333 cannot be listed and a file of mode 0000 cannot be
// opened, as for any player. For anyone else it changes nothing.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bopple::test {

class FilePermissionsHold {
public:
    FilePermissionsHold() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        lowered[0].effective &= ~kOverrides;
        changed_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~FilePermissionsHold() {
        if (changed_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    FilePermissionsHold(const FilePermissionsHold&) = delete;
    FilePermissionsHold& operator=(const FilePermissionsHold&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

} // namespace bopple::test
