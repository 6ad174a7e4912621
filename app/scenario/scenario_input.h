#pragma once
// The scenario commands that work the on-screen controls (the stick's axes,
// the virtual buttons and keys, the pointer) and the expectations that read
// them back.

#include "scenario/scenario_tokens.h"
#include "scenario/scenario_values.h"

namespace frost::app::scenario {

// `axis NAME VALUE`: the stick's axis NAME at VALUE, from -1 to 1.
void axis(const Line& l);
// `press NAME` (a bare name): holds the virtual button or key NAME down.
void pressButton(const Line& l);
// `release NAME`: lets it go.
void release(const Line& l);
// `pointer X Y`: a tap of the primary pointer at pixel (X, Y) from the
// screen's bottom-left corner.
void pointer(const Line& l);
// `swipe RIGHT UP`: a swipe across the touch pad of RIGHT and UP screen
// heights (right and up positive), which the third-person camera turns by
// in the next frame.
void swipe(const Line& l);
// `aim POINT`: rests the crosshair on the point (X Y Z, [x, y, z] or
// = TARGET); the kit's fire button shoots at it.
void aim(const Line& l);

// `expect axis NAME VALUE` and `expect button NAME held|released`.
void expectAxis(const Line& l);
void expectButton(const Line& l);

// Whether `press` names a target (`@Object`, a type, a path with segments)
// rather than a virtual button.
bool namesATarget(const Token& t);

}  // namespace frost::app::scenario
