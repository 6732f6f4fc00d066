/*
 * Runs a table of raw status strings through StandingOf. A failure word outranks the step it
 * belongs to, so calc_failure is Failed while calc_queued is Computing, and link_done, unlike
 * upload_done, is Linked.
 */
#include "export/avatar_standing.h"

#include <gtest/gtest.h>

namespace Vorn::GamesExport {
namespace {

TEST(AvatarStanding, AFailureCountsBeforeAnythingElseInTheStatus) {
    using enum AvatarStanding;
    const std::pair<const char*, AvatarStanding> cases[] = {
        {"upload_failure", Failed}, {"calc_failure", Failed},   {"inited", Failed},
        {"upload_done", Computing}, {"calc_queued", Computing}, {"calc_processing", Computing},
        {"link_ok", Linked},        {"link_done", Linked},      {"embedded", Embedded},
        {"calc_ok", Ready},
    };
    for (const auto& [status, standing] : cases) EXPECT_EQ(StandingOf(status), standing) << status;
}

}  // namespace
}  // namespace Vorn::GamesExport
