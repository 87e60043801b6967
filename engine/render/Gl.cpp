#include "engine/render/Gl.h"

namespace gf::gl {
namespace {
unsigned g_generation = 0;
unsigned g_last = 0;
}  // namespace

unsigned Generation() { return g_generation; }
void ContextCreated() { g_generation = ++g_last; }
void ContextDestroyed() { g_generation = 0; }

}  // namespace gf::gl
