// The managers that follow the signed-in account. Only content names them, so they have no header.

#include "accounts/analytics/event_manager.h"
#include "backend/account/user_configuration.h"
#include "core/clock.h"
#include "platform/preferences/preferences.h"

namespace AnalyticsEventManagers {
namespace {

using Vorn::Analytics::EventParameter;
using Vorn::AvatarsSDK::Configurations::UserConfiguration;
using AccountChannel = ObjectEvent<Ref<UserConfiguration>>;

/// Reports how long each account uses the app. Every pause stores the session's end, so that a run which is killed in
/// the background is reported at the next start.
class SessionEvents final : public EventManager {
public:
    static void Describe(Type<SessionEvents>& type) {
        type.Extends<EventManager>().Field("countPauseTime", &SessionEvents::countPauseTime);
        type.Field("userConfigurationObjectEvent", &SessionEvents::userConfigurationObjectEvent);
    }

private:
    static constexpr const char* UserIdPref = "Session.End.UserId";
    static constexpr const char* SpentTimePref = "Session.End.SpentTime";
    static constexpr const char* TimestampPref = "Session.End.Timestamp";

    // MeasurePause asks this too, because AccountId reads through the channel and must not do so
    // while it is unset.
    bool IsWired() const override { return userConfigurationObjectEvent; }

    void Subscribe() override {
        // Comes before Restart, which clears the stored end when it begins a session and would
        // lose the one from the previous run.
        SendStoredEnd();
        Restart();
        userConfigurationObjectEvent->OnEvent.Add(this, &SessionEvents::Restart);
    }

    // A pause may be told by both of these.
    void OnAppPause(bool paused) override { MeasurePause(paused); }
    void OnAppFocus(bool focused) override { MeasurePause(!focused); }

    void OnAppQuit() override {
        // The end has just been sent, so the copy stored at the last pause must go, or the next
        // start would report the session again.
        if (End()) ForgetStoredEnd();
    }

    std::string AccountId() const {
        const auto& account = userConfigurationObjectEvent->Last();
        return account ? account->UserId() : "";
    }

    // Ends the running session, if there is one, and begins another for the channel's present
    // account. With nobody signed in it stops after the end, and `_sessionBegin` stays false until
    // an account arrives.
    void Restart() {
        End();
        _currentUserId = AccountId();
        if (_currentUserId.empty()) return;
        Send("user_session_begin", {{"user_id", _currentUserId}});
        ForgetStoredEnd();
        _timeOnBegin = Clock::Now();
        // An account that changes during a pause is charged only with its own part of it. For a
        // pause from 100 to 150 with the change at 130, the new session counts 20.
        if (_timeOnPause) _timeOnPause = _timeOnBegin;
        _totalTimeOnPause = 0;
        _sessionBegin = true;
    }

    bool End() {
        // Clearing the flag while reading it makes a second call harmless: an end is sent once per
        // begin.
        if (!std::exchange(_sessionBegin, false)) return false;
        // Uses the id noted at the beginning, since the channel may already hold the next account.
        SendEnd(_currentUserId, SpentTime(), EventParameter::GetTimestamp());
        return true;
    }

    // For a session begun at 100, paused from 130 to 150 and measured at 200, this gives 100, or
    // 80 with `countPauseTime` set.
    double SpentTime() const { return Clock::Now() - _timeOnBegin - (countPauseTime ? _totalTimeOnPause : 0); }

    void MeasurePause(bool paused) {
        // `_timeOnPause` has a value exactly while the app is paused, so news that repeats the
        // present condition, such as a lost focus after a pause, is ignored and no pause counts
        // twice.
        if (!IsWired() || paused == _timeOnPause.has_value()) return;
        if (!paused) {
            _totalTimeOnPause += Clock::Now() - *std::exchange(_timeOnPause, std::nullopt);
            return;
        }
        // Stores the session as if it ended now. Coming back doesn't delete these values; the next
        // pause overwrites them.
        Preferences& preferences = Preferences::Current();
        preferences.SetString(UserIdPref, AccountId());
        preferences.SetFloat(SpentTimePref, SpentTime());
        preferences.SetString(TimestampPref, EventParameter::GetTimestamp());
        _timeOnPause = Clock::Now();
    }

    void SendEnd(std::string userId, double spentTime, std::string timestamp) {
        Send("user_session_end",
             {{"user_id", std::move(userId)}, {"spent_time", spentTime}, {"timestamp", std::move(timestamp)}});
    }

    void SendStoredEnd() {
        const Preferences& stored = Preferences::Current();
        // The three values belong together, so an incomplete set isn't reported.
        if (!stored.HasKey(UserIdPref) || !stored.HasKey(SpentTimePref) || !stored.HasKey(TimestampPref)) return;
        SendEnd(stored.GetString(UserIdPref), stored.GetFloat(SpentTimePref), stored.GetString(TimestampPref));
        ForgetStoredEnd();
    }

    static void ForgetStoredEnd() {
        for (const char* key : {UserIdPref, SpentTimePref, TimestampPref}) Preferences::Current().DeleteKey(key);
    }

    /// Takes the pauses out of the time spent.
    bool countPauseTime = false;
    Ref<AccountChannel> userConfigurationObjectEvent;

    std::string _currentUserId;
    bool _sessionBegin = false;
    double _timeOnBegin = 0, _totalTimeOnPause = 0;
    std::optional<double> _timeOnPause;
};

/// Reports a change from one account to another.
class SignInEvents final : public EventManager {
public:
    static void Describe(Type<SignInEvents>& type) {
        type.Extends<EventManager>().Field("userConfiguration", &SignInEvents::userConfiguration);
        type.Field("userConfigurationObjectEvent", &SignInEvents::userConfigurationObjectEvent);
    }

private:
    bool IsWired() const override { return userConfiguration && userConfigurationObjectEvent; }

    void Subscribe() override {
        // The account at the start is only noted, so that the first event has something to be
        // compared with.
        _currentUserId = userConfiguration->UserId();
        userConfigurationObjectEvent->OnEvent.Add(this, &SignInEvents::Report);
    }

    void Report(const Ref<UserConfiguration>& account) {
        // Between two accounts the app acts for nobody for a while.
        if (account->UserId().empty()) return;
        // The empty account in between never gets here, so going from A to nobody to B is still
        // seen as a change from A to B.
        const std::string previous = std::exchange(_currentUserId, account->UserId());
        // Nothing is sent when the app had no account before, or when the same one is announced
        // again.
        if (previous.empty() || previous == _currentUserId) return;
        Send("user_signin", {{"user_id", _currentUserId}});
        Send("user_logout", {{"user_id", previous}});
    }

    // Gives the account at the start; later ones come through the channel.
    Ref<UserConfiguration> userConfiguration;
    Ref<AccountChannel> userConfigurationObjectEvent;
    std::string _currentUserId;
};

MIRRORLING_REGISTER(SessionEvents);
MIRRORLING_REGISTER(SignInEvents);

}  // namespace
}  // namespace AnalyticsEventManagers
