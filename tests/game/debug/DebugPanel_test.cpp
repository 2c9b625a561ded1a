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
