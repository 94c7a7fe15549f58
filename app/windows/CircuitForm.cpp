/*
 * Builds the window's controls, reads them into a circuit and shows what the model works out from
 * it. A change of a wired circuit input leads to UpdateCircuit, the preset's by way of
 * PresetChange; only a circuit that reads well and that the model accepts goes on to ShowResults,
 * the track bar if linked, and Changed. ShowResults writes the lines at once but only marks the
 * pictures as out of date, and DrawPictures draws them at the next paint. The link has no flag of
 * its own: its check box is the state, and SetLink, HandMoved and Closing all work through that
 * box's OnClick.
 */
#include "app/windows/CircuitForm.h"

#include <QWidget>

#include <algorithm>
#include <string_view>
#include <utility>

#include "analysis/PowerAnalysis.h"
#include "analysis/PowerPictures.h"
#include "analysis/ValuesTable.h"
#include "app/windows/AccessibleNames.h"
#include "app/windows/BeforePaint.h"
#include "circuit/CircuitPictures.h"
#include "lesson/Lesson.h"
#include "platform/NumText.h"
#include "platform/controls/LiveText.h"

namespace {

// The pictures' group boxes.
constexpr int kPictureWidth = 288;
constexpr int kPictureHeight = 190;
constexpr int kFieldLeft = 130;
constexpr int kFieldWidth = 160;
constexpr int kFieldHeight = 22;

// A line of the results: its caption, and its value beside it. The note, a sentence
// rather than a number ("over-corrected: the current leads"), takes the line but for
// its short caption.

constexpr const char* kElementCaptions[] = {"R (\u03A9)", "L (H)", "C (F)"};
constexpr const char* kCorrections[] = {"No correction", "Capacitor (F)", "Target power factor"};

// Automatic sizing is off so that the label keeps the width given here when its caption changes
// later, as those of LinkLabel and MessageLabel do.
TLabel* PlacedLabel(TWinControl* parent, const std::string& caption, int left, int top, int width) {
  auto* label = new TLabel(parent, caption);
  label->SetAutoSize(false);
  label->SetBounds(left, top, width, 16);
  return label;
}

TEdit* PlacedEdit(TWinControl* parent, int top, const std::string& text) {
  auto* edit = new TEdit(parent);
  edit->SetBounds(kFieldLeft, top, kFieldWidth, kFieldHeight);
  edit->SetText(text);
  return edit;
}

// The label at the left of an input, paired with it by their common hint, which screen
// readers read as the input's description.
void LabelBeside(TWinControl* parent, TControl* input, const std::string& caption,
                 const std::string& hint) {
  // Reads the input's Top, so the input must have its bounds already. The label is 116 wide from
  // 10, so it ends at 126, 4 pixels short of the field at 130.
  TLabel* label = PlacedLabel(parent, caption, 10, input->Top() + 3, kFieldLeft - 14);
  label->SetHint(hint);
  input->SetHint(hint);
}

// A labelled input in a group box: the label at the left, the edit beside it.
TEdit* LabelledEdit(TWinControl* parent, const std::string& caption, int top,
                    const std::string& text, const std::string& hint) {
  TEdit* edit = PlacedEdit(parent, top, text);
  LabelBeside(parent, edit, caption, hint);
  return edit;
}

// A number typed into an edit, with an SI prefix; false with the message when it is
// none.
bool ReadEdit(const TEdit& edit, std::string_view what, double& value, std::string& message) {
  // ReadSiValue tells of bad text by throwing; here that becomes false, so that calls can be
  // chained with && and the message stays that of the first bad input. On failure `value` keeps
  // what it had, since the assignment is never reached.
  try {
    value = ReadSiValue(edit.Text());
    return true;
  } catch (const EConvertError&) {
    message = std::string(what) + ": '" + edit.Text() +
              "' is not a number (an SI prefix may follow: p n u m k M)";
    return false;
  }
}

// Gives the control a new name for screen readers, which Qt announces, only when it
// differs.
void Rename(TControl* control, const std::string& name) {
  if (control->AccessibleName() != name) {
    control->SetAccessibleName(name);
  }
}

// Divides the powers by `base`, which must not be zero; the phase and the power factor do not
// depend on the size of the powers and pass unchanged. Both power triangles use the load's
// apparent power as base, so they can be compared: a load of 500 VA and 400 W gives 1 and 0.8, and
// a supply reduced to 420 VA gives 0.84.
TPowerValues PerUnit(const TPowerFlow& flow, double base) {
  TPowerValues values;
  values.Phase = flow.Phase;
  values.ActivePower = flow.ActivePower / base;
  values.ActivePowerPt = values.ActivePower;
  values.ReactivePower = flow.ReactivePower / base;
  values.ApparentPower = flow.ApparentPower / base;
  values.PowerFactor = flow.PowerFactor;
  return values;
}

}  // namespace

