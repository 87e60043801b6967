#pragma once
// Templates copied in during play: the glass burst at a hit, the broken-glass pieces of
// each glass kind, the muzzle flash and the ejected casing (assets/templates/*.json).
#include <string>

namespace levelgen {

bool WriteEffectTemplates(const std::string& assetDir);

}  // namespace levelgen
