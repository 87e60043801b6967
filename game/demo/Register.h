#pragma once

namespace glassfire {

// The character viewer's components.
void RegisterDemoTypes();

}  // namespace glassfire
