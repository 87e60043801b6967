#pragma once
// The pictures of the shared look (tools/common/UiJson.h): the sliced panel and button, the
// stat bar's fill, the icons and the scope's view, written under assets/textures.
#include <string>

namespace frontgen {

bool WriteStyleSprites(const std::string& assetDir);

}  // namespace frontgen
