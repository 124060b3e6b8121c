/*
 * Plays the run by itself, feeding synthetic pointer events through the same input path a finger
 * would use. Each Step either releases, surveys, taps or steers, depending on the state of the
 * level and the dancer. A new level is surveyed once into marks: things to hit or avoid, placed by
 * path, distance and sideways offset. After that, ChooseTarget combines cached ground probes with
 * the marks to pick a column, Answer delays and blurs that choice by the skill settings, and Steer
 * turns it into a drag. Survey must come first, because it empties the caches and draws the
 * reaction time and look-ahead that the later steps read.
 */
#include "game/scenes/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/ai.h"
#include "game/run/base_class.h"
#include "game/run/coin_collect.h"
#include "game/run/level_manager.h"
#include "game/run/path_follower.h"
#include "game/run/ping_pong.h"
#include "game/run/player_controller.h"
#include "game/run/saw.h"
#include "game/run/swing.h"

namespace {

// Both ends of the reach count, hence the extra one: a reach of 2 with a step of 0.5 would give 9
// columns.
constexpr int kColumns = static_cast<int>(2 * Autopilot::kReach / Autopilot::kLateralStep) + 1;
// One bit per column, bit 0 at -kReach. Masks are also stored as int with -1 for "not probed", so
// there can be at most 31 columns.
constexpr unsigned kAllColumns = (1u << kColumns) - 1;
// Distance covered by one row of ground probes; gaps shorter than this are harmless anyway
// (the dancer crosses them before her fall check gives up).
constexpr float kCell = 1.0f;

float ColumnX(int column) {
    return -Autopilot::kReach + Autopilot::kLateralStep * static_cast<float>(column);
}

// A path of -1 means no path in the chain had a creator; callers drop such points.
struct Projection {
    int path = -1;
    float distance = 0;
    float lateral = 0;
};

// Where a point lies along the chain: the nearest path, the distance on it and how far to
// its right.
Projection Project(const std::vector<PathFollower::Path>& paths, const engine::Vector3& point) {
    Projection best;
    float bestGap = std::numeric_limits<float>::max();
    // Compares squared distances, which gives the same order without a square root. On a tie the
    // earlier path wins.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        engine::PathCreator* path = paths[i].creator.get();
        if (!path) continue;
        float length = path->length();
        auto gapAt = [&](float d) {
            engine::Vector3 p = path->GetPointAtDistance(d);
            return glm::dot(point - p, point - p);
        };
        // Samples the whole path one unit apart, then refines around the best sample in steps of
        // 0.1. With a coarse hit at 7, the second pass looks from 6 to 8, clamped to the path's
        // ends.
        float coarse = 0, coarseGap = std::numeric_limits<float>::max();
        for (float d = 0; d <= length; d += 1.0f)
            if (float g = gapAt(d); g < coarseGap) coarseGap = g, coarse = d;
        float fine = coarse, fineGap = coarseGap;
        for (float d = std::max(0.0f, coarse - 1); d <= std::min(length, coarse + 1); d += 0.1f)
            if (float g = gapAt(d); g < fineGap) fineGap = g, fine = d;
        if (fineGap < bestGap) {
            bestGap = fineGap;
            // The offset is measured along the path's own right axis at that spot, so it stays
            // meaningful on bends: positive is right, negative left.
            engine::Vector3 right = path->GetRotationAtDistance(fine) * engine::Vector3(1, 0, 0);
            best = {static_cast<int>(i), fine,
                    glm::dot(point - path->GetPointAtDistance(fine), right)};
        }
    }
    return best;
}

// A standard normal draw from the engine's random source (Box-Muller).
float Normal() {
    // Keeps the logarithm finite when the random source returns 0.
    float u = std::max(engine::Random::value(), 1e-6f);
    float v = engine::Random::value();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.2831853f * v);
}

// Half the collider's width along its own x axis in world scale, ignoring any rotation. Shapes
// other than box and sphere count as 0.5.
float HalfWidth(const engine::Collider& collider) {
    engine::Vector3 scale = collider.transform().lossyScale();
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        return box->size().x * std::fabs(scale.x) / 2;
    if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return sphere->radius() * std::fabs(scale.x);
    return 0.5f;
}

}  // namespace

