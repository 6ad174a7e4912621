#pragma once
// Everything a game script needs from the runtime.

#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_loader.h"
#include "platform/sequence.h"
#include "platform/template.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"
