// The start-up scene and the JSON text of a lesson, its keys in the order a reader
// works through a scene.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

#include <array>
#include <cstdio>

#include "lesson/Lesson.h"
#include "scope/FrameTables.h"

namespace {

// A JSON value on one line: a number in its shortest form, a text quoted and escaped.
std::string Json(const QJsonValue& value) {
  // QJsonDocument writes arrays and objects but not a bare value, so the value travels in an array
  // of one and the two brackets are cut off again: 0.5 is written as [0.5] and comes back as 0.5.
  const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return text.mid(1, text.size() - 2).toStdString();
}

// The view's length goes along with its pointer, since a view need not end in a zero byte. Its
// bytes are read as UTF-8.
std::string Json(std::string_view text) {
  return Json(QJsonValue(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

// Red sits in the lowest byte of the colour and blue in the third, so the bytes are printed from
// the low end up: 0xFF8000 gives #0080FF. The eight characters are the hash, six digits and the
// closing zero.
std::string ColourText(TColor color) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02X%02X%02X", color & 0xFFU, (color >> 8) & 0xFFU,
                (color >> 16) & 0xFFU);
  return text.data();
}

// An absent value becomes null, so its key stays in the text and differs from a value of 0.
std::string OptionalJson(const std::optional<double>& value) {
  return value ? Json(QJsonValue(*value)) : "null";
}

// Broken over three lines, the later two indented to stand under the first key after the brace
// that SceneJson puts behind "circuit".
std::string CircuitJson(const TCircuitScene& scene) {
  const TCircuit& circuit = scene.Circuit;
  std::string text = "{\"voltage\": " + Json(QJsonValue(circuit.Supply.VoltageRms)) +
                     ", \"frequency\": " + Json(QJsonValue(circuit.Supply.Frequency)) +
                     ",\n                  \"load\": " +
                     (circuit.Load.Kind == TLoadKind::lkSeries ? "\"series\"" : "\"parallel\"") +
                     ", \"R\": " + OptionalJson(circuit.Load.Resistance) +
                     ", \"L\": " + OptionalJson(circuit.Load.Inductance) +
                     ", \"C\": " + OptionalJson(circuit.Load.Capacitance);
  // Correction.Value is a power factor or a capacitance depending on Kind, so the kind picks the
  // key. At most one of the two keys is written, and neither for another kind.
  if (circuit.Correction.Kind == TCorrectionKind::ckPowerFactor) {
    text += ", \"correctPf\": " + Json(QJsonValue(circuit.Correction.Value));
  } else if (circuit.Correction.Kind == TCorrectionKind::ckCapacitance) {
    text += ", \"correctC\": " + Json(QJsonValue(circuit.Correction.Value));
  }
  // The duration is held in seconds and written in hours: 5400 becomes 1.5.
  text += ",\n                  \"hours\": " + Json(QJsonValue(circuit.Usage.Duration / 3600.0)) +
          ", \"price\": " + Json(QJsonValue(circuit.Usage.PricePerKWh)) +
          ", \"link\": " + (scene.Link ? "true" : "false") + "}";
  return text;
}

// Ends without a line break, so that LessonJson can put a comma or nothing after the closing
// brace.
std::string SceneJson(const TScene& scene) {
  const auto boolText = [](bool flag) { return std::string(flag ? "true" : "false"); };
  std::string text = "    {\n      \"name\": " + Json(scene.Name) +
                     ",\n      \"phase\": " + std::to_string(scene.Phase) +
                     ",\n      \"channels\": {\n";
  for (size_t i = 0; i < scene.Channels.size(); ++i) {
    const TChannelScene& channel = scene.Channels[i];
    // The key is the channel's fixed name from ChannelSettings, while "name" holds the one this
    // scene gives it. Graphs count from 1 in the text and from 0 in the scene, so GraphIndex 0 is
    // written as 1.
    text += "        " + Json(ChannelSettings[i].Name) +
            ": {\"display\": " + boolText(channel.Display) +
            ", \"scale\": " + Json(kScaleItems.at(static_cast<size_t>(channel.ScaleIndex))) +
            ", \"position\": " + Json(QJsonValue(channel.Position)) +
            ", \"name\": " + Json(channel.Name) + ", \"colour\": \"" + ColourText(channel.Color) +
            "\", \"graph\": " + std::to_string(channel.GraphIndex + 1) + "}" +
            (i + 1 < scene.Channels.size() ? ",\n" : "\n");
  }
  // Choices are stored as indices but written as the texts of their item tables, so rewording an
  // item changes the format. at() throws for an index outside its table, and a negative one turns
  // into a huge size_t and throws too. A scene without a circuit gets "circuit": false rather than
  // no key.
  text +=
      "      },\n      \"graphs\": " + std::to_string(scene.GraphCount) +
      ", \"grid\": " + Json(kGridStyleItems.at(static_cast<size_t>(scene.GridStyle))) +
      ", \"timePerDiv\": " + Json(kTimePerDivItems.at(static_cast<size_t>(scene.TimePerDivItem))) +
      ",\n      \"trigger\": {\"mode\": " +
      Json(kTriggerModeItems.at(static_cast<size_t>(scene.TriggerMode))) +
      ", \"source\": " + Json(ChannelSettings.at(static_cast<size_t>(scene.TriggerSource)).Name) +
      ", \"slope\": " + Json(kTriggerSlopeItems.at(static_cast<size_t>(scene.TriggerSlope))) +
      ", \"level\": " + Json(QJsonValue(scene.TriggerLevel)) +
      ", \"marker\": " + boolText(scene.TriggerMarker) +
      "},\n      \"analysis\": " + boolText(scene.Analysis) +
      ",\n      \"circuit\": " + (scene.Circuit ? CircuitJson(*scene.Circuit) : "false");
  // The order of this table is the order of the keys in the text. It holds pointers, so it must
  // not outlive the scene.
  const std::array<std::pair<const char*, const std::optional<bool>*>, 4> views = {{
      {"cursors", &scene.Cursors},
      {"energyShading", &scene.EnergyShading},
      {"traceNames", &scene.TraceNames},
      {"predict", &scene.Predict},
  }};
  for (const auto& [key, flag] : views) {
    // A flag that was not set leaves no key, whereas one set to false is written as false.
    if (flag->has_value()) {
      text += ",\n      \"" + std::string(key) + "\": " + boolText(**flag);
    }
  }
  // An empty list leaves the key out altogether. Otherwise the channels appear by their fixed
  // names, in the order of the list.
  if (!scene.PredictHides.empty()) {
    text += ",\n      \"predictHides\": [";
    for (size_t i = 0; i < scene.PredictHides.size(); ++i) {
      text += (i > 0 ? ", " : "") +
              Json(ChannelSettings.at(static_cast<size_t>(scene.PredictHides[i])).Name);
    }
    text += "]";
  }
  return text + "\n    }";
}

}  // namespace

// Only the name and the channels are filled in; everything else keeps the defaults of TScene.
TScene StartupScene(std::string name) {
  TScene scene;
  scene.Name = std::move(name);
  for (size_t i = 0; i < scene.Channels.size(); ++i) {
    const TAnalogChannelSettings& settings = ChannelSettings[i];
    // Designated initialisers have to follow the order in which TChannelScene declares its
    // members.
    scene.Channels[i] = {.Display = settings.Display,
                         .ScaleIndex = settings.ScaleIndex,
                         .Position = settings.Position,
                         .Name = settings.Name,
                         .Color = settings.Color,
                         .GraphIndex = settings.GraphIndex};
  }
  return scene;
}

// Link keeps its default; only the circuit is replaced by the example.
TCircuitScene StartupCircuitScene() {
  TCircuitScene scene;
  scene.Circuit = ExampleCircuit();
  return scene;
}

// The text is joined by hand because a QJsonObject sorts its keys and would lose the reading
// order.
std::string LessonJson(const TLesson& lesson) {
  std::string text = "{\n  \"format\": " + Json(kLessonFormat) +
                     ",\n  \"version\": " + std::to_string(kLessonVersion) + ",\n  \"scenes\": [\n";
  for (size_t i = 0; i < lesson.Scenes.size(); ++i) {
    // JSON allows no comma after the last element, so only the scenes before it get one. Without
    // scenes the array is just its two brackets.
    text += SceneJson(lesson.Scenes[i]) + (i + 1 < lesson.Scenes.size() ? ",\n" : "\n");
  }
  return text + "  ]\n}\n";
}