void Autopilot::Feed(int kind, float x) {
    engine::InputEvent event;
    event.kind = static_cast<engine::InputEvent::Kind>(kind);
    event.position = {x, static_cast<float>(engine::Screen::height()) * 0.3f};
    engine::Input::Feed(event);
}

void Autopilot::Survey(LevelManager& director, PathFollower& follower) {
    // Recorded first, so Step sees this level as surveyed and does not come back here until the
    // director changes.
    surveyed_ = &director;
    marks_.clear();
    ground_.clear();
    chosen_ = 0;
    // Plans carry the time they were made, so those of the last level must not be answered in this
    // one.
    plans_.clear();
    wobble_ = 0;
    lastTap_ = -1;
    if (!skill_.perfect()) {
        reaction_ = engine::Random::Range(skill_.reactionMin, skill_.reactionMax);
        lookAhead_ = engine::Random::Range(skill_.lookAheadMin, skill_.lookAheadMax);
    }
    groundLayers_ = engine::LayerMask::GetMask({"Ground", "Ice"});
    // The dancer's own mask replaces the named layers when she exists, so the probes agree with
    // what she can stand on.
    if (PlayerController* player = PlayerController::Instance.get()) groundLayers_ = player->ground;
    engine::World& world = engine::World::Current();
    for (const std::string* tag : {&BaseClass::DRESS_INCREASE, &BaseClass::DRESS_DECREASE})
        for (engine::GameObject* object : world.FindGameObjectsWithTag(*tag)) {
            auto* collider = object->GetComponent<engine::Collider>();
            if (!collider) continue;
            Mark mark;
            mark.collider = collider;
            mark.effect = tag == &BaseClass::DRESS_INCREASE ? Effect::Grow : Effect::Shrink;
            mark.halfWidth = HalfWidth(*collider);
            engine::Vector3 where = object->transform().position();
            // Sliding hazards are seen from the anchor they slide across.
            Saw* saw = object->GetComponentInParent<Saw>();
            Swing* swing = object->GetComponentInParent<Swing>();
            if ((saw && saw->movable) || swing) {
                engine::Transform* slider = saw ? &saw->transform() : &swing->transform();
                // The slider's parent stays at the middle of the slide, so the mark's lateral is
                // that middle and Predict adds the swing to it.
                if (slider->parent()) where = slider->parent()->position();
                mark.motion = Motion::Slide;
                mark.phase = saw ? saw->offset : 0;
            }
            Projection at = Project(follower.paths, where);
            if (at.path < 0) continue;
            mark.path = at.path;
            mark.distance = at.distance;
            mark.lateral = at.lateral;
            marks_.push_back(mark);
        }
    // Coins and rivals are held by owner instead of collider. ChooseTarget tells the two kinds of
    // mark apart by this and casts the owner back to its type.
    auto follow = [&](engine::Object& owner, const engine::Vector3& where, Effect effect,
                      float halfWidth) {
        Projection at = Project(follower.paths, where);
        if (at.path < 0) return;
        Mark mark;
        mark.owner = &owner;
        mark.effect = effect;
        mark.path = at.path;
        mark.distance = at.distance;
        mark.lateral = at.lateral;
        mark.halfWidth = halfWidth;
        marks_.push_back(mark);
    };
    for (CoinCollect* coin : world.FindObjectsOfType<CoinCollect>())
        follow(*coin, coin->transform().position(), Effect::Coin, 0.5f);
    // The kick reaches this far to either side.
    for (AI* rival : world.FindObjectsOfType<AI>())
        follow(*rival, rival->transform().position(), Effect::Rival, 1.5f);
}