TCircuitForm::TCircuitForm(TWindowSession& session) : TAdditionalWindow(session, "Circuit") {
  SetFont(FormFont(12));
  filling_ = true;

  SupplyGroupBox = new TGroupBox(this);
  SupplyGroupBox->SetCaption("Supply");
  SupplyGroupBox->SetBounds(8, 8, 300, 100);
  PresetComboBox = new TComboBox(SupplyGroupBox);
  PresetComboBox->SetBounds(kFieldLeft, 20, kFieldWidth, kFieldHeight);
  for (const TSupplyPreset& preset : kSupplyPresets) {
    PresetComboBox->AddItem(std::string(preset.Name));
  }
  // "Custom" comes right after the presets, so its index equals kSupplyPresets.size():
  // UpdateCircuit selects it by that number and PresetChange ignores it.
  PresetComboBox->AddItem("Custom");
  PresetComboBox->SetItemIndex(0);
  LabelBeside(SupplyGroupBox, PresetComboBox, "Preset", "A supply of the mains, or Custom");
  VoltageEdit = LabelledEdit(SupplyGroupBox, "Voltage (V rms)", 46,
                             std::string(kExampleCircuitTexts.VoltageRms),
                             "The supply's rms voltage, 1 V to 100 kV");
  FrequencyEdit = LabelledEdit(SupplyGroupBox, "Frequency (Hz)", 72,
                               std::string(kExampleCircuitTexts.Frequency),
                               "The supply's frequency, 0.1 Hz to 10 kHz");

  LoadGroupBox = new TGroupBox(this);
  LoadGroupBox->SetCaption("Load");
  LoadGroupBox->SetBounds(8, 114, 300, 128);
  ConnectionComboBox = new TComboBox(LoadGroupBox);
  ConnectionComboBox->SetBounds(kFieldLeft, 20, kFieldWidth, kFieldHeight);
  ConnectionComboBox->AddItem("Series");
  ConnectionComboBox->AddItem("Parallel");
  ConnectionComboBox->SetItemIndex(0);
  LabelBeside(LoadGroupBox, ConnectionComboBox, "Connection",
              "R, L and C in series or in parallel");
  // The order R, L, C is shared with kElementCaptions and with the arrays in UpdateCircuit and
  // RecallScene; all of them go by the same index.
  const std::string_view elementTexts[] = {kExampleCircuitTexts.Resistance,
                                           kExampleCircuitTexts.Inductance,
                                           kExampleCircuitTexts.Capacitance};
  for (size_t i = 0; i < ElementEdits.size(); ++i) {
    // Rows 26 pixels apart: 46, 72 and 98.
    const int top = 46 + static_cast<int>(i) * 26;
    ElementCheckBoxes[i] = new TCheckBox(LoadGroupBox, kElementCaptions[i]);
    ElementCheckBoxes[i]->SetBounds(10, top + 2, kFieldLeft - 14, 18);
    // R and L are in the circuit at the start. C has a text ready in its edit but counts only once
    // its box is checked.
    ElementCheckBoxes[i]->SetChecked(i < 2);
    ElementEdits[i] = PlacedEdit(LoadGroupBox, top, std::string(elementTexts[i]));
    ElementEdits[i]->SetAccessibleName(kElementCaptions[i]);
    ElementEdits[i]->SetHint("a value with an optional SI prefix, e.g. 95.5m or 106.1u");
  }

  CorrectionGroupBox = new TGroupBox(this);
  CorrectionGroupBox->SetCaption("Correction");
  CorrectionGroupBox->SetBounds(8, 248, 300, 76);
  CorrectionComboBox = new TComboBox(CorrectionGroupBox);
  CorrectionComboBox->SetBounds(kFieldLeft, 20, kFieldWidth, kFieldHeight);
  for (const char* item : kCorrections) {
    CorrectionComboBox->AddItem(item);
  }
  CorrectionComboBox->SetItemIndex(0);
  LabelBeside(CorrectionGroupBox, CorrectionComboBox, "Capacitor",
              "A capacitor across the load: none, given, or worked out from a target");
  CorrectionEdit = LabelledEdit(CorrectionGroupBox, "Value (F or PF)", 46,
                                std::string(kExampleCircuitTexts.Correction),
                                "The capacitor in farads, or the target power factor");

  EnergyGroupBox = new TGroupBox(this);
  EnergyGroupBox->SetCaption("Energy");
  EnergyGroupBox->SetBounds(8, 330, 300, 76);
  DurationEdit = LabelledEdit(EnergyGroupBox, "Duration (h)", 20,
                              std::string(kExampleCircuitTexts.DurationHours),
                              "Hours the energy is counted over, 1 minute to 1 year");
  PriceEdit = LabelledEdit(EnergyGroupBox, "Price per kWh", 46,
                           std::string(kExampleCircuitTexts.PricePerKWh),
                           "The price of one kWh, for the cost");

  LinkCheckBox = new TCheckBox(this, "Set the phase from the circuit");
  LinkCheckBox->SetBounds(8, 414, 300, 20);
  LinkLabel = PlacedLabel(this, "Off: the phase track bar is the user's.", 8, 438, 300);

  ResultsGroupBox = new TGroupBox(this);
  ResultsGroupBox->SetCaption("Results");
  // A caption and a value are made for each line the results can hold, all hidden, which agrees
  // with shownLines_ starting at 0. ShowResults relies on that agreement when it switches only the
  // lines that change.
  for (size_t i = 0; i < ResultValues.size(); ++i) {
    ResultCaptions[i] = new TLabel(ResultsGroupBox, "");
    ResultCaptions[i]->SetAutoSize(false);
    ResultValues[i] = new TLiveText(ResultsGroupBox);
    ResultValues[i]->SetTabStop(true);
    ResultCaptions[i]->SetVisible(false);
    ResultValues[i]->SetVisible(false);
  }

  // The entries hold references to the form's own pointers, so the loop below sets
  // ImpedanceGroupBox, ImpedanceImage and the others themselves.
  const struct {
    TGroupBox*& box;
    TImage*& image;
    const char* caption;
  } pictures[] = {{ImpedanceGroupBox, ImpedanceImage, "Impedance triangle"},
                  {PowerGroupBox, PowerImage, "Power triangle (pu of the load's S)"},
                  {CorrectedGroupBox, CorrectedImage, "With the capacitor (same pu)"}};
  for (const auto& picture : pictures) {
    picture.box = new TGroupBox(this);
    picture.box->SetCaption(picture.caption);
    picture.image = new TImage(picture.box);
    // 16 less in width and 28 less in height than the box leave room for its frame and caption:
    // 272 by 162. The bitmap starts at the same size, and DrawPictures fits it to the screen
    // later.
    picture.image->SetBounds(8, 20, kPictureWidth - 16, kPictureHeight - 28);
    picture.image->Bitmap().SetSize(kPictureWidth - 16, kPictureHeight - 28);
    picture.image->SetAccessibleName(picture.caption);
  }

  ScaleLabel = new TLiveText(this);
  ScaleLabel->SetBounds(8, 0, 0, 16);
  ScaleLabel->SetAccessibleDescription("What the graphs show");
  MessageLabel = PlacedLabel(this, "", 8, 0, 0);
  MessageLabel->SetAccessibleDescription("What is wrong with the circuit typed in");

  // The pictures are drawn when they are painted.
  auto* beforePaint = new TBeforePaint(Widget(), [this] { DrawPictures(); });
  // One filter serves the three images. Whichever is painted first has all three drawn; the paints
  // of the others then find picturesDrawn_ set and return early.
  for (TImage* image : {ImpedanceImage, PowerImage, CorrectedImage}) {
    image->Widget()->installEventFilter(beforePaint);
  }

  NameControlsByTheirLabels(this);
  // Must be cleared before the UpdateCircuit at the end, which would otherwise return without
  // showing anything. The handlers are attached only now, when every control they read exists and
  // has its starting value.
  filling_ = false;

  // Any input that changes shows the circuit anew.
  const auto update = [this](TObject* /*sender*/) { UpdateCircuit(); };
  for (TEdit* edit : {VoltageEdit, FrequencyEdit, CorrectionEdit, DurationEdit, PriceEdit}) {
    edit->OnChange = update;
  }
  for (size_t i = 0; i < ElementEdits.size(); ++i) {
    ElementEdits[i]->OnChange = update;
    ElementCheckBoxes[i]->OnClick = update;
  }
  ConnectionComboBox->OnChange = update;
  CorrectionComboBox->OnChange = update;
  PresetComboBox->OnChange = [this](TObject* /*sender*/) { PresetChange(); };
  LinkCheckBox->OnClick = [this](TObject* /*sender*/) { SetLink(LinkCheckBox->Checked()); };

  // Gives the controls their places before the first results arrive; ShowResults lays out again
  // when the lines get their names.
  LayOut(1);
  UpdateCircuit();
}

