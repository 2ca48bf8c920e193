#pragma once

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace vandrel {

class Image;
class RectTransform;
class Text;

// Tweens of interface elements on the current world's tween manager. Each tween's target is the
// component it changes (KillTweensOf(image) finds the image's colour and fill tweens, not the tweens of
// its transform). A null component gives an inactive handle; a destroyed one ends the tween untouched.
TweenHandle TweenColor(Image* image, Color to, float duration);
// Only the alpha changes; the other channels stay as they are while it runs.
TweenHandle TweenFade(Image* image, float alpha, float duration);
TweenHandle TweenFillAmount(Image* image, float to, float duration);
TweenHandle TweenColor(Text* text, Color to, float duration);
TweenHandle TweenFade(Text* text, float alpha, float duration);
TweenHandle TweenAnchoredPosition(RectTransform* rect, Vector2 to, float duration);
TweenHandle TweenAnchoredPositionX(RectTransform* rect, float to, float duration);
TweenHandle TweenAnchoredPositionY(RectTransform* rect, float to, float duration);

}  // namespace vandrel
