/*
 * Smoke test: one world creates an object and runs a frame.
 */
#include <gtest/gtest.h>
#include "engine/scene/World.h"
using namespace gf;
TEST(Lifecycle, Compiles) { World w; w.CreateObject("a"); w.Frame(0.016f); }
