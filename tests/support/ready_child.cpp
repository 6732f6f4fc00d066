/*
 * Forks a program with its standard output on a pipe and blocks until the first line tells whether
 * it is up. `_child` is positive only while there is a process to signal and reap.
 */
#include "support/ready_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace Mirrorling {
namespace {

constexpr std::string_view kReady = "ready ";

// End of file also ends the line, so a child that dies early yields a short or empty text.
std::string ReadLine(int descriptor) {
    std::string line;
    for (char c; TEMP_FAILURE_RETRY(read(descriptor, &c, 1)) == 1 && c != '\n';) line += c;
    return line;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ReadyChild::ReadyChild(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment) {
    std::vector<std::string> command = {program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // These pointers borrow from `command` and `environment`, which must live until the exec.
    const std::vector<char*> argv = Pointers(command), envp = Pointers(environment);

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("Cannot create a pipe");
    const pid_t parent = getpid();
    _child = fork();
    if (_child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output[1], STDOUT_FILENO);
        // Had the parent died before `prctl`, its death signal would never come; a changed parent
        // id reveals that.
        if (getppid() == parent) execvpe(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // With this copy left open, `ReadLine` would never see the end of a dead child's output.
    close(output[1]);
    const std::string line = ReadLine(output[0]);
    close(output[0]);
    if (!line.starts_with(kReady)) {
        // A constructor that throws gets no destructor call, so the child is reaped here.
        Stop();
        throw std::runtime_error(program + " did not start");
    }
    _url = line.substr(kReady.size());
}

void ReadyChild::Stop(int signal) {
    if (_child <= 0) return;
    kill(_child, signal);
    TEMP_FAILURE_RETRY(waitpid(_child, nullptr, 0));
    _child = 0;
}

}  // namespace Mirrorling
