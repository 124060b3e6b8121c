#include "engine/physics/balanced_broadphase.h"

namespace engine::physics_detail {

namespace {
// Below this many leaves a subtree is paired bottom up, whose cost grows with the cube.
constexpr int kBottomUpLeaves = 4;
}  // namespace

void BalancedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Only this step's arrivals add to the fixed set; removals leave a balanced tree balanced.
    int before = m_sets[FIXED_SET].m_leaves;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    if (m_sets[FIXED_SET].m_leaves > before) m_sets[FIXED_SET].optimizeTopDown(kBottomUpLeaves);
}

}  // namespace engine::physics_detail
