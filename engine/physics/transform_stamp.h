#pragma once
// Tells whether a transform moved since it was last seen, without a change notice from the
// transform: the local values and identities of its chain of parents are kept and compared.
#include <cstdint>
#include <vector>

#include "engine/core/transform.h"

namespace engine::physics_detail {

class TransformStamp {
  public:
    enum class Change { None, Moved, Reparented };

    // Records the chain from `from` up to `stop` (excluded); a null `stop` runs to the root.
    void Capture(const Transform& from, const Transform* stop = nullptr);
    // Reparented when the chain holds other transforms or `stop` is no longer above `from`.
    Change Compare(const Transform& from, const Transform* stop = nullptr) const;
    void Clear() { links_.clear(); }

  private:
    struct Link {
        Handle handle;
        std::uint32_t writes;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Link> links_;
};

}  // namespace engine::physics_detail