// Bit i is set when column i has ground in this one-unit row of the path. Rows are probed on first
// use and kept until the next survey, so ground that changes later is not noticed. A path or cell
// outside the chain gives 0, no ground at all.
unsigned Autopilot::GroundMask(PathFollower& follower, int path, int cell) {
    if (path < 0 || path >= static_cast<int>(follower.paths.size()) || cell < 0) return 0;
    engine::PathCreator* creator = follower.paths[path].creator.get();
    if (!creator) return 0;
    if (static_cast<int>(ground_.size()) <= path) ground_.resize(path + 1);
    auto& rows = ground_[path];
    if (static_cast<int>(rows.size()) <= cell) rows.resize(cell + 1, -1);
    if (rows[cell] >= 0) return static_cast<unsigned>(rows[cell]);
    // Probed once per cell, straight down through the surface, as the dancer's own ground
    // check would find it.
    float distance = (static_cast<float>(cell) + 0.5f) * kCell;
    // The row is judged at its middle: cell 3 is probed at distance 3.5.
    engine::Vector3 point = creator->GetPointAtDistance(distance);
    engine::Quaternion rotation = creator->GetRotationAtDistance(distance);
    engine::Vector3 right = rotation * engine::Vector3(1, 0, 0);
    engine::Vector3 up = rotation * engine::Vector3(0, 1, 0);
    unsigned mask = 0;
    for (int column = 0; column < kColumns; ++column) {
        // The ray starts 1.5 above the path and is 3 long, so it finds surfaces up to 1.5 below
        // the path as well.
        engine::Vector3 from = point + right * ColumnX(column) + up * 1.5f;
        if (engine::Physics::Raycast(from, -up, 3.0f, groundLayers_,
                                     engine::QueryTriggerInteraction::Ignore))
            mask |= 1u << column;
    }
    rows[cell] = static_cast<int>(mask);
    return mask;
}

float Autopilot::Predict(const Mark& mark, float arriveIn) const {
    if (mark.motion == Motion::Still) return mark.lateral;
    // The wave runs from 0 to 2 and is mapped to -2 to +2 around the anchor. A summed time of 0.5
    // gives -1, and so does 3.5, on the way back.
    float p = PingPong(engine::Time::time() + arriveIn + mark.phase, 2);
    return mark.lateral + (p - 1) * 2;
}

// Columns that keep ground under them for the next `window` units, continuing onto the next path
// when this one ends sooner. Returns 0 when no column does.
unsigned Autopilot::SafeColumns(PathFollower& follower, float window) {
    // currentPath is one more than the index of the path being followed.
    int current = follower.currentPath - 1;
    float from = follower.distanceTravelled;
    float end = follower.trackLength;
    unsigned safe = kAllColumns;
    auto cover = [&](int path, float a, float b) {
        for (int cell = static_cast<int>(a / kCell); cell <= static_cast<int>(b / kCell); ++cell) {
            // Shifting the mask both ways keeps a column only if its neighbours have ground:
            // columns 2, 3 and 4 leave just 3. The bits added at the ends stand in for the
            // neighbours that the outermost columns lack.
            unsigned mask = GroundMask(follower, path, cell);
            // A column is safe with ground beside it too: the dancer lags her target a little.
            safe &= mask & ((mask << 1) | 1u) & ((mask >> 1) | (1u << (kColumns - 1)));
        }
    };
    cover(current, from + kCell, std::min(end, from + window));
    // What the window has left past the end of this path: at 10 on a path ending at 12, a window
    // of 5 leaves 3 for the next.
    float left = window - (end - from);
    int next = current + 1;
    if (left > 0 && next < static_cast<int>(follower.paths.size())) {
        float start = follower.paths[next].startDistance;
        cover(next, start, start + left);
    }
    return safe;
}

