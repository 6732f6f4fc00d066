#include <gtest/gtest.h>

#include "fuzz/targets/fuzz_target.h"

namespace Mirrorling::Fuzz {
namespace {

class FuzzTarget : public testing::TestWithParam<const Target*> {};

// A seed that is refused would leave the fuzzer at the door.
TEST_P(FuzzTarget, AcceptsItsSeedsAndSurvivesThemCutShort) {
    const Target& target = *GetParam();
    const std::vector<std::string> seeds = target.seeds();
    ASSERT_FALSE(seeds.empty());
    for (const std::string_view seed : seeds) {
        EXPECT_TRUE(target.run(seed)) << seed.substr(0, 200);
        EXPECT_NO_THROW(target.run(seed.substr(0, seed.size() * 2 / 3))) << seed.substr(0, 200);
    }
    EXPECT_FALSE(target.run("nonsense"));
}

INSTANTIATE_TEST_SUITE_P(, FuzzTarget, testing::ValuesIn(kTargets),
                         [](const auto& test) { return std::string(test.param->name); });

}  // namespace
}  // namespace Mirrorling::Fuzz
