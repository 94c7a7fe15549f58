/*
 * Turns a circuit's numbers into short UTF-8 texts and reads typed numbers back. The formatting
 * works in layers: RoundedExponent finds a value's size after rounding, AppendSignificant picks
 * the decimals from it, AppendFixed or AppendScientific writes the digits, and AppendSi puts sign,
 * prefix and unit around them. TResultLines::Fill sends a solved circuit through these into its
 * own array of named lines. ResultCaption looks those names up and SpokenValue splits those values
 * at their last space, so a changed name or a missing space before a unit silently loses the
 * caption or the spoken words.
 */
#include "circuit/CircuitText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/NumText.h"

namespace {

// The prefixes from pico to giga, by powers of 1000.
constexpr std::string_view kPrefixes[] = {"p", "n", "\u00B5", "m", "", "k", "M", "G"};
// The index of the empty prefix: a power of 1000 from -4 to 3 plus this gives the place in
// kPrefixes, so it must move if a smaller prefix is put in front.
constexpr int kNoPrefix = 4;

constexpr double kSecondsPerHour = 3600.0;

// `value` in scientific notation with three significant figures: "1.00e+308".
void AppendScientific(TValueText& text, double value) {
  // The longest such text, "-1.23e-308", fits with room to spare.
  char buffer[40];
  // Precision 2 counts the digits after the point, which makes three figures with the leading one.
  // to_chars writes no terminating zero, so the text's length comes from r.ptr.
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
  if (r.ec == std::errc()) {
    text << std::string_view(buffer, static_cast<size_t>(r.ptr - buffer));
  } else {
    text << "-";
  }
}

// `value` with `decimals` decimals, '.' as the separator. Halves round away from zero,
// as the textbooks round (1322.5 W is "1323 W"); to_chars alone would round them to
// even. The scaled value is rounded first, then written as the double nearest to it.
// A value whose digits do not fit the buffer is written with an exponent instead, one
// that is not finite as "-".
void AppendFixed(TValueText& text, double value, int decimals) {
  if (!std::isfinite(value)) {
    text << "-";
    return;
  }
  const double scale = std::pow(10.0, decimals);
  // With two decimals 0.125 becomes 12.5, rounds to 13 and is written "0.13", where to_chars alone
  // would give "0.12".
  const double rounded = std::round(value * scale) / scale;
  char buffer[40];
  // Multiplying a huge value by the scale can overflow to infinity; the unrounded value is used
  // then, since rounding no longer matters at that size.
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(rounded) ? rounded : value,
                    std::chars_format::fixed, decimals);
  if (r.ec == std::errc()) {
    text << std::string_view(buffer, static_cast<size_t>(r.ptr - buffer));
  } else {
    AppendScientific(text, value);
  }
}

// The decimal exponent of |value| once rounded to three significant figures, so that
// 999.7 counts as 1.00e3; 0 for a magnitude that is not finite.
int RoundedExponent(double magnitude) {
  char buffer[40];
  // The rounding is left to to_chars and the exponent read back from its text, so a carry into the
  // next power of ten is already counted: 999.7 gives "1.00e+03" and so 3. A logarithm would give
  // 2.
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 2);
  const auto* e =
      r.ec == std::errc()
          ? static_cast<const char*>(std::memchr(buffer, 'e', static_cast<size_t>(r.ptr - buffer)))
          : nullptr;
  // Infinity and NaN are written without an 'e', which is how they end up here.
  if (e == nullptr) {
    return 0;
  }
  int exponent = 0;
  const char* first = e + 1;
  // from_chars accepts a minus sign but no plus, and to_chars writes "e+03", so the plus has to be
  // skipped or the exponent would stay 0.
  if (*first == '+') {
    ++first;
  }
  std::from_chars(first, r.ptr, exponent);
  return exponent;
}

// Counts and money in fixed notation from this power of ten up to the next below the
// upper one; outside, with an exponent ("1.00e+308", "6.77e-40").
constexpr int kLowestFixedExponent = -6;
constexpr int kHighestFixedExponent = 15;

