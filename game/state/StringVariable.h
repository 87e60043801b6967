#pragma once
// One shared text; the main instance holds the next on-screen notice.
#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class StringVariable : public gf::Asset {
public:
    std::string value;

    void SetValue(const std::string& f) { value = f; }
    // Appends f.
    void applyChange(const std::string& f) { value += f; }

    static void Reflect(gf::TypeBuilder<StringVariable>& t);
};

}  // namespace glassfire