// The session holds a plain pointer to model_, which would dangle once the form is gone. It is
// cleared only when it is this form's.
TCircuitForm::~TCircuitForm() {
  if (Session().LinkedCircuit == &model_) {
    Session().LinkedCircuit = nullptr;
  }
}

bool TCircuitForm::OpenIn(const TScene& scene) {
  return scene.Circuit.has_value();
}

// Takes the circuit from the model, not from the edits, so while an input is bad the scene gets
// the last good circuit.
void TCircuitForm::CaptureScene(TScene& scene) const {
  scene.Circuit = TCircuitScene{model_.Circuit(), LinkOn()};
}

// If the link was on, unchecking the box runs SetLink(false), which also takes the model out of
// the session and tells its listener.
void TCircuitForm::Closing() {
  // A closed window leaves the track bar to the user.
  LinkCheckBox->SetChecked(false);
}

// Without a selection, or with "Custom", the fields keep what the user typed.
void TCircuitForm::PresetChange() {
  const int index = PresetComboBox->ItemIndex();
  if (index < 0 || index >= static_cast<int>(kSupplyPresets.size())) {
    return;
  }
  const TSupply& supply = kSupplyPresets[static_cast<size_t>(index)].Supply;
  // Holds back the update while the two fields are written one after the other. Going from 230 V,
  // 50 Hz to 120 V, 60 Hz, an update in between would read 120 V with 50 Hz, a supply nobody
  // chose. The single UpdateCircuit below reads both.
  filling_ = true;
  VoltageEdit->SetText(FloatToStr(supply.VoltageRms));
  FrequencyEdit->SetText(FloatToStr(supply.Frequency));
  filling_ = false;
  UpdateCircuit();
}

