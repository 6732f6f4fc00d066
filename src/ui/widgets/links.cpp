/*
 * Turns link ids and URLs from content into actions. The URL components all pass through one
 * helper, which opens just what LinkToOpen accepts, while LinkIndexAt serves callers whose link
 * ids are positions in a list.
 */
#include "ui/widgets/links.h"

#include <charconv>

#include "core/app_run.h"
#include "core/log.h"
#include "core/url.h"
#include "engine/ui/label.h"
#include "platform/device/url_opener.h"

namespace Mirrorling {

MIRRORLING_REGISTER(OpenURL);
MIRRORLING_REGISTER(ExternalLinks);
MIRRORLING_REGISTER(OpenHyperlinks);

namespace {

void OpenOutside(const std::string& url) {
    if (const std::optional<std::string> link = LinkToOpen(url)) {
        Service<UrlOpener>().Open(*link);
    } else {
        // The query is left out of the log, as it can carry personal data.
        Log::Warning("The link {} names no plain address, so it stays closed", WithoutQuery(url));
    }
}

}  // namespace

std::optional<size_t> LinkIndexAt(Label& label, Vec2 point, size_t count) {
    const std::optional<std::string> id = label.LinkAt(point);
    if (!id) return std::nullopt;
    size_t index = 0;
    const auto [end, error] = std::from_chars(id->data(), id->data() + id->size(), index);
    // The whole id has to be a number: with a count of 3, "2" gives 2, while "3", "2a", "-1" and
    // an empty id are logged and give nothing.
    if (error == std::errc() && end == id->data() + id->size() && index < count) return index;
    Log::Warning("The link \"{}\" of {} leads nowhere", *id, label.Name());
    return std::nullopt;
}

void OpenURL::Describe(Type<OpenURL>& type) {
    type.Field("_url", &OpenURL::_url).Method("Open", &OpenURL::Open);
}

void OpenURL::Open() {
    OpenOutside(_url);
}

void ExternalLinks::Describe(Type<ExternalLinks>& type) {
    type.Method("OpenLink", &ExternalLinks::OpenLink);
}

void ExternalLinks::OpenLink(const std::string& url) {
    OpenOutside(url);
}

void OpenHyperlinks::OnPointerClick(const PointerEvent& event) {
    if (const auto url = GetComponent<Label>()->LinkAt(event.pressPosition)) OpenOutside(*url);
}

}  // namespace Mirrorling
