#pragma once

#include <deque>
#include <mutex>

#include "base/http.h"

namespace Sandbox {

/// What the sandbox has received. Safe to use from any thread.
class Journal {
public:
    explicit Journal(Path folder) : _folder(std::move(folder)) {}

    /// Adds a line to the file of that topic.
    void Append(const std::string& topic, const Json& entry);
    Json Entries(const std::string& topic) const;

    /// Requests carry tokens and passwords, so the latest are kept in memory and never written.
    void NoteRequest(const Request& request, const Reply& reply);
    Json Requests() const;
    void ForgetRequests();

private:
    const Path _folder;
    mutable std::mutex _mutex;
    std::deque<std::string> _requests;
};

}  // namespace Sandbox
