// The console's Dear ImGui panel, drawn in ImGui's own frame without a window: nothing while the
// console is closed or its object hidden, the whole panel while it is open.
#include <cstdlib>

#include <imgui.h>
#include <imgui_internal.h>

#include "tests/game/debug/ConsoleFixture.h"

namespace {

// Counts ImGui's own allocations, so the closed panel is shown to cost none.
int imguiAllocations = 0;
void* CountedAlloc(size_t size, void*) {
    ++imguiAllocations;
    return std::malloc(size);
}
void CountedFree(void* p, void*) { std::free(p); }

class PanelTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        ImGui::SetAllocatorFunctions(CountedAlloc, CountedFree);
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(540, 960);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override {
        ImGui::DestroyContext(context);
        ConsoleTest::TearDown();
    }
    // One ImGui frame with the console's panel; the vertices it drew.
    int Frame() {
        ImGui::NewFrame();
        Console().DrawPanel();
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }
    // Moves the mouse down the panel at x until it hovers the item of that label; false if none.
    bool HoverItem(const char* label, float x) {
        ImGuiWindow* window = PanelWindow();
        if (!window) return false;
        const ImGuiID id = window->GetID(label);
        for (float y = window->Pos.y; y < window->Pos.y + window->Size.y; y += 4.0f) {
            ImGui::GetIO().MousePos = ImVec2(x, y);
            Frame();
            if (ImGui::GetCurrentContext()->HoveredIdPreviousFrame == id || ImGui::GetCurrentContext()->HoveredId == id)
                return true;
        }
        return false;
    }
    // A click of the left button where the mouse is: down one frame, up the next.
    void Click() {
        ImGui::GetIO().MouseDown[0] = true;
        Frame();
        ImGui::GetIO().MouseDown[0] = false;
        Frame();
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(*c));
        Frame();
    }
    ImGuiWindow* PanelWindow() {
        ImGuiWindow* w = ImGui::FindWindowByName("Debug console");
        return w && w->Active ? w : nullptr;
    }

    ImGuiContext* context = nullptr;
};

}  // namespace

TEST_F(PanelTest, TheClosedPanelDrawsNothingAndAllocatesNothing) {
    BuildWithMenu(3);
    for (int i = 0; i < 5; ++i) Frame();  // warm-up
    imguiAllocations = 0;
    for (int i = 0; i < 60; ++i) EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(imguiAllocations, 0);
    EXPECT_EQ(PanelWindow(), nullptr);
}

TEST_F(PanelTest, TheOpenPanelDrawsUntilItClosesOrItsObjectIsHidden) {
    BuildWithMenu(3);
    Frame();
    Console().OpenTab();
    EXPECT_GT(Frame(), 0);
    ASSERT_NE(PanelWindow(), nullptr);
    EXPECT_GT(PanelWindow()->Size.y, 400.0f) << "the panel covers most of the screen";
    EXPECT_GT(Frame(), 0);

    // The no-interface switch hides the console's object: the panel goes with it.
    Console().Toggle_noUI(true);
    EXPECT_EQ(Frame(), 0);
    Console().ShowObject(true);
    EXPECT_GT(Frame(), 0);
    Console().CloseTab();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(PanelWindow(), nullptr);
}

// A text field hands its text over when editing ends, not while it is typed: the level field
// takes "7" once the focus leaves it, the rate field its text on Enter.
TEST_F(PanelTest, TextFieldsHandTheirTextOverWhenEditingEnds) {
    BuildWithMenu(3);
    Frame();
    Console().OpenTab();
    Frame();
    Frame();
    ASSERT_NE(PanelWindow(), nullptr);
    const float fieldX = PanelWindow()->Pos.x + 60.0f;

    ASSERT_TRUE(HoverItem("level", fieldX));
    Click();
    Type("7");
    Frame();
    EXPECT_EQ(Data().Level(), 3) << "nothing is handed over while the field is edited";
    // A click on the panel's empty right side ends the editing.
    ImGui::GetIO().MousePos = ImVec2(PanelWindow()->Pos.x + PanelWindow()->Size.x - 30.0f, PanelWindow()->Pos.y + 45.0f);
    Click();
    EXPECT_EQ(Data().Level(), 7);
    EXPECT_EQ(SavedFile()["level"], 7);

    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_Enter] = 13;
    ASSERT_TRUE(HoverItem("ball rate", fieldX));
    Click();
    Type("2.5");
    EXPECT_FALSE(Data().DEBUG_freezeBallRate);
    io.KeysDown[13] = true;
    Frame();
    io.KeysDown[13] = false;
    Frame();
    EXPECT_TRUE(Data().DEBUG_freezeBallRate);
    EXPECT_FLOAT_EQ(Data().DEBUG_ballRate, 2.5f);
}

// The panel's buttons and switches call their operations: a step, a switch, then Close, which
// rebuilds the level.
TEST_F(PanelTest, ThePanelsControlsCallTheirOperations) {
    BuildWithMenu(3);
    Frame();
    Console().OpenTab();
    Frame();
    Frame();
    ASSERT_NE(PanelWindow(), nullptr);
    const float left = PanelWindow()->Pos.x;

    ASSERT_TRUE(HoverItem("god mode", left + 18.0f));
    Click();
    EXPECT_TRUE(Data().DEBUG_godMode);
    EXPECT_TRUE(Data().SkinsUnlockedState()[30]);

    const int mainScreens = UI().mainScreenShown;
    ASSERT_TRUE(HoverItem("Close", left + 20.0f));
    Click();
    EXPECT_FALSE(Console().IsOpen());
    EXPECT_TRUE(Console().debugButton->ActiveSelf());
    EXPECT_EQ(UI().mainScreenShown, mainScreens + 1);
    EXPECT_EQ(Frame(), 0);
}
