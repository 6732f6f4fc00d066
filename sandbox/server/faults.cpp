/*
 * Decides for each request whether a planned fault spoils it. Apply draws a fault under the mutex,
 * waits if it is a stall, and then answers itself or calls the service. Release wakes the waiting
 * requests by appending an ending, which each finds by the count it noted before waiting.
 */
#include "faults.h"

namespace Sandbox {

void Faults::Add(Fault fault) {
    const std::lock_guard lock(_mutex);
    _faults.push_back(std::move(fault));
}

void Faults::Clear() {
    {
        const std::lock_guard lock(_mutex);
        _faults.clear();
    }
    // The lock above is gone by now, as Release takes the same mutex.
    Release(std::nullopt);
}

void Faults::Release(std::optional<Fault> ending) {
    const std::lock_guard lock(_mutex);
    _stalled = 0;
    _endings.push_back(std::move(ending));
    _cleared.notify_all();
}

int Faults::Stalled() const {
    const std::lock_guard lock(_mutex);
    return _stalled;
}

Reply Faults::Apply(const Request& request, const std::function<Reply()>& serve) {
    std::unique_lock lock(_mutex);
    std::optional<Fault> fault = Draw(request);
    if (fault && fault->kind == Fault::Kind::Stall) {
        ++_stalled;
        const size_t before = _endings.size();
        _cleared.wait(lock, [&] { return _endings.size() != before; });
        // After two earlier releases this reads the third, index 2, even if more have followed.
        fault = _endings[before];
    }
    // The service runs unlocked, so a slow one holds up no other request.
    lock.unlock();
    if (fault && fault->kind == Fault::Kind::Answer) return fault->reply;

    Reply reply = serve();
    reply.cutShort = fault && fault->kind == Fault::Kind::Cut;
    return reply;
}

std::optional<Fault> Faults::Draw(const Request& request) {
    for (Fault& fault : _faults) {
        if (fault.times == 0 || request.target.find(fault.match) == std::string::npos) continue;
        if (!fault.method.empty() && fault.method != request.method) continue;
        // With skip 2 and times 1, the third match is struck; a skipped request may still meet a
        // later fault.
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        if (!std::bernoulli_distribution(fault.chance)(fault.random)) continue;
        if (fault.times > 0) --fault.times;
        return fault;
    }
    return std::nullopt;
}

}  // namespace Sandbox
