// DebugConsole: the panel, drawn with Dear ImGui inside the renderer's ImGui frame. Every
// control calls the console operation of its name; text fields hand their text over when
// editing ends (focus leaves the field, or Enter).
#include <algorithm>
#include <cstring>

#include <imgui.h>

#include "engine/core/Object.h"
#include "game/data/GameData.h"
#include "game/debug/DebugConsole.h"

namespace {

// A text field whose text goes to the operation when editing ends; the hint shows the value in
// force while the field is empty.
template <class Fn>
void TextField(const char* label, char (&buffer)[64], const std::string& hint, Fn&& handOver) {
    // Half the row goes to the field, because ImGui draws the label to its right and needs the
    // rest.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.5f);
    // The array is taken by reference, so sizeof gives the full 64 bytes; with the terminator a
    // field holds at most 63 bytes of text.
    ImGui::InputTextWithHint(label, hint.c_str(), buffer, sizeof buffer);
    // This asks about the item submitted last, so it has to follow the input directly. It is true
    // for the one frame in which an edited field loses focus; entering and leaving without typing
    // hands nothing over. A field that was cleared hands over an empty string.
    if (ImGui::IsItemDeactivatedAfterEdit()) handOver(std::string(buffer));
}

// The checkbox flips only this function's own copy of the value. The box stays changed only if
// toggle stores the new state where the caller reads it for the next frame.
template <class Fn>
void Switch(const char* label, bool value, Fn&& toggle) {
    if (ImGui::Checkbox(label, &value)) toggle(value);
}

// %g keeps six significant digits and drops trailing zeros, so 3.0f shows as "3" and 0.25f as
// "0.25"; even with sign and exponent the text fits the 32 characters.
std::string Shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void DebugConsole::DrawActivePanel() {
    if (DebugConsole* console = Active()) console->DrawPanel();
}

void DebugConsole::DrawPanel() {
    // These early returns come before Begin, so no window is submitted and no End is owed.
    if (!open_ || !GetObject().ActiveInHierarchy()) return;
    GameData* data = Data();
    if (!data) return;

    const ImGuiIO& io = ImGui::GetIO();
    // Position and size are shares of the display: at 1000 pixels wide the window starts at 40 and
    // spans 920. They apply only when the window appears, so a tester can move or resize it while
    // it is open.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.04f, io.DisplaySize.y * 0.04f), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.92f, io.DisplaySize.y * 0.9f), ImGuiCond_Appearing);
    // ImGui wants End after every Begin, even when Begin returns false because nothing of the
    // window would show. Passing nullptr leaves out the title bar's own close button, so closing
    // goes through the button below.
    if (!ImGui::Begin("Debug console", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::End();
        return;
    }
    // Readable on a phone-sized window: the font grows with the window's width.
    ImGui::SetWindowFontScale(std::max(1.0f, io.DisplaySize.x / 400.0f));
    // Scrolling acts on the current window, so the request waits in a flag until Begin has run,
    // and is cleared so that the tester can scroll again.
    if (scrollToTop_) {
        ImGui::SetScrollY(0.0f);
        scrollToTop_ = false;
    }

    // The click is only remembered here and acted on after End.
    bool close = ImGui::Button("Close");
    ImGui::SameLine();
    if (ImGui::Button("Reset data")) ResetData();
    ImGui::SameLine();
    if (ImGui::Button("Test groups")) ShowDebugABConsole();

    // A folded header returns false, so its controls are not submitted that frame; the typed text
    // survives because the buffers are members of the console.
    if (ImGui::CollapsingHeader("Level and balls", ImGuiTreeNodeFlags_DefaultOpen)) {
        TextField("level", levelField_.text, std::to_string(data->Level()), [this](const std::string& t) { SetLevel(t); });
        TextField("ball rate", rateField_.text, ballSpawnSpeedModifierPlaceHolder,
                  [this](const std::string& t) { SetBallSpawnSpeed(t); });
        TextField("ball speed", speedField_.text, ballMoveSpeedModifierPlaceHolder,
                  [this](const std::string& t) { SetBallMoveSpeed(t); });
    }
    if (ImGui::CollapsingHeader("Character, ball, place", ImGuiTreeNodeFlags_DefaultOpen)) {
        // One row of two arrows and a name. The three rows use the same button labels, so each
        // pushes its own id; without it ImGui would see the same identifiers three times in one
        // window.
        const auto stepper = [](const char* id, const std::string& name, auto&& prev, auto&& next) {
            ImGui::PushID(id);
            if (ImGui::ArrowButton("prev", ImGuiDir_Left)) prev();
            ImGui::SameLine();
            if (ImGui::ArrowButton("next", ImGuiDir_Right)) next();
            ImGui::SameLine();
            // The name goes in as an argument and not as the format, so a percent sign in it
            // prints as it is.
            ImGui::Text("%s: %s", id, name.c_str());
            ImGui::PopID();
        };
        stepper("character", boyName, [this] { PrevBoySkin(); }, [this] { NextBoySkin(); });
        stepper("ball", ballName, [this] { PrevBallSkin(); }, [this] { NextBallSkin(); });
        stepper("place", envName, [this] { PrevEnvSkin(); }, [this] { NextEnvSkin(); });
    }
    if (ImGui::CollapsingHeader("Power-ups", ImGuiTreeNodeFlags_DefaultOpen)) {
        // A button is true for the one frame in which its click completes, so one click makes one
        // call.
        if (ImGui::Button("Big bat")) SuperBitPowerUp();
        ImGui::SameLine();
        if (ImGui::Button("Super spin")) SuperSpinPowerUp();
        ImGui::SameLine();
        if (ImGui::Button("Clones")) SuperClonesPowerUp();
    }
    if (ImGui::CollapsingHeader("Camera", ImGuiTreeNodeFlags_DefaultOpen)) {
        // The hints are built anew each frame from the current members, so an emptied field shows
        // the offset or angle as it now stands.
        TextField("offset x", offsetFields_[0].text, Shown(x_offset), [this](const std::string& t) { SetCameraOffset_x(t); });
        TextField("offset y", offsetFields_[1].text, Shown(y_offset), [this](const std::string& t) { SetCameraOffset_y(t); });
        TextField("offset z", offsetFields_[2].text, Shown(z_offset), [this](const std::string& t) { SetCameraOffset_z(t); });
        TextField("pitch", rotationFields_[0].text, Shown(x_rot), [this](const std::string& t) { SetCameraRotation_x(t); });
        TextField("yaw", rotationFields_[1].text, Shown(y_rot), [this](const std::string& t) { SetCameraRotation_y(t); });
        TextField("roll", rotationFields_[2].text, Shown(z_rot), [this](const std::string& t) { SetCameraRotation_z(t); });
        // Unlike the fields above, this hint is a fixed unit and does not show the current value.
        TextField("field of view", fovField_.text, "degrees", [this](const std::string& t) { SetCameraFov(t); });
    }
    if (ImGui::CollapsingHeader("Switches", ImGuiTreeNodeFlags_DefaultOpen)) {
        // Each box is drawn from the game data every frame, so a flag changed elsewhere shows up
        // here too. The handler receives the wanted state, not a request to flip.
        Switch("god mode", data->DEBUG_godMode, [this](bool v) { Toggle_godMode(v); });
        Switch("no onboarding", data->DEBUG_noOnboarding, [this](bool v) { Toggle_noOnboarding(v); });
        Switch("show player", data->DEBUG_showPlayer, [this](bool v) { Toggle_showPlayer(v); });
        Switch("no interface", data->DEBUG_noUI, [this](bool v) { Toggle_noUI(v); });
        Switch("show ads", data->DEBUG_showAds, [this](bool v) { Toggle_showAds(v); });
        Switch("show level bar", data->DEBUG_showLevelBar, [this](bool v) { Toggle_showLevelBar(v); });
        Switch("show perfects", data->DEBUG_showPerfects, [this](bool v) { Toggle_showPerfects(v); });
        Switch("show score", data->DEBUG_showScore, [this](bool v) { Toggle_showScore(v); });
        Switch("thin bridge", data->DEBUG_thinBridge, [this](bool v) { Toggle_thinBridge(v); });
        Switch("coins on wide bridge", data->DEBUG_coinsOnWideBridge, [this](bool v) { Toggle_coinsOnWideBridge(v); });
        Switch("voxel characters", data->DEBUG_voxelCharacters, [this](bool v) { Toggle_voxelCharacters(v); });
        Switch("track finger", data->DEBUG_trackFinger, [this](bool v) { Toggle_trackFinger(v); });
        Switch("cover background", data->DEBUG_coverBackground, [this](bool v) { Toggle_coverBackground(v); });
        TextField("backdrop colour", colorField_.text, "#RRGGBB or a name", [this](const std::string& t) { SetCoveredBackColor(t); });
    }
    ImGui::End();
    // Closing rebuilds the level: done after the panel's last control was drawn.
    if (close) CloseTab();
}
