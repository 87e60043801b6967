#pragma once
// OpenGL through libepoxy, and the life of the one GL context: desktop 3.3 core or ES 3.0
// (what a phone has). GL objects remember the context generation they were made in: once
// the context is gone they are not deleted (the driver freed them) and a new context makes
// them again.
#include <epoxy/gl.h>

namespace gf::gl {

// 0 while no context is current; a new number for each context made.
unsigned Generation();
enum class Api { Core, Es };
void ContextCreated(Api api = Api::Core);
void ContextDestroyed();
// The kind of the current context (Core while none is current).
Api CurrentApi();
// True when objects of `generation` belong to the live context.
inline bool Alive(unsigned generation) { return generation != 0 && generation == Generation(); }

}  // namespace gf::gl
