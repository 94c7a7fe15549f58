// The Graph tab and the graphs panel: the graph count, the grid style, the graph on
// which each channel stands, and the re-layout on a resize.

#include <algorithm>
#include <cstdint>

#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"

namespace {

// The combo boxes offer one to eight graphs.
constexpr uint32_t kMaxGraphCount = 8;

}  // namespace

void TGraphsFrame::SetGraphCount(uint32_t count) {
  if (count < 1 || count > kMaxGraphCount) {
    return;
  }
  NbGraphsComboBox->SetItemIndex(static_cast<int>(count) - 1);
  NbGraphsComboBoxChange(this);
}

void TGraphsFrame::NbGraphsComboBoxChange(TObject* /*sender*/) {
  Record("NbGraphsComboBoxChange");
  DestroyGraphs();
  CreateGraphs(static_cast<uint32_t>(NbGraphsComboBox->ItemIndex() + 1));
  FirstGraph = Graph(0);
  FillGraphNumbers(Graphs.Count());
  // Needs the new destination list.
  GraphChannelComboBoxChange(this);
  // The channels are fitted to the plot rectangles of the new layout.
  LayoutGraphs();
  AttachChannels(true);
  // TriggerImage points into a destroyed graph until the source is selected again, so
  // this comes before anything redraws.
  SelectTriggerChannel();
  HandleSample(SampleIndex - 1U, true);
}

void TGraphsFrame::GraphChannelComboBoxChange(TObject* /*sender*/) {
  Record("GraphChannelComboBoxChange");
  GraphChannel = Channel(GraphChannelComboBox->ItemIndex());
  DstGraphComboBox->SetItemIndex(std::min(GraphChannel->GraphIndex, Graphs.Count() - 1));
}

void TGraphsFrame::DstGraphComboBoxChange(TObject* /*sender*/) {
  Record("DstGraphComboBoxChange");
  const int destination = DstGraphComboBox->ItemIndex();
  if (destination == GraphChannel->GraphIndex) {
    return;
  }

  CurrentGraph = Graph(std::min(GraphChannel->GraphIndex, Graphs.Count() - 1));
  CurrentChannel = Channel(GraphChannelComboBox->ItemIndex());
  CurrentGraph->RemoveChannel(CurrentChannel);
  GraphChannel->GraphIndex = DstGraphComboBox->ItemIndex();

  // Appended, so drawn last on its new graph. All graphs share size and divisions, so
  // the channel's points need no refit.
  CurrentGraph = Graph(destination);
  CurrentGraph->AddChannel(CurrentChannel);
  RedrawGraphs();
}

void TGraphsFrame::GridStyleComboBoxChange(TObject* /*sender*/) {
  Record("GridStyleComboBoxChange");
  for (int i = 0; i < Graphs.Count(); ++i) {
    CurrentGraph = Graph(i);
    CurrentGraph->GridStyle = static_cast<TGridStyle>(GridStyleComboBox->ItemIndex());
  }
  RedrawGraphs();
}

void TGraphsFrame::GraphsPanelResize(TObject* /*sender*/) {
  Record("GraphsPanelResize");
  // The panel can be laid out while the form is still being built, before the first
  // graph and the trigger exist; there is nothing to arrange then.
  if (Graphs.Count() == 0 || Trigger == nullptr) {
    return;
  }
  LayoutGraphs();
  AttachChannels(false);
  HandleSample(SampleIndex - 1U, true);
}
