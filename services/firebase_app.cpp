/*
 * Answers the dependency check from the settings: the status is read and traced on the calling
 * thread, and a background worker then completes the task.
 */
#include "services/firebase_app.h"

#include "engine/core/trace.h"
#include "services/firebase_state.h"
#include "services/service_settings.h"
#include "services/world_state.h"

namespace Firebase {

Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    DependencyStatus status = services::CurrentSettings().firebase.status;
    engine::Trace::Emit("firebase.check", {{"answer", {{"status", DependencyStatusName(status)}}}});
    auto& state = services::detail::Current<services::FirebaseState>();
    auto task = Task<DependencyStatus>::Make(state.life);
    // The captured copy shares its state with the returned task, so the caller sees the
    // completion.
    state.workers.emplace_back([task, status] { task.Complete(status); });
    return task;
}

}  // namespace Firebase
