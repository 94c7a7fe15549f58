#pragma once
// A lesson: up to nine named scenes, each a whole setting of the program that a teacher
// prepares once and recalls with one key. A scene holds what the user can set: the
// phase, each channel's display, scale, position, name and colour and the graph it goes
// on, the graph count and grid style, the time per division, the trigger, and which of
// the other windows and views are on.
//
// The file is JSON, written to be read and edited by hand:
//
//   {
//     "format": "kelvane-lesson",
//     "version": 1,
//     "scenes": [
//       {
//         "name": "A motor at -37°",
//         "phase": -37,
//         "channels": {
//           "v(t)": {"display": true, "scale": "0.5", "position": 0, "name": "v(t)",
//                    "colour": "#0000FF", "graph": 1},
//           ...
//         },
//         "graphs": 3, "grid": "Scope", "timePerDiv": "5 s",
//         "trigger": {"mode": "Auto", "source": "p(t)", "slope": "Positive", "level": 0,
//                     "marker": true},
//         "analysis": false,
//         "circuit": {"voltage": 230, "frequency": 50, "load": "series", "R": 40,
//                     "L": "95.5m", "correctPf": 0.95, "link": true},
//         "predict": true, "predictHides": ["i(t)", "p(t)"]
//       }
//     ]
//   }
//
// Choices are spelt as the frame's controls show them (scale "0.5", time per division
// "5 s", mode "Auto", grid "Scope"); channels are named by their place in the channel
// table ("v(t)" ... "P_P_t"), whatever name the scene gives them; graphs count from 1.
// A scene's missing key keeps the program's start-up value: reading fills a scene from
// StartupScene() and replaces only what the file gives, so a read scene is whole.
// Unknown keys are ignored; a key given twice in one object is a fault. A scene's name
// holds 1 to kLongestSceneName characters. "predict" turns Predict on or off (absent: off), and
// with it Predict's hidden traces become those of "predictHides" (channel-table names;
// absent: none). "circuit" absent or false leaves the Circuit window closed;
// an object opens it, its missing keys taking the window's first values.
//
// Reading is Qt Core only (QJsonDocument); no window is involved.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/Circuit.h"
#include "platform/Types.h"
#include "render/MyGraph.h"
#include "scope/FrameStartup.h"
#include "signal/Trigger.h"
#include "simulation/Simulation.h"

inline constexpr std::string_view kLessonFormat = "kelvane-lesson";
inline constexpr int32_t kLessonVersion = 1;
inline constexpr size_t kMostScenes = 9;
// The longest name of a scene, in characters: its item in the Lesson menu stays readable.
inline constexpr size_t kLongestSceneName = 80;

struct TChannelScene {
  bool Display = true;
  int32_t ScaleIndex = 0;  // into VoltsPerDivTable and kScaleItems
  double Position = 0.0;   // V, within the scale's reach
  std::string Name;        // UTF-8
  TColor Color = clBlack;
  int32_t GraphIndex = 0;  // 0 for graph 1

  bool operator==(const TChannelScene&) const = default;
};

// The Circuit window open with these values.
struct TCircuitScene {
  TCircuit Circuit;
  bool Link = false;  // the phase follows the circuit

  bool operator==(const TCircuitScene&) const = default;
};

// The defaults are the program's start-up values (scope/FrameStartup.h); StartupScene
// adds the channels' rows of the channel table.
struct TScene {
  std::string Name;  // UTF-8
  int32_t Phase = 0;
  std::array<TChannelScene, kChannelCount> Channels;
  int32_t GraphCount = kFirstGraphCount;
  TGridStyle GridStyle = kFirstGridStyle;         // also the item of kGridStyleItems
  int32_t TimePerDivItem = kFirstTimePerDivItem;  // into kTimePerDivItems
  TTriggerMode TriggerMode = kFirstTriggerMode;   // also the item of kTriggerModeItems
  TChannelIndex TriggerSource = kFirstTriggerChannel;
  TTriggerSlope TriggerSlope = kFirstTriggerSlope;  // also the item of kTriggerSlopeItems
  double TriggerLevel = 0.0;
  bool TriggerMarker = true;
  bool Analysis = false;
  std::optional<TCircuitScene> Circuit;
  // Views of the main window: absent when the file does not say.
  std::optional<bool> Cursors;
  std::optional<bool> EnergyShading;
  std::optional<bool> TraceNames;
  std::optional<bool> Predict;
  // The channels whose traces Predict leaves out, channel-table indices ascending; taken
  // along with Predict when the scene gives it.
  std::vector<int32_t> PredictHides;

  bool operator==(const TScene&) const = default;
};

struct TLesson {
  std::vector<TScene> Scenes;
};

// The program as it starts, as a scene named `name`.
TScene StartupScene(std::string name = {});
// The Circuit window's first values: 230 V, 50 Hz, R = 40 Ω and L = 95.5 mH in series,
// no correction, 8 h at 0.25 per kWh, the link off.
TCircuitScene StartupCircuitScene();

// A read lesson, or one line that names the file, the scene and the key at fault:
// `power-factor.json: scene 2 "Motor": "phase": 120 is out of range -90 to 90`.
struct TLessonRead {
  std::optional<TLesson> Lesson;
  std::string Error;
};

// Reads the JSON text of a lesson; `fileName` is the name the messages give the file.
TLessonRead ParseLesson(std::string_view fileName, std::string_view text);
// Reads the file at `path`, given in the file system's bytes (QFile::encodeName); the
// messages name the file without its folder. What is not a regular file once links are
// followed (a folder, a device, a pipe) is refused without being opened, and no more
// than 1 MB and one byte is read.
TLessonRead ReadLessonFile(const std::string& path);
// The characters of a scene's name (UTF-8), as kLongestSceneName counts them.
size_t SceneNameLength(std::string_view name);
// The scene numbered `number` from 1, or the message that it does not exist.
std::string CheckSceneNumber(std::string_view fileName, const TLesson& lesson, int64_t number);

// The JSON text of a lesson, every key of every scene written; ParseLesson reads it
// back to the same lesson.
std::string LessonJson(const TLesson& lesson);