float Autopilot::ChooseTarget(PathFollower& follower, PlayerController& player) {
    int current = follower.currentPath - 1;
    // The longest stretch ahead some column stays on the ground for.
    unsigned safe = 0;
    // A shorter view of the track sees gaps later.
    float sight = lookAhead_ / kLookAhead;
    // Longest first, so a shorter view is accepted only when no column survives the longer one.
    for (float window : {12.0f, 8.0f, 5.0f, 3.0f, 1.5f})
        if ((safe = SafeColumns(follower, window * sight)) != 0) break;
    if (!safe) return chosen_;  // nowhere is safe: hold the line

    // Half the tutu's width: a bigger tutu touches things from further to the side.
    float footHalf = PlayerController::GetTutuSize(player.currentTutu).x / 2;
    float scores[kColumns] = {};
    float remaining = follower.trackLength - follower.distanceTravelled;
    for (const Mark& mark : marks_) {
        // Out of sight first: that costs no lookup of the mark's objects.
        float ahead;
        // Marks on the next path are measured through the join: with 4 units remaining here, a
        // mark at 7 on a path starting at 2 is 9 ahead.
        if (mark.path == current)
            ahead = mark.distance - follower.distanceTravelled;
        else if (mark.path == current + 1)
            ahead = remaining + mark.distance - follower.paths[mark.path].startDistance;
        else
            continue;
        if (ahead <= 0.2f || ahead > lookAhead_) continue;
        if (mark.collider && !mark.collider->isActiveAndEnabled()) continue;
        if (!mark.collider && !mark.owner) continue;
        // The speed is held at 1 or more so that a standing dancer does not divide by zero.
        float lateral = Predict(mark, ahead / std::max(follower.speed, 1.0f));
        float value = 0, reach = mark.halfWidth + footHalf;
        switch (mark.effect) {
            case Effect::Grow:
                // At size 5 another grow gate is worth little. The reach is trimmed so she aims
                // well inside the gate.
                value = (player.currentTutu < 5 ? 10 : 1) * skill_.greed;
                reach -= 0.15f;
                break;
            case Effect::Shrink:
                // Not scaled by greed, and the reach is widened to leave a margin around the
                // hazard.
                value = -14;
                reach += 0.45f;
                break;
            case Effect::Coin: {
                auto* coin = dynamic_cast<CoinCollect*>(mark.owner.get());
                if (!coin || coin->flying()) continue;
                value = 2 * skill_.greed;
                break;
            }
            case Effect::Rival: {
                auto* rival = dynamic_cast<AI*>(mark.owner.get());
                if (!rival || rival->dead) continue;
                engine::PathCreator* path = follower.paths[mark.path].creator.get();
                engine::Vector3 right =
                    path->GetRotationAtDistance(mark.distance) * engine::Vector3(1, 0, 0);
                // Taken from where she stands now, not from the survey, since rivals move.
                lateral = glm::dot(
                    rival->transform().position() - path->GetPointAtDistance(mark.distance), right);
                value = 4 * skill_.greed;
                reach = mark.halfWidth;
                break;
            }
        }
        // Nearer marks weigh more: a hazard 8 units ahead counts -7 instead of -14.
        float weight = value / (1 + ahead / 8);
        for (int column = 0; column < kColumns; ++column)
            if (std::fabs(ColumnX(column) - lateral) < reach) scores[column] += weight;
    }
    int best = -1;
    float bestScore = -std::numeric_limits<float>::max();
    for (int column = 0; column < kColumns; ++column) {
        if (!(safe & (1u << column))) continue;
        float x = ColumnX(column);
        // Moving away from the last target costs 0.3 per unit, which keeps near-equal columns from
        // making her zigzag; the smaller cost draws her to the middle when nothing else matters.
        float score = scores[column] - 0.3f * std::fabs(x - chosen_) - 0.05f * std::fabs(x);
        if (score > bestScore) bestScore = score, best = column;
    }
    // `safe` has a bit set by now, so a column has been found.
    return ColumnX(best);
}

