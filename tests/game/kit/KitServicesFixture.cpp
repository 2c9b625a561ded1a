/*
 * Scripts a loopback "/info" server and drives engine frames against it until a test's condition
 * holds. The handler runs on httplib's threads, so the switches a test flips are atomics and the
 * recorded headers sit behind a mutex. On the test's side Step chooses the length of each frame;
 * RunUntil and RunRealSeconds loop over it, and StartUp is RunUntil waiting for the kit's
 * initialized flag. Wall-clock guards end these loops if an answer never comes.
 */
#include "tests/game/kit/KitServicesFixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <httplib.h>

#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"

namespace kit_test {

using namespace QuilloKitSpace;

ScriptedInfoServer::ScriptedInfoServer() {
    server.Server().Get("/info", [this](const httplib::Request& request, httplib::Response& response) {
        {
            // The lock ends with this block, before the hold loop. Kept any longer, it would block
            // Authorizations for as long as a request is held.
            std::lock_guard lock(mutex_);
            authorizations_.push_back(request.get_header_value("Authorization"));
        }
        // Counted after the header is stored, so a test that has seen the count can already read
        // that request's header.
        ++requests;
        if (hold) {
            // A held request lets go by itself after 15 s, so a test that fails before setting
            // release does not leave the handler looping.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (!release && std::chrono::steady_clock::now() < until) server.SleepUnlessStopped(0.002);
        }
        if (online) {
            response.set_content("{\"ts_int\": " + std::to_string(serverTime.load()) + "}", "application/json");
        } else {
            response.status = 503;
        }
    });
}

std::vector<std::string> ScriptedInfoServer::Authorizations() const {
    std::lock_guard lock(mutex_);
    return authorizations_;
}

void KitServicesTest::WriteStoredConfig(const std::string& attributionToken, bool offlineTime) {
    engine::ordered_json doc;
    doc["game_settings"] = {{"adjust_id", attributionToken}};
    doc["internals"] = {{"offline_time_enabled", offlineTime}};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(DataFile(QuilloKitRemoteConfig::DocumentName(kGameId, kAppVersion))) << doc.dump();
}

void KitServicesTest::WriteSettings(const std::string& membersJson) {
    std::ofstream(DataFile(QuilloKitManager::kSettingsFileName)) << membersJson;
}

engine::ordered_json KitServicesTest::Settings() const {
    const auto text = engine::Files::ReadText(DataFile(QuilloKitManager::kSettingsFileName));
    // No file yet gives a null document; text that is not JSON makes parse throw and so fails the
    // test.
    if (!text) return {};
    return engine::ordered_json::parse(*text);
}

QuilloKitOptions KitServicesTest::Options(const std::string& serverAddress) {
    auto o = TestOptions();
    o.settings->serverUrl = serverAddress;
    return o;
}

double KitServicesTest::Now() { return engine::Time::RealTimeSinceStart(); }

void KitServicesTest::SettleHttp() {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (engine::HttpClient::Shared().PendingCount() > 0 && std::chrono::steady_clock::now() < guard) {
        // A frame of zero length lets the engine go on working without moving its clock.
        engine->Frame(0.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void KitServicesTest::Step() {
    if (engine::HttpClient::Shared().PendingCount() > 0) {
        engine->Frame(0.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    } else {
        engine->Frame(kStep);
    }
}

bool KitServicesTest::StartUp() { return RunUntil([] { return QuilloKitManager::initialized; }); }

void KitServicesTest::RunRealSeconds(double seconds) {
    // With nothing out, 1 s takes four frames of 0.25 s. While a request is out the clock stands
    // still, so the wall-clock guard bounds the loop.
    const double until = Now() + seconds;
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Now() < until && std::chrono::steady_clock::now() < guard) Step();
    SettleHttp();
}

bool KitServicesTest::RunUntil(const std::function<bool()>& condition) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The condition is tested before the guard and before any frame, so one that already holds
    // runs no frame at all.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= guard) return false;
        Step();
    }
    return true;
}

}  // namespace kit_test
