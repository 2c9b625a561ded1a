/*
 * Builds the testers' console and carries out its operations on the running game. Build creates
 * the objects and copies the kept name lists, so LoadNames has to succeed before it for names to
 * appear; Initialize then fetches the game's record, core and interface, without which most
 * operations do nothing. Entered text passes through the parsers and becomes an override in
 * GameData, a call on GameCore or a change to a camera or the backdrop. Operations that change
 * what the panel shows end in UpdateNames. Level changes reach the scene through RebuildLevel,
 * called at once by SetLevel and otherwise when the console closes.
 */
#include "game/debug/DebugConsole.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/batter/GameCamera.h"
#include "game/data/GameData.h"
#include "game/debug/DebugCharacterTracker.h"
#include "game/debug/DebugFingerTracker.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

// Set by Build and again by Initialize, and released by OnDestroy, so static callers can find the
// console without holding a scene.
engine::Ref<DebugConsole> DebugConsole::active_;

namespace {

// At file scope, like the name lists below, so the setting outlives each scene's console.
bool menuSwitch = false;
// Replaced as a whole by LoadNames; each console takes its own copy in Build.
DebugConsole::Names keptNames;

// Canvas orders: the console over every screen, its backdrop under the game's interface (10).
constexpr int kConsoleSortOrder = 100;
constexpr int kCoveredBackgroundSortOrder = 5;

engine::Object& AddCanvas(engine::Scene& scene, const char* name, int sortOrder) {
    engine::Object& object = scene.CreateObject(name);
    object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    object.AddComponent<engine::RectTransform>().Stretch();
    return object;
}

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of spaces comes back empty, which the parsers reject.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A leading '+' is a sign like '-' for a tester; from_chars takes only '-'.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and "++5" keep their plus so that from_chars rejects them
    // instead of reading the rest. A lone "+" is kept too and fails the same way.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An index outside the list gives "?" instead of reading past the end. The fallback is static
// because the function returns a reference, which a local string would leave dangling.
const std::string& NameAt(const std::vector<std::string>& names, int index) {
    static const std::string none = "?";
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return none;
    return names[static_cast<std::size_t>(index)];
}

// Fills out entry by entry, so a bad entry leaves it partly filled; LoadNames therefore reads into
// a local Names and not into the kept lists.
bool ReadNameList(const nlohmann::json& doc, const char* key, const std::string& fileName,
                  std::vector<std::string>& out, std::string* error) {
    const auto fail = [&](const std::string& why) {
        // The caller may pass a null error and rely on the result alone. The key and reason are
        // joined directly, so a bad second entry reads "boyNames[1]: must be a name" after the
        // file name.
        if (error) *error = fileName + ": " + key + why;
        return false;
    };
    const auto it = doc.find(key);
    if (it == doc.end()) return fail(": missing");
    if (!it->is_array()) return fail(": must be an array of names");
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        // The type is tested first because get<std::string> throws on a value that is not a
        // string.
        if (!entry.is_string() || entry.get<std::string>().empty())
            return fail("[" + std::to_string(i) + "]: must be a name (a non-empty text)");
        out.push_back(entry.get<std::string>());
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- parsing

std::optional<int> DebugConsole::ParseInteger(std::string_view text) {
    // Spaces go first, so that a plus behind them is at the front when WithoutPlus looks for it.
    text = WithoutPlus(Trimmed(text));
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: ec reports text without a number or a value past the int range, while
    // "12x" parses as 12 without an error and is caught only because end stops before the x.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> DebugConsole::ParseDecimal(std::string_view text) {
    text = WithoutPlus(Trimmed(text));
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    // from_chars ignores the locale, so the decimal separator is a point: "1,5" stops at the comma
    // and fails the test on end below.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // "nan" and "inf" parse, and would poison the spawner's waits, the physics and the camera.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Vector4> DebugConsole::ParseHtmlColor(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    // Text without a '#' is taken as a colour name and left to the rich-text parser.
    if (text.front() != '#') return engine::RichText::ParseColor(text);
    const std::string_view digits = text.substr(1);
    // Digits are checked here, before the length decides the form, so a stray character is refused
    // in the short and the long forms alike.
    for (char c : digits)
        if (!IsHex(c)) return std::nullopt;
    if (digits.size() == 6 || digits.size() == 8) return engine::RichText::ParseColor(text);
    // Other lengths have no meaning as a colour: "#12345", with five digits, is refused.
    if (digits.size() != 3 && digits.size() != 4) return std::nullopt;
    // The short forms double each digit: #F80 is #FF8800.
    std::string longForm = "#";
    // The alpha digit of the four-digit form is doubled in the same way: #F80C becomes #FF8800CC.
    for (char c : digits) longForm.append(2, c);
    return engine::RichText::ParseColor(longForm);
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f shows as "0.1" and not as a long tail of digits. It adds no terminating zero, which is why
// the string is built up to end.
std::string DebugConsole::Decimal(float value) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

// ---------------------------------------------------------------- names

bool DebugConsole::LoadNames(const std::string& text, const std::string& fileName, std::string* error) {
    // The false argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = fileName + ": not a JSON object";
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        (void)value;
        // An unknown key is an error, so a misspelt field is named here. The "//" key is let
        // through without its value being read, which leaves room for a remark in the file.
        if (key != "//" && key != "boyNames" && key != "ballNames" && key != "envNames") {
            if (error) *error = fileName + ": unknown field \"" + key + "\"";
            return false;
        }
    }
    Names names;
    if (!ReadNameList(doc, "boyNames", fileName, names.boys, error) ||
        !ReadNameList(doc, "ballNames", fileName, names.balls, error) ||
        !ReadNameList(doc, "envNames", fileName, names.envs, error))
        return false;
    // Reached only after the three lists have been read in full, so a failure in the last one
    // cannot leave new names mixed with old ones.
    keptNames = std::move(names);
    return true;
}

const DebugConsole::Names& DebugConsole::KeptNames() { return keptNames; }

// Names are matched to entries by position alone, so equal lengths are the condition for every
// valid index to have a name: with 3 names for 4 entries, index 3 would show as "?". The first
// list that differs is the one reported.
bool DebugConsole::CheckNames(const GameData& data, const std::string& fileName, std::string* error) {
    struct List {
        const char* field;
        std::size_t names;
        const char* list;
        std::size_t entries;
    };
    const List lists[] = {{"boyNames", keptNames.boys.size(), "inGamePlayers", data.inGamePlayers.size()},
                          {"ballNames", keptNames.balls.size(), "DEBUG_ballTemplatesList", data.DEBUG_ballTemplatesList.size()},
                          {"envNames", keptNames.envs.size(), "levels", data.levels.size()}};
    for (const List& l : lists) {
        if (l.names == l.entries) continue;
        if (error)
            *error = fileName + ": " + l.field + " holds " + std::to_string(l.names) + " names for the " +
                     std::to_string(l.entries) + " entries of " + l.list;
        return false;
    }
    // Tested apart from the loop, because an empty name list and an empty ball list have equal
    // lengths and pass it.
    if (data.DEBUG_ballTemplatesList.empty()) {
        if (error) *error = fileName + ": DEBUG_ballTemplatesList is empty (the \"BallsOnly\" cohort plays its first ball)";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- building and wiring

DebugConsole& DebugConsole::Build(engine::Scene& scene) {
    // Under the game's interface: a flat colour over the scenery only.
    engine::Object& coverCanvas = AddCanvas(scene, "DebugCoveredBackground", kCoveredBackgroundSortOrder);
    engine::Image& cover = ScreenParts::Fill(coverCanvas, "DebugCoveredBackdrop").GetObject().AddComponent<engine::Image>();
    cover.color = ScreenParts::Mist();
    cover.raycastTarget = false;  // the scene still takes its taps through it
    // The canvas is hidden, not the image, so Toggle_coverBackground has to switch the canvas on.
    coverCanvas.SetActive(false);

    // The remaining objects hang below this root, so ShowObject hides them together and
    // IsConsoleObject recognises them by walking up to it.
    engine::Object& root = AddCanvas(scene, kRootName, kConsoleSortOrder);
    DebugConsole& console = root.AddComponent<DebugConsole>();
    console.coveredBackground = &cover;

    // The open control: a small round button at the left edge, clear of the gear, the coin
    // counter and the thumb zone.
    engine::Button& open = ScreenParts::RoundButton(root, "DebugButton", Vector2(0.0f, 0.62f), 120.0f,
                                                    Vector2(75.0f, 0.0f), ScreenParts::Ink());
    ScreenParts::Caption(open.GetObject(), "DebugButtonLabel", "DBG", Vector2(0.5f, 0.5f), Vector2(110.0f, 60.0f),
                         Vector2(0.0f, 0.0f), ScreenParts::kCaption * 0.8f);
    // The listener holds a Ref and asks it again at each press, doing nothing when it yields null.
    engine::Ref<DebugConsole> self(&console);
    open.onClick.AddListener([self] {
        if (DebugConsole* c = self.Get()) c->OpenTab();
    });
    console.debugButton = &open.GetObject();

    // The open console: a veil that keeps presses off the game; the panel is drawn over it.
    engine::Object& screen = ScreenParts::Backdrop(root, "DebugControlScreen", Vector4(0.03f, 0.06f, 0.17f, 0.35f)).GetObject();
    engine::RectTransform& tab = ScreenParts::Fill(screen, "DebugControlTab");
    engine::RectTransform& content = ScreenParts::Fill(tab.GetObject(), "DebugContentTab");
    console.debugControlScreen = &screen;
    console.debugControlTab = &tab.GetObject();
    console.contentTab = &content.GetObject();

    // The two markers.
    engine::RectTransform& characterLayer = ScreenParts::Fill(root, "DebugCharacterTracker");
    DebugCharacterTracker& character = characterLayer.GetObject().AddComponent<DebugCharacterTracker>();
    engine::Image& characterPoint = ScreenParts::Disc(characterLayer.GetObject(), "DebugTrackPoint", Vector2(0.5f, 0.5f),
                                                      48.0f, Vector2(0.0f), ScreenParts::Coral());
    // The marker lies over the game, so as a raycast target it would catch presses meant for what
    // is beneath it. The finger's marker is set up the same way.
    characterPoint.raycastTarget = false;
    character.trackPoint = &characterPoint.GetObject();
    // The rectangle measured is the root canvas's own, to match a viewport point that spans the
    // whole view.
    character.canvasRect = root.GetComponent<engine::RectTransform>();
    characterPoint.GetObject().SetActive(false);
    console.debugCharacterTracker = &character;

    engine::RectTransform& fingerLayer = ScreenParts::Fill(root, "DebugFingerTracker");
    DebugFingerTracker& finger = fingerLayer.GetObject().AddComponent<DebugFingerTracker>();
    engine::Image& fingerPoint = ScreenParts::Disc(fingerLayer.GetObject(), "DebugFingerTrackPoint", Vector2(0.0f, 0.0f),
                                                   40.0f, Vector2(0.0f), ScreenParts::Sunflower());
    fingerPoint.raycastTarget = false;
    finger.fingerTrackPoint = &fingerPoint.GetObject();
    finger.canvas = root.GetComponent<engine::Canvas>();
    fingerPoint.GetObject().SetActive(false);
    console.debugFingerTracker = &finger;

    // These are copies: a later LoadNames changes the names of consoles built after it, not of
    // this one.
    console.boyNamesArray = keptNames.boys;
    console.ballNamesArray = keptNames.balls;
    console.envNamesArray = keptNames.envs;
    screen.SetActive(false);
    active_ = &console;
    return console;
}

// Build leaves these references unset, so this has to run once GameManager holds its record, core
// and interface. Without a GameManager they stay as they were, but the panel is still closed. It
// does not go through CloseTab, which would also update the cohort and rebuild the level.
void DebugConsole::Initialize() {
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameCore = gm->gameCore;
        gameUI = gm->gameUI;
    }
    active_ = this;
    // CloseTabOnStart: the console starts closed.
    open_ = false;
    if (engine::Object* screen = debugControlScreen.Get()) screen->SetActive(false);
    if (engine::Object* button = debugButton.Get()) button->SetActive(true);
}

void DebugConsole::OnDestroy() {
    // The test matters when a new console is built before the old one is destroyed: the old one
    // must not clear the reference that already names its successor.
    if (active_.Get() == this) active_.Reset();
}

void DebugConsole::SetMenuSwitch(bool on) { menuSwitch = on; }
bool DebugConsole::MenuSwitch() { return menuSwitch; }

DebugConsole* DebugConsole::Active() { return active_.Get(); }

bool DebugConsole::IsConsoleObject(const engine::Object& object) {
    // The walk starts at the object itself, so the root counts as well as what lies under it.
    for (const engine::Object* o = &object; o; o = o->transform.Parent())
        if (o->GetComponent<DebugConsole>()) return true;
    return false;
}

GameData* DebugConsole::Data() const { return gameData.Get(); }
GameCore* DebugConsole::Core() const { return gameCore.Get(); }
GameUI* DebugConsole::UI() const { return gameUI.Get(); }

// Leaves open_ alone, so a panel that was open when its object was hidden still counts as open
// when the object is shown again.
void DebugConsole::ShowObject(bool shown) { GetObject().SetActive(shown); }
bool DebugConsole::IsObjectShown() const { return GetObject().ActiveSelf(); }

// Without a core nothing is rebuilt; SetLevel then changes only the stored level.
void DebugConsole::RebuildLevel() {
    GameCore* core = Core();
    if (!core) return;
    // Has to come before the reset, or an end still waiting from the old level could strike the
    // new one.
    core->StopDelayedEnds();
    core->DEBUG_ResetLevel();
}

// ---------------------------------------------------------------- panel

void DebugConsole::OpenTab() {
    // The open control and the screen take turns: one is hidden as the other is shown, and
    // CloseTab swaps them back.
    if (engine::Object* button = debugButton.Get()) button->SetActive(false);
    if (engine::Object* screen = debugControlScreen.Get()) screen->SetActive(true);
    if (engine::Object* content = contentTab.Get()) content->transform.SetLocalPosition(engine::Vector3(0.0f, -5000.0f, 0.0f));
    open_ = true;
    scrollToTop_ = true;
    // The indices and modifiers may have changed while the console was closed, so the texts are
    // read again on each opening.
    UpdateNames();
}

void DebugConsole::CloseTab() {
    if (engine::Object* button = debugButton.Get()) button->SetActive(true);
    // Done before the rebuild so that the new level starts from the updated cohort. It runs even
    // when the rebuild is skipped.
    if (GameData* data = Data()) data->UpdateCohort();
    if (engine::Object* screen = debugControlScreen.Get()) screen->SetActive(false);
    open_ = false;
    // The flag is cleared right after the test, so it spares one closing only: after a power-up
    // the first close keeps the level, and the next open and close rebuilds it.
    if (!doNotResetLevel) RebuildLevel();
    doNotResetLevel = false;
}

// Copies the record's current state into the strings the panel shows. The strings do not follow
// the record by themselves, so an operation that changes an index or a modifier has to call this
// afterwards. Without a record the last texts stay.
void DebugConsole::UpdateNames() {
    GameData* data = Data();
    if (!data) return;
    boyName = NameAt(boyNamesArray, data->DB_boyIndex);
    ballName = NameAt(ballNamesArray, data->DB_ballIndex);
    envName = NameAt(envNamesArray, data->DB_envIndex);
    ballSpawnSpeedModifierPlaceHolder = Decimal(data->RateModifierCalculated());
    ballMoveSpeedModifierPlaceHolder = Decimal(data->SpeedModifierCalculated());
}

void DebugConsole::ResetData() {
    if (GameCore* core = Core()) core->DEBUG_ResetData(false);
    // Runs after the reset so that the panel shows the values the reset left behind.
    UpdateNames();
}

// ---------------------------------------------------------------- entered values

void DebugConsole::SetLevel(const std::string& text) {
    GameData* data = Data();
    if (!data) return;
    // Below 1 the easy-level tables are read before their first entry; past a million the level
    // counters near the int range.
    const std::optional<int> entered = ParseInteger(text);
    // The entered value is read only if parsing succeeded and the range holds. Otherwise the
    // current level is used, so "0", "abc" and "1000001" each restart the level being played. Both
    // limits are themselves accepted.
    const int level = entered && *entered >= kMinLevel && *entered <= kMaxLevel ? *entered : data->Level();
    data->SetLevel(level);
    // Rebuilds at once, without consulting doNotResetLevel or clearing it, so a power-up granted
    // earlier still spares the next closing.
    RebuildLevel();
    UpdateNames();
}

void DebugConsole::SetBallSpawnSpeed(const std::string& text) {
    GameData* data = Data();
    if (!data) return;
    const std::optional<float> entered = ParseDecimal(text);
    // Read before the freeze is switched on, so the fallback is the rate in force until then. Text
    // that is no number above zero, such as "" or "-2", therefore fixes the current rate instead
    // of being ignored.
    const float rate = entered && *entered > 0.0f ? *entered : data->RateModifierCalculated();
    data->DEBUG_freezeBallRate = true;
    data->DEBUG_ballRate = rate;
    UpdateNames();
}

void DebugConsole::SetBallMoveSpeed(const std::string& text) {
    GameData* data = Data();
    if (!data) return;
    const std::optional<float> entered = ParseDecimal(text);
    // Same rule as for the spawn rate: unusable text freezes the speed at its present calculated
    // value.
    const float speed = entered && *entered > 0.0f ? *entered : data->SpeedModifierCalculated();
    data->DEBUG_freezeBallSpeed = true;
    data->DEBUG_ballSpeed = speed;
    UpdateNames();
}

void DebugConsole::SetCameraOffset_x(const std::string& text) {
    // Text that does not parse keeps the last value. The core takes the three axes together, so
    // the other two are sent again from their fields: 1.5 for x and then 2 for y ends as (1.5, 2,
    // 0). Without a core the value is still kept and goes out with the next entry.
    x_offset = ParseDecimal(text).value_or(x_offset);
    if (GameCore* core = Core()) core->DEBUG_SetCameraOffset(x_offset, y_offset, z_offset);
}

void DebugConsole::SetCameraOffset_y(const std::string& text) {
    y_offset = ParseDecimal(text).value_or(y_offset);
    if (GameCore* core = Core()) core->DEBUG_SetCameraOffset(x_offset, y_offset, z_offset);
}

void DebugConsole::SetCameraOffset_z(const std::string& text) {
    z_offset = ParseDecimal(text).value_or(z_offset);
    if (GameCore* core = Core()) core->DEBUG_SetCameraOffset(x_offset, y_offset, z_offset);
}

void DebugConsole::SetCameraRotation_x(const std::string& text) {
    // Works like the offsets, but x starts at 32 and not at zero: entering only 10 for y sends
    // (32, 10, 0), which keeps the default tilt.
    x_rot = ParseDecimal(text).value_or(x_rot);
    if (GameCore* core = Core()) core->DEBUG_SetCameraRotation(x_rot, y_rot, z_rot);
}

void DebugConsole::SetCameraRotation_y(const std::string& text) {
    y_rot = ParseDecimal(text).value_or(y_rot);
    if (GameCore* core = Core()) core->DEBUG_SetCameraRotation(x_rot, y_rot, z_rot);
}

void DebugConsole::SetCameraRotation_z(const std::string& text) {
    z_rot = ParseDecimal(text).value_or(z_rot);
    if (GameCore* core = Core()) core->DEBUG_SetCameraRotation(x_rot, y_rot, z_rot);
}

void DebugConsole::SetCameraFov(const std::string& text) {
    const std::optional<float> fov = ParseDecimal(text);
    // A view of 0 degrees or of a half turn or more has no picture: such text changes nothing.
    if (!fov || *fov <= 0.0f || *fov >= 180.0f) return;
    GameManager* gm = GameManager::instance();
    GameCamera* camera = gm ? gm->GetGameCamera() : nullptr;
    // The main camera is used only when there is no game camera; a game camera without a view
    // leaves the field of view unchanged.
    if (engine::Camera* view = camera ? camera->view.Get() : engine::Camera::Main()) view->SetFieldOfView(*fov);
}

void DebugConsole::SetCoveredBackColor(const std::string& text) {
    const std::optional<Vector4> colour = ParseHtmlColor(text);
    // Text that is no colour leaves the backdrop as it is. A valid colour is stored even while the
    // backdrop is hidden and shows once it is switched on.
    if (!colour) return;
    if (engine::Image* cover = coveredBackground.Get()) cover->color = *colour;
}

// ---------------------------------------------------------------- buttons

void DebugConsole::SuperBitPowerUp() {
    if (GameCore* core = Core()) core->SuperBitPowerUp();
    // Closing the console would otherwise rebuild the level right after the grant. The other two
    // power-ups raise the same flag.
    doNotResetLevel = true;
}

void DebugConsole::SuperSpinPowerUp() {
    if (GameCore* core = Core()) core->SuperSpinPowerUp();
    doNotResetLevel = true;
}

void DebugConsole::SuperClonesPowerUp() {
    if (GameCore* core = Core()) core->SuperClonesPowerUp();
    doNotResetLevel = true;
}

void DebugConsole::NextBallSkin() {
    GameData* data = Data();
    if (!data) return;
    // The override flag goes up with the first step, and nothing in these skin buttons takes it
    // down again.
    data->DEBUG_freezeBallIndex = true;
    // The neighbouring index is handed over without a range check here. UpdateNames then reads
    // DB_ballIndex back, so the name shown belongs to the index the setter stored, not to the one
    // requested.
    data->SetDB_ballIndex(data->DB_ballIndex + 1);
    UpdateNames();
}

void DebugConsole::PrevBallSkin() {
    GameData* data = Data();
    if (!data) return;
    data->DEBUG_freezeBallIndex = true;
    // From index 0 this passes -1, so the setter has to be ready for values below the list as well
    // as beyond it.
    data->SetDB_ballIndex(data->DB_ballIndex - 1);
    UpdateNames();
}

void DebugConsole::NextBoySkin() {
    GameData* data = Data();
    if (!data) return;
    data->DEBUG_freezeBoyIndex = true;
    // Stepping the character freezes the ball index too, though only the character's index is
    // passed on.
    data->DEBUG_freezeBallIndex = true;
    data->SetDB_boyIndex(data->DB_boyIndex + 1);
    UpdateNames();
}

void DebugConsole::PrevBoySkin() {
    GameData* data = Data();
    if (!data) return;
    data->DEBUG_freezeBoyIndex = true;
    data->DEBUG_freezeBallIndex = true;
    data->SetDB_boyIndex(data->DB_boyIndex - 1);
    UpdateNames();
}

void DebugConsole::NextEnvSkin() {
    GameData* data = Data();
    if (!data) return;
    // The environment has a flag of its own, so stepping it leaves the character and ball flags
    // untouched.
    data->DEBUG_freezeEnvIndex = true;
    data->SetDB_envIndex(data->DB_envIndex + 1);
    UpdateNames();
}

void DebugConsole::PrevEnvSkin() {
    GameData* data = Data();
    if (!data) return;
    data->DEBUG_freezeEnvIndex = true;
    data->SetDB_envIndex(data->DB_envIndex - 1);
    UpdateNames();
}

void DebugConsole::ShowDebugABConsole() { engine::Log::Info(kNoTestGroupConsole); }

// ---------------------------------------------------------------- switches

void DebugConsole::Toggle_godMode(bool v) {
    GameData* data = Data();
    if (!data) return;
    // Switching on also fills the skin states with true while keeping their number. Switching off
    // clears only the flag; the earlier states are not restored.
    data->DEBUG_godMode = v;
    // Written with the next save of the progress.
    if (v) data->userData.skinsLockState.assign(data->userData.skinsLockState.size(), true);
}

void DebugConsole::Toggle_noOnboarding(bool v) {
    if (GameData* data = Data()) data->DEBUG_noOnboarding = v;
}

void DebugConsole::Toggle_showPlayer(bool v) {
    if (GameData* data = Data()) data->DEBUG_showPlayer = v;
    // The sense is reversed on purpose: the marker stands in for the batter, so it runs while the
    // batter is hidden and stops when the batter is shown.
    if (DebugCharacterTracker* tracker = debugCharacterTracker.Get()) {
        if (v) tracker->StopTracking();
        else tracker->StartTracking();
    }
}

void DebugConsole::Toggle_noUI(bool v) {
    GameData* data = Data();
    if (!data) return;
    data->DEBUG_noUI = v;
    // Switching the flag off does not bring the hidden parts back here.
    if (!v) return;
    GameUI* ui = UI();
    if (ui) ui->DEBUG_HideInGameUI();
    // DEBUG_HideInGameUI takes the score display and the perfect-scoring layer; the level bar:
    if (LevelProgressUI* bar = ui ? ui->GetLevelProgressUI() : nullptr) bar->DeactivateTab();
}

void DebugConsole::Toggle_showAds(bool v) {
    if (GameData* data = Data()) data->DEBUG_showAds = v;
    if (!v) engine::Log::Info(kNoTestGroupConsole);
}

void DebugConsole::Toggle_showLevelBar(bool v) {
    GameData* data = Data();
    if (!data) return;
    // Stored before the bar is looked up, so the setting holds even when there is no bar to
    // switch; Toggle_showPerfects reads it too.
    data->DEBUG_showLevelBar = v;
    GameUI* ui = UI();
    LevelProgressUI* bar = ui ? ui->GetLevelProgressUI() : nullptr;
    if (!bar) return;
    if (v) {
        bar->ActivateTab();
        bar->ResetProgress();
    } else {
        bar->DeactivateTab();
    }
}

void DebugConsole::Toggle_showPerfects(bool v) {
    GameData* data = Data();
    if (!data) return;
    data->DEBUG_showPerfects = v;
    // The floating texts ride on the level bar's layer: with the bar off they go too.
    if (data->DEBUG_showLevelBar) return;
    if (GameUI* ui = UI())
        if (PerfectScoringUI* layer = ui->GetPerfectScoringUI()) layer->DeactivateTab();
}

void DebugConsole::Toggle_showScore(bool v) {
    if (GameData* data = Data()) data->DEBUG_showScore = v;
    // Only hiding acts at once; switching on just stores the flag.
    if (v) return;
    if (GameUI* ui = UI())
        if (ScoreUI* score = ui->GetScoreUI()) score->DeactivateTab();
}

void DebugConsole::Toggle_thinBridge(bool v) {
    // Like the next two switches, this changes only the flag and does not rebuild the level
    // itself; closing the console does, unless doNotResetLevel is set.
    if (GameData* data = Data()) data->DEBUG_thinBridge = v;
}

void DebugConsole::Toggle_coinsOnWideBridge(bool v) {
    if (GameData* data = Data()) data->DEBUG_coinsOnWideBridge = v;
}

void DebugConsole::Toggle_voxelCharacters(bool v) {
    if (GameData* data = Data()) data->DEBUG_voxelCharacters = v;
}

void DebugConsole::Toggle_coverBackground(bool v) {
    if (GameData* data = Data()) data->DEBUG_coverBackground = v;
    // The flag is already stored by now, so a missing backdrop loses only the visible effect.
    // Below, the image's own object is switched only when it has no parent.
    engine::Image* cover = coveredBackground.Get();
    if (!cover) return;
    // The backdrop's canvas is what shows it.
    engine::Object* canvas = cover->GetObject().transform.Parent();
    (canvas ? canvas : &cover->GetObject())->SetActive(v);
}

void DebugConsole::Toggle_trackFinger(bool v) {
    if (GameData* data = Data()) data->DEBUG_trackFinger = v;
    // Here the marker follows the switch directly, unlike the batter's marker in
    // Toggle_showPlayer.
    if (DebugFingerTracker* tracker = debugFingerTracker.Get()) {
        if (v) tracker->StartTracking();
        else tracker->StopTracking();
    }
}
