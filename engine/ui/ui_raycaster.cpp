#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool Contains(const UiMatrix& m, const UiRect& rect, Vector2 point) {
    if (m.b == 0 && m.c == 0) {
        // Not turned: compare on screen without inverting the map.
        float x0 = m.tx + m.a * rect.xMin(), x1 = m.tx + m.a * rect.xMax();
        float y0 = m.ty + m.d * rect.yMin(), y1 = m.ty + m.d * rect.yMax();
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        return x0 < x1 && y0 < y1 && point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1;
    }
    auto local = m.Inverse(point);
    return local && rect.Contains(*local);
}

// One canvas's active UI objects in drawing order (parent first, siblings in order). A hit
// test passes every object on screen; keeping this copy between changes spares it looking
// up each object's components on every press.
class FlatTree {
  public:
    // False when the tree no longer matches the objects.
    bool Current(std::uint64_t version) const {
        if (version != version_) return false;
        for (const Node& node : nodes_) {
            const auto& children = node.transform->children();
            if (children.size() != node.childCount ||
                !std::equal(children.begin(), children.end(), children_.begin() + node.childrenAt))
                return false;  // re-parented or re-ordered
        }
        return true;
    }

    void Build(Transform& root, std::uint64_t version) {
        nodes_.clear();
        children_.clear();
        version_ = version;
        Add(root, 0);
    }

    RectTransform* Raycast(Vector2 point) {
        const std::size_t count = nodes_.size();
        matrices_.resize(count);
        rects_.resize(count);
        placed_.assign(count, false);
        for (std::size_t i = 0; i < count;) {
            const Node& node = nodes_[i];
            Transform& t = *node.transform;
            Vector3 scale = t.localScale();
            if (scale.x == 0 || scale.y == 0) {
                i = node.end;  // nothing under a scale of 0 can be hit
                continue;
            }
            bool root = i == 0;
            rects_[i] = node.rect->Layout(root ? UiRect{} : rects_[node.parent], t);
            matrices_[i] = root ? UiMatrix::Local(t) : matrices_[node.parent] * UiMatrix::Local(t);
            placed_[i] = true;
            ++i;
        }
        // The last drawn comes first.
        for (std::size_t i = count; i-- > 0;)
            if (placed_[i] && Contains(matrices_[i], rects_[i], point) &&
                nodes_[i].rect->IsRaycastTarget())
                return const_cast<RectTransform*>(nodes_[i].rect);
        return nullptr;
    }

  private:
    struct Node {
        Transform* transform;
        const RectTransform* rect;
        std::uint32_t parent;      // index of the parent's node
        std::uint32_t end;         // one past the last node of the subtree
        std::uint32_t childrenAt;  // where the children list was copied to
        std::uint32_t childCount;
    };

    void Add(Transform& t, std::uint32_t parent) {
        const GameObject& object = t.gameObject();
        const RectTransform* rect = RectTransform::Of(object);
        if (!object.activeInHierarchy() || !rect) return;
        auto index = static_cast<std::uint32_t>(nodes_.size());
        const auto& children = t.children();
        nodes_.push_back({&t, rect, parent, 0, static_cast<std::uint32_t>(children_.size()),
                          static_cast<std::uint32_t>(children.size())});
        children_.insert(children_.end(), children.begin(), children.end());
        for (Transform* child : children) Add(*child, index);
        nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
    }

    std::vector<Node> nodes_;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
    std::vector<UiMatrix> matrices_;
    std::vector<UiRect> rects_;
    std::vector<char> placed_;  // laid out this pass; not under a scale of 0
};

class HitCache final : public WorldService {
  public:
    explicit HitCache(World&) {}

    RectTransform* Raycast(CanvasRegistry& registry, Vector2 point) {
        auto canvases = registry.RootCanvases();
        // Trees of canvases that have gone are dropped; a canvas coming or going changes the
        // version, so a tree is never read after its canvas has gone.
        std::erase_if(trees_, [&](const auto& entry) {
            return std::find(canvases.begin(), canvases.end(), entry.first) == canvases.end();
        });
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            Canvas& canvas = **it;
            if (!canvas.isActiveAndEnabled()) continue;
            canvas.Fit();
            FlatTree& tree = trees_[&canvas];
            if (!tree.Current(registry.version()))
                tree.Build(canvas.transform(), registry.version());
            if (RectTransform* hit = tree.Raycast(point)) return hit;
        }
        return nullptr;
    }

  private:
    std::map<const Canvas*, FlatTree> trees_;
};

template <class Get>
Component* Bubble(const RectTransform* from, Get get) {
    for (const RectTransform* rect = from; rect;) {
        if (Component* handler = get(*rect)) return handler;
        Transform* parent = rect->transform().parent();
        rect = parent ? RectTransform::Of(parent->gameObject()) : nullptr;
    }
    return nullptr;
}

}  // namespace

RectTransform* UiRaycaster::Raycast(World& world, Vector2 screenPoint) {
    auto* registry = world.FindService<CanvasRegistry>();
    if (!registry) return nullptr;
    return world.Service<HitCache>().Raycast(*registry, screenPoint);
}

Component* UiRaycaster::DownHandlerFor(const RectTransform* target) {
    return Bubble(target, [](const RectTransform& rect) { return rect.DownHandler(); });
}

Component* UiRaycaster::ClickHandlerFor(const RectTransform* target) {
    return Bubble(target, [](const RectTransform& rect) { return rect.ClickHandler(); });
}

}  // namespace engine
