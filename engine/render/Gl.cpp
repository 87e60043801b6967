/*
 * Numbers contexts from a counter that survives destruction, so a new context does not reuse the
 * last one's generation.
 */
#include "engine/render/Gl.h"

namespace gf::gl {
namespace {
unsigned g_generation = 0;
unsigned g_last = 0;
Api g_api = Api::Core;
}  // namespace

unsigned Generation() { return g_generation; }
void ContextCreated(Api api) {
    g_generation = ++g_last;
    g_api = api;
}
void ContextDestroyed() {
    g_generation = 0;
    g_api = Api::Core;
}
Api CurrentApi() { return g_api; }

}  // namespace gf::gl
