#pragma once
// The bald head template and its animation controller.
#include "platform/animation/AnimatorDefinition.h"
#include "platform/scene/Template.h"

namespace bopple {

AnimatorDefinition HeadAnimatorDefinition();
Template HeadPrefab();
// A gold crown that sits on a head's top (placed under its "male head.obj").
Template CrownPrefab();

} // namespace bopple
