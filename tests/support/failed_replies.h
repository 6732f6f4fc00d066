#pragma once

#include <string>
#include <vector>

#include "support/sandbox.h"

namespace Mirrorling {

/// One way in which a request fails: with a reply that can't be read, or with none.
struct FailedReply {
    std::string name;
    /// Has the requests that `match` names fail so, until the sandbox's faults are cleared.
    void (*apply)(Sandbox& sandbox, const std::string& match);
};

/// A gateway's page with status 200, an empty body, `{}`, `null`, a 503 and a cut connection.
inline const std::vector<FailedReply>& FailedReplies() {
    static const std::vector<FailedReply> replies = {
        {"a gateway's page",
         [](Sandbox& sandbox, const std::string& match) {
             sandbox.Answer(match, {200,
                                    "<!DOCTYPE html>\n<html><body><h1>Bad gateway</h1></body></html>\n",
                                    {{"Content-Type", "text/html"}}});
         }},
        {"an empty body", [](Sandbox& sandbox, const std::string& match) { sandbox.Answer(match, {200, ""}); }},
        {"{}", [](Sandbox& sandbox, const std::string& match) { sandbox.Answer(match, {200, "{}"}); }},
        {"null", [](Sandbox& sandbox, const std::string& match) { sandbox.Answer(match, {200, "null"}); }},
        {"503", [](Sandbox& sandbox, const std::string& match) { sandbox.Fail(match, 503); }},
        {"a cut connection", [](Sandbox& sandbox, const std::string& match) { sandbox.Cut(match); }},
    };
    return replies;
}

}  // namespace Mirrorling
