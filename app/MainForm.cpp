#include "app/MainForm.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "analysis/ColourVision.h"
#include "app/AboutForm.h"
#include "app/Desktop.h"
#include "app/FileMenu.h"
#include "app/GraphReadout.h"
#include "app/LessonMenu.h"
#include "app/LessonScene.h"
#include "app/PredictMenu.h"
#include "app/Presentation.h"
#include "app/windows/AccessibleNames.h"
#include "app/windows/WindowArrangement.h"
#include "platform/CodePage.h"
#include "platform/NumText.h"
#include "scope/FrameStartup.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"

TKelvaneForm* KelvaneForm = nullptr;

namespace {

// Track bar position p stands for the phase p + kMinPhase degrees.
constexpr int kPhaseTrackBarMin = 0;
constexpr int kPhaseTrackBarMax = kMaxPhase - kMinPhase;
constexpr int kPhaseTrackBarZero = -kMinPhase;
constexpr int kPhaseTrackBarPage = 18;

constexpr int kMinClientWidth = 640;
constexpr int kMinClientHeight = 480;

// The degree mark after the phase: byte 0xBA of code page 1252 ("º").
constexpr char kDegreeMark[] = "\xBA";

// The phase readout: the whole degrees and the degree mark.
std::string PhaseText(int32_t phase) {
  return AnsiToUtf8(FloatToStrF(phase, TFloatFormat::ffFixed, 3, 0) + kDegreeMark);
}

// The phase as speech reads it: "\u221260 degrees", with the minus sign, which speech
// reads as "minus", and the word for the degree mark, which it reads as the letter o.
std::string SpokenPhase(int32_t phase) {
  const std::string number =
      phase < 0 ? "\u2212" + std::to_string(-int64_t{phase}) : std::to_string(phase);
  return number + (phase == 1 || phase == -1 ? " degree" : " degrees");
}

// Puts a label whose size follows its text and font; the face that stands in for
// "MS Sans Serif" may be wider than the original, so the text sets the width.
void PlaceLabel(TLabel* label, int left, int top) {
  label->SetBounds(left, top, label->Width(), label->Height());
}

}  // namespace

