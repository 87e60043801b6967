#pragma once
// Lays the active children (with a RectTransform) out in a grid of equal cells, in
// sibling order, inside the element's rectangle less the padding. It sets each child's
// anchors to the top-left corner, its size to cellSize and its anchoredPosition; the
// child's pivot is kept. Runs with every layout pass.
//
// Columns: the count with FixedColumnCount; rows with FixedRowCount (columns follow from
// the child count); Flexible fits as many cells along the start axis as the width (or
// height) holds. The block of cells is placed by childAlignment inside the padding.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace gf {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
constexpr std::array<EnumName<GridCorner>, 4> NamesOf(GridCorner) {
    return {{
            {GridCorner::UpperLeft, "UpperLeft"}, {GridCorner::UpperRight, "UpperRight"},
            {GridCorner::LowerLeft, "LowerLeft"}, {GridCorner::LowerRight, "LowerRight"}}};
}

enum class GridAxis { Horizontal = 0, Vertical = 1 };
constexpr std::array<EnumName<GridAxis>, 2> NamesOf(GridAxis) {
    return {{{GridAxis::Horizontal, "Horizontal"}, {GridAxis::Vertical, "Vertical"}}};
}

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
constexpr std::array<EnumName<GridConstraint>, 3> NamesOf(GridConstraint) {
    return {{
            {GridConstraint::Flexible, "Flexible"}, {GridConstraint::FixedColumnCount, "FixedColumnCount"},
            {GridConstraint::FixedRowCount, "FixedRowCount"}}};
}

class GridLayoutGroup : public Component {
public:
    glm::vec4 padding{0.0f};             // left, right, top, bottom, canvas units
    glm::vec2 cellSize{100.0f, 100.0f};  // canvas units
    glm::vec2 spacing{0.0f};             // canvas units between cells
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;  // fill rows first (Horizontal) or columns
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

    // Places the children for this rectangle (the element's own, relative to its pivot).
    void Arrange(const Rect& ownRect);
};

}  // namespace gf
