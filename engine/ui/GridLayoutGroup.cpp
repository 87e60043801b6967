/*
 * Arranges child elements in a grid by writing their RectTransforms. Arrange gathers the children,
 * settles the column and row counts, aligns the whole block, then places one cell after another.
 * It keeps nothing between calls; the layout walk runs it before placing the children, so the
 * values it writes count in the same pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gf {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("padding", &GridLayoutGroup::padding)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Rounds up: 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows. b must be above zero.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Cells that fit along a length, at least one.
int Fit(float length, float cell, float gap) {
    // A step of zero or less would divide by zero or give a meaningless count.
    if (cell + gap <= 0.0f) return 1;
    // The last cell has no gap after it, so one gap is added to the length: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that just
    // fits.
    return std::max(1, int(std::floor((length + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::Arrange(const Rect& ownRect) {
    std::vector<RectTransform*> cells;
    for (GameObject* child : gameObject().children())
        if (child->activeSelf())
            if (RectTransform* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    const int n = int(cells.size());
    if (n == 0) return;

    const glm::vec2 inner = ownRect.size - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    const int count = std::max(1, constraintCount);
    int cols = 1, rows = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            // No more columns than children, so alignment works on the columns in use: a count of
            // 5 with 3 children gives 3 columns and 1 row.
            cols = std::min(count, n);
            rows = CeilDiv(n, cols);
            break;
        case GridConstraint::FixedRowCount:
            rows = std::min(count, n);
            cols = CeilDiv(n, rows);
            break;
        case GridConstraint::Flexible:
            if (startAxis == GridAxis::Horizontal) {
                cols = std::min(Fit(inner.x, cellSize.x, spacing.x), n);
                rows = CeilDiv(n, cols);
            } else {
                rows = std::min(Fit(inner.y, cellSize.y, spacing.y), n);
                cols = CeilDiv(n, rows);
            }
            break;
    }

    const glm::vec2 block(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    // The remainder by 3 shifts the block by none, half or all of the spare width, the quotient
    // likewise for the height: 5 gives all the width and half the height. A block larger than the
    // inner area has negative spare space and overhangs.
    const int alignment = int(childAlignment);
    // Offsets from the rectangle's top-left corner, y growing downwards.
    const float startX = padding.x + (inner.x - block.x) * 0.5f * float(alignment % 3);
    const float startY = padding.z + (inner.y - block.y) * 0.5f * float(alignment / 3);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // With 3 columns filled horizontally, child 4 lands in column 1, row 1; the start corner
        // then mirrors these indices.
        int col = startAxis == GridAxis::Horizontal ? i % cols : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / cols : i % rows;
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        const float x = startX + col * (cellSize.x + spacing.x);
        const float y = startY + row * (cellSize.y + spacing.y);
        RectTransform& cell = *cells[i];
        cell.anchorMin = cell.anchorMax = glm::vec2(0.0f, 1.0f);
        cell.sizeDelta = cellSize;
        // Anchored positions grow upwards and refer to the pivot, hence the minus sign and 1 -
        // pivot.y. A 100 × 100 cell at x 110, y 0 with a centred pivot gets (160, -50).
        cell.SetAnchoredPosition({x + cell.pivot.x * cellSize.x, -(y + (1.0f - cell.pivot.y) * cellSize.y)});
    }
}

}  // namespace gf
