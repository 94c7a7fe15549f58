#pragma once
// The stored samples of the frame's channels as comma-separated text, for spreadsheets
// and scripts:
//
//   # Kelvane Simulator 1.0
//   # phase difference: 60 degrees
//   # time per division: 5 s
//   # v(t) and i(t) have a peak of 1 (Vrms = Irms = 0.707); p(t) is drawn as ...
//   # the last row repeats the first: the rows before it hold two whole cycles
//   # v(t): 0.5 per division, position 0
//   ...
//   t,v(t),i(t),p(t),P,P_t,Q_t,P_P_t
//   0,1,0.5,1,0.5,1,-0.866025388,0.5
//   0.09765625,0.999048233,...
//
// The lines starting with "#" describe the settings; then a header with "t" and the
// channels' current names in channel order, then one row per sample index from 0 to the
// last index of the channels' stores: the time of the sample in seconds (the shortest
// text that reads back as the same double), then each channel's stored value with 9
// significant digits, which reads back as the same float. The separators are always
// "." and ",", whatever the locale; names are UTF-8 and quoted as RFC 4180 quotes; lines
// end with a line feed.

#include <cstdint>
#include <string>
#include <string_view>

class TGraphsFrame;

// The text as one field: as it stands, or between double quotes with each quote
// doubled when it holds a comma, a quote, a line break, or a "#" (which some readers
// take for the start of a comment), or starts or ends with a space.
std::string CsvField(std::string_view text);

// The whole file for the frame's channels at `phase` degrees. The time of sample k is
// k x `samplePeriod` seconds, the period at which the synthesis computes the samples.
// `comments`, when given, are more lines of the heading after the phase's, each
// starting with "# " and ending with a line feed (the circuit behind the phase).
std::string SamplesCsv(const TGraphsFrame& frame, int32_t phase, double samplePeriod,
                       std::string_view comments = {});
