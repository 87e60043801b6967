#pragma once
// The character viewer's two scenes (their file names carry "Vevire", the word the viewer
// knows its scenes by): the cowboy in the corral by day and before the saloon at dusk,
// with the pose, face and scene buttons, their labels and the drag area that turns him.
#include "Builders.h"

namespace levelgen {

inline constexpr const char* kViewerScenes[] = {"Vevire_Corral", "Vevire_Dusk"};

J BuildViewerCorral();
J BuildViewerDusk();

}  // namespace levelgen
