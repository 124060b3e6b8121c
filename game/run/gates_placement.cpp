/*
 * Draws 0 or 1 and overrules the draw when that value's run has reached the limit; each result
 * restarts the other value's count.
 */
#include "game/run/gates_placement.h"

#include "engine/core/random.h"
#include "engine/core/world.h"

int GatesPlacement::GetRandom() {
    int r = engine::Random::Range(0, 2);
    // With maxSequence 3 and conOne at 3, a drawn 1 becomes 0; with conZero at 3, a drawn 0
    // becomes 1.
    bool one = r == 1 ? conOne < maxSequence : conZero >= maxSequence;
    if (one) {
        conOne += 1;
        conZero = 0;
        return 1;
    }
    conZero += 1;
    conOne = 0;
    return 0;
}

void GatesPlacement::Delete() {
    if (transform().childCount() > 0)
        engine::DestroyImmediate(transform().GetChild(0)->gameObject());
}

void GatesPlacement::Create() {}
