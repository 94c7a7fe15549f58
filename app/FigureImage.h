#pragma once
// The annotated figure of the graphs as a picture (export/Figure.h): the graphs picture
// of GraphsImage at its scale, pixel for pixel, on white with the legend and the notes
// below it, written in Liberation Sans at 12 pixels times the scale.

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "export/Figure.h"

class TGraphsFrame;
struct TCircuit;
struct TCircuitResults;

// The lines that name a circuit in a figure's notes: "Circuit: 230 V rms, 50.0 Hz;
// series load R = 40.0 Ω, L = 95.5 mH" and "1 on the graphs = 325 V peak, 6.51 A peak".
std::vector<std::string> CircuitNoteLines(const TCircuit& circuit, const TCircuitResults& results);

// 24-bit RGB, tagged with the resolution of its scale as GraphsImage is.
QImage AnnotatedImage(const TGraphsFrame& frame, int32_t scale, const TFigureNotes& notes);
