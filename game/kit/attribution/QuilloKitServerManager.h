#pragma once
// The maker's server clock.
namespace QuilloKitSpace {

class QuilloKitServerManager {
public:
    // GET <server>/info with the bearer token, waiting up to 3 s: its ts_int in Unix seconds, or -1
    // (offline, no server address, another status than 200, a broken answer).
    static int GetServerTime();
};

}  // namespace QuilloKitSpace
