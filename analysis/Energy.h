#pragma once
// The energy that one cycle carries between the supply and the load, from the power
// p(t) = 2 v i that the graphs draw: delivered to the load (the integral of p where
// p > 0), returned to the supply (the integral of |p| where p < 0) and the net energy
// (their difference, P T). Each is per unit of Vrms Irms T, T the voltage's period, so
// that the net energy per cycle reads as the power factor's P in pu (see
// analysis/PowerAnalysis.h for the unit).

#include <cstdint>
#include <string>

class TList;

struct TEnergyValues {
  double Delivered = 0.0;  // pu T: the integral of p over one cycle where p > 0
  double Returned = 0.0;   // pu T: the integral of -p over one cycle where p < 0
  double Net = 0.0;        // pu T: Delivered - Returned, P T
};

// The exact values for a phase in whole degrees, -90 to +90. With p = cos a + cos(2wt +
// a) (a the phase in radians as the synthesis works it out), p < 0 on a fraction
// |a| / pi of the cycle, and the integrals come to
//   Delivered = (cos a (pi - |a|) + sin |a|) / pi,
//   Returned  = (sin |a| - |a| cos a) / pi,
//   Net       = cos a.
TEnergyValues ExactEnergyValues(int32_t phase);

// The same measured from the stored samples of p(t) (the channel chPower of a list in
// the channel table's order) over the whole voltage cycles that the store holds from
// sample 0: the trapezoid rule between neighbouring samples, each step split where it
// crosses zero, the cycles being periodic. Every value is NaN when the list holds fewer
// than seven channels or the store less than one cycle.
TEnergyValues MeasuredEnergyValues(const TList& channels);

// A value's text, as the power analysis writes its powers: "0.609".
std::string EnergyNumberText(double value);
