/*
 * Checks the quads a draw list records, without any rendering. Each quad keeps the clip in force
 * when it was added, so pushing or popping later does not change it. Clips nest by intersection.
 */
#include "engine/ui/UIDrawList.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(UIDrawListTest, NestedClipsIntersectAndPopBackToTheOuter) {
    UIDrawList list;
    list.AddColorRect(Rect(0, 0, 10, 10), Color::White());
    list.PushClip(Rect(0, 0, 100, 100));
    list.PushClip(Rect(50, 60, 100, 100));
    list.AddColorRect(Rect(0, 0, 10, 10), Color::White());
    list.PopClip();
    list.AddColorRect(Rect(0, 0, 10, 10), Color::White());
    list.PopClip();
    list.AddColorRect(Rect(0, 0, 10, 10), Color::White());

    ASSERT_EQ(list.Size(), 4u);
    EXPECT_FALSE(list.Quads()[0].clipped);
    EXPECT_TRUE(list.Quads()[1].clipped);
    // The overlap of both clips: x from 50 to 100 and y from 60 to 100, hence 50 by 40.
    EXPECT_EQ(list.Quads()[1].clip, Rect(50, 60, 50, 40));
    EXPECT_EQ(list.Quads()[2].clip, Rect(0, 0, 100, 100));
    EXPECT_FALSE(list.Quads()[3].clipped);
}

TEST(UIDrawListTest, DisjointClipsLeaveAnEmptyClipThatHidesEverything) {
    UIDrawList list;
    list.PushClip(Rect(0, 0, 10, 10));
    list.PushClip(Rect(20, 20, 10, 10));
    // The quad is still recorded; its zero-width clip is what hides it.
    list.AddColorRect(Rect(0, 0, 50, 50), Color::White());
    EXPECT_TRUE(list.Quads()[0].clipped);
    EXPECT_EQ(list.Quads()[0].clip.width, 0.0f);
}

TEST(UIDrawListTest, RectCornersRunFromLowerLeftClockwiseWithTheirUvs) {
    UIDrawList list;
    list.AddRect(Rect(10, 20, 30, 40), Rect(0.25f, 0.5f, 0.25f, 0.5f), nullptr, Color::Black());
    const UIQuad& q = list.Quads()[0];
    EXPECT_EQ(q.corners[0], Vector2(10, 20));
    EXPECT_EQ(q.corners[1], Vector2(10, 60));
    EXPECT_EQ(q.corners[2], Vector2(40, 60));
    EXPECT_EQ(q.corners[3], Vector2(40, 20));
    EXPECT_EQ(q.uvs[0], Vector2(0.25f, 0.5f));
    // Corner 2 is the upper right, so its uv is the origin plus the size: 0.25 + 0.25 and 0.5 +
    // 0.5.
    EXPECT_EQ(q.uvs[2], Vector2(0.5f, 1.0f));
}

TEST(UIDrawListTest, PopWithoutPushIsIgnored) {
    UIDrawList list;
    list.PopClip();
    EXPECT_FALSE(list.HasClip());
}

}  // namespace
}  // namespace tw
