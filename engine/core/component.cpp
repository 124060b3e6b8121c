/*
 * Keeps a component's own flags and passes their changes to the world that its owning object
 * belongs to. Enabling, suspension and routines all go through owner_, which is null until a
 * component is attached, so those methods check it first; transform() needs an owner. Execution
 * orders live apart, in one table per process.
 */
#include "engine/core/component.h"

#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace engine {

// Takes over only the enabled flag; owner, lifecycle flags and suspension start at their defaults,
// so a copy does not pass for already awakened or started.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so the world already reads the new value here.
    if (owner_ && !destroyed_) owner_->world_->OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_;
}

void Component::SuspendUpdates() {
    if (updatesSuspended_) return;
    updatesSuspended_ = true;
    if (owner_) owner_->world_->OnUpdatesSuspended();
}

void Component::ResumeUpdates() {
    if (!updatesSuspended_) return;
    updatesSuspended_ = false;
    if (owner_ && !destroyed_) owner_->world_->OnUpdatesResumed(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // enabled_ is not tested: a disabled component on an active object can still start routines.
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) {
        Log::Warning("a routine cannot start on an inactive object" +
                     (owner_ ? " (" + owner_->name() + ")" : std::string()));
        return {};
    }
    return owner_->world_->routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    if (owner_) owner_->world_->routines().Stop(routine.id());
}

void Component::StopAllCoroutines() {
    if (owner_) owner_->world_->routines().StopOwnedBy(this);
}

namespace {
std::unordered_map<std::type_index, int>& Orders() {
    // Built on first use, so Set also works during static initialisation.
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
    Orders()[type] = order;
}

int ExecutionOrder::Of(std::type_index type) {
    auto it = Orders().find(type);
    return it == Orders().end() ? 0 : it->second;
}

}  // namespace engine
