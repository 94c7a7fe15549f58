#pragma once
// Names for screen readers of the controls that show no caption of their own.

class TWinControl;

// Gives each edit, combo box, up-down, track bar and focusable panel inside `container`
// (at any depth) the caption of its label, as the form pairs them: the label beside
// it in the same container with the same hint, else the nearest label just above it
// that overlaps it across, else its own hint. A labeled edit takes its own label's
// caption. A control that has a name keeps it.
void NameControlsByTheirLabels(TWinControl* container);
