// libFuzzer's way into the targets. scripts/fuzz sets the two variables that it reads.

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>

#include "core/files.h"
#include "fuzz/targets/fuzz_target.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace Mirrorling::Fuzz {
namespace {

const Target* chosenTarget = nullptr;

constexpr std::string_view kAwkwardWords[] = {
    "0",          "1",           "2",          "3",          "-1",   "0.001", "0.5",   "255",   "256",
    "1000",       "65535",       "65536",      "2147483647", "1e38", "-1e38", "1e-40", "1e308", "9223372036854775807",
    "2147483648", "-2147483649", "4294967295", "null",       "true", "false", "[]",    "{}",    "\"\"",
    "self",       "parent",      "..",
};

bool IsInWord(unsigned char c) {
    return std::isalnum(c) || std::string_view("_.-@$/").find(c) != std::string_view::npos;
}

/// Most inputs are text that a changed byte only makes unreadable. Changing a whole word or line keeps it readable, and
/// so reaches the code behind the parser.
class TextMutator {
public:
    TextMutator(std::string_view text, unsigned seed) : _text(text), _random(seed) {}

    std::string Mutate() {
        switch (Below(6)) {
            case 0: return Replace(AnyWord(), AnyWord());
            case 1: return Replace(AnyLine(), "");
            case 2: return Replace(AnyLine().substr(0, 0), AnyLine());
            case 3: return Replace(AnyWord(), kAwkwardWords[Below(std::size(kAwkwardWords))]);
            default: return Replace(AnyNumber(), kAwkwardWords[Below(std::size(kAwkwardWords))]);
        }
    }

private:
    std::size_t Below(std::size_t limit) { return _random() % limit; }

    template <class Belongs>
    std::string_view RunAround(std::size_t place, Belongs belongs) const {
        std::size_t begin = std::min(place, _text.size()), end = begin;
        while (begin > 0 && belongs(_text[begin - 1])) --begin;
        while (end < _text.size() && belongs(_text[end])) ++end;
        return _text.substr(begin, end - begin);
    }

    std::string_view AnyWord() { return RunAround(Below(_text.size()), IsInWord); }
    std::string_view AnyNumber() { return RunAround(_text.find_first_of("0123456789", Below(_text.size())), IsInWord); }
    std::string_view AnyLine() {
        const std::string_view line = RunAround(Below(_text.size()), [](char c) { return c != '\n'; });
        return _text.substr(line.data() - _text.data(), line.size() + 1);
    }

    std::string Replace(std::string_view part, std::string_view replacement) const {
        return std::string(_text).replace(part.data() - _text.data(), part.size(), replacement);
    }

    std::string_view _text;
    std::mt19937 _random;
};

const Target& ChooseTarget() {
    const char* name = std::getenv("MIRRORLING_FUZZ_TARGET");
    const auto target = std::ranges::find(kTargets, name ? name : "", &Target::name);
    if (target != kTargets.end()) return **target;
    fmt::print(stderr, "MIRRORLING_FUZZ_TARGET names no target.\n");
    std::exit(EXIT_FAILURE);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    chosenTarget = &ChooseTarget();
    if (const char* folder = std::getenv("MIRRORLING_FUZZ_SEEDS")) {
        int number = 0;
        for (const std::string& seed : chosenTarget->seeds())
            WriteFile(fmt::format("{}/seed-{}", folder, ++number), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chosenTarget->run(AsText({data, size}));
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    if (size == 0 || seed % 3 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    return TextMutator(AsText({data, size}), seed).Mutate().copy(reinterpret_cast<char*>(data), maxSize);
}

}  // namespace Mirrorling::Fuzz
