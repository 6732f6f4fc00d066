#include "faults.h"

namespace Sandbox {

void Faults::Add(Fault fault) {
    const std::lock_guard lock(_mutex);
    _faults.push_back(std::move(fault));
}

void Faults::Clear() {
    const std::lock_guard lock(_mutex);
    _faults.clear();
    _stalled = 0;
    ++_clearings;
    _cleared.notify_all();
}

int Faults::Stalled() const {
    const std::lock_guard lock(_mutex);
    return _stalled;
}

Reply Faults::Apply(const Request& request, const std::function<Reply()>& serve) {
    std::unique_lock lock(_mutex);
    const std::optional<Fault> fault = Draw(request);
    if (fault && fault->kind == Fault::Kind::Answer) return fault->reply;
    if (fault && fault->kind == Fault::Kind::Stall) {
        ++_stalled;
        _cleared.wait(lock, [this, before = _clearings] { return _clearings != before; });
    }
    lock.unlock();

    Reply reply = serve();
    reply.cutShort = fault && fault->kind == Fault::Kind::Cut;
    return reply;
}

std::optional<Fault> Faults::Draw(const Request& request) {
    for (Fault& fault : _faults) {
        if (fault.times == 0 || request.target.find(fault.match) == std::string::npos) continue;
        if (!fault.method.empty() && fault.method != request.method) continue;
        if (!std::bernoulli_distribution(fault.chance)(fault.random)) continue;
        if (fault.times > 0) --fault.times;
        return fault;
    }
    return std::nullopt;
}

}  // namespace Sandbox
