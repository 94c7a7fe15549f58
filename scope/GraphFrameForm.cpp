// The form of the graphs frame: every component of the group box, the graphs panel and
// the five tabs with its place, size, caption, items and hint, and the handlers.

#include <string>

#include "platform/Types.h"
#include "scope/FormPlacement.h"
#include "scope/FrameStartup.h"
#include "scope/GraphFrameUnit.h"

using scope_form::MakeComboBox;
using scope_form::MakeLabel;
using scope_form::Place;
using scope_form::SetTiledBevel;

namespace {

// Shared by the readouts of sample count, sample rate and total time on the Timebase page; the
// other labels there keep the default font.
const TFont kTahomaFont{.Height = -11, .Name = "Tahoma"};

}  // namespace

// Runs first in the constructor, because the steps after it write into these components:
// SetSamplePeriod and SetTimePerDiv set captions and texts, and CreateGraphs hands GraphsPanel to
// each graph as its parent. A container is made before what stands in it, since each component
// takes its parent when constructed. Initial values come next and the handlers last.
void TGraphsFrame::BuildForm() {
  SetWidth(633);
  SetHeight(370);

  GraphsGroupBox = Place(new TGroupBox(this), 0, 0, 633, 370);
  GraphsGroupBox->SetCaption("Graphs");

  GraphsPanel = Place(new TPanel(GraphsGroupBox), 116, 16, 518, 350);
  GraphsPanel->SetBevelOuter(TBevelCut::bvNone);
  GraphsPanel->SetBevelInner(TBevelCut::bvNone);
  GraphsPanel->SetBorderSingle(true);
  // LayoutGraphs passes this width to GraphRows along with the client rectangle, so it is an input
  // to the graph layout and not only a matter of the panel's look.
  GraphsPanel->SetBorderWidth(1);
  GraphsPanel->SetCaption("");

  GraphPageControl = Place(new TPageControl(GraphsGroupBox), 2, 15, 110, 353);
  GraphPageControl->SetAlign(TAlign::alLeft);
  // Stays empty here. AddChannelPanel stacks one 48-pixel readout per channel on it, so with two
  // channels already in the list the next panel starts at 96.
  ValuesTabSheet = new TTabSheet(GraphPageControl, "Values");
  VerticalTabSheet = new TTabSheet(GraphPageControl, "Vertical");
  TimebaseTabSheet = new TTabSheet(GraphPageControl, "Timebase");
  TriggerTabSheet = new TTabSheet(GraphPageControl, "Trigger");
  GraphTabSheet = new TTabSheet(GraphPageControl, "Graph");

  // Vertical page. The controls of the panel are made in their tab order.
  {
    const std::string channelHint = "Choose the channel to change";
    VerticalChannelLabel = MakeLabel(VerticalTabSheet, 9, 17, "Channel", channelHint);
    VerticalChannelComboBox = MakeComboBox(VerticalTabSheet, 9, 33, 80, {}, channelHint);
    VerticalPanel = Place(new TPanel(VerticalTabSheet), 5, 65, 88, 241);
    SetTiledBevel(VerticalPanel);

    VerticalDisplayChannelCheckBox = Place(new TCheckBox(VerticalPanel, "Display"), 8, 8, 64, 17);
    VerticalDisplayChannelCheckBox->SetHint("Turn the display on (checked) or off (unchecked)");

    const std::string scaleHint = "The vertical scale in V/div";
    VerticalScaleLabel = MakeLabel(VerticalPanel, 8, 32, "Scale (/div)", scaleHint);
    // The items repeat kScaleItems and line up with VoltsPerDivTable and PositionLimitTable: item
    // 7, "0.5", is 0.5 V per division. A scale added or moved here has to change in all of them.
    VerticalScaleComboBox = MakeComboBox(VerticalPanel, 8, 48, 64,
                                         {"2m", "5m", "10m", "20m", "50m", "0.1", "0.2", "0.5", "1",
                                          "2", "5", "10", "20", "50", "100", "200", "500"},
                                         scaleHint);

    const std::string positionHint = "The position in V";
    VerticalPositionLabel = MakeLabel(VerticalPanel, 8, 80, "Position", positionHint);
    VerticalPositionEdit = Place(new TEdit(VerticalPanel), 8, 96, 49, 21);
    VerticalPositionEdit->SetText("0");
    VerticalPositionEdit->SetHint(positionHint);

    const std::string nameHint = "Type a name for the channel";
    VerticalNameLabel = MakeLabel(VerticalPanel, 8, 136, "Name", nameHint);
    VerticalNameEdit = Place(new TEdit(VerticalPanel), 8, 152, 72, 21);
    VerticalNameEdit->SetHint(nameHint);

    const std::string colorHint = "Choose a color for the channel";
    VerticalColorLabel = MakeLabel(VerticalPanel, 8, 184, "Color", colorHint);
    VerticalColorPanel = Place(new TPanel(VerticalPanel), 24, 200, 32, 24);
    // This panel serves as a button, with an OnClick connected below, so it is made a tab stop to
    // be reachable from the keyboard.
    VerticalColorPanel->SetTabStop(true);
    VerticalColorPanel->SetHint(colorHint);

    // Stands flush against the edit (8 + 49 = 57) but is made last; making it beside the edit
    // would move it forward in the tab order.
    VerticalPositionUpDown = Place(new TUpDown(VerticalPanel), 57, 96, 16, 21);
    // The up-down counts tenths of a division while the edit shows volts, so 100 is 10 divisions
    // either side of 0. PositionLimitTable holds the range by scale: at index 8, 1 V per division,
    // 240 tenths is 24 V each way.
    VerticalPositionUpDown->SetMin(-100);
    VerticalPositionUpDown->SetMax(100);
    VerticalPositionUpDown->SetIncrement(1);
    VerticalPositionUpDown->SetHint(positionHint);
  }

  // Timebase page.
  {
    TimebaseTimePerDivLabel = MakeLabel(TimebaseTabSheet, 3, 14, "Time (/div)");
    // The item index selects from TimePerDivTable, so both must keep the same order. The
    // constructor picks item 3, "0.5 s", and reads 0.5 from the table.
    TimebaseTimePerDivComboBox = MakeComboBox(
        TimebaseTabSheet, 3, 33, 81,
        {"50 ms", "0.1 s", "0.2 s", "0.5 s", "1 s", "2 s", "5 s", "10 s", "20 s", "50 s"},
        "The horizontal scale in s/div");
    // Equals the number of items, so the whole list opens without scrolling.
    TimebaseTimePerDivComboBox->SetDropDownCount(10);

    // 8 pixels wider than the form's 88, so that the period at the simulation's rate,
    // "( 0.0976563 s/pt)", shows whole inside the bevels.
    SampleSettingsPanel = Place(new TPanel(TimebaseTabSheet), 4, 57, 96, 112);
    SetTiledBevel(SampleSettingsPanel);
    // The labels read downwards as one sentence: a count, "samples at", a rate, a period, "for", a
    // time. SetTimePerDiv replaces the dashes, and the count it shows is SampleCount - 1.
    NbSamplesLabel = MakeLabel(SampleSettingsPanel, 8, 8, "---");
    NbSamplesLabel->SetFont(kTahomaFont);
    SamplesAtLabel = MakeLabel(SampleSettingsPanel, 8, 24, "samples at");
    SampleRateLabel = MakeLabel(SampleSettingsPanel, 8, 40, "---");
    SampleRateLabel->SetFont(kTahomaFont);
    SamplePeriodLabel = MakeLabel(SampleSettingsPanel, 8, 56, "---");
    TimebaseForLabel = MakeLabel(SampleSettingsPanel, 8, 72, "for");
    TotalTimeLabel = new TLabel(SampleSettingsPanel, "---");
    // Turned off before the bounds are set, so the label keeps its 48 by 13 pixels whatever its
    // caption; the time that SetTimePerDiv writes has to fit in them.
    TotalTimeLabel->SetAutoSize(false);
    TotalTimeLabel->SetBounds(8, 88, 48, 13);
    TotalTimeLabel->SetFont(kTahomaFont);

    AutoRollLabel = MakeLabel(TimebaseTabSheet, 13, 172, "AutoRollLabel");

    SamplePeriodEdit = Place(new TLabeledEdit(TimebaseTabSheet), 3, 216, 80, 21);
    SamplePeriodEdit->SetLabelCaption("Sample Period (ms)");
    SamplePeriodEdit->SetText("10");
    // Output only: no handler is connected to it. SetSamplePeriod takes seconds and writes
    // milliseconds, so 0.01 s shows as 10.
    SamplePeriodEdit->SetEnabled(false);
  }

  // Trigger page.
  {
    TriggerModeRadioGroup =
        Place(new TRadioGroup(TriggerTabSheet, "Mode",
                              {"Stop", "Auto", "Normal", "Single", "Roll", "Update"}),
              9, 17, 81, 129);
    // Changes the selection only. TriggerModeRadioGroupClick is not connected yet, so no mode is
    // applied from here.
    TriggerModeRadioGroup->SetItemIndex(kFirstTriggerMode);
    TriggerModeRadioGroup->SetHint("Choose a trigger mode");

    const std::string channelHint = "Choose the trigger channel";
    TriggerChannelLabel = MakeLabel(TriggerTabSheet, 9, 153, "Channel", channelHint);
    TriggerChannelComboBox = MakeComboBox(TriggerTabSheet, 9, 169, 80, {}, channelHint);

    const std::string slopeHint = "Choose the trigger slope";
    TriggerSlopeLabel = MakeLabel(TriggerTabSheet, 9, 193, "Slope", slopeHint);
    TriggerSlopeComboBox =
        MakeComboBox(TriggerTabSheet, 9, 209, 80, {"Positive", "Negative"}, slopeHint);
    TriggerSlopeComboBox->SetItemIndex(kFirstTriggerSlope);

    TriggerLevelPanel = Place(new TPanel(TriggerTabSheet), 5, 233, 88, 73);
    const std::string levelHint = "Choose the trigger level";
    TriggerLevelLabel = MakeLabel(TriggerLevelPanel, 8, 4, "Level (V)", levelHint);
    TriggerLevelEdit = Place(new TEdit(TriggerLevelPanel), 8, 20, 49, 21);
    TriggerLevelEdit->SetText("0");
    TriggerLevelEdit->SetHint(levelHint);
    TriggerShowCheckBox = Place(new TCheckBox(TriggerLevelPanel, "Show"), 8, 48, 65, 17);
    TriggerShowCheckBox->SetChecked(true);
    TriggerShowCheckBox->SetHint("Show the trigger level (checked) or not (unchecked)");
    TriggerLevelUpDown = Place(new TUpDown(TriggerLevelPanel), 57, 20, 16, 21);
    // Tenths of a division again, as PositionLimitTable covers levels too: at index 0, 600 tenths
    // at 2 mV per division is 0.12 V. The maximum is left at the control's default.
    TriggerLevelUpDown->SetMin(-100);
    TriggerLevelUpDown->SetHint(levelHint);
  }

  // Graph page.
  {
    NbGraphsLabel = MakeLabel(GraphTabSheet, 9, 16, "# of Graphs");
    // The constructor adds "1" to "8". NbGraphsComboBoxChange takes the item index plus one as the
    // count, so the items must start at 1 without gaps.
    NbGraphsComboBox = MakeComboBox(GraphTabSheet, 9, 35, 80, {});
    GridStyleLabel = MakeLabel(GraphTabSheet, 9, 62, "Grid Style");
    // GridStyleComboBoxChange casts the item index straight to TGridStyle, so the items must
    // follow the order of that enum.
    GridStyleComboBox = MakeComboBox(GraphTabSheet, 9, 76, 65, {"Off", "Dotted", "Solid", "Scope"});
    // The first graphs take their style from DefaultGraphSetup and not from this box, so the two
    // have to be kept in step.
    GridStyleComboBox->SetItemIndex(kFirstGridStyle);
    GridStyleComboBox->SetHint("Changes the grid style", true);

    const std::string channelHint = "Choose the graph channel";
    GraphChannelLabel = MakeLabel(GraphTabSheet, 10, 104, "Channel", channelHint);
    // The item index is passed directly to Channel(), so the items must follow the order of
    // Channels.
    GraphChannelComboBox = MakeComboBox(GraphTabSheet, 10, 120, 80, {}, channelHint);

    GraphTypeGroupBox = Place(new TGroupBox(GraphTabSheet), 10, 144, 81, 64);
    GraphTypeGroupBox->SetCaption("Goes on");
    GoesOnGraphLabel = MakeLabel(GraphTypeGroupBox, 8, 16, "Graph");
    // FillGraphNumbers replaces these items whenever the graph count changes, leaving only "1"
    // after construction. The item index is the zero-based GraphIndex: "3" means index 2.
    DstGraphComboBox =
        MakeComboBox(GraphTypeGroupBox, 9, 32, 56, {"1", "2", "3", "4", "5", "6", "7", "8"});
  }

  GraphPageControl->SetActivePage(VerticalTabSheet);

  // The handlers are connected last, so that no initial value above raises one.
  VerticalChannelComboBox->OnChange = [this](TObject* s) { VerticalChannelComboBoxChange(s); };
  VerticalScaleComboBox->OnChange = [this](TObject* s) { VerticalScaleComboBoxChange(s); };
  VerticalDisplayChannelCheckBox->OnClick = [this](TObject* s) {
    VerticalDisplayChannelCheckBoxClick(s);
  };
  VerticalPositionEdit->OnChange = [this](TObject* s) { VerticalPositionEditChange(s); };
  VerticalPositionUpDown->OnClick = [this](TObject* s, TUDBtnType button) {
    VerticalPositionUpDownClick(s, button);
  };
  VerticalNameEdit->OnChange = [this](TObject* s) { VerticalNameEditChange(s); };
  VerticalColorPanel->OnClick = [this](TObject* s) { VerticalColorPanelClick(s); };

  TimebaseTimePerDivComboBox->OnChange = [this](TObject* s) {
    TimebaseTimePerDivComboBoxChange(s);
  };

  TriggerModeRadioGroup->OnClick = [this](TObject* s) { TriggerModeRadioGroupClick(s); };
  TriggerChannelComboBox->OnChange = [this](TObject* s) { TriggerChannelComboBoxChange(s); };
  TriggerSlopeComboBox->OnChange = [this](TObject* s) { TriggerSlopeComboBoxChange(s); };
  TriggerLevelEdit->OnChange = [this](TObject* s) { TriggerLevelEditChange(s); };
  TriggerLevelUpDown->OnClick = [this](TObject* s, TUDBtnType button) {
    TriggerLevelUpDownClick(s, button);
  };
  TriggerShowCheckBox->OnClick = [this](TObject* s) { TriggerShowCheckBoxClick(s); };

  // Frees and remakes the graphs, then runs GraphChannelComboBoxChange itself, so a channel must
  // be selected in that box by then.
  NbGraphsComboBox->OnChange = [this](TObject* s) { NbGraphsComboBoxChange(s); };
  GridStyleComboBox->OnChange = [this](TObject* s) { GridStyleComboBoxChange(s); };
  GraphChannelComboBox->OnChange = [this](TObject* s) { GraphChannelComboBoxChange(s); };
  // Reads GraphChannel, which starts null and is set by GraphChannelComboBoxChange, so that
  // handler has to run first.
  DstGraphComboBox->OnChange = [this](TObject* s) { DstGraphComboBoxChange(s); };
  // Layout can raise this one without the user. It returns early until the first graph and the
  // trigger exist, and the destructor disconnects it before freeing them.
  GraphsPanel->OnResize = [this](TObject* s) { GraphsPanelResize(s); };
}
