/*
 * Turns the JSON text of a lesson into scenes, or into one line of message that says where the
 * fault stands. ReadLessonFile loads a bounded number of bytes and hands them to ParseLesson,
 * whose helper ReadLesson checks the top of the document and then reads the scenes one by one. A
 * scene begins as the start-up scene, and small typed readers replace just the values the file
 * gives. A TPlace is passed down with the reading and grows by a key at each level; its Fail
 * throws a TLessonFault, which ParseLesson catches, so a half-read lesson never gets out. Order
 * matters: a scene's channels are read before its trigger, whose limits depend on them.
 */
#include "lesson/Lesson.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "circuit/CircuitText.h"
#include "lesson/DuplicateKeys.h"
#include "platform/NumText.h"
#include "scope/FrameTables.h"

namespace {

// Longer values are cut in the messages, which stay one line.
constexpr qsizetype kShownLength = 40;
// A lesson is a few kilobytes; anything far larger is not one.
constexpr qint64 kLargestFile = 1 << 20;

// A fault found while reading: the whole message.
struct TLessonFault {
  std::string Message;
};

// A JSON value as the file writes it, on one line.
std::string JsonText(const QJsonValue& value) {
  // A QJsonDocument holds an array or an object at its top, so a bare value is wrapped in a list
  // of one and the brackets are cut off again: [120] becomes 120.
  QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return text.mid(1, text.size() - 2).toStdString();
}

std::string Shown(const QJsonValue& value) {
  std::string text = JsonText(value);
  // The limit counts bytes and includes the dots: a text of 41 bytes keeps its first 37 and gains
  // three dots, 40 in all.
  if (static_cast<qsizetype>(text.size()) > kShownLength) {
    text.resize(kShownLength - 3);
    text += "...";
  }
  return text;
}

// Escapes nothing, unlike JsonText, so it suits key names that the code itself supplies and not
// text taken from the file.
std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The steps down to a key as the messages write them: keys quoted as in the file and
// joined by dots, a list's items counted from 1 as the scenes are ("a"[2]."b").
std::string StepsText(std::span<const TJsonStep> steps) {
  // The steps "scenes", 1, "phase" come out as "scenes"[2]."phase": a key gets a dot unless it
  // comes first, an index gets none.
  std::string text;
  for (const TJsonStep& step : steps) {
    if (const QString* key = std::get_if<QString>(&step)) {
      text += (text.empty() ? "" : ".") + JsonText(QJsonValue(*key));
    } else {
      text += "[" + std::to_string(std::get<size_t>(step) + 1) + "]";
    }
  }
  return text;
}

// The scene (from 0) that a key given twice stands in, or none when it stands outside
// the scenes.
std::optional<size_t> SceneOf(const std::vector<TJsonStep>& steps) {
  // The kind of each step is tested before std::get reads it, since std::get throws on the other
  // kind. The steps "scenes", 1, "phase" give 1, while a doubled "scenes" key itself is a single
  // step and gives none.
  if (steps.size() > 2 && std::get_if<QString>(&steps[0]) != nullptr &&
      std::get<QString>(steps[0]) == QLatin1String("scenes") &&
      std::holds_alternative<size_t>(steps[1])) {
    return std::get<size_t>(steps[1]);
  }
  return std::nullopt;
}

// A limit as a reader writes it: "60", "0.2".
std::string LimitText(double value) {
  // %.6g drops trailing zeros, so 60.0 prints as 60, and its longest result is far shorter than
  // the buffer.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.6g", value);
  return text.data();
}

// Where a value stands: the message's head ("file: scene 2 "Motor": ") and the keys
// down to the value ("channels"."i(t)").
struct TPlace {
  // Path follows directly, so a head that keys are added to must bring its own closing colon and
  // space.
  std::string Head;
  std::string Path;

