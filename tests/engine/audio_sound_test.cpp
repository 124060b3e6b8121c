/*
 * Drives the static Sound front end through a fake output and checks two records of what happens:
 * the lines the output receives and the events the trace captures. Sound's switches, music and
 * ducking are shared by the whole process, so the fixture resets them before and after each test.
 * Cues pass straight to the output, while music calls are made when the audible result changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/core/trace.h"
#include "tests/engine/ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes every call as a line: "cue coin", "stop", "music theme 0.3", "pause 1".
class FakeOutput : public SoundOutput {
  public:
    void PlayCue(std::string_view cue) override { calls.push_back("cue " + std::string(cue)); }
    void StopCues() override { calls.push_back("stop"); }
    // The precision argument bounds the copy, because a string_view need not end in a null.
    // Silence arrives as an empty track at volume 0 and so reads "music  0.0", with two spaces.
    void SetMusic(std::string_view track, float volume) override {
        char text[64];
        std::snprintf(text, sizeof text, "music %.*s %.1f", static_cast<int>(track.size()),
                      track.data(), volume);
        calls.emplace_back(text);
    }
    void SetPaused(bool paused) override { calls.push_back(paused ? "pause 1" : "pause 0"); }
    std::vector<std::string> calls;
};

class Raiser : public Behaviour<Raiser> {};

class SoundTest : public UiTest {
  protected:
    // Clearing comes last, so anything the output hears while being installed stays out of the
    // test's expectations.
    SoundTest() {
        Sound::Reset();
        Sound::SetOutput(&output);
        output.calls.clear();
    }
    ~SoundTest() override { Sound::Reset(); }

    // Values come back as JSON text, so a string keeps its quotes ("\"hop\"") and a boolean reads
    // false.
    std::vector<std::string> Fields(const char* ev, const char* field) const {
        std::vector<std::string> out;
        for (auto& record : trace.Of(ev)) out.push_back(record[field].dump());
        return out;
    }

    FakeOutput output;
    TraceCapture trace;
};

TEST_F(SoundTest, ACueIsTracedWithWhatRaisedItAndPlayed) {
    Raiser& raiser = CreateGameObject("Dancer").AddComponent<Raiser>();
    Sound::Play("hop", raiser);
    Sound::Play("coin");
    ASSERT_EQ(trace.Of("sound").size(), 2u);
    auto first = trace.Of("sound")[0];
    EXPECT_EQ(first["cue"], "hop");
    EXPECT_EQ(first["by"], "engine::test::(anonymous namespace)::Raiser");
    EXPECT_EQ(first["object"], "Dancer");
    // Raised outside any hook: nobody to name.
    EXPECT_EQ(trace.Of("sound")[1]["by"], "");
    EXPECT_THAT(output.calls, ElementsAre("cue hop", "cue coin"));
}

TEST_F(SoundTest, TheSoundSwitchSilencesCuesAtOnceAndTracesNothingWhileOff) {
    Sound::Play("hop");
    Sound::SetSoundOn(false);
    Sound::Play("coin");
    Sound::SetSoundOn(true);
    Sound::Play("fall");
    EXPECT_THAT(Fields("sound", "cue"), ElementsAre("\"hop\"", "\"fall\""));
    EXPECT_THAT(output.calls, ElementsAre("cue hop", "stop", "cue fall"));
}

// Ducking is lifted while the music is off, so switching it back on gives volume 1.0, not 0.3. The
// silent records say ducked is false even though the first is made with ducking still set.
TEST_F(SoundTest, MusicIsTracedAndPlayedOnlyWhenWhatIsHeardChanges) {
    Sound::PlayMusic("theme");
    Sound::PlayMusic("theme");  // a new scene names it again: it goes on
    Sound::SetMusicDucked(true);
    Sound::SetMusicDucked(true);
    Sound::SetMusicOn(false);
    Sound::SetMusicDucked(false);  // unheard while the music is off
    Sound::SetMusicOn(true);
    Sound::StopMusic();
    EXPECT_THAT(output.calls, ElementsAre("music theme 1.0", "music theme 0.3", "music  0.0",
                                          "music theme 1.0", "music  0.0"));
    EXPECT_THAT(Fields("music", "track"),
                ElementsAre("\"theme\"", "\"theme\"", "\"\"", "\"theme\"", "\"\""));
    EXPECT_THAT(Fields("music", "ducked"), ElementsAre("false", "true", "false", "false", "false"));
}

TEST_F(SoundTest, AnOutputInstalledLateHearsTheMusicAlreadyPlaying) {
    Sound::SetOutput(nullptr);
    Sound::PlayMusic("theme");
    Sound::SetMusicDucked(true);
    FakeOutput late;
    Sound::SetOutput(&late);
    EXPECT_THAT(late.calls, ElementsAre("music theme 0.3"));
    // The output is a local that dies before the fixture's destructor calls Sound again, so it is
    // detached here.
    Sound::SetOutput(nullptr);
}

TEST_F(SoundTest, PausingTheWorldPausesTheOutput) {
    world.SetPaused(true);
    world.SetPaused(false);
    EXPECT_THAT(output.calls, ElementsAre("pause 1", "pause 0"));
}

TEST_F(SoundTest, AnInteractableButtonRaisesTheButtonCueBeforeItsListeners) {
    Sound::SetButtonCue("click");
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton("Go", canvas, {0, 0});
    // The listener writes to the output's own list, which puts cue and click in one sequence and
    // makes their order checkable.
    button.onClick.AddListener([this] { output.calls.push_back("listener"); });
    Tap(kCenter);
    button.SetInteractable(false);
    Tap(kCenter);
    EXPECT_THAT(output.calls, ElementsAre("cue click", "listener"));
    ASSERT_EQ(trace.Of("sound").size(), 1u);
    EXPECT_EQ(trace.Of("sound")[0]["object"], "Go");
}

TEST_F(SoundTest, WithoutAButtonCueButtonsAreSilent) {
    GameObject& canvas = MakeCanvas();
    MakeButton("Go", canvas, {0, 0});
    Tap(kCenter);
    // This is the list inherited from the UI fixture, not output.calls: the click still arrives
    // without a cue.
    EXPECT_THAT(calls, ElementsAre("Go.onClick"));
    EXPECT_THAT(trace.Of("sound"), IsEmpty());
}

}  // namespace
}  // namespace engine::test
