// A link that the app is opened with, through the real handlers. For a short link, the second part of the input is the
// short-link service's reply.

#include "accounts/messaging/avatar_deep_link_event.h"
#include "accounts/messaging/link_data.h"
#include "core/url.h"
#include "engine/content/asset_library.h"
#include "engine/scene/object_template.h"
#include "fuzz/targets/small_run.h"
#include "platform/links/http/http_dynamic_links.h"

namespace Mirrorling::Fuzz {
namespace {

using Messaging::LinkData;

constexpr int kDeliveryFrames = 4;

std::vector<std::string> Seeds() {
    return {"https://app.example/deeplink/avatar?avatar_id=a1&token=t%2F1",
            "mirrorling://app.example:80/stage/deeplink/vendor?id=quillo-pro#top",
            "https://app.example/deeplink/avatar_and_vendor?vendor_id=ostrel&avatar_id=a1&token=t|1",
            JoinParts({"https://host.example/l/CODE", R"({"link": "https://app.example/deeplink/vendor?id=quillo"})"})};
}

void RequireOneSegment(std::string_view text) {
    const std::optional<std::string> segment = EncodeUrlComponent(text);
    // Text that the encoder refuses gives no segment, so there is nothing to check.
    if (!segment) return;
    // A percent sign is missing from this list because escapes are written with it: "t/1" becomes
    // "t%2F1".
    Require(segment->find_first_of("/?#&= ") == segment->npos, "a value from a link cannot change a URL");
    Require(DecodeUrlComponent(*segment) == text, "encoding loses nothing");
}

bool Run(std::string_view input) {
    const std::string link(TakePart(input));
    // The link has to be taken off first, since what is left of the input becomes the canned
    // replies.
    SmallRun run(input);
    Provide<DynamicLinks>(std::make_unique<HttpDynamicLinks>(std::vector{link}));
    Instantiate(*AssetLibrary::OfApp().Load<ObjectTemplate>("DeepLinks"));
    run.Step(kDeliveryFrames);

    const std::vector<std::string> kept = AvatarDeepLinkEvent::GetLinkedAvatarsFromPrefs();
    Require(kept.size() <= 1, "one link is kept as one");
    for (const std::string& avatarLink : kept) {
        const std::optional<LinkData> data = LinkData::FromLink(avatarLink);
        // A failed promise ends the process, so the line below can use the optional without a
        // check of its own.
        Require(data && !data->Get("token").empty(), "a kept link opens its avatar at the next start");
        RequireOneSegment(data->Get("avatar_id"));
    }
    // Acceptance is read from the log. If the handler's message is reworded, each input counts as
    // refused, though no promise breaks.
    return !run.LoggedError() && run.LogText().find("Received deep link") != std::string::npos;
}

}  // namespace

const Target kLinks{"links", Seeds, Run};

}  // namespace Mirrorling::Fuzz