  // Returns a new place and leaves this one alone, so the same parent serves for the next key
  // beside it.
  TPlace Inside(std::string_view key) const {
    return {Head, Path.empty() ? Quoted(key) : Path + "." + Quoted(key)};
  }
  // Throws and so never returns; readers rely on this and use the value right after their check,
  // with no return of their own.
  [[noreturn]] void Fail(const QJsonValue& value, std::string_view what) const {
    throw TLessonFault{Head + Path + ": " + Shown(value) + " " + std::string(what)};
  }
  [[noreturn]] void Fail(std::string_view what) const {
    throw TLessonFault{Head + Path + ": " + std::string(what)};
  }
};

// Each reader leaves `out` as it is when the key is missing.
bool Given(const QJsonObject& object, std::string_view key, QJsonValue& value) {
  // Qt returns an undefined value for a missing key, which differs from null. A key written as
  // null therefore counts as given, and the reader that asked must accept or refuse it.
  value = object.value(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
  return !value.isUndefined();
}

void ReadBool(const QJsonObject& object, std::string_view key, const TPlace& place, bool& out) {
  QJsonValue value;
  if (Given(object, key, value)) {
    // No conversion is tried: 1 or "true" is refused rather than taken as true.
    if (!value.isBool()) {
      place.Inside(key).Fail(value, "is not true or false");
    }
    out = value.toBool();
  }
}

void ReadOptionalBool(const QJsonObject& object, std::string_view key, const TPlace& place,
                      std::optional<bool>& out) {
  // The flag goes back into `out` only when the key is given, so an empty optional keeps its
  // meaning that the file does not say, which is not the same as false.
  bool flag = out.value_or(false);
  QJsonValue value;
  if (Given(object, key, value)) {
    ReadBool(object, key, place, flag);
    out = flag;
  }
}

double NumberIn(const QJsonValue& value, const TPlace& place, double lo, double hi) {
  if (!value.isDouble()) {
    place.Fail(value, "is not a number");
  }
  const double number = value.toDouble();
  // Both limits are allowed values: 90 passes for -90 to 90. Written as "not inside" so that a
  // NaN, which fails both comparisons, would be refused too.
  if (!(number >= lo && number <= hi)) {
    place.Fail(value, "is out of range " + LimitText(lo) + " to " + LimitText(hi));
  }
  return number;
}

void ReadWhole(const QJsonObject& object, std::string_view key, const TPlace& place, int32_t lo,
               int32_t hi, int32_t& out) {
  QJsonValue value;
  if (Given(object, key, value)) {
    const TPlace at = place.Inside(key);
    // Asked before the range, so 2.5 is reported as not whole whatever the limits are; 3.0 passes
    // as 3.
    if (!value.isDouble() || value.toDouble() != std::trunc(value.toDouble())) {
      at.Fail(value, "is not a whole number");
    }
    // NumberIn checks the range before the cast happens. Since the limits are int32_t themselves,
    // a number such as 1e20 is refused and never reaches the conversion, which would be undefined
    // for it.
    out = static_cast<int32_t>(NumberIn(value, at, lo, hi));
  }
}

void ReadNumber(const QJsonObject& object, std::string_view key, const TPlace& place, double lo,
                double hi, double& out) {
  QJsonValue value;
  if (Given(object, key, value)) {
    out = NumberIn(value, place.Inside(key), lo, hi);
  }
}

// `out` is an index or an enum whose values are the items' indices.
template <size_t N, typename TChoice>
void ReadChoice(const QJsonObject& object, std::string_view key, const TPlace& place,
                const std::array<std::string_view, N>& items, TChoice& out) {
  // The spelling must match exactly, case included, and the position found becomes the value. An
  // enum passed here must therefore have its values in the order of its item table, counted from
  // 0; reordering either one alone would change what lessons mean.
  QJsonValue value;
  if (!Given(object, key, value)) {
    return;
  }
  const std::string text = value.isString() ? value.toString().toStdString() : std::string();
  for (size_t i = 0; i < N; ++i) {
    if (value.isString() && text == items[i]) {
      out = static_cast<TChoice>(i);
      return;
    }
  }
  // Reached when nothing matched: the message lists the accepted spellings so that the file can be
  // mended from it alone.
  std::string list;
  for (const std::string_view item : items) {
    list += (list.empty() ? "" : ", ") + std::string(item);
  }
  place.Inside(key).Fail(value, "is not one of " + list);
}

void ReadText(const QJsonObject& object, std::string_view key, const TPlace& place,
              std::string& out) {
  QJsonValue value;
  if (Given(object, key, value)) {
    // An empty text is accepted here; a caller that needs more, as ReadScene does for the scene's
    // name, checks it afterwards.
    if (!value.isString()) {
      place.Inside(key).Fail(value, "is not a text");
    }
    out = value.toString().toStdString();
  }
}

void ReadColour(const QJsonObject& object, std::string_view key, const TPlace& place, TColor& out) {
  QJsonValue value;
  if (!Given(object, key, value)) {
    return;
  }
  const std::string text = value.toString().toStdString();
  // Exactly seven bytes with a leading #, so short forms such as #FFF are refused and the loop
  // below meets six digits.
  bool ok = value.isString() && text.size() == 7 && text[0] == '#';
  uint32_t rgb = 0;
  // Stops at the first character that is no hex digit. The -1 is still added to `rgb` then, but
  // `ok` is false and the value is never used. As an example, #FF8000 gives rgb 0xFF8000 and, with
  // red and blue swapped, the colour 0x0080FF.
  for (size_t i = 1; ok && i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    ok = digit >= 0;
    rgb = rgb * 16 + static_cast<uint32_t>(digit);
  }
  if (!ok) {
    place.Inside(key).Fail(value, "is not a colour written #RRGGBB");
  }
  // TColor keeps red in the low byte.
  out = ((rgb >> 16) & 0xFFU) | (rgb & 0xFF00U) | ((rgb & 0xFFU) << 16);
}

// A value in SI units: a number, or a text with an optional prefix ("95.5m"); null
// when `none` is allowed leaves the element out.
void ReadSi(const QJsonObject& object, std::string_view key, const TPlace& place,
            std::optional<double>& out, bool none) {
  QJsonValue value;
  if (!Given(object, key, value)) {
    return;
  }
  // Null empties `out` where that is allowed; otherwise it matches none of the cases below and
  // ends in the failure. A missing key has already returned, so it keeps the earlier value instead
  // of removing it.
  if (none && value.isNull()) {
    out.reset();
    return;
  }
  // No range is checked here: ReadCircuit leaves the judgement of these values to SolveCircuit.
  if (value.isDouble()) {
    out = value.toDouble();
    return;
  }
  // A text that ReadSiValue rejects with EConvertError falls through the empty handler to the same
  // message as a value of the wrong type.
  try {
    if (value.isString()) {
      out = ReadSiValue(value.toString().toStdString());
      return;
    }
  } catch (const EConvertError&) {
  }
  place.Inside(key).Fail(value, none ? "is not a number with an optional prefix "
                                       "(p n u m k M), nor null"
                                     : "is not a number with an optional prefix (p n u m k M)");
}

QJsonObject ObjectAt(const QJsonValue& value, const TPlace& place) {
  // The check is needed because toObject() turns any other value into an empty object, which would
  // read as an object with all its keys missing.
  if (!value.isObject()) {
    place.Fail(value, "is not an object");
  }
  return value.toObject();
}

void ReadChannel(const QJsonObject& object, const TPlace& place, TChannelScene& channel) {
  ReadBool(object, "display", place, channel.Display);
  // Must come before the position, whose limits are the reach of the scale just read, or of the
  // start-up scale when the file gives none.
  ReadChoice(object, "scale", place, kScaleItems, channel.ScaleIndex);
  const double reach = PositionReach(channel.ScaleIndex);
  ReadNumber(object, "position", place, -reach, reach, channel.Position);
  ReadText(object, "name", place, channel.Name);
  ReadColour(object, "colour", place, channel.Color);
  // The file counts graphs from 1 and the scene from 0. Converting before and after the read lets
  // a missing key bring the old index back unchanged.
  int32_t graph = channel.GraphIndex + 1;
  ReadWhole(object, "graph", place, 1, kMostGraphs, graph);
  channel.GraphIndex = graph - 1;
}

void ReadTrigger(const QJsonObject& object, const TPlace& place, TScene& scene) {
  ReadChoice(object, "mode", place, kTriggerModeItems, scene.TriggerMode);
  // The source is matched against the names of the channel table, not against the names this scene
  // gives its channels.
  std::array<std::string_view, kChannelCount> sources{};
  for (size_t i = 0; i < sources.size(); ++i) {
    sources[i] = ChannelSettings[i].Name;
  }
  ReadChoice(object, "source", place, sources, scene.TriggerSource);
  ReadChoice(object, "slope", place, kTriggerSlopeItems, scene.TriggerSlope);
  // Uses the scale of the chosen source, so the source above and the scene's channels must already
  // be read; otherwise the level would be held to the start-up scale's reach.
  const int32_t scale = scene.Channels.at(static_cast<size_t>(scene.TriggerSource)).ScaleIndex;
  const double reach = PositionReach(scale);
  QJsonValue value;
  if (Given(object, "level", value)) {
    const TPlace at = place.Inside("level");
    if (!value.isDouble()) {
      at.Fail(value, "is not a number");
    }
    // Checked here and not by ReadNumber so that the message can add which scale sets the limit. A
    // level exactly at the reach is allowed.
    if (std::abs(value.toDouble()) > reach) {
      at.Fail(value, "is out of range " + LimitText(-reach) + " to " + LimitText(reach) +
                         " of the source's scale " + std::string(kScaleItems.at(scale)));
    }
    scene.TriggerLevel = value.toDouble();
  }
  ReadBool(object, "marker", place, scene.TriggerMarker);
}

void ReadCircuit(const QJsonObject& object, const TPlace& place, TCircuitScene& scene) {
  TCircuit& circuit = scene.Circuit;
  // ReadSi works on an optional, so the plain supply values pass through this one. It is filled
  // first and null is not allowed for it, so it still holds a value when it is dereferenced.
  std::optional<double> value = circuit.Supply.VoltageRms;
  ReadSi(object, "voltage", place, value, false);
  circuit.Supply.VoltageRms = *value;
  value = circuit.Supply.Frequency;
  ReadSi(object, "frequency", place, value, false);
  circuit.Supply.Frequency = *value;
  // The index into the two names given to ReadChoice, set from the present kind so that a missing
  // key keeps it.
  int32_t kind = circuit.Load.Kind == TLoadKind::lkSeries ? 0 : 1;
  ReadChoice(object, "load", place, std::array<std::string_view, 2>{"series", "parallel"}, kind);
  circuit.Load.Kind = kind == 0 ? TLoadKind::lkSeries : TLoadKind::lkParallel;
  // For the three elements null and a missing key differ: null takes the element out of the load,
  // a missing key keeps the window's first value.
  ReadSi(object, "R", place, circuit.Load.Resistance, true);
  ReadSi(object, "L", place, circuit.Load.Inductance, true);
  ReadSi(object, "C", place, circuit.Load.Capacitance, true);
  QJsonValue given;
  // Being present is what counts, so the pair is refused even when one of the two is null.
  if (Given(object, "correctPf", given) && Given(object, "correctC", given)) {
    place.Fail(
        "\"correctPf\" and \"correctC\" do not go together: give the target or the "
        "capacitor");
  }
  // Starts empty, so after the read it holds a value only if the file gave one. Null or a missing
  // key leaves the circuit's correction as it was.
  std::optional<double> correction;
  ReadSi(object, "correctPf", place, correction, true);
  if (correction) {
    circuit.Correction = {TCorrectionKind::ckPowerFactor, *correction};
  }
  // Without this a power factor read above would be taken for a capacitance as well: 0.95 would
  // replace the correction with 0.95 F.
  correction.reset();
  ReadSi(object, "correctC", place, correction, true);
  if (correction) {
    circuit.Correction = {TCorrectionKind::ckCapacitance, *correction};
  }
  // The file gives hours and the circuit keeps seconds, so 8 h is stored as 28800, and the limits
  // are converted in the same way.
  double hours = circuit.Usage.Duration / 3600.0;
  ReadNumber(object, "hours", place, kMinDuration / 3600.0, kMaxDuration / 3600.0, hours);
  circuit.Usage.Duration = hours * 3600.0;
  ReadNumber(object, "price", place, 0.0, kMaxPricePerKWh, circuit.Usage.PricePerKWh);
  ReadBool(object, "link", place, scene.Link);
  // The circuit is solved just for the verdict and the results are dropped. This comes last
  // because the values have to work together, not only one by one.
  TCircuitResults results;
  const TCircuitCheck check = SolveCircuit(circuit, results);
  if (!check) {
    place.Fail(check.Message());
  }
}

// The channels named in a list of channel-table names, as indices ascending; a name
// given twice counts once.
void ReadChannelList(const QJsonObject& object, std::string_view key, const TPlace& place,
                     std::vector<int32_t>& out) {
  QJsonValue value;
  if (!Given(object, key, value)) {
    return;
  }
  const TPlace at = place.Inside(key);
  if (!value.isArray()) {
    at.Fail(value, "is not a list of channel names");
  }
  std::array<std::string_view, kChannelCount> names{};
  for (size_t i = 0; i < names.size(); ++i) {
    names[i] = ChannelSettings[i].Name;
  }
  // One flag per channel gives both the order and the single count: "p(t)", "i(t)", "p(t)" sets
  // two flags, and the loop at the end walks them in table order.
  std::array<bool, kChannelCount> listed{};
  for (const QJsonValue item : value.toArray()) {
    const std::string name = item.isString() ? item.toString().toStdString() : std::string();
    const auto found = std::find(names.begin(), names.end(), name);
    if (!item.isString() || found == names.end()) {
      std::string list;
      for (const std::string_view channel : names) {
        list += (list.empty() ? "" : ", ") + std::string(channel);
      }
      at.Fail(item, "is not one of " + list);
    }
    listed.at(static_cast<size_t>(found - names.begin())) = true;
  }
  // Reached once every item has been accepted. An empty list in the file therefore clears the
  // channels, while a missing key has returned earlier and keeps them.
  out.clear();
  for (size_t i = 0; i < listed.size(); ++i) {
    if (listed[i]) {
      out.push_back(static_cast<int32_t>(i));
    }
  }
}

// `twice`: a key given twice in the file, if any.
TScene ReadScene(const QJsonValue& sceneValue, const std::string& head, size_t number,
                 const std::optional<std::vector<TJsonStep>>& twice) {
  const std::string numbered = head + "scene " + std::to_string(number);
  const QJsonObject object = ObjectAt(sceneValue, {numbered, ""});
  // The name given here stays when the file has none, so a second scene without a name is called
  // "Scene 2".
  TScene scene = StartupScene("Scene " + std::to_string(number));
  // Read ahead of the other keys because the messages about those keys quote the name.
  ReadText(object, "name", {numbered + ": ", ""}, scene.Name);
  if (scene.Name.empty()) {
    TPlace{numbered + ": ", "\"name\""}.Fail("is empty: a scene needs a name for its menu item");
  }
  // Counts characters and not bytes, so a name of 80 accented letters passes although it takes
  // more than 80 bytes.
  if (SceneNameLength(scene.Name) > kLongestSceneName) {
    TPlace{numbered + ": ", "\"name\""}.Fail(
        QJsonValue(QString::fromStdString(scene.Name)),
        "is longer than " + std::to_string(kLongestSceneName) +
            " characters: the Lesson menu shows a scene by a short name");
  }
  // The name as the file writes it, so that a quote or a line break in it keeps the
  // message on one line.
  const TPlace place{
      numbered + " " + JsonText(QJsonValue(QString::fromStdString(scene.Name))) + ": ", ""};
  // An empty result of SceneOf equals no number, so a fault outside the scenes never matches here.
  // The first two steps, "scenes" and the item, are dropped because the head already names the
  // scene. Tested before the remaining keys are read, since Qt has already kept just one of the
  // two values.
  if (twice && SceneOf(*twice) == number - 1) {
    TPlace{place.Head, StepsText(std::span(*twice).subspan(2))}.Fail("is given twice");
  }
  ReadWhole(object, "phase", place, kMinPhase, kMaxPhase, scene.Phase);
  QJsonValue value;
  if (Given(object, "channels", value)) {
    const TPlace channels = place.Inside("channels");
    const QJsonObject table = ObjectAt(value, channels);
    // Walks the channel table and not the file's keys, so a channel name the table lacks is passed
    // over without a message.
    for (size_t i = 0; i < scene.Channels.size(); ++i) {
      QJsonValue channel;
      if (Given(table, ChannelSettings[i].Name, channel)) {
        const TPlace at = channels.Inside(ChannelSettings[i].Name);
        ReadChannel(ObjectAt(channel, at), at, scene.Channels[i]);
      }
    }
  }
  ReadWhole(object, "graphs", place, 1, kMostGraphs, scene.GraphCount);
  ReadChoice(object, "grid", place, kGridStyleItems, scene.GridStyle);
  ReadChoice(object, "timePerDiv", place, kTimePerDivItems, scene.TimePerDivItem);
  if (Given(object, "trigger", value)) {
    const TPlace at = place.Inside("trigger");
    // Has to follow the channels: the level is checked against the scale of the source channel in
    // this scene.
    ReadTrigger(ObjectAt(value, at), at, scene);
  }
  ReadBool(object, "analysis", place, scene.Analysis);
  // False is treated like a missing key and leaves the circuit empty; true passes this test and is
  // refused just below, because it gives no values.
  if (Given(object, "circuit", value) && !(value.isBool() && !value.toBool())) {
    const TPlace at = place.Inside("circuit");
    if (!value.isObject()) {
      at.Fail(value, "is not false nor an object with the circuit's values");
    }
    // Filled apart and stored once it has been read whole. An empty object is enough to open the
    // window with its first values.
    TCircuitScene circuit = StartupCircuitScene();
    ReadCircuit(value.toObject(), at, circuit);
    scene.Circuit = circuit;
  }
  ReadOptionalBool(object, "cursors", place, scene.Cursors);
  ReadOptionalBool(object, "energyShading", place, scene.EnergyShading);
  ReadOptionalBool(object, "traceNames", place, scene.TraceNames);
  ReadOptionalBool(object, "predict", place, scene.Predict);
  ReadChannelList(object, "predictHides", place, scene.PredictHides);
  return scene;
}

TLesson ReadLesson(const std::string& head, std::string_view text) {
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
  // Tested before FindDuplicateKey runs, which expects text that Qt can read.
  if (document.isNull()) {
    throw TLessonFault{head + "not JSON: " + error.errorString().toStdString() + " at character " +
                       std::to_string(error.offset)};
  }
  if (!document.isObject()) {
    throw TLessonFault{head + "not a lesson: the file is not a JSON object"};
  }
  const QJsonObject top = document.object();
  const TPlace place{head, ""};
  // A key given twice inside a scene is named with the scene, when it is read.
  const std::optional<std::vector<TJsonStep>> twice = FindDuplicateKey(text);
  // A doubled key outside the scenes is refused here. One inside a scene is passed on to
  // ReadScene, so that its message can carry the scene's number and name.
  if (twice && !SceneOf(*twice)) {
    TPlace{head, StepsText(*twice)}.Fail("is given twice");
  }
  QJsonValue value;
  if (!Given(top, "format", value)) {
    throw TLessonFault{head + "not a lesson: \"format\" is missing"};
  }
  // toString() gives an empty text for a value that is not a string, so a number as format fails
  // this comparison too.
  if (value.toString().toStdString() != kLessonFormat) {
    place.Inside("format").Fail(value, "is not \"" + std::string(kLessonFormat) + "\"");
  }
  if (!Given(top, "version", value)) {
    throw TLessonFault{head + "\"version\" is missing"};
  }
  const TPlace versionPlace = place.Inside("version");
  if (!value.isDouble() || value.toDouble() != std::trunc(value.toDouble())) {
    versionPlace.Fail(value, "is not a whole number");
  }
  // Asked before any scene is read, so a file of a later version is refused for its version and
  // not for some key that this reader does not understand.
  if (value.toDouble() > kLessonVersion) {
    versionPlace.Fail(value,
                      "is newer than this program reads (" + std::to_string(kLessonVersion) + ")");
  }
  if (value.toDouble() < 1) {
    versionPlace.Fail(value, "is not a version: versions count from 1");
  }
  // After a failed Given the value is undefined, which is how the message tells a missing list
  // from a value of another type.
  if (!Given(top, "scenes", value) || !value.isArray()) {
    place.Inside("scenes").Fail(value.isUndefined() ? "is missing" : "is not a list");
  }
  const QJsonArray scenes = value.toArray();
  if (scenes.isEmpty() || static_cast<size_t>(scenes.size()) > kMostScenes) {
    place.Inside("scenes").Fail("holds " + std::to_string(scenes.size()) +
                                " scenes: a lesson holds 1 to " + std::to_string(kMostScenes));
  }
  TLesson lesson;
  // Scenes are numbered from 1 in the messages and in their default names, and the first fault
  // ends the reading of the whole lesson.
  for (qsizetype i = 0; i < scenes.size(); ++i) {
    lesson.Scenes.push_back(ReadScene(scenes.at(i), head, static_cast<size_t>(i) + 1, twice));
  }
  return lesson;
}

}  // namespace

// Exactly one half of the result is filled: a lesson with an empty error, or no lesson and a
// message. Exceptions other than TLessonFault are not caught here.
TLessonRead ParseLesson(std::string_view fileName, std::string_view text) {
  try {
    return {ReadLesson(std::string(fileName) + ": ", text), {}};
  } catch (const TLessonFault& fault) {
    return {std::nullopt, fault.Message};
  }
}

TLessonRead ReadLessonFile(const std::string& path) {
  // The path is the file system's own bytes; the messages show the name decoded.
  const std::string shown =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName().toStdString();
  const auto refuse = [&shown](const std::string& why) {
    return TLessonRead{std::nullopt, shown + ": cannot be read: " + why};
  };
  // Asked before opening, links followed: a device or a pipe is never opened, since
  // opening a pipe waits for a writer and a device such as /dev/zero never ends.
  struct stat status {};
  // stat() follows links, so a link to a regular file is accepted and one to a folder is refused
  // as a folder.
  if (::stat(path.c_str(), &status) != 0) {
    return refuse(std::strerror(errno));
  }
  if (S_ISDIR(status.st_mode)) {
    return refuse("it is a folder");
  }
  if (!S_ISREG(status.st_mode)) {
    return refuse("it is not a file but a device or a pipe");
  }
  // Non-blocking, and checked again once open, in case the path changed meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return refuse(std::strerror(errno));
  }
  std::string text;
  std::string error;
  // fstat() asks about the file now open, not about the path, so the answer holds for the bytes
  // read below.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = "it is not a file but a device or a pipe";
  } else {
    // At most one byte past the limit, whatever the file claims its size to be.
    text.resize(static_cast<size_t>(kLargestFile) + 1);
    // Bytes received so far. read() may return fewer than asked, so the loop goes on until the end
    // of the file, a full buffer or an error.
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
      // A signal interrupted the call before any data came; it is simply repeated.
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        error = std::strerror(errno);
        break;
      }
      if (got == 0) {
        break;
      }
      done += static_cast<size_t>(got);
    }
    // Cuts the buffer to what was really read, so no filler zeros reach the JSON reader.
    text.resize(done);
  }
  ::close(fd);
  // The error is held back until the descriptor is closed, so a failed read does not leave it
  // open.
  if (!error.empty()) {
    return refuse(error);
  }
  // The extra byte in the buffer decides this: a file of exactly 1048576 bytes passes, while
  // 1048577 bytes or more show up as one byte over the limit.
  if (static_cast<qint64>(text.size()) > kLargestFile) {
    return {std::nullopt, shown + ": not a lesson: larger than 1 MB"};
  }
  return ParseLesson(shown, text);
}

size_t SceneNameLength(std::string_view name) {
  // Every byte but the continuation bytes of UTF-8 starts a character.
  return static_cast<size_t>(std::count_if(name.begin(), name.end(), [](char c) {
    // The top two bits of a continuation byte are 10. The degree sign is C2 B0: C2 is counted and
    // B0 is not, which makes one character. Bytes are not validated, only counted.
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  }));
}

std::string CheckSceneNumber(std::string_view fileName, const TLesson& lesson, int64_t number) {
  // An empty result means that the scene exists. The test against 1 comes first, so a negative
  // number is never converted to size_t, where it would turn into a huge one.
  if (number >= 1 && static_cast<size_t>(number) <= lesson.Scenes.size()) {
    return {};
  }
  return std::string(fileName) + ": scene " + std::to_string(number) +
         " does not exist: the lesson has scenes 1 to " + std::to_string(lesson.Scenes.size());
}
