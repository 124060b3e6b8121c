/*
 * Turns a running session into a scenario file that can be played back. Begin notes the starting
 * state, seeds the random generator and hooks into the trace, the world's input phase, the pause
 * and input feeds and the HTTP layer. From then on those callbacks append to the lists of steps,
 * inputs, world-time asks and expectations. Scenario joins the lists to the starting state, and
 * Write puts the result on disk. Begin must come before Write, and the callbacks hold the
 * recorder's address until the destructor unhooks them.
 */
#include "app/session_recorder.h"

#include <climits>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"
#include "engine/net/http.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/content_fingerprint.h"
#include "engine/resources/resources.h"
#include "game/scenes/world_time_reply.h"
#include "services/service_settings.h"
#include "services/settings_writer.h"

namespace {

// A reply that never shows: the session ended with the request still out.
constexpr int kNeverFrames = 1000000000;

// Wraps the value in its kind, so that a whole float is not mistaken for an int: 3 becomes
// {"int":3} and 3.0f becomes {"float":3.0}.
nlohmann::json TypedPref(const engine::PrefValue& value) {
    switch (engine::KindOf(value)) {
        case engine::PrefKind::Int:
            return {{"int", std::get<int>(value)}};
        case engine::PrefKind::Float:
            return {{"float", std::get<float>(value)}};
        case engine::PrefKind::Text:
            break;
    }
    return {{"text", std::get<std::string>(value)}};
}

// The frame an event fed now takes effect in: the next one.
int ComingFrame() {
    return engine::Time::frameCount() + 1;
}

// One field a line, and one entry a line in the long lists, so a person can read the file
// and a test can edit one event.
std::string Layout(const nlohmann::ordered_json& scenario) {
    std::ostringstream out;
    out << "{\n";
    bool first = true;
    for (auto& [key, value] : scenario.items()) {
        out << (first ? "" : ",\n") << "  " << nlohmann::ordered_json(key).dump() << ": ";
        first = false;
        if (!value.is_array() || value.empty() || key == "screen") {
            out << value.dump();
            continue;
        }
        bool numbers = key == "steps";
        out << "[\n    ";
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Steps break after twelve numbers, so before index 12, 24 and so on; other lists
            // break before each later entry.
            if (i > 0) out << (numbers && i % 12 != 0 ? ", " : ",\n    ");
            out << value[i].dump();
        }
        out << "\n  ]";
    }
    out << "\n}\n";
    return out.str();
}

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file, engine::World& world,
                                 const FrameClock& clock)
    : file_(std::move(file)), world_(world), clock_(clock) {}

SessionRecorder::~SessionRecorder() {
    // No sink means Begin did not run, so there is nothing to unhook. The callbacks removed below
    // capture this and must go before the members they write to.
    if (traceSink_ < 0) return;
    engine::Trace::RemoveSink(traceSink_);
    world_.RemoveSystem(system_);
    world_.SetPauseListener(nullptr);
    engine::Input::SetFeedObserver(nullptr);
    engine::Http::SetObserver(nullptr);
}

void SessionRecorder::Begin() {
    // 1. What the session starts from.
    std::random_device device;
    // The remainder lies between 0 and 2147483646, so the seed is not negative and fits a 32-bit
    // int.
    auto seed = static_cast<std::int64_t>(device() % static_cast<unsigned>(INT32_MAX));
    std::string localTime = engine::DateTime::Now().ToString();
    nlohmann::json prefs = nlohmann::json::object();
    for (const engine::PrefEntry& entry : engine::PlayerPrefs::Entries())
        prefs[entry.key] = TypedPref(entry.value);
    screenWidth_ = engine::Screen::width();
    screenHeight_ = engine::Screen::height();
    start_ = {{"seed", seed},
              {"screen", {screenWidth_, screenHeight_}},
              {"localTime", localTime},
              {"prefs", prefs}};
    nlohmann::json answers = services::WriteSettings(services::CurrentSettings());
    // Settings sections become top-level fields beside the seed and prefs; one with the same name
    // as a field set above would replace it.
    for (auto& [name, section] : answers.items()) start_[name] = section;
    nlohmann::json content = engine::ContentFingerprint(engine::Resources::Root());
    content.erase("services.json");  // the stand-ins' answers are recorded themselves
    start_["build"] = {{"recordedAt", localTime}, {"content", content}};

    // 2. The same seed and device clock a replay starts with.
    engine::Random::InitState(static_cast<std::uint64_t>(seed));
    // Read back from the recorded text, so session and replay start from the same moment at the
    // same precision.
    engine::DateTime start = *engine::DateTime::Parse(localTime);
    // The provider holds a copy of the start and not the recorder, so it can stay in place after
    // the destructor. With a start of 10:00:00 and 90 s since startup, it gives 10:01:30.
    engine::DateTime::SetNowProvider([start] {
        return start.AddSeconds(static_cast<double>(engine::Time::realtimeSinceStartup()));
    });

    // 3. Everything the session goes through from here.
    traceSink_ = engine::Trace::AddSink([this](const nlohmann::json& record) { OnRecord(record); });
    system_ = world_.AddSystem(engine::FramePhase::Input, [this] {
        steps_.push_back(clock_.last());
        // A resize is noticed from inside the frame, so it carries the current frame number, where
        // pauses and fed events carry the next. The new size is remembered so that one change
        // makes one entry.
        if (engine::Screen::width() != screenWidth_ || engine::Screen::height() != screenHeight_) {
            screenWidth_ = engine::Screen::width();
            screenHeight_ = engine::Screen::height();
            AddInput(
                {{"frame", engine::Time::frameCount()}, {"screen", {screenWidth_, screenHeight_}}});
        }
    });
    world_.SetPauseListener([this](bool paused) {
        AddInput({{"frame", ComingFrame()}, {"pause", paused}});
    });
    engine::Input::SetFeedObserver([this](const engine::InputEvent& event) {
        using Kind = engine::InputEvent::Kind;
        nlohmann::json entry = {{"frame", ComingFrame()}};
        nlohmann::json point = {event.position.x, event.position.y};
        switch (event.kind) {
            case Kind::PointerDown:
                entry["down"] = point;
                break;
            case Kind::PointerMove:
                entry["move"] = point;
                break;
            case Kind::PointerUp:
                entry["up"] = point;
                break;
            case Kind::KeyDown:
                entry["keyDown"] = event.key;
                break;
            case Kind::KeyUp:
                entry["keyUp"] = event.key;
                break;
        }
        AddInput(std::move(entry));
    });
    engine::Http::SetObserver([this](const engine::HttpRequest& request) { OnFinished(request); });
}

