// The effect runner and every effect, for code that queues animations on objects.
#pragma once

#include "effects/fx_at_end.h"
#include "effects/fx_position.h"
#include "effects/fx_transform.h"
#include "effects/fx_widget.h"
#include "effects/ox_effect.h"
#include "effects/ox_effect_proc.h"
