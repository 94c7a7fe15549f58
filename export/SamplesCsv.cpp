#include "export/SamplesCsv.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

#include "platform/CodePage.h"
#include "platform/ProgramVersion.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"

namespace {

// Enough digits for a float to read back bit for bit.
constexpr int kFloatDigits = 9;

void AppendFloat(std::string& out, float value) {
  char buffer[32];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                               std::chars_format::general, kFloatDigits);
  // Nine digits with sign, point and exponent always fit; a failure writes nothing.
  out.append(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

// The shortest text that reads back as the same value.
template <typename T>
void AppendShortest(std::string& out, T value) {
  char buffer[32];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The shortest text of a double has at most 24 characters; a failure writes nothing.
  out.append(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

// A name inside a comment line: line breaks would end the comment.
std::string OnOneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return text;
}

}  // namespace

std::string CsvField(std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n#") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    return std::string(text);
  }
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') {
      field += '"';
    }
    field += c;
  }
  field += '"';
  return field;
}

std::string SamplesCsv(const TGraphsFrame& frame, int32_t phase, double samplePeriod,
                       std::string_view comments) {
  const int channels = frame.Channels.Count();
  uint32_t rows = 0;
  for (int c = 0; c < channels; ++c) {
    const uint32_t capacity = frame.Channel(c)->Capacity;
    rows = c == 0 ? capacity : std::min(rows, capacity);
  }

  std::string out;
  // About 11 characters per value.
  out.reserve(static_cast<size_t>(rows) * static_cast<size_t>(channels + 1) * 12 + 1024);
  out += "# ";
  out += kProgramNameAndVersion;
  out += "\n# phase difference: " + std::to_string(phase) + " degrees\n";
  out += comments;
  out += "# time per division: ";
  AppendShortest(out, frame.TimePerDiv);
  out += " s\n";
  // The units of the values, which a reader working out P, S or the power factor from
  // the columns needs.
  out +=
      "# v(t) and i(t) have a peak of 1 (Vrms = Irms = 0.707); p(t) is drawn as "
      "2\u00B7v(t)\u00B7i(t), the power per unit of Vrms\u00B7Irms, so that its mean is the "
      "power factor\n"
      "# the last row repeats the first: the rows before it hold two whole cycles\n";
  for (int c = 0; c < channels; ++c) {
    const TAnalogChannel& channel = *frame.Channel(c);
    out += "# " + OnOneLine(AnsiToUtf8(channel.Name)) + ": ";
    AppendShortest(out, channel.VoltsPerDiv);
    out += " per division, position ";
    AppendShortest(out, channel.Position);
    out += '\n';
  }

  out += 't';
  for (int c = 0; c < channels; ++c) {
    out += ',';
    out += CsvField(AnsiToUtf8(frame.Channel(c)->Name));
  }
  out += '\n';

  for (uint32_t k = 0; k < rows; ++k) {
    AppendShortest(out, static_cast<double>(k) * samplePeriod);
    for (int c = 0; c < channels; ++c) {
      out += ',';
      AppendFloat(out, frame.Channel(c)->Samples[k]);
    }
    out += '\n';
  }
  return out;
}
