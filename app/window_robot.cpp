#include "app/window_robot.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/ui_input.h"
#include "render/window.h"

namespace {

// Seconds a scripted click waits for its object to become clickable.
constexpr double kClickPatience = 10;

}  // namespace

WindowRobot::WindowRobot(engine::Scenario script, engine::World& world,
                         const render::Window& window)
    : script_(std::move(script)), world_(world), window_(window) {
    system_ = world_.AddSystem(engine::FramePhase::EndOfFrame, [this] {
        ++frames_;
        Step();
    });
    if (script_.stopWhen)
        traceSink_ = engine::Trace::AddSink([this](const nlohmann::json& record) {
            if (!matched_ && engine::Matches(*script_.stopWhen, record)) matched_ = true;
        });
}

WindowRobot::~WindowRobot() {
    world_.RemoveSystem(system_);
    if (traceSink_ >= 0) engine::Trace::RemoveSink(traceSink_);
}

void WindowRobot::Step() {
    // 1. Taps from the last frame are let go.
    for (auto [x, y] : releases_) PushPointer(SDL_MOUSEBUTTONUP, x, y);
    releases_.clear();
    // 2. Whether the script is over.
    double now = engine::Time::unscaledTime();
    if (matched_ && !stopAt_) stopAt_ = now + script_.stopGraceSeconds;
    if ((stopAt_ && now + 1e-9 >= *stopAt_) ||
        (script_.stopAfterFrames && frames_ >= *script_.stopAfterFrames) ||
        (script_.stopAfterSeconds && now + 1e-9 >= *script_.stopAfterSeconds) ||
        now >= script_.maxSeconds) {
        Close();
        return;
    }
    // 3. What is due by now, and the autopilot's steering, for the coming frame.
    for (; next_ < script_.inputs.size(); ++next_) {
        const engine::ScenarioInput& input = script_.inputs[next_];
        bool due = input.frame ? *input.frame <= frames_ + 1 : input.at <= now + 1e-9;
        if (!due) break;
        // A click waits for its object to show, as a person would, and what follows waits
        // behind it; after a while it is given up.
        if (input.kind == engine::ScenarioInput::Kind::Click && !input.frame &&
            !world_.Service<engine::UiInput>().TapPointFor(input.target) &&
            now < input.at + kClickPatience)
            break;
        Push(input);
        // One finger: a tap holds the pointer until it is let go at the next frame.
        if (!releases_.empty()) {
            ++next_;
            break;
        }
    }
    // A scripted press takes the pointer from the autopilot until it is let go.
    if (script_.autopilot && !holding_) autopilot_.Step();
}

void WindowRobot::Push(const engine::ScenarioInput& input) {
    using Kind = engine::ScenarioInput::Kind;
    switch (input.kind) {
        case Kind::Down:
            PushPointer(SDL_MOUSEBUTTONDOWN, input.x, input.y);
            holding_ = true;
            break;
        case Kind::Move:
            PushPointer(SDL_MOUSEMOTION, input.x, input.y);
            break;
        case Kind::Up:
            PushPointer(SDL_MOUSEBUTTONUP, input.x, input.y);
            holding_ = false;
            break;
        case Kind::Tap:
            PushPointer(SDL_MOUSEBUTTONDOWN, input.x, input.y);
            releases_.push_back({input.x, input.y});
            break;
        case Kind::Click:
            if (auto point = world_.Service<engine::UiInput>().TapPointFor(input.target)) {
                PushPointer(SDL_MOUSEBUTTONDOWN, point->x, point->y);
                releases_.push_back({point->x, point->y});
            } else {
                std::fprintf(stderr, "drive script: no clickable UI object \"%s\" to tap\n",
                             input.target.c_str());
            }
            break;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            SDL_Event event{};
            event.type = input.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.keysym.sym = SDL_GetKeyFromName(input.target.c_str());
            SDL_PushEvent(&event);
            break;
        }
        case Kind::Screen:
        case Kind::Pause:
            std::fprintf(stderr, "drive script: a window cannot be resized or paused by script\n");
            break;
    }
}

// Screen pixels (from the bottom-left, y up) to window points, as the mouse reports them.
void WindowRobot::PushPointer(unsigned type, float x, float y) {
    glm::ivec2 points = window_.windowSize(), pixels = window_.pixelSize();
    int px = static_cast<int>(x * static_cast<float>(points.x) / static_cast<float>(pixels.x));
    int py = static_cast<int>((static_cast<float>(pixels.y) - y) * static_cast<float>(points.y) /
                              static_cast<float>(pixels.y));
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = px;
        event.motion.y = py;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = px;
        event.button.y = py;
    }
    SDL_PushEvent(&event);
}

void WindowRobot::Close() {
    if (closed_) return;
    closed_ = true;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}
