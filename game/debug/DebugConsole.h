#pragma once
// The debug console: a panel for testers that overrides the ball rate and speed, freezes the
// character, ball and environment indices, moves and turns the camera, grants power-ups,
// switches the DEBUG_ flags of the tuning record, resets the saved progress and jumps to a level.
// With its defaults it changes nothing; its object is shown only while DEBUG_menuEnabled.
//
// The open control (debugButton) is an interface-toolkit button; the panel itself is drawn with
// Dear ImGui through the renderer's debug-panel hook (DrawPanel), so it exists only in windowed
// runs, while every operation below is an ordinary call (tests, headless runs).
// Every object of the console is named with the prefix "Debug" and sits under the "DebugConsole"
// root (IsConsoleObject), so tools that press interface controls can leave them alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
class Scene;
}  // namespace engine

class DebugCharacterTracker;
class DebugFingerTracker;
class GameCore;
class GameData;
class GameUI;

class DebugConsole : public engine::Component {
public:
    // --- scene objects (Build makes them) ---
    engine::Ref<engine::Object> debugButton;         // the small control that opens the console
    engine::Ref<engine::Object> debugControlScreen;  // the open console (keeps presses off the game)
    engine::Ref<engine::Object> debugControlTab;     // its panel
    engine::Ref<engine::Object> contentTab;          // the panel's scrolling content
    engine::Ref<engine::Image> coveredBackground;    // a flat backdrop that can cover the scenery
    engine::Ref<DebugFingerTracker> debugFingerTracker;
    engine::Ref<DebugCharacterTracker> debugCharacterTracker;

    // --- what the panel shows ---
    std::string boyName, ballName, envName;
    std::string ballSpawnSpeedModifierPlaceHolder, ballMoveSpeedModifierPlaceHolder;
    // Display names, indexed like GameData.inGamePlayers, DEBUG_ballTemplatesList and
    // GameData.levels (content/debug_console.json).
    std::vector<std::string> boyNamesArray, ballNamesArray, envNamesArray;

    // --- values last entered ---
    float x_rot = 32.0f, y_rot = 0.0f, z_rot = 0.0f;           // camera rotation, degrees
    float x_offset = 0.0f, y_offset = 0.0f, z_offset = 0.0f;   // camera offset, world units
    // Closing the console does not rebuild the level once (a power-up was granted).
    bool doNotResetLevel = false;

    // Limits of what entered text may set; anything outside takes the operation's fallback.
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 1000000;

    // --- building and wiring ---
    // Builds the console's objects in the scene (its canvas over every screen, the open control,
    // the screen, the markers and the covering backdrop under the game's interface), with the
    // kept name lists; returns the console on the root object.
    static DebugConsole& Build(engine::Scene& scene);
    // Takes the references from GameManager and closes the panel (CloseTabOnStart).
    void Initialize();
    // Shows or hides the console's object (the open control and the panel with it).
    void ShowObject(bool shown);
    bool IsObjectShown() const;
    bool IsOpen() const { return open_; }

    // --- panel ---
    void OpenTab();
    void CloseTab();
    void UpdateNames();
    void ResetData();

    // --- values entered as text (handed over when editing ends) ---
    void SetLevel(const std::string& text);
    void SetBallSpawnSpeed(const std::string& text);
    void SetBallMoveSpeed(const std::string& text);
    void SetCameraOffset_x(const std::string& text);
    void SetCameraOffset_y(const std::string& text);
    void SetCameraOffset_z(const std::string& text);
    void SetCameraRotation_x(const std::string& text);
    void SetCameraRotation_y(const std::string& text);
    void SetCameraRotation_z(const std::string& text);
    void SetCameraFov(const std::string& text);
    void SetCoveredBackColor(const std::string& text);

    // --- buttons ---
    void SuperBitPowerUp();
    void SuperSpinPowerUp();
    void SuperClonesPowerUp();
    void NextBallSkin();
    void PrevBallSkin();
    void NextBoySkin();
    void PrevBoySkin();
    void NextEnvSkin();
    void PrevEnvSkin();
    // Only tells the tester (log line kNoTestGroupConsole) that there is no test-group console.
    void ShowDebugABConsole();
    static constexpr const char* kNoTestGroupConsole = "Debug console: no test-group console in this build";

    // --- switches ---
    void Toggle_godMode(bool v);
    void Toggle_noOnboarding(bool v);
    void Toggle_showPlayer(bool v);
    void Toggle_noUI(bool v);
    void Toggle_showAds(bool v);
    void Toggle_showLevelBar(bool v);
    void Toggle_showPerfects(bool v);
    void Toggle_showScore(bool v);
    void Toggle_thinBridge(bool v);
    void Toggle_coinsOnWideBridge(bool v);
    void Toggle_voxelCharacters(bool v);
    void Toggle_coverBackground(bool v);
    void Toggle_trackFinger(bool v);

    // --- parsing of entered text ---
    // A decimal integer that is the whole text (surrounding spaces allowed); nullopt otherwise,
    // also past the int range.
    static std::optional<int> ParseInteger(std::string_view text);
    // A finite decimal number that is the whole text (surrounding spaces allowed, "1e3" too);
    // nullopt otherwise ("nan", "inf", "1.5x", "").
    static std::optional<float> ParseDecimal(std::string_view text);
    // An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
    static std::optional<engine::Vector4> ParseHtmlColor(std::string_view text);

    // --- the Dear ImGui panel ---
    // Draws the panel while the console is open and its object shown; nothing otherwise (no
    // allocation). Called inside the renderer's ImGui frame.
    void DrawPanel();
    // The same for the running game scene's console, if there is one (the app's panel hook).
    static void DrawActivePanel();
    // The console of the running game scene, or nullptr.
    static DebugConsole* Active();

    // --- for tools that press interface controls ---
    static constexpr const char* kNamePrefix = "Debug";
    static constexpr const char* kRootName = "DebugConsole";
    // True for the console's objects: the object or one of its ancestors holds a DebugConsole.
    static bool IsConsoleObject(const engine::Object& object);

    // --- the executable's switch (backswing --debug-console) ---
    // While set, every game scene built turns DEBUG_menuEnabled on (content keeps it off).
    static void SetMenuSwitch(bool on);
    static bool MenuSwitch();
    // --- the shipped display names (content/debug_console.json) ---
    static constexpr const char* kNamesFile = "debug_console.json";
    struct Names {
        std::vector<std::string> boys, balls, envs;
    };
    // Reads and checks the names text and keeps the lists for every later game scene; false with
    // the file and field named (the kept lists are then left as they were).
    static bool LoadNames(const std::string& text, const std::string& fileName, std::string* error);
    // The kept lists (empty until LoadNames succeeded).
    static const Names& KeptNames();
    // The kept lists are as long as the lists they name: the characters, the debug balls and the
    // levels of the record; false with the file, field and both lengths named.
    static bool CheckNames(const GameData& data, const std::string& fileName, std::string* error);

protected:
    void OnDestroy() override;

private:
    GameData* Data() const;
    GameCore* Core() const;
    GameUI* UI() const;
    // The console's rebuild of the level: the waiting level end and death never run on it.
    void RebuildLevel();
    static std::string Decimal(float value);

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameUI> gameUI;
    bool open_ = false;
    bool scrollToTop_ = false;

    // Text buffers of the panel's fields (ImGui edits them in place).
    struct Field {
        char text[64] = {};
    };
    Field levelField_, rateField_, speedField_, fovField_, colorField_;
    Field offsetFields_[3], rotationFields_[3];

    static engine::Ref<DebugConsole> active_;
};