// Builds a new circuit from the inputs, from the supply down to the price. Once `good` is false no
// further field is read, so the message names the first bad one, and the model is not touched
// until every field in use has been read.
void TCircuitForm::UpdateCircuit() {
  if (filling_) {
    return;
  }
  TCircuit circuit;
  std::string message;
  bool good = ReadEdit(*VoltageEdit, "Voltage", circuit.Supply.VoltageRms, message) &&
              ReadEdit(*FrequencyEdit, "Frequency", circuit.Supply.Frequency, message);
  if (good) {
    // The preset that the supply is, else "Custom" (the item after the presets).
    int preset = static_cast<int>(kSupplyPresets.size());
    // The comparison is exact: 50.1 Hz in place of a preset's 50 Hz makes the supply "Custom".
    // Supplies typed by hand select their preset too.
    for (size_t i = 0; i < kSupplyPresets.size(); ++i) {
      const TSupply& supply = kSupplyPresets[i].Supply;
      if (supply.VoltageRms == circuit.Supply.VoltageRms &&
          supply.Frequency == circuit.Supply.Frequency) {
        preset = static_cast<int>(i);
      }
    }
    // Done before the other fields are read, so the preset follows the supply even when a later
    // input is bad.
    PresetComboBox->SetItemIndex(preset);
  }
  circuit.Load.Kind =
      ConnectionComboBox->ItemIndex() == 1 ? TLoadKind::lkParallel : TLoadKind::lkSeries;
  // Points at the load's optional values so that one loop can fill them. An element whose box is
  // unchecked stays empty, and its edit is not read, so bad text there does no harm.
  std::optional<double>* elements[] = {&circuit.Load.Resistance, &circuit.Load.Inductance,
                                       &circuit.Load.Capacitance};
  static constexpr std::string_view kNames[] = {"R", "L", "C"};
  for (size_t i = 0; good && i < ElementEdits.size(); ++i) {
    if (ElementCheckBoxes[i]->Checked()) {
      double value = 0.0;
      good = ReadEdit(*ElementEdits[i], kNames[i], value, message);
      *elements[i] = value;
    }
  }
  const int correction = CorrectionComboBox->ItemIndex();
  // With "No correction", item 0, the value's edit is not read. Otherwise the same edit holds
  // farads for item 1 and a power factor for item 2.
  if (good && correction > 0) {
    circuit.Correction.Kind =
        correction == 1 ? TCorrectionKind::ckCapacitance : TCorrectionKind::ckPowerFactor;
    good = ReadEdit(*CorrectionEdit, "Correction", circuit.Correction.Value, message);
  }
  double hours = 0.0;
  good = good && ReadEdit(*DurationEdit, "Duration", hours, message) &&
         ReadEdit(*PriceEdit, "Price", circuit.Usage.PricePerKWh, message);
  // The field is in hours and the circuit keeps seconds: 24 h become 86400. RecallScene divides by
  // the same 3600.
  circuit.Usage.Duration = hours * 3600.0;
  if (good) {
    // Text that reads as numbers can still make a circuit the model refuses; its message then
    // takes the same path as that of a bad field.
    if (const TCircuitCheck check = model_.Set(circuit); !check) {
      message = std::string(check.Message());
      good = false;
    }
  }
  // A bad input changes nothing but the message.
  MessageLabel->SetCaption(good ? "" : message + "; the results are those of the last circuit.");
  if (!good) {
    return;
  }
  // The results and the track bar come before Changed, so the session's listener is told when both
  // already stand for the new circuit.
  ShowResults();
  if (LinkOn()) {
    MoveTrackBar();
  }
  Changed();
}

