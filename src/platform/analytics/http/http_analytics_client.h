#pragma once

#include <deque>

#include "core/task.h"
#include "platform/analytics/analytics_client.h"

namespace Mirrorling {

/// Posts events in order. What is unsent when the app quits waits in a file for the next run, so quitting never waits
/// for the service. An empty URL switches it off.
class HttpAnalyticsClient final : public AnalyticsClient {
public:
    HttpAnalyticsClient(std::string url, std::string backlogPath);
    ~HttpAnalyticsClient() override;

    void SetCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, Value parameters) override;

private:
    void Wake();
    Task<> SendBacklog();

    std::string _url, _backlogPath;
    std::deque<std::string> _backlog;  // each one line of JSON
    bool _enabled = false;
    Task<> _sending;
};

}  // namespace Mirrorling