// Drags by the difference between the wanted and the current steering target. The first call only
// puts the finger down; movement starts with a later one.
void Autopilot::Steer(PlayerController& player, float target) {
    float width = static_cast<float>(engine::Screen::width());
    if (!pressed_) {
        pointerX_ = width / 2;
        Feed(static_cast<int>(engine::InputEvent::Kind::PointerDown), pointerX_);
        pressed_ = true;
        return;
    }
    // World units per pixel. On a screen 1080 wide, one unit takes about 123 pixels on ground and
    // half that on ice. It is 0 until the dancer has set her screen factor.
    float factor = player.touchMultiplier * player.screenFactor;
    if (factor <= 0) return;
    float next = pointerX_ + (target - player.targetPosition.x) / factor;
    if (next < 1 || next > width - 1) {
        // Out of room on the screen: lift the finger and put it down again in the middle.
        Feed(static_cast<int>(engine::InputEvent::Kind::PointerUp), pointerX_);
        pressed_ = false;
        return;
    }
    if (std::fabs(next - pointerX_) < 0.01f) return;
    pointerX_ = next;
    Feed(static_cast<int>(engine::InputEvent::Kind::PointerMove), pointerX_);
}

// Returns the plan from a reaction time ago plus the wobble; a perfect player answers at once with
// neither.
float Autopilot::Answer(PlayerController& player, float chosen) {
    if (skill_.perfect()) return chosen;
    double now = engine::Time::time();
    // The front ends up as the newest plan old enough to act on. With a reaction of 0.3 at time
    // 10, plans from 9.6, 9.68 and 9.75 leave 9.68 in front. Until one is that old, the first plan
    // made is used.
    plans_.emplace_back(now, chosen);
    while (plans_.size() > 1 && plans_[1].first <= now - reaction_) plans_.pop_front();
    // The wobble drifts back to nothing over wobbleSeconds and keeps its size on average.
    float dt = engine::Time::deltaTime();
    // With no frame time the wobble holds still instead of drawing new noise.
    if (skill_.steeringNoise > 0 && dt > 0) {
        float tau = std::max(skill_.wobbleSeconds, 0.01f);
        wobble_ += -wobble_ * dt / tau + skill_.steeringNoise * std::sqrt(2 * dt / tau) * Normal();
    }
    // The finger wobbles on the screen: on ice the same wobble steers twice as far.
    return plans_.front().second + wobble_ * player.touchMultiplier;
}

void Autopilot::Tap() {
    if (skill_.tapsPerSecond > 0) {
        double now = engine::Time::unscaledTime();
        // Each call presses or lifts, so a full tap takes two and each half gets half the
        // interval: 5 taps per second means a change every 0.1 seconds at most. A rate of 0 or
        // less changes on every call.
        if (now - lastTap_ < 0.5 / skill_.tapsPerSecond) return;
        lastTap_ = now;
    }
    // Every press that begins raises the meter.
    if (pressed_) {
        Feed(static_cast<int>(engine::InputEvent::Kind::PointerUp), pointerX_);
        pressed_ = false;
    } else {
        pointerX_ = static_cast<float>(engine::Screen::width()) / 2;
        Feed(static_cast<int>(engine::InputEvent::Kind::PointerDown), pointerX_);
        pressed_ = true;
    }
}

void Autopilot::Step() {
    LevelManager* director = LevelManager::Instance.get();
    PlayerController* player = PlayerController::Instance.get();
    PathFollower* follower = player ? player->pathFollower.get() : nullptr;
    // Covers a dancer whose follower reference is not set.
    if (player && !follower) follower = player->GetComponent<PathFollower>();
    auto release = [this] {
        if (!pressed_) return;
        Feed(static_cast<int>(engine::InputEvent::Kind::PointerUp), pointerX_);
        pressed_ = false;
    };
    if (!director || !player || !follower) {
        release();
        return;
    }
    // Lifts the finger before surveying, so no press carries over into the new level. Steering
    // waits for the next step.
    if (surveyed_.get() != director) {
        release();
        Survey(*director, *follower);
        return;
    }
    // Tested before the other states, so tapping goes on whatever they say.
    if (follower->takeInput) {
        Tap();
        return;
    }
    if (!director->gameStarted) {
        Steer(*player, 0);
        return;
    }
    if (director->gameOver || !player->inputEnabled || !player->enabled()) {
        // During a hop or the finish the finger stays as it is.
        if (!player->isFlying) release();
        return;
    }
    chosen_ = ChooseTarget(*follower, *player);
    Steer(*player, Answer(*player, chosen_));
}