TKelvaneForm::TKelvaneForm(TWindowKinds windows) {
  KelvaneForm = this;

  SetCaption("Kelvane Simulator");
  SetColor(clBtnFace);
  SetFont(FormFont(11));
  SetClientSize(776, 674);

  // Aligned controls stack in the order they are made: the bevel under the menu, then
  // the title panel below it; the frame fills what is left once the window shows.
  MenuBevel = new TBevel(this);
  MenuBevel->SetHeight(2);
  MenuBevel->SetAlign(TAlign::alTop);

  TitlePanel = new TPanel(this);
  TitlePanel->SetBevelOuter(TBevelCut::bvNone);
  TitlePanel->SetBounds(0, 2, 776, 92);
  TitlePanel->SetAlign(TAlign::alTop);

  QuenbyLabel = new TLabel(TitlePanel, "Kelvane Simulator");
  QuenbyLabel->SetFont(FormFont(24, fsBold));
  PlaceLabel(QuenbyLabel, 16, 6);

  TimePanel = new TPanel(TitlePanel);
  TimePanel->SetBevelOuter(TBevelCut::bvNone);
  TimePanel->SetWidth(80);
  TimePanel->SetAlign(TAlign::alRight);

  AnalogGraphsFrame = new TGraphsFrame(this);
  AnalogGraphsFrame->SetBounds(50, 100, 633, 370);
  InstallGraphReadout(*AnalogGraphsFrame);

  PhaseTrackBar = new TTrackBar(TitlePanel);
  PhaseTrackBar->SetBounds(328, 47, 150, 34);
  PhaseTrackBar->SetRange(kPhaseTrackBarMin, kPhaseTrackBarMax);
  PhaseTrackBar->SetPosition(kPhaseTrackBarZero);
  PhaseTrackBar->SetPageSize(kPhaseTrackBarPage);
  PhaseTrackBar->SetFrequency(kPhaseTrackBarPage);

  PhaseTrackBarLabel = new TLabel(TitlePanel, "Phase Difference");
  PhaseTrackBarLabel->SetFont(FormFont(16));
  PlaceLabel(PhaseTrackBarLabel, 336, 21);

  PhaseLabel = new TLabel(TitlePanel, "Phase");
  PhaseLabel->SetFont(FormFont(32));
  PlaceLabel(PhaseLabel, 484, 44);

  Session = std::make_unique<TWindowSession>(TWindowSession{
      .Main = *this,
      .Frame = *AnalogGraphsFrame,
      .PhaseTrackBar = *PhaseTrackBar,
      .KeepFree = {PhaseTrackBar, AnalogGraphsFrame->GraphsPanel},
      .Phase = [this] { return Phase(); },
      .SetPhase = [this](int32_t phase) { SetPhase(phase); },
      .LinkedCircuit = nullptr,
      .LinkedCircuitChanged = [this] { Windows->LinkedCircuitChanged(); },
  });
  Windows = std::make_unique<TWindowList>(*Session, std::move(windows));

  MainMenu = &Menu();
  MenuFile = MainMenu->Add("&File");
  Lessons = std::make_unique<TLessonMenu>(*this);
  PresentationMemory = std::make_unique<TLayoutMemory>();
  FileSaveGraphs =
      MenuFile->Add("&Save Graphs As...", [this](TObject* sender) { FileSaveGraphsClick(sender); });
  FileCopyGraphs =
      MenuFile->Add("&Copy Graphs", [this](TObject* sender) { FileCopyGraphsClick(sender); });
  FileExportSamples = MenuFile->Add("&Export Samples...",
                                    [this](TObject* sender) { FileExportSamplesClick(sender); });
  MenuFile->Add("-");
  FileExit = MenuFile->Add("E&xit", [this](TObject* sender) { FileExitClick(sender); });
  FileExit->SetShortCut("Ctrl+Q");
  View = MainMenu->Add("&View");
  Windows->AddItems(*View);
  ViewEnergyShading =
      View->Add("&Energy Shading", [this](TObject* sender) { ViewEnergyShadingClick(sender); });
  ViewEnergyShading->SetChecked(false);
  ViewTraceNames =
      View->Add("Trace &Names", [this](TObject* sender) { ViewTraceNamesClick(sender); });
  ViewTraceNames->SetChecked(false);
  ViewColourBlindSafe = View->Add("Colour-&blind-safe colours",
                                  [this](TObject* sender) { ViewColourBlindSafeClick(sender); });
  ViewColourBlindSafe->SetChecked(false);
  Predict = std::make_unique<TPredictMenu>(*this);
  Predict->AddItems(*View);
  // S, as E is Energy Shading's; W as in its key.
  ViewPresentation =
      View->Add("Pre&sentation", [this](TObject* sender) { ViewPresentationClick(sender); });
  ViewPresentation->SetChecked(false);
  ViewPresentation->SetShortCut("Ctrl+Shift+P");
  ViewArrangeWindows =
      View->Add("Arrange &Windows", [this](TObject* sender) { ViewArrangeWindowsClick(sender); });
  ViewArrangeWindows->SetShortCut("Ctrl+Shift+W");
  View->Add("-");
  ViewApplyAtOnce = View->Add("&Apply Settings at Once",
                              [this](TObject* sender) { ViewApplyAtOnceClick(sender); });
  ViewApplyAtOnce->SetChecked(false);
  Lessons->AddMenu(*MainMenu);
  Help = MainMenu->Add("&Help");
  HelpAbout = Help->Add("&About...", [this](TObject* sender) { HelpAboutClick(sender); });
  HelpAbout->SetShortCut("F1");
  AttachMenu();
  SetFileExportShortcuts(*this);
  Lessons->MenuAttached();
  Predict->MenuAttached();
  // The window shrinks no further than a 640 x 480 client area, where the title panel
  // and the frame's tabs still show whole; it starts at 776 x 674, which fits a
  // 1024 x 768 screen with the menu bar and the window's frame.
  Widget()->setMinimumSize(kMinClientWidth, kMinClientHeight + Height() - ClientRect().Height());

  // Handlers are connected once the layout stands, so that building it raises none.
  PhaseTrackBar->OnChange = [this](TObject* sender) { PhaseTrackBarChange(sender); };
  PhaseTrackBar->OnUserChange = [this](TObject* /*sender*/) { Windows->PhaseMovedByHand(); };
  OnShow = [this](TObject* sender) { FormShow(sender); };

  // Screen readers: the controls without a caption take their labels'; the track bar's
  // value is the phase, -90 to 90, and it and the readout read it in words.
  NameControlsByTheirLabels(this);
  PhaseTrackBar->SetAccessibleOrigin(kPhaseTrackBarZero);
  PhaseTrackBar->SetAccessibleValueSource([this] { return SpokenPhase(Phase()); });
  PhaseLabel->SetAccessibleNameSource([this] { return SpokenPhase(Phase()); });
  SetUpDesktopIntegration();

  // On a scaled screen (a pixel ratio above 1) the first size may not fit, a 1280 x 800
  // screen at 1.5 being 533 pixels high: the window then starts as large as the screen
  // allows. At a ratio of 1 it keeps its first size on every screen.
  if (Widget()->devicePixelRatioF() > 1.0) {
    FitOnScreen();
  }
  CenterOnScreen();
  Application().SetTitle(Caption());
}

