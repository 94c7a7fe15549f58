#pragma once
// Colours as the common forms of colour blindness see them, and how far apart two
// colours look: the check behind the program's colour-blind-safe palette.

#include <array>

#include "platform/Types.h"
#include "simulation/Simulation.h"

enum class TVision { viNormal, viProtanopia, viDeuteranopia };

// `color` as seen with `vision`: the full-severity matrices of Machado, Oliveira and
// Fernandes (2009), applied to linear sRGB and clipped to the gamut.
TColor SeenWith(TColor color, TVision vision);

// The CIE 1976 colour difference ΔE*ab of two sRGB colours (D65): about 2.3 is just
// noticeable, above 20 the two are told apart at a glance.
double ColourDifference(TColor a, TColor b);

// The seven channels' colours (in the channel table's order) from the palette of Okabe
// and Ito, each taking the place of the program's own colour of the same hue: blue for
// v(t) and Q_t, vermillion for i(t) and P_t, bluish green for P and P_P_t; p(t) takes
// orange, which stays apart from P's green for every kind of vision, where the
// palette's reddish purple would come close to it with deuteranopia.
extern const std::array<TColor, kChannelCount> kColourBlindSafeColors;