// Three significant figures of `magnitude` (positive, finite) in fixed notation, or
// with an exponent where fixed notation would run to more than 21 digits.
void AppendSignificant(TValueText& text, double magnitude, int exponent) {
  if (exponent < kLowestFixedExponent || exponent > kHighestFixedExponent) {
    AppendScientific(text, magnitude);
    return;
  }
  // Exponent 0 gets two decimals ("6.77"), 1 gets one ("30.0"), -2 gets four ("0.0141"), and from
  // 2 up there are none. The exponent must be the rounded one: 9.996 has exponent 1 and gives
  // "10.0", not "10.00".
  AppendFixed(text, magnitude, exponent >= 2 ? 0 : 2 - exponent);
}

// Appends to whatever the text already holds, so that a caller can build a longer sentence around
// the value.
void AppendSi(TValueText& text, double value, std::string_view unit) {
  if (!std::isfinite(value)) {
    text << "-";
    return;
  }
  const double magnitude = std::fabs(value);
  // Zero has no leading digit to choose a prefix by. Negative zero also compares equal here and so
  // loses its sign.
  if (magnitude == 0.0) {
    text << "0 " << unit;
    return;
  }
  // The sign is written once here; everything below works on the magnitude alone.
  if (value < 0.0) {
    text << "-";
  }
  // Whole numbers of four digits stand without a prefix.
  if (const double whole = std::round(magnitude); whole >= 1000.0 && whole < 10000.0) {
    // The range is tested on the rounded number: 999.6 is written "1000", while 9999.6 rounds to
    // five digits and goes on to become "10.0 k".
    AppendFixed(text, magnitude, 0);
    text << " " << unit;
    return;
  }
  const int exponent = RoundedExponent(magnitude);
  // Division rounding down, which C++ does not do for negative numbers: exponents -1 to -3 give
  // group -1 (milli) and -4 gives -2 (micro), where plain -4 / 3 would give -1.
  const int group = exponent >= 0 ? exponent / 3 : -((2 - exponent) / 3);
  const int prefix = group + kNoPrefix;
  // Exponents below -12 or from 12 up have no prefix in the table; the value then keeps its bare
  // unit, as in "1.00e+12 W".
  if (prefix < 0 || prefix >= static_cast<int>(std::size(kPrefixes))) {
    AppendScientific(text, magnitude);
    text << " " << unit;
    return;
  }
  // The reduced exponent is 0, 1 or 2, so this is written in fixed notation. 0.0955 has exponent
  // -2 and group -1, hence 95.5 with exponent 1: "95.5 m". 999700 rounds to exponent 6 and group
  // 2, hence "1.00 M" rather than "1000 k".
  AppendSignificant(text, magnitude / std::pow(1000.0, group), exponent - 3 * group);
  text << " " << kPrefixes[prefix] << unit;
}

}  // namespace

TValueText SiText(double value, std::string_view unit) {
  TValueText text;
  AppendSi(text, value, unit);
  return text;
}

// Writes the number only; a caller that wants the degree sign adds it. Adding 0.0 after the
// rounding is what turns -0.0 into 0.0, so it must not be simplified away.
TValueText PhaseText(double degrees) {
  TValueText text;
  // Rounded first, so that -0.04 gives "0.0", not "-0.0".
  const double tenths =
      std::isfinite(degrees * 10.0) ? std::round(degrees * 10.0) / 10.0 + 0.0 : degrees;
  AppendFixed(text, tenths, 1);
  return text;
}

TValueText PowerFactorText(const TPowerFlow& flow) {
  static constexpr std::string_view kSenses[] = {" unity", " lagging", " leading"};
  TValueText text;
  AppendFixed(text, flow.PowerFactor, 3);
  // The sense is used directly as an index, so the order of kSenses has to follow the values of
  // the enumeration.
  text << kSenses[static_cast<int>(flow.Sense)];
  return text;
}

TValueText SignificantText(double value) {
  TValueText text;
  if (!std::isfinite(value)) {
    return text << "-";
  }
  // Without this case zero would count as exponent 0 and come out as "0.00".
  if (value == 0.0) {
    return text << "0";
  }
  if (value < 0.0) {
    text << "-";
  }
  const double magnitude = std::fabs(value);
  AppendSignificant(text, magnitude, RoundedExponent(magnitude));
  return text;
}