// Sets the pointer before the call, so the listener finds the current state. It is called after
// each good update as well, when the pointer may be the same but the circuit behind it has
// changed. The listener may be unset.
void TCircuitForm::Changed() {
  Session().LinkedCircuit = LinkOn() ? &model_ : nullptr;
  if (Session().LinkedCircuitChanged) {
    Session().LinkedCircuitChanged();
  }
}

// Writes the model's results into the lines, comparing them with what is shown so that captions,
// visibility and layout are touched only where they change. It computes nothing anew, so
// SetWithheld can call it at any time.
void TCircuitForm::ShowResults() {
  lines_.Fill(model_.Circuit(), model_.Results());
  bool namesChanged = false;
  for (size_t i = 0; i < ResultValues.size(); ++i) {
    const bool shown = i < lines_.Count();
    if (shown) {
      const std::string_view caption = ResultCaption(lines_[i].Name);
      // The same name means the same caption, so only the value needs writing. shownNames_ keeps
      // views rather than copies, so the names' text must outlive the next Fill.
      if (shownNames_[i] != lines_[i].Name) {
        shownNames_[i] = lines_[i].Name;
        namesChanged = true;
        ResultCaptions[i]->SetCaption(std::string(caption));
        ResultValues[i]->SetAccessibleDescription(std::string(caption));
      }
      // The number is replaced in the spoken name as well as in the caption; leaving it in either
      // would give away a withheld result.
      const std::string spoken =
          std::string(withheld_ ? kWithheldSpoken : SpokenValue(lines_[i].Value.View()));
      Rename(ResultValues[i], std::string(caption) + ", result, " + spoken);
      ResultValues[i]->SetCaption(std::string(withheld_ ? kWithheldText : lines_[i].Value.View()));
    }
    // Only lines that appear or vanish are switched: going from 3 lines to 5, those with index 3
    // and 4. This needs shownLines_ to hold the old count until the loop is done.
    if (shown != (i < shownLines_)) {
      ResultCaptions[i]->SetVisible(shown);
      ResultValues[i]->SetVisible(shown);
    }
  }
  // A line's place follows its name (the note takes the line but for a short caption)
  // and, at a larger scale, the number of lines.
  const bool linesChanged = shownLines_ != lines_.Count();
  // Must be set before LayOut, which splits the columns by it: 9 lines at a larger scale give 5
  // per column. At scale 1 the count moves no line, so a change of it alone needs no layout.
  shownLines_ = lines_.Count();
  if (namesChanged || (linesChanged && Scale() > 1)) {
    LayOut(Scale());
  }

  const TCircuitResults& results = model_.Results();
  Rename(ScaleLabel, withheld_ ? "What the graphs show, " + std::string(kWithheldSpoken) : "");
  // The exact phase stands beside the whole degree because the track bar is set in whole degrees,
  // so the graphs can differ slightly from the circuit.
  ScaleLabel->SetCaption(withheld_ ? std::string(kWithheldText)
                                   : std::string(GraphScaleText(model_.Circuit(), results).View()) +
                                         " (the graphs keep amplitude 1 and one cycle in 25 s); " +
                                         "\u03C6 exact " +
                                         std::string(PhaseText(results.Supply.Phase).View()) +
                                         "\u00B0, the slider's whole degree " +
                                         std::to_string(SliderPhase(results)) + "\u00B0");

  // Without this DrawPictures would take the old bitmaps as up to date. Invalidate only asks for a
  // paint, so several changes before the next one cost a single drawing.
  picturesDrawn_ = false;
  ImpedanceImage->Invalidate();
  PowerImage->Invalidate();
  CorrectedImage->Invalidate();
}

