// A glTF model (text or binary) as the model loader reads it: loaded or refused with a
// reason, never read out of bounds.
#include "engine/render/Model.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = gf::fuzz::Input(data, size);
    gf::Model model;
    std::string error;
    gf::models::LoadGltfBytes(bytes, "fuzz.gltf", model, error);
    return 0;
}
