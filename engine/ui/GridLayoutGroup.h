#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"

namespace tw::ui {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Where a block sits in the room it has: columns left, centre, right by rows upper,
// middle, lower.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places the active child rects of its object in cells from the upper left, filling
// rows first (Horizontal) or columns first; the cells' block is aligned in the padded
// rect. As a layout element it wants the room its cells take: with a flexible width the
// columns that fit decide the rows; a flexible preferred width is the square root of
// the cell count, rounded up.
class GridLayoutGroup final : public Behaviour, public ILayoutGroup, public ILayoutElement {
  public:
    GridLayoutGroup();

    RectOffset GetPadding() const { return mPadding; }
    void SetPadding(RectOffset padding);
    Vector2 GetCellSize() const { return mCellSize; }
    void SetCellSize(Vector2 size);
    Vector2 GetSpacing() const { return mSpacing; }
    void SetSpacing(Vector2 spacing);
    GridAxis GetStartAxis() const { return mStartAxis; }
    void SetStartAxis(GridAxis axis);
    Alignment GetChildAlignment() const { return mAlignment; }
    void SetChildAlignment(Alignment alignment);
    GridConstraint GetConstraint() const { return mConstraint; }
    // Counts below 1 are taken as 1.
    void SetConstraint(GridConstraint constraint, int count = 1);
    int GetConstraintCount() const { return mConstraintCount; }

    void PlaceChildren(RectTransform& self) override;
    float PreferredSize(Axis axis, const Rect& current) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterWidgetTypes();
    int ActiveChildCount() const;
    // Columns and rows for `count` cells in `rect`.
    void CellCounts(int count, const Rect& rect, int& columns, int& rows) const;

    RectOffset mPadding;
    Vector2 mCellSize{100.0f, 100.0f};
    Vector2 mSpacing;
    GridAxis mStartAxis = GridAxis::Horizontal;
    Alignment mAlignment = Alignment::UpperLeft;
    GridConstraint mConstraint = GridConstraint::Flexible;
    int mConstraintCount = 2;
};

}  // namespace tw::ui
