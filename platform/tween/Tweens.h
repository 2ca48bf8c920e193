#pragma once

// Everything of the tweening library in one include.
#include "platform/tween/Ease.h"
#include "platform/tween/PropertyTweener.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/ValueTweens.h"
// Tweens of materials and of interface elements live with their types.
#include "platform/render/MaterialTweens.h"
#include "platform/ui/UiTweens.h"
