/*
 * Cuts a strip from one side of a rectangle, returns it and shrinks the caller's rectangle in
 * place, so repeated calls lay out one strip after another.
 */
#include "framework/core/RectExtension.h"

namespace Skerrow {

tw::Rect RectExtension::SplitByWidth(tw::Rect& rRect, bool isLeft, float fWidth, float fPadding) {
    const float cut = fWidth + fPadding;
    // Taken before rRect changes. With x 0, width 100, fWidth 20 and fPadding 5, the left strip
    // starts at 0 and the right one at 80; the rest is 75 wide.
    tw::Rect part(isLeft ? rRect.x : rRect.x + rRect.width - fWidth, rRect.y, fWidth, rRect.height);
    if (isLeft)
        rRect.x += cut;
    rRect.width -= cut;
    return part;
}

tw::Rect RectExtension::SplitByHeight(tw::Rect& rRect, bool isTop, float fHeight, float fPadding) {
    const float cut = fHeight + fPadding;
    tw::Rect part(rRect.x, isTop ? rRect.y : rRect.y + rRect.height - fHeight, rRect.width,
                  fHeight);
    if (isTop)
        rRect.y += cut;
    rRect.height -= cut;
    return part;
}

}  // namespace Skerrow