// Hands out the next slot for the caller to write into, which saves a copy. The slot may still
// hold text from an earlier Fill, hence the Clear. The name is kept as a view, so it must outlive
// the lines; Fill passes literals. Fill adds at most 32 lines, within kCapacity.
TValueText& TResultLines::Add(std::string_view name) {
  TResultLine& line = lines_[count_++];
  line.Name = name;
  line.Value.Clear();
  return line.Value;
}

void TResultLines::Fill(const TCircuit& circuit, const TCircuitResults& results) {
  // Starting over at 0 lets one object be filled again and again; only the first count_ lines are
  // valid afterwards.
  count_ = 0;
  const double v = circuit.Supply.VoltageRms;
  // Writes the seven lines of one current flow. The names are matched to the values by position,
  // so both name tables must keep this order.
  const auto flowLines = [this](const TPowerFlow& flow, const std::string_view(&names)[7]) {
    AppendSi(Add(names[0]), flow.CurrentRms, "A");
    AppendSi(Add(names[1]), PeakOf(flow.CurrentRms), "A");
    Add(names[2]) << PhaseText(flow.Phase).View() << " " << kDegreeSign;
    AppendSi(Add(names[3]), flow.ActivePower, "W");
    AppendSi(Add(names[4]), flow.ReactivePower, "var");
    AppendSi(Add(names[5]), flow.ApparentPower, "VA");
    Add(names[6]) << PowerFactorText(flow).View();
  };
  static constexpr std::string_view kLoadNames[] = {
      "I_load_rms", "I_load_peak", "phi_load", "P_load", "Q_load", "S_load", "PF_load"};
  static constexpr std::string_view kSupplyNames[] = {"I_rms", "I_peak", "phi", "P",
                                                      "Q",     "S",      "PF"};

  AppendSi(Add("V_rms"), v, "V");
  AppendSi(Add("V_peak"), PeakOf(v), "V");
  AppendSi(Add("f"), circuit.Supply.Frequency, "Hz");
  if (circuit.Load.Inductance) {
    AppendSi(Add("X_L"), results.InductiveReactance, kOhmSign);
  }
  if (circuit.Load.Capacitance) {
    AppendSi(Add("X_C"), results.CapacitiveReactance, kOhmSign);
  }
  AppendSi(Add("Z"), results.ImpedanceMagnitude, kOhmSign);
  Add("Z_angle") << PhaseText(results.ImpedanceAngle).View() << " " << kDegreeSign;
  // A requested correction shows these lines even when its capacitance came out as 0, so the
  // reader sees that it was considered. Without a correction the supply's lines below are the only
  // flow lines.
  if (results.CorrectionCapacitance > 0.0 || circuit.Correction.Kind != TCorrectionKind::ckNone) {
    flowLines(results.Load, kLoadNames);
    AppendSi(Add("C_correction"), results.CorrectionCapacitance, "F");
    AppendSi(Add("I_C_rms"), results.CapacitorCurrentRms, "A");
    AppendSi(Add("I_C_peak"), PeakOf(results.CapacitorCurrentRms), "A");
  }
  flowLines(results.Supply, kSupplyNames);
  {
    // Any int32_t, "-2147483648" the longest, fits.
    char buffer[16];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, SliderPhase(results));
    Add("phase_slider") << (r.ec == std::errc()
                                ? std::string_view(buffer, static_cast<size_t>(r.ptr - buffer))
                                : std::string_view("-"))
                        << " " << kDegreeSign;
  }
  if (results.Note == TCorrectionNote::cnNotNeeded) {
    Add("note") << "the load does not lag: no capacitor";
  } else if (results.Note == TCorrectionNote::cnOverCorrected) {
    Add("note") << "over-corrected: the current leads";
  }
  AppendSi(Add("E_delivered_per_cycle"), results.EnergyDelivered, "J");
  AppendSi(Add("E_returned_per_cycle"), results.EnergyReturned, "J");
  AppendSi(Add("E_net_per_cycle"), results.EnergyDelivered - results.EnergyReturned, "J");
  // The duration is held in seconds: 5400 is shown as "1.50 h".
  Add("duration") << SignificantText(circuit.Usage.Duration / kSecondsPerHour).View() << " h";
  Add("E") << SignificantText(results.EnergyKWh).View() << " kWh";
  // Without a price there is no cost line at all, rather than a cost of 0.
  if (circuit.Usage.PricePerKWh > 0.0) {
    Add("cost") << SignificantText(results.Cost).View();
  }
}

