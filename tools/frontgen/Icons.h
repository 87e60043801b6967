#pragma once
// The application icon, a bottle in the scope's ring, written at the usual sizes as
// icons/hicolor/<N>x<N>/apps/glassfire.png under the asset folder; the package installs them
// into the desktop's icon theme.
#include <string>

namespace frontgen {

bool WriteIcons(const std::string& assetDir);

}  // namespace frontgen
