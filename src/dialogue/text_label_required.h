#pragma once
// The dialogue's text engines write the text label of their own object; one
// placed on an object without a label is a fault of the scene, reported when
// it is read rather than as a dialogue that silently never shows.

#include "platform/core/component.h"
#include "platform/data/read_context.h"

void requireTextLabel(const frost::Component& engine, frost::ReadContext& context);
