// Lessons without a window: a written lesson reads back to itself, a missing key keeps
// the start-up value, unknown keys change nothing, and each kind of bad file gives one
// message that names the file, the scene and the key.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>

#include <string>
#include <string_view>

#include "lesson/Lesson.h"
#include "scope/FrameTables.h"
#include "support/CaseName.h"

namespace {

using test_support::operator<<;

// Feeds lesson texts to the parser and compares whole scenes, or the exact error message, with
// what is expected. Most texts come from TwoScenes(), which puts a test's JSON into the second of
// two scenes, so a message must also count and name the right scene. SecondScene() parses such a
// text and hands back that scene, to be set against a start-up scene with the same changes made in
// code. A table of bad texts pins the messages word for word. The later tests go through real
// files in temporary folders, where size, file kind and the bytes of the name matter too.
constexpr std::string_view kFile = "power-factor.json";

// A lesson of two scenes, the second with `body` after its name.
std::string TwoScenes(std::string_view body) {
  // The raw strings carry the delimiter j because channel names such as "v(t)" contain a
  // parenthesis followed by a quote, which would end a plain raw string. An empty body adds no
  // comma, since {"name": "Motor", } would not be JSON.
  return R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{"name": "Unity"},
            {"name": "Motor")j" +
         std::string(body.empty() ? "" : ", ") + std::string(body) + "}]}";
}

// The checks here do not stop the test, as a function with a result cannot use ASSERT. After a
// failed parse the default scene is returned instead of reading an empty optional, and the failure
// is already recorded.
TScene SecondScene(std::string_view body) {
  const TLessonRead read = ParseLesson(kFile, TwoScenes(body));
  EXPECT_EQ(read.Error, "");
  EXPECT_TRUE(read.Lesson);
  return read.Lesson ? read.Lesson->Scenes.at(1) : TScene();
}

// Every field away from its start-up value, the values at the edges of their ranges.
TScene EveryFieldSet() {
  // The quotes, the line break and the Greek letter in the name need escaping or UTF-8 to survive
  // the trip through JSON.
  TScene scene = StartupScene("Zeiger \"φ\" & Leistung\n2");
  scene.Phase = -90;
  for (size_t i = 0; i < scene.Channels.size(); ++i) {
    TChannelScene& channel = scene.Channels[i];
    channel.Display = i % 2 == 1;
    // Even indexes from 0 to 12 give every channel a scale of its own, so a mix-up between
    // channels shows.
    channel.ScaleIndex = static_cast<int32_t>(i * 2);
    // The far end of the scale's reach, and a value with no short decimal.
    channel.Position = i == 0 ? 0.1 : PositionReach(static_cast<int32_t>(i * 2)) / 3.0;
    channel.Name = "ch" + std::to_string(i) + " µ";
    // Three different bytes make a swap of red and blue visible: the lowest byte is red, so
    // channel 0 is #563412 in the file.
    channel.Color = 0x123456U + static_cast<TColor>(i);
    // The seven channels get 7 down to 1, so no two share a graph. With eight graphs these are all
    // valid.
    channel.GraphIndex = 7 - static_cast<int32_t>(i);
  }
  scene.GraphCount = 8;
  scene.GridStyle = gsOff;
  // The last of the ten time choices, 50 s.
  scene.TimePerDivItem = 9;
  scene.TriggerMode = tmUpdate;
  scene.TriggerSource = chAverageLine;
  scene.TriggerSlope = slNegative;
  scene.TriggerLevel = -0.7;
  scene.TriggerMarker = false;
  scene.Analysis = true;
  TCircuitScene circuit = StartupCircuitScene();
  circuit.Circuit.Supply = {120.0, 60.0};
  // The element left out as nullopt must come back as absent, not as zero.
  circuit.Circuit.Load = {TLoadKind::lkParallel, 12.5, std::nullopt, 47e-6};
  circuit.Circuit.Correction = {TCorrectionKind::ckCapacitance, 60e-6};
  circuit.Circuit.Usage = {3600.0 * 1.5, 0.31};
  circuit.Link = true;
  scene.Circuit = circuit;
  scene.Cursors = true;
  scene.EnergyShading = false;
  scene.Predict = true;  // TraceNames stays unsaid
  // Kept in the channel table's order, because reading puts the names into that order and the
  // scenes are compared whole.
  scene.PredictHides = {chCurrent, chAverageLine};
  return scene;
}

// Three scenes cover the format: one at its start-up values, one with nearly everything changed,
// and one with the other kind of correction. Equal scenes show that reading loses nothing.
TEST(LessonFile, ReadsBackWhatItWrites) {
  TLesson lesson;
  lesson.Scenes = {StartupScene("Start"), EveryFieldSet()};
  // The target power factor needs a scene of its own, since a circuit with both a target and a
  // capacitor is refused.
  TScene corrected = StartupScene("Corrected");
  corrected.Circuit = StartupCircuitScene();
  corrected.Circuit->Circuit.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
  lesson.Scenes.push_back(corrected);

  const std::string text = LessonJson(lesson);
  const TLessonRead read = ParseLesson(kFile, text);
  // Fatal, as are the next two checks: the loop below dereferences the lesson and indexes its
  // scenes.
  ASSERT_EQ(read.Error, "");
  ASSERT_TRUE(read.Lesson);
  ASSERT_EQ(read.Lesson->Scenes.size(), 3U);
  for (size_t i = 0; i < lesson.Scenes.size(); ++i) {
    EXPECT_TRUE(read.Lesson->Scenes[i] == lesson.Scenes[i]) << "scene " << i + 1;
  }
  // Writing the scenes just read gives the same text, so opening and saving a lesson again does
  // not change the file.
  EXPECT_EQ(LessonJson(*read.Lesson), text);
  // Choices are written as the controls show them.
  EXPECT_NE(text.find(R"j("scale": "0.5")j"), std::string::npos);
  EXPECT_NE(text.find(R"j("timePerDiv": "5 s")j"), std::string::npos);
  EXPECT_NE(text.find(R"j("colour": "#0000FF")j"), std::string::npos);  // v(t), clBlue
  // None of the three scenes sets TraceNames, and an optional value that is not set writes no key.
  EXPECT_EQ(text.find("traceNames"), std::string::npos);
  // The hidden traces by their channel-table names; none hidden writes no key.
  EXPECT_NE(text.find(R"j("predictHides": ["i(t)", "P_P_t"])j"), std::string::npos) << text;
  // The first and the last occurrence coincide, so the key stands in the text once: in the scene
  // that hides traces.
  EXPECT_EQ(text.find("predictHides"), text.rfind("predictHides"));
}

TEST(LessonFile, ShowsMeaningfulWrittenValues) {
  // The scene's values in the file read as a teacher would write them.
  TScene scene = StartupScene("A");
  scene.Channels[chCurrent].Position = 0.25;
  scene.Channels[chCurrent].Color = 0x00A5FF;  // orange: red FF, green A5, blue 00
  TLesson lesson;
  lesson.Scenes = {scene};
  const std::string text = LessonJson(lesson);
  // The two literals join into one search text, which also pins the order of the keys and the
  // spacing. A new channel key changes this line.
  EXPECT_NE(text.find(R"j("i(t)": {"display": true, "scale": "0.5", "position": 0.25, )j"
                      R"j("name": "i(t)", "colour": "#FFA500", "graph": 1})j"),
            std::string::npos)
      << text;
}

// Each step builds the expected scene from StartupScene("Motor") and changes just what the JSON
// says. Comparing whole scenes then also catches a key that disturbs a field it does not name.
TEST(LessonFile, MissingKeysKeepTheStartUpValues) {
  EXPECT_TRUE(SecondScene("") == StartupScene("Motor"));

  TScene expected = StartupScene("Motor");
  expected.Phase = -37;
  // Index 8 is the scale "1": counted from 0, the list runs 2m, 5m, 10m, 20m, 50m, 0.1, 0.2, 0.5,
  // 1.
  expected.Channels[chCurrent].ScaleIndex = 8;
  expected.TriggerLevel = 0.25;
  expected.Predict = true;
  EXPECT_TRUE(SecondScene(R"j("phase": -37, "channels": {"i(t)": {"scale": "1"}},
                             "trigger": {"level": 0.25}, "predict": true)j") == expected);

  // The hidden traces in the channel table's order, a name given twice counted once.
  expected = StartupScene("Motor");
  expected.Predict = true;
  expected.PredictHides = {chCurrent, chPower};
  // The text names p(t), i(t) and p(t) again; the scene holds i(t) and p(t), once each.
  EXPECT_TRUE(SecondScene(R"j("predict": true, "predictHides": ["p(t)", "i(t)", "p(t)"])j") ==
              expected);

  // A circuit object takes the Circuit window's first values for what it leaves out.
  const TScene withCircuit = SecondScene(R"j("circuit": {"correctPf": 0.95})j");
  // Fatal, so a scene without a circuit stops here with a clear reason and not in the comparison
  // of everything.
  ASSERT_TRUE(withCircuit.Circuit);
  TCircuitScene circuit = StartupCircuitScene();
  circuit.Circuit.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
  expected = StartupScene("Motor");
  expected.Circuit = circuit;
  EXPECT_TRUE(withCircuit == expected);
  // An explicit false means no circuit, where an object, even a nearly empty one, means a circuit
  // with the window's first values.
  EXPECT_FALSE(SecondScene(R"j("circuit": false)j").Circuit);

  // The same text under different keys, and a name of exactly the longest length
  // counted in characters, not bytes.
  EXPECT_TRUE(SecondScene(R"j("channels": {"v(t)": {"scale": "1"}, "i(t)": {"scale": "1"}})j")
                  .Channels[chCurrent]
                  .ScaleIndex == 8);
  std::string longest;
  for (size_t i = 0; i < kLongestSceneName; ++i) {
    // This letter takes two bytes in UTF-8, so the name has 80 characters in 160 bytes. A limit
    // counted in bytes would refuse it.
    longest += "\u00E9";
  }
  const TLessonRead longName =
      ParseLesson(kFile, R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{"name": ")j" +
                             longest + "\"}]}");
  ASSERT_TRUE(longName.Lesson) << longName.Error;
  EXPECT_EQ(SceneNameLength(longName.Lesson->Scenes.at(0).Name), kLongestSceneName);

  // A scene without a name is called by its number.
  const TLessonRead read =
      ParseLesson(kFile, R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{}]})j");
  ASSERT_TRUE(read.Lesson);
  // The number counts from 1, as in the error messages.
  EXPECT_EQ(read.Lesson->Scenes.at(0).Name, "Scene 1");
}

// The noisy text is the plain one with extra keys at each level: in the scene, a channel, the
// trigger and the circuit. Values under an unknown key are not checked either, so the scale
// "nonsense" of the unknown channel x(t) raises no error.
TEST(LessonFile, IgnoresUnknownKeys) {
  const std::string body = R"j("phase": 12, "channels": {"v(t)": {"scale": "2"}},
                              "trigger": {"mode": "Normal"},
                              "circuit": {"R": "30"})j";
  const std::string noisy = R"j("phase": 12, "colour": 5, "channels": {"v(t)": {"scale": "2",
                               "width": 3}, "x(t)": {"scale": "nonsense"}},
                               "trigger": {"mode": "Normal", "holdoff": [1]},
                               "circuit": {"R": "30", "W": {}}, "future": {"a": [1, 2]})j";
  EXPECT_TRUE(SecondScene(noisy) == SecondScene(body));
  // The same holds at the top level, beside "format" and "version".
  const TLessonRead read = ParseLesson(
      kFile, R"j({"format": "kelvane-lesson", "version": 1, "author": "K", "scenes": [{}]})j");
  EXPECT_EQ(read.Error, "");
}

