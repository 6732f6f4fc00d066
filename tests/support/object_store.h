#pragma once

#include <memory>
#include <string>

#include "support/ready_child.h"

namespace Mirrorling {

/// An object store made by others (the test tool "object-store"), run as a child process on loopback: its own server
/// keeps the objects, a real signer makes the presigned POSTs, and a check in front of it refuses a form whose
/// signature, policy or fields the real store would refuse. Plain HTTP.
class ObjectStore {
public:
    ObjectStore();
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    /// The store's address, without a trailing slash.
    const std::string& Url() const { return _child->Url(); }

private:
    std::unique_ptr<ReadyChild> _child;
};

}  // namespace Mirrorling
