/*
 * Registers one live object per id in a static map, and lets ActivateChildren switch that object's
 * children by id alone. Awake claims the id or destroys the newcomer; OnDestroy releases it.
 */
#include "game/shop/persistent_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"

std::map<std::string, engine::Ref<PersistentItem>> PersistentItem::dic;

PersistentItem::PersistentItem() : persistenceID(std::to_string(engine::DateTime::Now().Ticks())) {}

void PersistentItem::Awake() {
    auto found = dic.find(persistenceID);
    // An entry whose item is gone no longer holds the id.
    if (found != dic.end() && found->second && found->second.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    dic[persistenceID] = this;
}

void PersistentItem::OnDestroy() {
    auto found = dic.find(persistenceID);
    // A rejected duplicate is destroyed too, and it must not erase the entry of the item that
    // still holds the id.
    if (found != dic.end() && found->second.get() == this) dic.erase(found);
}

void PersistentItem::ActivateChildren(const std::string& id, bool active, bool warning) {
    auto found = dic.find(id);
    if (found == dic.end() || !found->second) {
        if (warning) engine::Log::Error("Item NotFound");
        return;
    }
    for (engine::Transform* child : found->second->transform().children())
        child->gameObject().SetActive(active);
}
