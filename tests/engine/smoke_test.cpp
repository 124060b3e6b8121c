/*
 * Checks that a world can be built and given an object.
 */
#include <gtest/gtest.h>
#include "engine/core/world.h"
TEST(Smoke, Builds) { engine::World world; world.CreateGameObject("a"); }
