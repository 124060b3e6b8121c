#pragma once
// Marks a gate that goes away when the dancer touches it; a gate without it is only switched
// off (its collider disabled) and stays in the scene.
#include "engine/core/component.h"

class ConsumedOnTouch : public engine::Behaviour<ConsumedOnTouch> {};
