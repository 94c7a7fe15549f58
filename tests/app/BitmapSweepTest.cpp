// The graph bitmaps of full phase sweeps, held against a record of their hashes
// (tests/app/data/PhaseSweep.txt): every pixel of every graph at each of the 181 track
// bar positions, in the start-up arrangement and in two others that reach the wide
// graphs, steep traces and the dotted grid. The record was taken from the program as it
// stood before its drawing code was reorganised; a change that moves one pixel of a
// graph shows here with the arrangement, position and graph.
//
// The same record holds for every processor path: ctest also runs this test with
// KELVANE_SIMD=plain, so the plain paths are held to the pixels of the fast ones.
//
// To take a new record after an intended change of the pictures, run
//   KELVANE_SWEEP_RECORD=1 build/release/tests/test_app --gtest_filter='BitmapSweep*'
// which writes the file in the source tree instead of comparing.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "app/windows/CursorsForm.h"
#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "support/BitmapHash.h"

namespace {

const std::string kRecordPath = std::string(KELVANE_TEST_DATA_DIR) + "/PhaseSweep.txt";

// One line per arrangement and position: the arrangement's name, the position and the
// hash of each graph's bitmap.
using TRecord = std::map<std::string, std::string>;

std::string Key(const std::string& arrangement, int position) {
  return arrangement + " " + std::to_string(position);
}

TRecord ReadRecord() {
  TRecord record;
  std::ifstream in(kRecordPath);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string arrangement;
    int position = 0;
    fields >> arrangement >> position;
    std::string hashes;
    std::getline(fields, hashes);
    record[Key(arrangement, position)] = hashes;
  }
  return record;
}

class BitmapSweepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application().Initialize(); }

  void SetUp() override {
    form_ = std::make_unique<TKelvaneForm>();
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
  }

  TGraphsFrame& Frame() const { return *form_->AnalogGraphsFrame; }

  void Resize(int width, int height) {
    form_->Widget()->resize(width, height);
    QApplication::processEvents();
  }

  void SelectGraphCount(int item) {
    Frame().NbGraphsComboBox->SetItemIndex(item);
    Frame().NbGraphsComboBoxChange(nullptr);
  }

  // Moves the track bar over all its positions and collects the graphs' hashes.
  void Sweep(const std::string& arrangement) {
    for (int position = 0; position <= 180; ++position) {
      form_->PhaseTrackBar->SetPosition(position);
      std::ostringstream hashes;
      for (int i = 0; i < Frame().Graphs.Count(); ++i) {
        char text[20];
        std::snprintf(
            text, sizeof text, " %016llx",
            static_cast<unsigned long long>(BitmapHash(Frame().Graph(i)->Image->Bitmap())));
        hashes << text;
      }
      seen_[Key(arrangement, position)] = hashes.str();
    }
  }

  // Compares what the sweeps saw with the record, or writes the record.
  void Check() {
    if (std::getenv("KELVANE_SWEEP_RECORD") != nullptr) {
      // The other arrangements' lines are kept.
      TRecord record = ReadRecord();
      for (const auto& [key, hashes] : seen_) record[key] = hashes;
      std::ofstream out(kRecordPath);
      out << "# arrangement, track bar position, FNV-1a hash of each graph's bitmap\n";
      for (const auto& [key, hashes] : record) out << key << hashes << "\n";
      ASSERT_TRUE(out.good()) << "cannot write " << kRecordPath;
      GTEST_SKIP() << "record written to " << kRecordPath;
    }
    const TRecord record = ReadRecord();
    ASSERT_FALSE(record.empty()) << "no record in " << kRecordPath;
    int differing = 0;
    for (const auto& [key, hashes] : seen_) {
      const auto found = record.find(key);
      ASSERT_NE(found, record.end()) << key << " is not in the record";
      if (found->second != hashes && ++differing <= 10) {
        ADD_FAILURE() << key << ": bitmaps" << hashes << ", recorded" << found->second;
      }
    }
    EXPECT_EQ(differing, 0) << "positions whose graphs differ from the record";
  }

  std::unique_ptr<TKelvaneForm> form_;
  std::map<std::string, std::string> seen_;
};

TEST_F(BitmapSweepTest, StartUpArrangement) {
  ASSERT_EQ(Frame().Graphs.Count(), 3);
  Sweep("start-up");
  Check();
}

// The measuring cursors are drawn over the graphs, never into them: with the cursors on,
// and after they are turned off again, the sweep gives the recorded bitmaps.
TEST_F(BitmapSweepTest, StartUpArrangementWithTheCursorsOnAndOff) {
  form_->ViewItem<TCursorsForm>()->Click();
  ASSERT_NE(form_->Window<TCursorsForm>(), nullptr);
  ASSERT_TRUE(form_->Window<TCursorsForm>()->Visible());
  Sweep("start-up");
  Check();
  form_->ViewItem<TCursorsForm>()->Click();
  ASSERT_FALSE(form_->Window<TCursorsForm>()->Visible());
  Sweep("start-up");
  Check();
}

// One graph as wide as the largest window, so that trace rows and fills span many
// vector lengths.
TEST_F(BitmapSweepTest, OneGraphOnTheLargestWindow) {
  Resize(2000, 1500);
  SelectGraphCount(0);
  ASSERT_EQ(Frame().Graphs.Count(), 1);
  ASSERT_GT(Frame().Graph(0)->Image->Width(), 1500);
  Sweep("one-graph-2000x1500");
  Check();
}

// Eight low graphs on the smallest window with the shortest time per division (steep,
// long trace segments) and the dotted grid.
TEST_F(BitmapSweepTest, EightGraphsSteepTracesDottedGrid) {
  Resize(640, 480);
  SelectGraphCount(7);
  Frame().TimebaseTimePerDivComboBox->SetItemIndex(0);
  Frame().TimebaseTimePerDivComboBoxChange(nullptr);
  Frame().GridStyleComboBox->SetItemIndex(1);
  Frame().GridStyleComboBoxChange(nullptr);
  ASSERT_EQ(Frame().Graphs.Count(), 8);
  Sweep("eight-graphs-50ms-dotted");
  Check();
}

// Energy shading and trace names turned on from the View menu, the track bar swept, and
// both turned off again: every position showed something more while they were on, and
// the sweep after them sees the start-up record, as a program that never had them.
TEST_F(BitmapSweepTest, ShadingAndTraceNamesOnThenOff) {
  form_->ViewEnergyShading->Click();
  form_->ViewTraceNames->Click();
  ASSERT_TRUE(Frame().EnergyShading());
  ASSERT_TRUE(Frame().TraceNames());
  ASSERT_TRUE(form_->ViewEnergyShading->Checked());
  Sweep("start-up");
  const std::map<std::string, std::string> withBoth = seen_;
  form_->ViewEnergyShading->Click();
  form_->ViewTraceNames->Click();
  ASSERT_FALSE(Frame().EnergyShading());
  ASSERT_FALSE(Frame().TraceNames());
  ASSERT_FALSE(form_->ViewTraceNames->Checked());
  seen_.clear();
  Sweep("start-up");
  int same = 0;
  for (const auto& [key, hashes] : seen_) {
    same += withBoth.at(key) == hashes ? 1 : 0;
  }
  EXPECT_EQ(same, 0) << "positions where turning them on changed no graph";
  Check();
}

}  // namespace
