/*
 * Sends the game flow's calls on to QuilloKit. The five reports are first noted in one list shared
 * by the whole process, which Reports exposes and ClearReports empties.
 */
#include "game/flow/FlowKit.h"

#include "game/kit/QuilloKit.h"

using QuilloKitSpace::QuilloKit;

namespace {

std::vector<std::string>& ReportList() {
    static std::vector<std::string> reports;
    return reports;
}

void Note(std::string report) {
    auto& list = ReportList();
    // Only the recent past matters; keep the list from growing over a long session.
    if (list.size() >= 256) list.erase(list.begin(), list.begin() + 128);
    // At 256 entries the oldest 128 go together, so the list holds 129 after this push.
    list.push_back(std::move(report));
}

}  // namespace

void FlowKit::Start() { QuilloKit::Init(); }
bool FlowKit::Initialized() { return QuilloKit::initialized(); }

void FlowKit::LogGameLoadTime() {
    Note("LogGameLoadTime");
    QuilloKit::LogGameLoadTime();
}

void FlowKit::LevelStart(int level, const std::string& context) {
    // The list keeps just the level number; context goes to the kit alone.
    Note("LevelStart " + std::to_string(level));
    QuilloKit::LevelStart(level, context);
}

void FlowKit::LevelComplete(int level, const std::string& context) {
    Note("LevelComplete " + std::to_string(level));
    QuilloKit::LevelComplete(level, context);
}

void FlowKit::LevelFail(int level, const std::string& context) {
    Note("LevelFail " + std::to_string(level));
    QuilloKit::LevelFail(level, context);
}

void FlowKit::ShowGDPRPopup() {
    Note("ShowGDPRPopup");
    QuilloKit::ShowGDPRPopup();
}

// This is the live list, not a copy: later reports change it and can invalidate iterators into it.
const std::vector<std::string>& FlowKit::Reports() { return ReportList(); }
void FlowKit::ClearReports() { ReportList().clear(); }
