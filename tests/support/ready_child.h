#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Mirrorling {

/// A server run as a child process for a test. It is killed with the test process, and it says it is up by printing
/// "ready URL" as its first line.
class ReadyChild {
public:
    /// Starts `program` (searched on PATH) with `arguments` and the environment `environment` (each "NAME=VALUE"), and
    /// waits for its first line. Throws when it prints anything else or ends first.
    ReadyChild(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment);
    ~ReadyChild() { Stop(); }
    ReadyChild(const ReadyChild&) = delete;
    ReadyChild& operator=(const ReadyChild&) = delete;

    const std::string& Url() const { return _url; }
    /// Ends the child with `signal` and waits for it; does nothing once it has ended.
    void Stop(int signal = 9);

private:
    std::string _url;
    pid_t _child = 0;
};

}  // namespace Mirrorling
