#pragma once
// The impedance triangle of a circuit's load, drawn with the canvas into a bitmap of any
// size as the power triangle is drawn: R along the axis, X up when inductive and down
// when capacitive, |Z| from the origin to X's end, each with its value.

#include "circuit/Circuit.h"
#include "platform/Types.h"

class TBitmap;

inline constexpr TColor kResistanceColor = clGreen;
inline constexpr TColor kReactanceColor = clBlue;

void DrawImpedanceTriangle(TBitmap& bitmap, const TCircuitResults& results, double ratio = 1.0);
