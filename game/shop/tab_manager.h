#pragma once
// Marks the shop's tab area; it has no behaviour of its own.
#include "engine/core/component.h"

class TabManager : public engine::Behaviour<TabManager> {};
