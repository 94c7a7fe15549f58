// Ownership and enabling: who destroys whom, in which order, and EnableControls.

#include <QLineEdit>

#include "ControlsFixture.h"
#include "platform/List.h"

namespace controls_test {
namespace {

// The middle child is deleted on purpose: the others must keep their order and close the gap, so
// the checkbox moves from index 2 to 1 and index 2 becomes an error. The form counts only its
// direct child, the panel.
TEST_F(ControlsTest, ChildDestroyedDirectlyLeavesItsParentsList) {
  auto* panel = new TPanel(form.get());
  auto* a = new TLabel(panel, "a");
  auto* b = new TEdit(panel);
  auto* c = new TCheckBox(panel);
  ASSERT_EQ(panel->ControlCount(), 3);
  delete b;
  ASSERT_EQ(panel->ControlCount(), 2);
  EXPECT_EQ(panel->Controls(0), a);
  EXPECT_EQ(panel->Controls(1), c);
  EXPECT_THROW(panel->Controls(2), EListError);
  EXPECT_EQ(form->ControlCount(), 1);
}

// The log shows a parent noted before its children, and the children from the newest to the oldest
// at every level. "inner" therefore comes between "d" and "a", with its own "c" and "b" directly
// after it.
TEST_F(ControlsTest, ParentDestroysItsChildrenLastFirst) {
  std::vector<std::string> log;
  auto* outer = new Noted<TPanel>(&log, "outer", form.get());
  new Noted<TLabel>(&log, "a", outer, "a");
  auto* inner = new Noted<TPanel>(&log, "inner", outer);
  new Noted<TEdit>(&log, "b", inner);
  new Noted<TCheckBox>(&log, "c", inner, "c");
  new Noted<TLabel>(&log, "d", outer, "d");
  delete outer;
  EXPECT_EQ(log, (std::vector<std::string>{"~outer", "~d", "~inner", "~c", "~b", "~a"}));
  EXPECT_EQ(form->ControlCount(), 0);
}

// Apart from one count, the test passes by not crashing. The nesting goes from the form through
// group box, page control, sheet and panel down to a label, so the teardown has to work at every
// depth.
TEST_F(ControlsTest, WindowWithEveryKindOfControlGoesDownCleanly) {
  ShowForm();
  auto* box = new TGroupBox(form.get());
  auto* panel = new TPanel(box);
  panel->SetAlign(TAlign::alClient);
  auto* image = new TImage(panel);
  image->SetAlign(TAlign::alClient);
  image->Bitmap().SetSize(50, 40);
  auto* pages = new TPageControl(box);
  pages->SetAlign(TAlign::alLeft);
  auto* sheet = new TTabSheet(pages, "Values");
  new TTabSheet(pages, "Vertical");
  auto* readout = new TPanel(sheet);
  new TLabel(readout, "v(t)");
  auto* labeled = new TLabeledEdit(sheet);
  labeled->SetLabelCaption("Sample Period (ms)");
  new TRadioGroup(sheet, "Mode", {"Stop", "Auto"});
  new TComboBox(sheet);
  new TUpDown(sheet);
  new TTrackBar(form.get());
  new TBevel(form.get());
  new TBitBtn(form.get(), "OK");
  // The graph's way: its image goes first, on its own.
  delete image;
  EXPECT_EQ(panel->ControlCount(), 0);
  // This runs the event loop once more, so that events still pending after the image's deletion
  // are handled while the rest of the window exists.
  QTest::qWait(1);
  form.reset();
}

TEST_F(ControlsTest, LabeledEditCarriesItsLabelAboveIt) {
  auto* edit = new TLabeledEdit(form.get());
  edit->SetLabelCaption("Sample Period (ms)");
  edit->SetBounds(3, 216, 80, 21);
  TLabel* label = edit->EditLabel();
  EXPECT_EQ(label->Caption(), "Sample Period (ms)");
  EXPECT_EQ(label->Left(), 3);
  // The label's height depends on the font, so the gap is checked instead of its top: its lower
  // edge lies at 216 - 3 = 213.
  EXPECT_EQ(label->Top() + label->Height() + 3, 216);
  EXPECT_EQ(form->ControlCount(), 1) << "the label belongs to the edit";
  edit->SetEnabled(false);
  EXPECT_FALSE(label->Enabled());
}

TEST_F(ControlsTest, EnableControlsGoesDepthFirstAndSeesControlsAddedOnTheWay) {
  std::vector<std::string> log;
  auto* outer = new Noted<TPanel>(&log, "outer", form.get());
  auto* first = new Noted<TLabel>(&log, "label", outer, "Level (V)");
  auto* inner = new Noted<TPanel>(&log, "inner", outer);
  auto* edit = new Noted<TEdit>(&log, "edit", inner);
  auto* check = new Noted<TCheckBox>(&log, "check", inner, "Show");
  auto* upDown = new Noted<TUpDown>(&log, "updown", outer);
  TLabel* added = nullptr;
  // This handler runs again in the enabling pass; without the null check it would then add a
  // second label.
  first->onSetEnabled = [&] {
    if (added == nullptr) {
      added = new Noted<TLabel>(&log, "added", outer, "late");
    }
  };

  EnableControls(outer, false);
  // A control follows its children, and "outer" comes last. The label added while the first child
  // was being handled is still reached, at the end of the list, so the number of children must not
  // be fixed before the loop starts.
  EXPECT_EQ(log, (std::vector<std::string>{"label", "edit", "check", "inner", "updown", "added",
                                           "outer"}));
  for (TControl* c : std::vector<TControl*>{outer, first, inner, edit, check, upDown, added}) {
    EXPECT_FALSE(c->Enabled());
  }
  QTest::keyClicks(edit->Widget(), "5");
  EXPECT_EQ(edit->Text(), "");

  EnableControls(outer, true);
  for (TControl* c : std::vector<TControl*>{outer, first, inner, edit, check, upDown, added}) {
    EXPECT_TRUE(c->Enabled());
  }
  delete outer;  // before the log goes
}

TEST_F(ControlsTest, EnabledIsTheControlsOwnSetting) {
  auto* panel = new TPanel(form.get());
  auto* edit = new TEdit(panel);
  panel->SetEnabled(false);
  // Enabled() reports the control's own flag, while Qt's isEnabled() also takes the parents into
  // account. To learn whether a control accepts input, ask the widget.
  EXPECT_TRUE(edit->Enabled());
  EXPECT_FALSE(edit->Widget()->isEnabled()) << "but nothing inside a disabled panel takes input";
}

TEST_F(ControlsTest, ReparentingMovesOwnership) {
  auto* a = new TPanel(form.get());
  auto* b = new TPanel(form.get());
  auto* label = new TLabel(a, "x");
  label->SetParent(b);
  EXPECT_EQ(a->ControlCount(), 0);
  EXPECT_EQ(b->ControlCount(), 1);
  // The Qt widget has to move along with the ownership, and it goes under the new parent's client
  // widget.
  EXPECT_EQ(label->Widget()->parentWidget(), b->ClientWidget());
  EXPECT_THROW(b->SetParent(b), std::invalid_argument);
  delete b;
  // Deleting the new parent takes the label with it, and only the first panel is left on the form.
  EXPECT_EQ(form->ControlCount(), 1);
}

}  // namespace
}  // namespace controls_test