void SessionRecorder::AddInput(nlohmann::json entry) {
    inputs_.push_back(std::move(entry));
}

void SessionRecorder::OnRecord(const nlohmann::json& record) {
    const std::string ev = record.value("ev", "");
    if (ev == "http" && record.value("op", "") == "request" &&
        WorldTimeReply::IsWorldTimeUrl(record.value("url", "")))
        worldTime_.push_back({record.value("f", 0), nullptr});
    if (ev == "scene" || ev == "pref" || ev == "run" || ev == "coin" || ev == "design") {
        nlohmann::json pattern = record;
        pattern.erase("t");  // the frame says when
        expect_.push_back(std::move(pattern));
    }
    // A crash later loses only what followed this scene's start.
    if (ev == "scene") Write();
}

// Gives the reply to the oldest ask still open, so pairing follows the order of the requests;
// OnRecord opened that ask when the request was traced. With no open ask the reply is dropped.
void SessionRecorder::OnFinished(const engine::HttpRequest& request) {
    if (!WorldTimeReply::IsWorldTimeUrl(request.url())) return;
    for (WorldTimeAsk& ask : worldTime_) {
        if (!ask.reply.is_null()) continue;
        // Shown at this frame, so that many frames after the request's own.
        int delay = std::max(0, engine::Time::frameCount() - ask.frame - 1);
        if (request.networkError())
            ask.reply = {{"unreachable", true}, {"error", request.error()}};
        else
            ask.reply = {{"status", request.status()}, {"body", request.body()}};
        // Asked in frame 10 and finished in frame 15, a reply gets a delay of 15 - 10 - 1 = 4; one
        // finished in the asking frame would give -1 and is held at 0.
        ask.reply["delayFrames"] = delay;
        return;
    }
}

// Works on a copy of start_ and changes no member, so it can be called in mid-session and
// recording goes on. An ask without a reply is given kNeverFrames, about 193 days at 60 frames a
// second.
nlohmann::json SessionRecorder::Scenario() const {
    nlohmann::json scenario = start_;
    scenario["name"] =
        "a session recorded in the window on " + start_["localTime"].get<std::string>();
    nlohmann::json worldTime = nlohmann::json::array();
    for (const WorldTimeAsk& ask : worldTime_)
        worldTime.push_back(ask.reply.is_null() ? nlohmann::json{{"unreachable", true},
                                                                 {"delayFrames", kNeverFrames}}
                                                : ask.reply);
    scenario["worldTime"] = worldTime.empty() ? nlohmann::json{{"unreachable", true}} : worldTime;
    scenario["steps"] = steps_;
    scenario["input"] = inputs_;
    // The recorded frames, however long they took; the limit is the frames, not the clock.
    scenario["stop"] = {{"frames", steps_.size()}, {"max", 1e6}};
    scenario["expect"] = expect_;
    return scenario;
}

// Writes the whole scenario afresh to a ".part" file and then renames it over the real one, so a
// write that fails leaves the previous recording as it was.
bool SessionRecorder::Write() {
    // The fields a reader wants first lead the file.
    nlohmann::json scenario = Scenario();
    // nlohmann::json sorts its keys by name, so the fields are copied into a type that keeps
    // insertion order; the rest follow the leading six alphabetically.
    nlohmann::ordered_json ordered;
    for (const char* key : {"name", "build", "seed", "screen", "localTime", "prefs"})
        ordered[key] = nlohmann::ordered_json::parse(scenario[key].dump());
    for (auto& [key, value] : scenario.items())
        if (!ordered.contains(key)) ordered[key] = nlohmann::ordered_json::parse(value.dump());

    std::filesystem::path temporary = file_;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << Layout(ordered);
        if (!out) {
            // Logged once: Write runs at each scene, and the flag stays set after the first
            // failure.
            if (!writeFailed_)
                engine::Log::Error("cannot write the recording to " + temporary.string());
            writeFailed_ = true;
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        if (!writeFailed_)
            engine::Log::Error("cannot write the recording to " + file_.string() + ": " +
                               error.message());
        writeFailed_ = true;
        return false;
    }
    return true;
}
