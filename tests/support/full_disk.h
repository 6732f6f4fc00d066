#pragma once

#include <sys/resource.h>

#include <csignal>

namespace Mirrorling {

/// While it lives, no file of this process can grow beyond `room` bytes.
class FullDisk {
public:
    explicit FullDisk(rlim_t room) : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_limit);
        const rlimit lowered{room, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    FullDisk(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::signal(SIGXFSZ, _handler);
    }

private:
    void (*_handler)(int);
    rlimit _limit{};
};

}  // namespace Mirrorling
