/*
 * Stamps copies of a template along one curve, on the space key or through the registered Generate
 * operation. Generate tests the count, the template and all four points before making the first
 * copy, so a failed test adds nothing to the scene.
 */
#include "game/props/LevelObjGenerator.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/props/Bezier.h"

namespace glassfire {

void LevelObjGenerator::Reflect(gf::TypeBuilder<LevelObjGenerator>& t) {
    t.Field("controlPoints", &LevelObjGenerator::controlPoints)
        .Field("buttonPrefab", &LevelObjGenerator::buttonPrefab)
        .Field("frameCount", &LevelObjGenerator::frameCount)
        .Op("Generate", &LevelObjGenerator::Generate);
}

void LevelObjGenerator::OnStart() { curveCount_ = int(controlPoints.size() / 3); }

void LevelObjGenerator::OnUpdate() {
    if (gf::input::GetKeyDown("space") && frameCount >= 0) Generate();
}

void LevelObjGenerator::Generate() {
    if (frameCount < 0) return;
    if (buttonPrefab.empty()) {
        gf::log::Error("{}: LevelObjGenerator has no template to copy", gameObject().path());
        return;
    }
    glm::vec3 p[4];
    for (std::size_t k = 0; k < 4; ++k) {
        if (k >= controlPoints.size() || !controlPoints[k]) {
            gf::log::Error("{}: LevelObjGenerator needs four control points; point {} is missing", gameObject().path(), k);
            return;
        }
        // World positions are read at each call, so the points may have different parents and can
        // be moved between two sets.
        p[k] = controlPoints[k]->transform().position();
    }
    // N = 0 makes a single copy at t = 0 (the step is never used).
    const float step = frameCount > 0 ? 1.0f / float(frameCount) : 0.0f;
    float s = 0.0f;
    // The bound is inclusive: frameCount 4 gives s = 0, 0.25, 0.5, 0.75, 1, five copies. For other
    // counts the repeated addition can round slightly past 1, where CalculateBezier clamps to the
    // end point.
    for (int i = 0; i <= frameCount; ++i) {
        world().Instantiate(buttonPrefab, CalculateBezier(p[0], p[1], p[2], p[3], s), glm::quat(1, 0, 0, 0));
        s += step;
    }
}

}  // namespace glassfire
