#pragma once
// The rating request after the first completed level.
#include <string>
#include <tuple>

#include "engine/core/component.h"
#include "engine/resources/field_table.h"
#include "engine/ui/button.h"

// The game's store page; a settings asset so each store build can point at its own.
struct StorePageSettings {
    std::string url = "https://play.google.com/store/apps/details?id=com.pirouette.game";
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"url", &StorePageSettings::url}};
    }
    static constexpr const char* kResourcePath = "Game/StorePage";
};

class FTUE : public engine::Behaviour<FTUE> {
  public:
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;

    void YesButton();
    void NoButton();

    void Awake() override;
};
