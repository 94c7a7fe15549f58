#pragma once
// The annotated figure of the graphs as a picture (export/Figure.h): the graphs picture
// of GraphsImage at its scale, pixel for pixel, on white with the legend and the notes
// below it, written in Liberation Sans at 12 pixels times the scale.

#include <QImage>

#include <cstdint>

#include "export/Figure.h"

class TGraphsFrame;
// 24-bit RGB, tagged with the resolution of its scale as GraphsImage is.
QImage AnnotatedImage(const TGraphsFrame& frame, int32_t scale, const TFigureNotes& notes);
