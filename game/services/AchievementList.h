#pragma once
// The desktop account's achievements screen: one row per achievement of the table, the
// unlocked ones marked and in their own colour. Close hides it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/services/DesktopGamesPlatform.h"

namespace gf {
class Text;
}

namespace glassfire {

class AchievementList : public gf::Component {
public:
    gf::Ref<gf::GameObject> panel;
    std::vector<gf::Ref<gf::Text>> rows;
    glm::vec4 unlockedColor{0.2f, 0.5f, 0.2f, 1.0f};
    glm::vec4 lockedColor{0.4f, 0.4f, 0.4f, 1.0f};

    void Show(const std::vector<AchievementLine>& lines);
    void Close();

    static void Reflect(gf::TypeBuilder<AchievementList>& t);

protected:
    void OnCreate() override;
};

}  // namespace glassfire