// The names must match those Fill writes, letter for letter and in case. A known name gives a view
// of static text, but an unknown one gives back the caller's own view, which lives only as long as
// the caller's text.
std::string_view ResultCaption(std::string_view name) {
  static constexpr struct {
    std::string_view name, caption;
  } kCaptions[] = {
      {"V_rms", "Supply voltage V (rms)"},
      {"V_peak", "Supply voltage V (peak)"},
      {"f", "Frequency f"},
      {"X_L", "Reactance X_L"},
      {"X_C", "Reactance X_C"},
      {"Z", "Load impedance |Z|"},
      {"Z_angle", "Angle of the impedance"},
      {"I_load_rms", "Load current (rms)"},
      {"I_load_peak", "Load current (peak)"},
      {"phi_load", "Load phase \u03C6"},
      {"P_load", "Load active power P"},
      {"Q_load", "Load reactive power Q"},
      {"S_load", "Load apparent power S"},
      {"PF_load", "Load power factor"},
      {"C_correction", "Correction capacitor C"},
      {"I_C_rms", "Capacitor current (rms)"},
      {"I_C_peak", "Capacitor current (peak)"},
      {"I_rms", "Supply current I (rms)"},
      {"I_peak", "Supply current I (peak)"},
      {"phi", "Phase \u03C6, exact"},
      {"phase_slider", "Phase slider, whole degree"},
      {"P", "Active power P"},
      {"Q", "Reactive power Q"},
      {"S", "Apparent power S"},
      {"PF", "Power factor"},
      {"note", "Note"},
      {"E_delivered_per_cycle", "Energy delivered per cycle"},
      {"E_returned_per_cycle", "Energy returned per cycle"},
      {"E_net_per_cycle", "Net energy per cycle"},
      {"duration", "Duration"},
      {"E", "Energy over the duration"},
      {"cost", "Cost at the price per kWh"},
  };
  for (const auto& entry : kCaptions) {
    if (entry.name == name) {
      return entry.caption;
    }
  }
  return name;
}

std::string SpokenValue(std::string_view value) {
  static constexpr struct {
    std::string_view symbol, words;
  } kUnits[] = {
      {"V", "volts"},
      {"A", "amperes"},
      {"Hz", "hertz"},
      {kOhmSign, "ohms"},
      {"W", "watts"},
      {"var", "var"},
      {"VA", "volt-amperes"},
      {"F", "farads"},
      {"H", "henries"},
      {"J", "joules"},
      {kDegreeSign, "degrees"},
      {"h", "hours"},
      {"kWh", "kilowatt-hours"},
  };
  static constexpr struct {
    std::string_view symbol, words;
  } kPrefixWords[] = {{"p", "pico"}, {"n", "nano"}, {kMicroSign, "micro"}, {"m", "milli"},
                      {"k", "kilo"}, {"M", "mega"}, {"G", "giga"}};
  // The last space separates the unit. A value without any, such as a cost or the "-" of a value
  // that is not finite, is returned unchanged.
  const size_t space = value.rfind(' ');
  if (space == std::string_view::npos) {
    return std::string(value);
  }
  // Keeps its trailing space, so the words can be appended directly.
  const std::string_view number = value.substr(0, space + 1);
  const std::string_view unit = value.substr(space + 1);
  const auto unitWords = [](std::string_view symbol) -> std::string_view {
    for (const auto& entry : kUnits) {
      if (entry.symbol == symbol) {
        return entry.words;
      }
    }
    return {};
  };
  // The whole unit is tried before any prefix is taken off: "kWh" has its own entry, and "Wh" has
  // none to fall back on.
  if (const std::string_view words = unitWords(unit); !words.empty()) {
    return std::string(number) + std::string(words);
  }
  for (const auto& prefix : kPrefixWords) {
    // The unit must be longer than the prefix, so that something is left to look up. Sizes are in
    // bytes, and the micro sign takes two in UTF-8.
    if (unit.size() > prefix.symbol.size() && unit.starts_with(prefix.symbol)) {
      if (const std::string_view words = unitWords(unit.substr(prefix.symbol.size()));
          !words.empty()) {
        return std::string(number) + std::string(prefix.words) + std::string(words);
      }
    }
  }
  // The last word was no unit, as in "0.800 lagging" or the text of a note.
  return std::string(value);
}

