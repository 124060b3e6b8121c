#pragma once
// Keeps an object alive across scenes under an id; a second one with that id goes away.
#include <map>
#include <string>

#include "engine/core/component.h"

class PersistentItem : public engine::Behaviour<PersistentItem> {
  public:
    PersistentItem();
    PersistentItem(const PersistentItem& other) = default;

    std::string persistenceID;
    static std::map<std::string, engine::Ref<PersistentItem>> dic;

    static void ActivateChildren(const std::string& id, bool active, bool warning = true);

    void Awake() override;
    void OnDestroy() override;
};
