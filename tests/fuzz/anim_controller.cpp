// Animator controller files: a usable controller or a logged refusal from any JSON.
#include "engine/anim/animator_controller.h"
#include "engine/anim/rig.h"
#include "engine/resources/json_text.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::JsonFault fault;
    if (auto json = engine::ParseJson(fuzz::Text(data, size), fault))
        engine::AnimatorController::Parse(*json, "fuzz.json");
    return 0;
}
