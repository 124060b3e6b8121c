#pragma once
// Firebase's app: the dependency check that precedes everything else.
#include "services/firebase_dependency_status.h"
#include "services/firebase_task.h"

namespace Firebase {

class FirebaseApp {
  public:
    // Reports the configured status from a worker thread (traced `firebase.check` when
    // asked). A continuation added in the same frame runs at the next one.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
};

}  // namespace Firebase
