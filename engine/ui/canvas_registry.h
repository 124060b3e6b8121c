#pragma once
// The enabled canvases of a world, and a count of changes to what their UI trees hold, so
// that hit tests can keep a flattened copy of the trees between changes.
#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Canvas;

class CanvasRegistry final : public WorldService {
  public:
    explicit CanvasRegistry(World& world);
    ~CanvasRegistry() override;
    CanvasRegistry(const CanvasRegistry&) = delete;
    CanvasRegistry& operator=(const CanvasRegistry&) = delete;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Root canvases in drawing order: ascending sorting order, then creation.
    std::vector<Canvas*> RootCanvases() const;

    // Raised when a canvas comes or goes, a RectTransform is created or destroyed, or an
    // object with one is activated or deactivated. Re-parenting and sibling order are not
    // counted here: readers compare the children lists themselves.
    std::uint64_t version() const { return version_; }
    void Changed() { ++version_; }

  private:
    World& world_;
    int listener_ = 0;
    std::vector<Canvas*> canvases_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
