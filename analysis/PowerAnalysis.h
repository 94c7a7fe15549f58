#pragma once
// The power of the simulated load as numbers: the exact values that follow from the
// phase by the synthesis's own formulas (v = cos(w1), i = cos(w1 + a), p = 2 v i, both
// amplitudes 1), the same values measured from the samples that the channels store,
// and their texts.
//
// The powers are per unit of Vrms Irms (S = Vrms Irms is 1, P = cos phi): with both
// peaks 1, Vrms Irms is 1/2, and p(t) = 2 v i is the instantaneous power in that unit,
// so that its mean is the power factor. Vrms and Irms are fractions of the peak.

#include <cstdint>
#include <string>

#include "circuit/Circuit.h"

class TList;

struct TPowerValues {
  double Phase = 0.0;          // phi, degrees: the current's phase against the voltage
  double ActivePower = 0.0;    // P, pu: the mean of p(t)
  double ActivePowerPt = 0.0;  // P once more, pu: the mean of P_t
  double ReactivePower = 0.0;  // Q, pu: the amplitude of Q_t, positive when lagging
  double ApparentPower = 0.0;  // S, pu
  double PowerFactor = 0.0;    // |cos phi|
  double VoltageRms = 0.0;     // fraction of the peak
  double CurrentRms = 0.0;     // fraction of the peak
};

// The values for a phase in whole degrees, -90 to +90: P = cos(-a), Q = sin(-a) with
// a the phase in radians as the synthesis works it out, S = 1, Vrms = Irms = 1/sqrt 2.
TPowerValues ExactPowerValues(int32_t phase);

// The values measured from the stored samples of the seven channels (in the channel
// table's order) over the whole voltage cycles that the store holds from sample 0:
// P and the second P as the means of p(t) and P_t, Vrms and Irms as the rms of v(t)
// and i(t), Q as the peak of Q_t, signed as Q_t is one eighth of a cycle after t = 0
// (where sin(2 w t) has its first crest); S = 2 Vrms Irms (p = 2 v i), the power
// factor |P| / S and phi = atan2(-Q, P). Every value is NaN when the list holds fewer
// than seven channels or a store less than one cycle.
TPowerValues MeasuredPowerValues(const TList& channels);

// Lagging when Q is positive (the current lags), leading when it is negative, unity
// when Q rounds to 0.000.
TPowerFactorSense PowerFactorSenseOf(const TPowerValues& values);

// Three decimals with the locale's separator and a minus sign where negative; a value
// that rounds to zero is "0.000", never "-0.000".
std::string PowerNumberText(double value);

// One decimal with the locale's separator, for the phase in degrees: "-60.0", never
// "-0.0".
std::string PhaseNumberText(double degrees);

// "0.500 lagging", "1.000 unity", "0.500 leading".
std::string PowerFactorText(const TPowerValues& values);
