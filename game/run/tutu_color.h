#pragma once
// Kept so scenes that name it still load; it has no fields and does nothing.
#include "engine/core/component.h"

class TutuColor : public engine::Behaviour<TutuColor> {};