// Shows the same results again in the other form. The model and the link are not touched, so
// Changed is not called.
void TCircuitForm::SetWithheld(bool withheld) {
  if (withheld == withheld_) {
    return;
  }
  withheld_ = withheld;
  ShowResults();
}

void TCircuitForm::DrawPictures() {
  // In the screen's device pixels, as the Power Analysis window's pictures.
  bool resized = false;
  for (TImage* image : {ImpedanceImage, PowerImage, CorrectedImage}) {
    // The call stands left of || so that it runs for every image; the other way round, the first
    // resized image would keep the rest from being sized.
    resized = image->SizeBitmapToScreen() || resized;
  }
  // A change of size in one image redraws all three, even when the results are the same.
  if (picturesDrawn_ && !resized) {
    return;
  }
  picturesDrawn_ = true;
  const double ratio = ImpedanceImage->PixelRatio();
  // The "?" drawings count as drawn too. Revealing the results goes through SetWithheld, whose
  // ShowResults clears the flag, so the triangles replace them at the next paint.
  if (withheld_) {
    for (TImage* image : {ImpedanceImage, PowerImage, CorrectedImage}) {
      DrawWithheldPicture(image->Bitmap(), ratio);
    }
    return;
  }
  const TCircuitResults& results = model_.Results();
  DrawImpedanceTriangle(ImpedanceImage->Bitmap(), results, ratio);
  // The load's apparent power is the base for the supply's triangle as well, which keeps the two
  // pictures at one scale.
  const double base = results.Load.ApparentPower;
  DrawPowerTriangle(PowerImage->Bitmap(), PerUnit(results.Load, base), TPowerColors{}, ratio);
  DrawPowerTriangle(CorrectedImage->Bitmap(), PerUnit(results.Supply, base), TPowerColors{}, ratio);
}

// Reads the model's results, so a new circuit must be set in the model first.
void TCircuitForm::MoveTrackBar() {
  const int32_t degrees = SliderPhase(model_.Results());
  Session().SetPhase(degrees);
  LinkLabel->SetCaption("On: the track bar stands at " + std::to_string(degrees) + "\u00B0.");
}

// Does its work only when the box already agrees with `on`. Otherwise it changes the box, whose
// OnClick calls it again with the new state, and the outer call returns so that nothing is done
// twice. Called with the state the box already has, it repeats the work: RecallScene uses this to
// move the track bar again.
void TCircuitForm::SetLink(bool on) {
  if (LinkCheckBox->Checked() != on) {
    // Raises OnClick, which comes back here.
    LinkCheckBox->SetChecked(on);
    return;
  }
  if (on) {
    MoveTrackBar();
  } else {
    LinkLabel->SetCaption("Off: the phase track bar is the user's.");
  }
  Changed();
}

void TCircuitForm::PhaseMovedByHand() {
  HandMoved();
}

void TCircuitForm::HandMoved() {
  if (!LinkOn()) {
    return;
  }
  // Raises OnClick, which turns the link off and tells.
  LinkCheckBox->SetChecked(false);
  // Must follow the change of the box, whose SetLink(false) writes the general "Off" text that
  // this one replaces.
  LinkLabel->SetCaption("Off: the track bar was moved by hand.");
}
