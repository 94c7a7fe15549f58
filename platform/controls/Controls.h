#pragma once
// All the controls: include this header, or only the one a source needs.
//   Control.h      TControl, TWinControl, TFrame and the shared types;
//   Containers.h   TPanel, TGroupBox, TPageControl, TTabSheet, TRadioGroup;
//   StdControls.h  TLabel, TBevel, TEdit, TLabeledEdit, TCheckBox, TComboBox, TUpDown,
//                  TTrackBar, TImage, TBitBtn;
//   Forms.h        TMenuItem, TForm, TColorDialog, TApplication.

#include "platform/controls/Containers.h"   // IWYU pragma: export
#include "platform/controls/Control.h"      // IWYU pragma: export
#include "platform/controls/Forms.h"        // IWYU pragma: export
#include "platform/controls/StdControls.h"  // IWYU pragma: export
