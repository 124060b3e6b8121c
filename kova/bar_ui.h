#pragma once
// A progress bar that fills smoothly at a fixed rate and can label itself.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace KOVA {

class BarUI : public engine::Behaviour<BarUI> {
  public:
    enum class BarTextStyle { NONE = 0, NUMBER = 1, RATIO = 2 };

    bool log = false;
    float perCentPerSec = 100;
    float textUpdateInterval = 0.1f;
    BarTextStyle textStyle = BarTextStyle::NONE;
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
    int fillOrigin = 0;
    engine::Ref<engine::Image> barImage;
    engine::Ref<engine::Text> barText;

    engine::Ref<engine::GameObject> barTextObj;
    engine::RoutineHandle runningRoutine;
    float valueInitial = 0;
    float lastTextUpdateTime = -100000;
    float valueVisible = 0;
    float valueTarget = 0;
    float valueMax = 1;
    float timeSpan = 0;
    float startTime = 0;

    void Start() override;

    // Animates upwards only; an instant load or a lower value is shown at once, and then
    // `onExpectedToBeDone` runs at once too.
    void LoadValue(float targetValue, float maxValue, bool instant = false,
                   bool textRounding = false, std::function<void()> onExpectedToBeDone = nullptr);
    // A style outside the three is reported to the caller as std::invalid_argument.
    void UpdateText(float visibleProgress, float maxProgress, bool rounding);
    engine::Routine ProgressRoutine(bool textRounding);

    // A number as a 32-bit float prints in general form: "3", "3.5", "33.33333".
    static std::string FormatNumber(float value);

  private:
    void Fill(float amount);
    // The shown value at the current time of the animation under way.
    void Step(bool textRounding);
};

}  // namespace KOVA
