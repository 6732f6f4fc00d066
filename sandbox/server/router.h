#pragma once

#include "world.h"

namespace Sandbox {

/// Hands each request to its service. A pattern is a path that may end in "{}", which takes one more segment, or in
/// "{*}", which takes the rest; what it takes becomes the request's `argument`. The first route that fits wins.
class Router {
public:
    using Handler = Reply (*)(World&, const Request&);

    explicit Router(World& world) : _world(world) {}

    /// The handler runs under the world's lock, once due jobs have ended; the state is saved before the reply goes.
    void Add(std::string method, std::string pattern, Handler handler);
    void Post(std::string pattern, Handler handler) { Add("POST", std::move(pattern), handler); }
    void Get(std::string pattern, Handler handler) { Add("GET", std::move(pattern), handler); }

    /// For slow work on files. The handler takes the lock itself where it needs the state.
    void AddUnlocked(std::string method, std::string pattern, Handler handler);

    Reply Handle(Request& request) const;

private:
    struct Route {
        std::string method;
        std::string pattern;
        Handler handler;
        bool locked;
    };

    Reply Dispatch(Request& request) const;
    Reply Run(const Route& route, const Request& request) const;

    World& _world;
    std::vector<Route> _routes;
};

}  // namespace Sandbox
