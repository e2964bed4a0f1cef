/*
 * Sizes and fills a grid of equal cells. PreferredSize reports the room the grid wants and
 * PlaceChildren puts the children into the rect it got; both count children through ActiveRect
 * and, except for a flexible preferred width, take columns and rows from CellCounts. A setter that
 * accepts its value only stores it and marks the layout dirty, so children move when PlaceChildren
 * next runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {

namespace {

// Null for an inactive child, so it takes no cell and the ones after it close the gap. Counting
// and placing both ask here, which keeps their numbers equal.
RectTransform* ActiveRect(Transform* child) {
    GameObject* go = child->GetGameObject();
    return go->ActiveSelf() ? RectTransform::Of(go) : nullptr;
}

// Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. A divisor of 0 or less gives 0
// instead of dividing.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

GridLayoutGroup::GridLayoutGroup() {
    SetReceivesUpdates(false);
}

void GridLayoutGroup::OnEnable() {
    RectTransform::MarkLayoutDirty();
}

void GridLayoutGroup::OnDisable() {
    RectTransform::MarkLayoutDirty();
}

void GridLayoutGroup::SetPadding(RectOffset padding) {
    mPadding = padding;
    RectTransform::MarkLayoutDirty();
}

void GridLayoutGroup::SetCellSize(Vector2 size) {
    // Negated so that NaN, which fails every comparison, is refused as well.
    if (!(size.x >= 0 && size.y >= 0)) {
        Log::Error("GridLayoutGroup: a cell size must not be negative", this);
        return;
    }
    mCellSize = size;
    RectTransform::MarkLayoutDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (!std::isfinite(spacing.x) || !std::isfinite(spacing.y)) {
        Log::Error("GridLayoutGroup: the spacing must be finite", this);
        return;
    }
    mSpacing = spacing;
    RectTransform::MarkLayoutDirty();
}

void GridLayoutGroup::SetStartAxis(GridAxis axis) {
    mStartAxis = axis;
    RectTransform::MarkLayoutDirty();
}

void GridLayoutGroup::SetChildAlignment(Alignment alignment) {
    mAlignment = alignment;
    RectTransform::MarkLayoutDirty();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    mConstraint = constraint;
    // The floor of 1 keeps a fixed count usable as a divisor in CellCounts and PlaceChildren.
    mConstraintCount = std::max(count, 1);
    RectTransform::MarkLayoutDirty();
}

int GridLayoutGroup::ActiveChildCount() const {
    Transform* t = GetTransform();
    int n = 0;
    for (int i = 0, c = t->ChildCount(); i < c; ++i) {
        if (ActiveRect(t->GetChild(i)))
            ++n;
    }
    return n;
}

// A fixed count is taken as it is, even with fewer cells than that; the other count is rounded up
// to hold the rest. Flexible fits as many cells as it can along the start axis.
void GridLayoutGroup::CellCounts(int count, const Rect& rect, int& columns, int& rows) const {
    switch (mConstraint) {
        case GridConstraint::FixedColumnCount:
            columns = mConstraintCount;
            rows = CeilDiv(count, columns);
            return;
        case GridConstraint::FixedRowCount:
            rows = mConstraintCount;
            columns = CeilDiv(count, rows);
            return;
        case GridConstraint::Flexible:
            break;
    }
    if (mStartAxis == GridAxis::Horizontal) {
        // n cells have only n - 1 gaps, so one spacing is added before dividing: width 320, cells
        // of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps an exact fit from
        // rounding down to 2.
        float room = rect.width - mPadding.left - mPadding.right + mSpacing.x + 0.001f;
        float step = mCellSize.x + mSpacing.x;
        // A rect narrower than one cell still gets a column. Negative spacing can bring the step
        // to 0 or below, which must not reach the division.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor(room / step))) : 1;
        rows = CeilDiv(count, columns);
    } else {
        float room = rect.height - mPadding.top - mPadding.bottom + mSpacing.y + 0.001f;
        float step = mCellSize.y + mSpacing.y;
        rows = step > 0 ? std::max(1, static_cast<int>(std::floor(room / step))) : 1;
        columns = CeilDiv(count, rows);
    }
}

float GridLayoutGroup::PreferredSize(Axis axis, const Rect& current) {
    int n = ActiveChildCount();
    int columns = 0, rows = 0;
    if (axis == Axis::Horizontal && mConstraint == GridConstraint::Flexible) {
        // The current width is left out, since the wanted width would otherwise depend on itself.
        // 7 cells give 3 columns; none give 0, and then only the padding is wanted.
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    } else {
        // With a flexible horizontal grid the height follows from current.width, so the width must
        // be settled before the height is asked for.
        CellCounts(n, current, columns, rows);
    }
    if (axis == Axis::Horizontal) {
        float pad = mPadding.left + mPadding.right;
        return columns <= 0 ? pad : pad + columns * mCellSize.x + (columns - 1) * mSpacing.x;
    }
    float pad = mPadding.top + mPadding.bottom;
    return rows <= 0 ? pad : pad + rows * mCellSize.y + (rows - 1) * mSpacing.y;
}

void GridLayoutGroup::PlaceChildren(RectTransform& self) {
    Rect rect = self.LaidOutRect();
    int n = ActiveChildCount();
    // Also guards the modulo below: a fixed row count without children would give 0 columns, and
    // so a perLine of 0.
    if (n == 0)
        return;
    int columns = 1, rows = 1;
    CellCounts(n, rect, columns, rows);
    bool byRows = mStartAxis == GridAxis::Horizontal;
    int perLine = byRows ? columns : rows;
    // The block to align covers only lines in use. 5 cells with 4 fixed rows, filled by rows, get
    // 2 columns and so use 3 rows, not 4.
    int usedColumns = byRows ? std::min(columns, n) : CeilDiv(n, perLine);
    int usedRows = byRows ? CeilDiv(n, perLine) : std::min(rows, n);
    Vector2 need{usedColumns * mCellSize.x + (usedColumns - 1) * mSpacing.x,
                 usedRows * mCellSize.y + (usedRows - 1) * mSpacing.y};
    Vector2 room{rect.width - mPadding.left - mPadding.right,
                 rect.height - mPadding.top - mPadding.bottom};
    int a = static_cast<int>(mAlignment);
    // Relies on the order of Alignment, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5
    // across and 7 / 3 = 2 gives 1 down.
    float alignX = static_cast<float>(a % 3) * 0.5f;
    float alignY = static_cast<float>(a / 3) * 0.5f;
    // When the block is larger than the room the difference is negative, and it sticks out by the
    // same shares: on both sides when centred.
    Vector2 start{mPadding.left + (room.x - need.x) * alignX,
                  mPadding.top + (room.y - need.y) * alignY};
    Transform* t = GetTransform();
    int index = 0;
    for (int i = 0, c = t->ChildCount(); i < c; ++i) {
        RectTransform* child = ActiveRect(t->GetChild(i));
        if (!child)
            continue;
        // With 3 per line, index 5 lands at x 2, y 1 by rows and at x 1, y 2 by columns.
        int x = byRows ? index % perLine : index / perLine;
        int y = byRows ? index / perLine : index % perLine;
        ++index;
        child->DriveFromTopLeft({start.x + (mCellSize.x + mSpacing.x) * static_cast<float>(x),
                                 start.y + (mCellSize.y + mSpacing.y) * static_cast<float>(y)},
                                mCellSize);
    }
}

}  // namespace tw::ui
