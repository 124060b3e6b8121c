/*
 * Polls the pointer once per frame: a press opens a drag, a release closes it, and the idle clock
 * and drag events follow from what remains. The release frame therefore raises onNoDrag, after a
 * possible onTap.
 */
#include "kova/drag_reporter.h"

#include <glm/geometric.hpp>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/time.h"

namespace KOVA {

void DragReporter::Start() {
    // Begins as idle without raising the event; the first pointer activity reports false.
    idleTime = 3;
    idleFlag = true;
    instance = this;
    // At a height of 2400 the default 15 becomes 20 pixels.
    minimalPixelCount = defPixCount / defHeight * static_cast<float>(engine::Screen::height());
}

void DragReporter::Update() {
    const glm::vec3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        currentDrag.emplace(glm::vec2(pointer), minimalPixelCount, angleBreak_degrees);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        // Travel here runs to the position stored by the previous Update, as the release position
        // isn't added.
        if (currentDrag && glm::length(currentDrag->travelVec()) < currentDrag->minPixel)
            onTap.Invoke(pointer);
        currentDrag.reset();
    }
    bool pointerActive = engine::Input::GetMouseButtonDown(0) ||
                         engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButton(0);
    if (!pointerActive) {
        idleTime += engine::Time::deltaTime();
        if (idleTime >= idleTimeLimit && !idleFlag) {
            idleFlag = true;
            onIdleFlagChanged.Invoke(true);
        }
    } else {
        idleTime = 0;
        if (idleFlag) {
            idleFlag = false;
            onIdleFlagChanged.Invoke(false);
        }
    }
    if (!currentDrag) {
        onNoDrag.Invoke();
        return;
    }
    glm::vec2 p(pointer);
    // The sharp step is still reported on the old drag; its replacement, starting at this
    // position, takes over after the handlers have run.
    std::optional<Drag> restarted;
    if (currentDrag->WillCauseAngleBreak(p))
        restarted.emplace(p, minimalPixelCount, angleBreak_degrees);
    currentDrag->UpdateDragCurrentPos(p);
    onDrag_Total.Invoke(currentDrag->GetTotalDrag());
    onDrag_Incremental.Invoke(currentDrag->GetIncrementalDrag());
    // A handler may have reset the public drag.
    if (currentDrag) onDrag.Invoke(*currentDrag);
    if (restarted) currentDrag = std::move(restarted);
}

}  // namespace KOVA
