#pragma once
// The asset catalogue's manager: creates and loads the settings of every catalogue item.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/shop/shop_group.h"
#include "kova/hard_data.h"

class ShopGroupManager : public engine::Behaviour<ShopGroupManager> {
  public:
    std::shared_ptr<KOVA::HardData<int>> _Coins;
    std::vector<std::shared_ptr<ShopGroup>> shopGroups;

    static engine::Ref<ShopGroupManager> Instance;

    void Awake() override;
    void OnDestroy() override;

  private:
    bool duplicate_ = false;
};
