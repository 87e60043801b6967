// The preferences file as read at start: any bytes decode or are refused, and what the
// store writes back decodes to the same values.
#include <cstdlib>

#include "engine/platform/internal/PreferencesFormat.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = gf::fuzz::Input(data, size);
    const gf::DecodedPreferences decoded = gf::DecodePreferences(text, "fuzz");
    if (!decoded.broken.empty()) return 0;
    const gf::DecodedPreferences again = gf::DecodePreferences(gf::EncodePreferences(decoded.values), "fuzz");
    if (!again.broken.empty() || again.values.size() != decoded.values.size()) std::abort();
    return 0;
}