// One row of the table: a label, the lesson's text and the whole message expected for it.
struct TBadFile {
  std::string name;
  std::string text;
  std::string message;
};

class LessonBadFile : public testing::TestWithParam<TBadFile> {};

// The message is compared in full, so a reworded message, or a choice added to a list such as the
// scales, has to be changed in the table as well. A refused text gives no lesson at all, not the
// scenes that were good.
TEST_P(LessonBadFile, GivesOneMessageNamingFileSceneAndKey) {
  const TLessonRead read = ParseLesson(kFile, GetParam().text);
  EXPECT_FALSE(read.Lesson);
  EXPECT_EQ(read.Error, GetParam().message);
}

// Names in the table the scene that gets the body, to match the prefix kMotor.
std::string Motor(std::string_view body) {
  return TwoScenes(body);
}

const std::string kHead = "power-factor.json: ";
// Built from kHead, which therefore must stay above it: objects at namespace scope in one source
// file are initialized in the order of their definitions.
const std::string kMotor = kHead + "scene 2 \"Motor\": ";

INSTANTIATE_TEST_SUITE_P(
    Table, LessonBadFile,
    testing::Values(
        TBadFile{"NotJson",
                 "{\"format\": ", kHead + "not JSON: unterminated object at character 11"},
        TBadFile{"NotAnObject", "[1, 2]", kHead + "not a lesson: the file is not a JSON object"},
        TBadFile{"NoFormat", R"j({"version": 1, "scenes": [{}]})j",
                 kHead + "not a lesson: \"format\" is missing"},
        TBadFile{"WrongFormat", R"j({"format": "kelvane-circuit", "version": 1, "scenes": [{}]})j",
                 kHead + "\"format\": \"kelvane-circuit\" is not \"kelvane-lesson\""},
        TBadFile{"NoVersion", R"j({"format": "kelvane-lesson", "scenes": [{}]})j",
                 kHead + "\"version\" is missing"},
        TBadFile{"NewerVersion", R"j({"format": "kelvane-lesson", "version": 2, "scenes": [{}]})j",
                 kHead + "\"version\": 2 is newer than this program reads (1)"},
        TBadFile{"VersionZero", R"j({"format": "kelvane-lesson", "version": 0, "scenes": [{}]})j",
                 kHead + "\"version\": 0 is not a version: versions count from 1"},
        TBadFile{"VersionText", R"j({"format": "kelvane-lesson", "version": "1", "scenes": [{}]})j",
                 kHead + "\"version\": \"1\" is not a whole number"},
        TBadFile{"NoScenes", R"j({"format": "kelvane-lesson", "version": 1, "scenes": []})j",
                 kHead + "\"scenes\": holds 0 scenes: a lesson holds 1 to 9"},
        TBadFile{
            "TenScenes",
            R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{},{},{},{},{},{},{},{},{},{}]})j",
            kHead + "\"scenes\": holds 10 scenes: a lesson holds 1 to 9"},
        TBadFile{"ScenesNotList", R"j({"format": "kelvane-lesson", "version": 1, "scenes": {}})j",
                 kHead + "\"scenes\": is not a list"},
        TBadFile{"SceneNotObject",
                 R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{}, 7]})j",
                 kHead + "scene 2: 7 is not an object"},
        TBadFile{"NameNotText",
                 R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{"name": 5}]})j",
                 kHead + "scene 1: \"name\": 5 is not a text"},
        TBadFile{"NameEmpty",
                 R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{"name": ""}]})j",
                 kHead + "scene 1: \"name\": is empty: a scene needs a name for its menu item"},
        TBadFile{"PhaseOutOfRange", Motor(R"j("phase": 120)j"),
                 kMotor + "\"phase\": 120 is out of range -90 to 90"},
        TBadFile{"PhaseFraction", Motor(R"j("phase": 1.5)j"),
                 kMotor + "\"phase\": 1.5 is not a whole number"},
        TBadFile{"PhaseText", Motor(R"j("phase": "0")j"),
                 kMotor + "\"phase\": \"0\" is not a whole number"},
        TBadFile{"ChannelsNotObject", Motor(R"j("channels": [])j"),
                 kMotor + "\"channels\": [] is not an object"},
        TBadFile{"Scale", Motor(R"j("channels": {"i(t)": {"scale": "0.3"}})j"),
                 kMotor + "\"channels\".\"i(t)\".\"scale\": \"0.3\" is not one of 2m, 5m, 10m, "
                          "20m, 50m, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500"},
        TBadFile{"PositionBeyondReach", Motor(R"j("channels": {"v(t)": {"position": 61}})j"),
                 kMotor + "\"channels\".\"v(t)\".\"position\": 61 is out of range -60 to 60"},
        TBadFile{"PositionOfItsScale",
                 Motor(R"j("channels": {"v(t)": {"scale": "5", "position": 30}})j"),
                 kMotor + "\"channels\".\"v(t)\".\"position\": 30 is out of range -24 to 24"},
        TBadFile{"Display", Motor(R"j("channels": {"P": {"display": "yes"}})j"),
                 kMotor + "\"channels\".\"P\".\"display\": \"yes\" is not true or false"},
        TBadFile{
            "Colour", Motor(R"j("channels": {"P": {"colour": "#12345G"}})j"),
            kMotor + "\"channels\".\"P\".\"colour\": \"#12345G\" is not a colour written #RRGGBB"},
        TBadFile{"ChannelGraph", Motor(R"j("channels": {"Q_t": {"graph": 9}})j"),
                 kMotor + "\"channels\".\"Q_t\".\"graph\": 9 is out of range 1 to 8"},
        TBadFile{"GraphCount", Motor(R"j("graphs": 0)j"),
                 kMotor + "\"graphs\": 0 is out of range 1 to 8"},
        TBadFile{"Grid", Motor(R"j("grid": "Dashed")j"),
                 kMotor + "\"grid\": \"Dashed\" is not one of Off, Dotted, Solid, Scope"},
        TBadFile{"TimePerDiv", Motor(R"j("timePerDiv": "5s")j"),
                 kMotor + "\"timePerDiv\": \"5s\" is not one of 50 ms, 0.1 s, 0.2 s, 0.5 s, "
                          "1 s, 2 s, 5 s, 10 s, 20 s, 50 s"},
        TBadFile{"Mode", Motor(R"j("trigger": {"mode": "auto"})j"),
                 kMotor + "\"trigger\".\"mode\": \"auto\" is not one of Stop, Auto, Normal, "
                          "Single, Roll, Update"},
        TBadFile{"Source", Motor(R"j("trigger": {"source": 2})j"),
                 kMotor + "\"trigger\".\"source\": 2 is not one of v(t), i(t), p(t), P, P_t, "
                          "Q_t, P_P_t"},
        TBadFile{"Level", Motor(R"j("channels": {"i(t)": {"scale": "1"}},
                                   "trigger": {"source": "i(t)", "level": 25})j"),
                 kMotor + "\"trigger\".\"level\": 25 is out of range -24 to 24 of the source's "
                          "scale 1"},
        TBadFile{"Marker", Motor(R"j("trigger": {"marker": null})j"),
                 kMotor + "\"trigger\".\"marker\": null is not true or false"},
        TBadFile{
            "CircuitKind", Motor(R"j("circuit": "on")j"),
            kMotor + "\"circuit\": \"on\" is not false nor an object with the circuit's values"},
        TBadFile{"CircuitValue", Motor(R"j("circuit": {"R": "forty"})j"),
                 kMotor + "\"circuit\".\"R\": \"forty\" is not a number with an optional prefix "
                          "(p n u m k M), nor null"},
        TBadFile{"CircuitTwoCorrections",
                 Motor(R"j("circuit": {"correctPf": 0.9, "correctC": 1})j"),
                 kMotor + "\"circuit\": \"correctPf\" and \"correctC\" do not go together: give "
                          "the target or the capacitor"},
        TBadFile{"CircuitDoesNotSolve", Motor(R"j("circuit": {"R": null, "L": null})j"),
                 kMotor + "\"circuit\": the load needs at least one of R, L and C"},
        TBadFile{"View", Motor(R"j("predict": "on")j"),
                 kMotor + "\"predict\": \"on\" is not true or false"},
        TBadFile{"PredictHidesUnknown", Motor(R"j("predictHides": ["i(t)", "x(t)"])j"),
                 kMotor + "\"predictHides\": \"x(t)\" is not one of v(t), i(t), p(t), P, P_t, "
                          "Q_t, P_P_t"},
        TBadFile{"PredictHidesNotAList", Motor(R"j("predictHides": "i(t)")j"),
                 kMotor + "\"predictHides\": \"i(t)\" is not a list of channel names"},
        TBadFile{"KeyTwice", Motor(R"j("phase": 10, "graphs": 2, "phase": 20)j"),
                 kMotor + "\"phase\": is given twice"},
        TBadFile{"NestedKeyTwice", Motor(R"j("channels": {"v(t)": {"scale": "1", "scale": "2"}})j"),
                 kMotor + "\"channels\".\"v(t)\".\"scale\": is given twice"},
        TBadFile{"KeyTwiceThroughAnEscape", Motor(R"j("grid": "Off", "gr\u0069d": "Off")j"),
                 kMotor + "\"grid\": is given twice"},
        TBadFile{"NameTwice",
                 R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{"name": "A", "phase": 1,
                     "name": "B"}]})j",
                 kHead + "scene 1 \"B\": \"name\": is given twice"},
        TBadFile{"TopKeyTwice",
                 R"j({"format": "kelvane-lesson", "version": 1, "version": 1, "scenes": [{}]})j",
                 kHead + "\"version\": is given twice"},
        TBadFile{"KeyTwiceInAnUnknownList",
                 R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{}],
                     "future": [{"a": 1}, {"a": 1, "b": {}, "a": 2}]})j",
                 kHead + "\"future\"[2].\"a\": is given twice"},
        TBadFile{"NameTooLong",
                 R"j({"format": "kelvane-lesson", "version": 1, "scenes": [{"name": ")j" +
                     std::string(81, 'x') + "\"}]}",
                 kHead + "scene 1: \"name\": \"" + std::string(36, 'x') +
                     "... is longer than 80 characters: the Lesson menu shows a scene by a short "
                     "name"},
        TBadFile{"LongValueCut",
                 Motor(R"j("grid": "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz")j"),
                 kMotor + "\"grid\": \"abcdefghijklmnopqrstuvwxyzabcdefghij... is not one of "
                          "Off, Dotted, Solid, Scope"}),
    test_support::CaseName());