std::string CircuitDescription(const TCircuit& circuit) {
  std::string text;
  // The view points into a temporary text that lives until the end of the statement; it is copied
  // into the string before then and must not be stored.
  text += SiText(circuit.Supply.VoltageRms, "V").View();
  text += " rms, ";
  text += SiText(circuit.Supply.Frequency, "Hz").View();
  text += circuit.Load.Kind == TLoadKind::lkSeries ? "; series load" : "; parallel load";
  // A space before the first element present and a comma before later ones, whichever elements are
  // missing.
  const char* separator = " ";
  const struct {
    const std::optional<double>& value;
    std::string_view name, unit;
  } elements[] = {{circuit.Load.Resistance, "R", kOhmSign},
                  {circuit.Load.Inductance, "L", "H"},
                  {circuit.Load.Capacitance, "C", "F"}};
  for (const auto& element : elements) {
    if (element.value) {
      text += separator;
      text += element.name;
      text += " = ";
      text += SiText(*element.value, element.unit).View();
      separator = ", ";
    }
  }
  if (circuit.Correction.Kind == TCorrectionKind::ckPowerFactor) {
    TValueText target;
    AppendFixed(target, circuit.Correction.Value, 2);
    text += "; correction to power factor ";
    text += target.View();
  } else if (circuit.Correction.Kind == TCorrectionKind::ckCapacitance) {
    text += "; correction capacitor ";
    text += SiText(circuit.Correction.Value, "F").View();
  }
  return text;
}

TValueText GraphScaleText(const TCircuit& circuit, const TCircuitResults& results) {
  TValueText text;
  text << "1 on the graphs = ";
  AppendSi(text, PeakOf(circuit.Supply.VoltageRms), "V");
  text << " peak, ";
  // The supply's current, not the load's, so a correction capacitor changes this figure.
  AppendSi(text, PeakOf(results.Supply.CurrentRms), "A");
  text << " peak";
  return text;
}

double ReadSiValue(std::string_view text) {
  // Kept whole for the error message, since the prefix is cut from text below.
  const std::string_view written = text;
  static constexpr struct {
    std::string_view prefix;
    double factor;
  } kFactors[] = {{"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6}, {"\u00B5", 1e-6},
                  {"m", 1e-3},  {"k", 1e3},  {"M", 1e6}};
  double factor = 1.0;
  for (const auto& f : kFactors) {
    // A prefix standing alone is not cut off and then fails as a number. Case matters: "m" is a
    // thousandth, "M" a million.
    if (text.size() > f.prefix.size() && text.ends_with(f.prefix)) {
      factor = f.factor;
      text.remove_suffix(f.prefix.size());
      // One prefix at most: "5mk" loses its "k", and the "m" left behind makes the reading fail.
      break;
    }
  }
  double value = 0.0;
  const char* first = text.data();
  const char* last = first + text.size();
  const std::from_chars_result r = std::from_chars(first, last, value);
  // The number must take up all the remaining text, so "95,5" and "95.5mH" are refused. from_chars
  // also reads "inf", hence the test for a finite value, and the product is tested because
  // "1e308k" overflows only when multiplied.
  if (first == last || r.ec != std::errc() || r.ptr != last || !std::isfinite(value) ||
      !std::isfinite(value * factor)) {
    throw EConvertError("'" + std::string(written) + "' is not a number");
  }
  return value * factor;
}
