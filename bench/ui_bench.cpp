// Hit-testing a press among many UI receivers.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"

namespace {

using namespace engine;

constexpr int kColumns = 20;
constexpr int kRows = 25;  // 500 buttons
// The cells divide a 1080 by 1920 screen exactly: each is 54 wide and 76.8 high.
constexpr float kCellWidth = 1080.0f / kColumns, kCellHeight = 1920.0f / kRows;

// A shop-like grid: rows of buttons, each with an image and, if asked, a label.
void BuildGrid(bool labels) {
    Screen::SetSize(1080, 1920);
    GameObject& canvas = CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int row = 0; row < kRows; ++row) {
        GameObject& line = CreateGameObject("row", &canvas.transform());
        auto& lineRect = line.AddComponent<RectTransform>();
        // Anchors running from 0 to 1 in x, with a zero width delta, stretch the row across its
        // parent; only the height is fixed. Row 2 then starts at y = 153.6.
        lineRect.SetAnchors({0, 0}, {1, 0});
        lineRect.SetPivot({0.5f, 0});
        lineRect.SetSizeDelta({0, kCellHeight});
        lineRect.SetAnchoredPosition({0, row * kCellHeight});
        for (int column = 0; column < kColumns; ++column) {
            GameObject& cell = CreateGameObject("item", &line.transform());
            auto& rect = cell.AddComponent<RectTransform>();
            rect.SetAnchors({0, 0}, {0, 0});
            rect.SetPivot({0, 0});
            // Taking 4 off the size and shifting by 2 leaves a margin of 2 inside each cell edge.
            // Column 3 covers x from 164 to 214, and neighbouring buttons are 4 apart.
            // BM_PressBetween500 depends on this gap.
            rect.SetSizeDelta({kCellWidth - 4, kCellHeight - 4});
            rect.SetAnchoredPosition({column * kCellWidth + 2, 2});
            cell.AddComponent<Image>();
            cell.AddComponent<Button>().onClick.AddListener([] {});
            if (!labels) continue;
            GameObject& label = CreateGameObject("label", &cell.transform());
            label.AddComponent<RectTransform>().SetSizeDelta({kCellWidth - 10, 20});
            label.AddComponent<Text>().SetText("UNLOCK");
        }
    }
}

// Builds the grid once, then times only the raycasts. `state.range(0)` is the "labels" argument,
// where 0 leaves the labels out.
void RunRaycast(benchmark::State& state, Vector2 point, bool expectHit) {
    Log::SetConsoleEnabled(false);
    World world;
    // BuildGrid is not handed a world, so the World above has to exist before this call.
    BuildGrid(state.range(0) != 0);
    // One frame runs ahead of the loop, so its cost is not timed.
    world.Frame(1.0 / 60);
    for (auto _ : state) {
        RectTransform* hit = UiRaycaster::Raycast(world, point);
        benchmark::DoNotOptimize(hit);
        // A wrong result would mean timing a different search than intended, so the run is
        // reported as failed. SkipWithError does not leave the loop by itself, hence the break.
        if ((hit != nullptr) != expectHit) {
            state.SkipWithError(
                ("unexpected hit: " + (hit ? hit->gameObject().name() : std::string("none")))
                    .c_str());
            break;
        }
    }
}

// The first button drawn lies under everything else: every receiver is tested.
void BM_PressOnTheBottomMostOf500(benchmark::State& state) {
    // The point is (27, 38.4), inside the first button, which spans 2 to 52 in x and 2 to 74.8 in
    // y.
    RunRaycast(state, {kCellWidth * 0.5f, kCellHeight * 0.5f}, true);
}
BENCHMARK(BM_PressOnTheBottomMostOf500)
    ->ArgName("labels")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The last button drawn is found first.
void BM_PressOnTheTopMostOf500(benchmark::State& state) {
    // The point is (1053, 1881.6), the centre of the cell in column 19 of row 24.
    RunRaycast(state, {1080 - kCellWidth * 0.5f, 1920 - kCellHeight * 0.5f}, true);
}
BENCHMARK(BM_PressOnTheTopMostOf500)
    ->ArgName("labels")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// Between two buttons: nothing is hit after testing all of them.
void BM_PressBetween500(benchmark::State& state) {
    // The first button starts at (2, 2), so this point falls in its cell's margin.
    RunRaycast(state, {1, 1}, false);
}
BENCHMARK(BM_PressBetween500)->ArgName("labels")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