// Scene numbers count from 1, so with two scenes 0 and 3 are the nearest wrong ones on either
// side. An empty text means the number is good.
TEST(LessonFile, NamesASceneThatDoesNotExist) {
  const TLessonRead read = ParseLesson(kFile, TwoScenes(""));
  ASSERT_TRUE(read.Lesson);
  EXPECT_EQ(CheckSceneNumber(kFile, *read.Lesson, 1), "");
  EXPECT_EQ(CheckSceneNumber(kFile, *read.Lesson, 2), "");
  for (const int64_t number : {0, 3, -1}) {
    EXPECT_EQ(CheckSceneNumber(kFile, *read.Lesson, number),
              kHead + "scene " + std::to_string(number) +
                  " does not exist: the lesson has scenes 1 to 2");
  }
}

TEST(LessonFile, ReadsAFileAndNamesOneItCannotRead) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("lesson.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(TwoScenes(R"j("phase": 7)j")));
  // Closing writes out what QFile still buffers; the lesson is read by its path, through another
  // handle, and could otherwise look cut short.
  file.close();
  const TLessonRead read = ReadLessonFile(path.toStdString());
  ASSERT_TRUE(read.Lesson) << read.Error;
  EXPECT_EQ(read.Lesson->Scenes.at(1).Phase, 7);

  const TLessonRead missing = ReadLessonFile(folder.filePath("absent.json").toStdString());
  EXPECT_FALSE(missing.Lesson);
  // Searching backwards from position 0 finds a match just at the start, so this tests the prefix.
  // The reason after it is left open.
  EXPECT_EQ(missing.Error.rfind("absent.json: cannot be read: ", 0), 0U) << missing.Error;
  const TLessonRead directory = ReadLessonFile(folder.path().toStdString());
  EXPECT_FALSE(directory.Lesson);
  // The text is searched for in the middle because the temporary folder's name, which comes first,
  // differs from run to run.
  EXPECT_NE(directory.Error.find(": cannot be read: it is a folder"), std::string::npos);
}

