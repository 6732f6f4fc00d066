// A raise to 8 handlers against a bare loop over 8 std::functions. Goal: at most 3 times as long, and no allocation.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/app_run.h"
#include "figure.h"
#include "framework/events/channels.h"

namespace {

using namespace Mirrorling;

constexpr int kHandlers = 8;
constexpr int kRaises = 1'000'000;
constexpr int kRounds = 15;

// Counts calls of the operator new below. It is kept per thread, so what other threads allocate
// meanwhile doesn't enter the count.
thread_local std::size_t allocations = 0;

struct Listener : Owner {
    // DoNotOptimize keeps the store alive. Without it the compiler could drop the work of the bare
    // loop.
    void Hear(float value) { benchmark::DoNotOptimize(last = value); }

    float last = 0;
};

}  // namespace

// Replaces the global operator new for the whole program. Since malloc(0) may return null, which
// would be taken for a lack of memory, an empty request asks for one byte.
void* operator new(std::size_t size) {
    ++allocations;
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

int main() {
    const AppRun run;
    const Ref<FloatObjectEvent> channel = Create<FloatObjectEvent>();
    Listener listeners[kHandlers];
    std::vector<std::function<void(float)>> functions;
    for (Listener& listener : listeners) {
        channel->OnEvent.Add(&listener, &Listener::Hear);
        functions.emplace_back([&listener](float value) { listener.Hear(value); });
    }

    std::size_t allocatedByRaises = 0;
    const auto raise = [&] {
        // Only the difference across the raises is added, so the vectors that Compare grows
        // between rounds don't count.
        const std::size_t before = allocations;
        for (int i = 0; i < kRaises; ++i) channel->Invoke(static_cast<float>(i));
        allocatedByRaises += allocations - before;
    };
    const auto loop = [&] {
        for (int i = 0; i < kRaises; ++i) {
            for (const auto& function : functions) function(static_cast<float>(i));
        }
    };
    Bench::Compare("channel-raise", kRounds, raise, loop);

    // One allocation in any round makes the program fail, after the figure has been printed.
    if (allocatedByRaises == 0) return 0;
    std::fprintf(stderr, "The raises allocated %zu times\n", allocatedByRaises);
    return 1;
}
