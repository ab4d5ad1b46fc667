// The kinds of advertisement the game asks a network to prepare.
#pragma once

#include <cstdint>

enum class ADType : int32_t { All = 0, Banner = 1, Interstitial = 2, Rewarded = 3, None = 4 };