TKelvaneForm::~TKelvaneForm() {
  if (KelvaneForm == this) {
    KelvaneForm = nullptr;
  }
}

void TKelvaneForm::FileExitClick(TObject* /*sender*/) {
  Close();
}

void TKelvaneForm::HelpAboutClick(TObject* /*sender*/) {
  AboutBox->ShowModal();
}

void TKelvaneForm::ViewEnergyShadingClick(TObject* /*sender*/) {
  AnalogGraphsFrame->SetEnergyShading(!AnalogGraphsFrame->EnergyShading());
  ViewEnergyShading->SetChecked(AnalogGraphsFrame->EnergyShading());
}

void TKelvaneForm::ViewTraceNamesClick(TObject* /*sender*/) {
  AnalogGraphsFrame->SetTraceNames(!AnalogGraphsFrame->TraceNames());
  ViewTraceNames->SetChecked(AnalogGraphsFrame->TraceNames());
}

void TKelvaneForm::ViewColourBlindSafeClick(TObject* /*sender*/) {
  const bool safe = !ViewColourBlindSafe->Checked();
  std::array<TColor, kChannelCount> colors = kColourBlindSafeColors;
  if (!safe) {
    for (size_t i = 0; i < colors.size(); ++i) {
      colors[i] = ChannelSettings[i].Color;
    }
  }
  ChooseColours(*AnalogGraphsFrame, colors);
  ViewColourBlindSafe->SetChecked(safe);
}

void TKelvaneForm::ViewPresentationClick(TObject* /*sender*/) {
  SetPresentation(!ViewPresentation->Checked());
}

void TKelvaneForm::ViewArrangeWindowsClick(TObject* /*sender*/) {
  ArrangeWindows(*this, Windows->OpenWindows());
}

void TKelvaneForm::FormShow(TObject* /*sender*/) {
  AnalogGraphsFrame->SetFrameAlign(TAlign::alClient);
  CreateChannels();
  PhaseTrackBarChange(this);
}

void TKelvaneForm::CreateChannels() {
  StartFrame(*AnalogGraphsFrame, this);
}

void TKelvaneForm::ViewApplyAtOnceClick(TObject* /*sender*/) {
  const bool atOnce = !ViewApplyAtOnce->Checked();
  ViewApplyAtOnce->SetChecked(atOnce);
  if (atOnce) {
    // The synthesis and redraw of a phase move, at the phase the track bar stands at.
    AnalogGraphsFrame->OnSettingsChange = [this](TObject* sender) { PhaseTrackBarChange(sender); };
  } else {
    AnalogGraphsFrame->OnSettingsChange = nullptr;
  }
}

int32_t TKelvaneForm::Phase() const {
  return PhaseTrackBar->Position() - kPhaseTrackBarZero;
}

void TKelvaneForm::SetPhase(int32_t phase) {
  PhaseTrackBar->SetPosition(
      std::clamp(phase + kPhaseTrackBarZero, kPhaseTrackBarMin, kPhaseTrackBarMax));
}

void TKelvaneForm::PhaseTrackBarChange(TObject* /*sender*/) {
  const int32_t phase = Phase();
  PhaseLabel->SetCaption(PhaseText(phase));
  ShowPhase(*AnalogGraphsFrame, phase);
  Windows->PhaseChanged();
}
