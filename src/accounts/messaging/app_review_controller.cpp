/*
 * Decides when to ask for a store rating and what to open for it. The option "review" always leads
 * to RateReview, while shares and scans lead there only if enough hours had passed when the
 * component started. RateReview tries the store's own flow first and its page second. A completed
 * flow saves the time and drops the automatic triggers.
 */
#include "accounts/messaging/app_review_controller.h"

#include <ctime>

#include "core/app_info.h"
#include "core/app_run.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/settings.h"
#include "platform/device/store_review.h"
#include "platform/device/url_opener.h"
#include "platform/preferences/preferences.h"

namespace Messaging {
namespace {

constexpr const char* kReviewTimePreference = "AppReviewTime";
constexpr const char* kScansCountPreference = "ScansCount";
constexpr int kHoursBetweenPrompts = 24;
// 719,162 days of 86,400 seconds each.
constexpr double kSecondsFromYearOneTo1970 = 62'135'596'800;

// Counts in local time: at the start of 1970 in UTC, a device one hour ahead gets 17,259,888 + 1 =
// 17,259,889.
double LocalHoursSinceYearOne() {
    const double utc = Clock::Utc();
    const auto seconds = static_cast<std::time_t>(utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    return (kSecondsFromYearOneTo1970 + utc + static_cast<double>(local.tm_gmtoff)) / 3600;
}

}  // namespace

MIRRORLING_REGISTER(AppReviewController);

void AppReviewController::Describe(Type<AppReviewController>& type) {
    using Self = AppReviewController;
    type.Field("callOnStringTwoStateEvents", &Self::callOnStringTwoStateEvents);
    type.Field("_shareEvents", &Self::_shareEvents).Field("_shareEventsDone", &Self::_shareEventsDone);
    type.Field("_bodyDoneEvent", &Self::_bodyDoneEvent).Field("onNoStore", &Self::onNoStore);
}

void AppReviewController::OnStart() {
    for (const auto& channel : callOnStringTwoStateEvents) {
        channel->OnPrimaryEvent.Add(this, &AppReviewController::RateWithCheck);
    }
    // The option channels are subscribed above this check, so a user can ask to rate at any time.
    // The check runs only here, not again at each share.
    if (!HasTimePastFromLastReview(kHoursBetweenPrompts)) return;
    _shareEvents->OnSharingDone.Add(this, &AppReviewController::RateReview);
    for (const auto& channel : _shareEventsDone) channel->OnEvent.Add(this, &AppReviewController::RateReview);
    _bodyDoneEvent->OnEvent.Add(this, &AppReviewController::RateOnSecondScan);
}

// Undoes just the subscriptions that depend on the time check; the option channels stay connected.
void AppReviewController::Unsubscribe() {
    _shareEvents->OnSharingDone.RemoveAll(this);
    for (const auto& channel : _shareEventsDone) channel->OnEvent.RemoveAll(this);
    _bodyDoneEvent->OnEvent.RemoveAll(this);
}

bool AppReviewController::HasTimePastFromLastReview(int hours) {
    // With 17,800,000 saved and 24 hours asked for, the answer turns true only above 17,800,024.
    return LocalHoursSinceYearOne() > static_cast<double>(Preferences::Current().GetInt(kReviewTimePreference)) + hours;
}

// The id is taken by value, so the coroutine owns its copy while it is suspended. Other ids return
// without opening anything.
Routine<> AppReviewController::RateWithCheck(std::string id) {
    if (id == "review" && !co_await RateReview()) onNoStore.Invoke();
}

void AppReviewController::RateOnSecondScan() {
    // The count is only read here: 1 does nothing, 2 asks for the review.
    if (Preferences::Current().GetInt(kScansCountPreference) > 1) RateReview();
}

Routine<bool> AppReviewController::RateReview() {
    StoreReview& store = Service<StoreReview>();
    const auto ticket = co_await store.RequestFlow();
    if (ticket && co_await store.LaunchFlow(*ticket)) {
        ReviewDone();
        co_return true;
    }
    // Reached when there is no ticket or the flow fails. ReviewDone is skipped, so no time is
    // saved and the triggers stay.
    co_return Service<UrlOpener>().Open(
        Settings::Current().Text("store.pageUrl", std::string("market://details?id=") + AppInfo::kIdentifier));
}

void AppReviewController::ReviewDone() {
    Preferences::Current().SetInt(kReviewTimePreference, static_cast<std::int64_t>(LocalHoursSinceYearOne()));
    Unsubscribe();
    Log::Message("Review was called");
}

}  // namespace Messaging