// What is not a regular file once links are followed is refused before it is opened:
// a pipe would wait for a writer for good, a device such as /dev/zero never ends.
TEST(LessonFile, RefusesDevicesAndPipesWithoutWaiting) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string pipe = QFile::encodeName(folder.filePath("pipe.json")).toStdString();
  // Nobody opens this pipe for writing, so a reader that opened it would hang the test and not
  // fail it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const QString link = folder.filePath("zero.json");
  // A link with an ordinary lesson name shows that the kind is taken from the target, while the
  // message names the link: zero.json, not zero.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
  const struct {
    std::string path;
    std::string name;
  } cases[] = {
      {"/dev/zero", "zero"},
      {pipe, "pipe.json"},
      {QFile::encodeName(link).toStdString(), "zero.json"},
  };
  for (const auto& [path, name] : cases) {
    const TLessonRead read = ReadLessonFile(path);
    EXPECT_FALSE(read.Lesson) << path;
    // The message names the last part of the path, so /dev/zero appears as zero.
    EXPECT_EQ(read.Error, name + ": cannot be read: it is not a file but a device or a pipe");
  }
}

// Whatever a file's size, at most one byte past the limit is read.
TEST(LessonFile, RefusesAFileLargerThanTheLimit) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("large.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::string lesson = TwoScenes("");
  // The lesson padded with spaces to exactly the limit reads; one byte more does not.
  const std::string padded = lesson + std::string((1U << 20U) - lesson.size(), ' ');
  file.write(padded.data(), static_cast<qint64>(padded.size()));
  file.close();
  EXPECT_EQ(ReadLessonFile(path.toStdString()).Error, "");
  // Append keeps the padded text and adds one space at its end, for 1048577 bytes. WriteOnly alone
  // would empty the file first.
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write(" ");
  file.close();
  EXPECT_EQ(ReadLessonFile(path.toStdString()).Error, "large.json: not a lesson: larger than 1 MB");
}

// A file name in bytes that are not UTF-8 is opened by those bytes and named in the
// message as well as it decodes.
TEST(LessonFile, OpensAFileWhoseNameIsNotUtf8) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The byte E9 followed by a point is not valid UTF-8. The point also ends the hex escape, as it
  // is no hex digit.
  const std::string path = QFile::encodeName(folder.path()).toStdString() + "/caf\xE9.json";
  const std::string text = TwoScenes(R"j("phase": 9)j");
  // The C function takes the name as bytes, where QFile would need a QString, which cannot be
  // relied on to carry such a byte unchanged.
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  const TLessonRead read = ReadLessonFile(path);
  // Not fatal, so that a failure still reaches the removal below; the next line guards the empty
  // lesson for the same reason.
  EXPECT_TRUE(read.Lesson) << read.Error;
  EXPECT_EQ(read.Lesson ? read.Lesson->Scenes.at(1).Phase : 0, 9);
  // Qt does not list such a name, so the folder's removal would leave it.
  std::remove(path.c_str());
}

// Reads the lesson file that comes with the program, so an edit to its names, phases or circuit
// has to be matched here.
TEST(LessonFile, ExampleLessonHasItsThreeScenes) {
  // The two literals are joined by the compiler, so KELVANE_LESSONS_DIR must be defined as a
  // quoted string.
  const TLessonRead read = ReadLessonFile(KELVANE_LESSONS_DIR "/power-factor.json");
  ASSERT_EQ(read.Error, "");
  ASSERT_TRUE(read.Lesson);
  const std::vector<TScene>& scenes = read.Lesson->Scenes;
  ASSERT_EQ(scenes.size(), 3U);
  EXPECT_EQ(scenes[0].Name, "Unity power factor");
  EXPECT_EQ(scenes[0].Phase, 0);
  EXPECT_EQ(scenes[1].Name, "A motor at -37\u00B0");
  EXPECT_EQ(scenes[1].Phase, -37);
  // Compared as an optional, so a lesson that leaves "predict" out fails here just as one that
  // says false.
  EXPECT_EQ(scenes[1].Predict, std::optional<bool>(true));
  EXPECT_EQ(scenes[1].PredictHides, std::vector<int32_t>{chPower});
  EXPECT_EQ(scenes[2].Name, "After correction");
  ASSERT_TRUE(scenes[2].Circuit);
  TCircuitResults results;
  // Fatal, because the results mean something just when the circuit has been solved.
  ASSERT_TRUE(SolveCircuit(scenes[2].Circuit->Circuit, results));
  EXPECT_NEAR(results.Supply.PowerFactor, 0.95, 1e-9);
  // The arc cosine of 0.95 is about 18.19 degrees, which gives 18 in whole degrees. The minus sign
  // is that of a current behind the voltage, as with the motor's -37.
  EXPECT_EQ(SliderPhase(results), -18);
}

}  // namespace
