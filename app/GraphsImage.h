#pragma once
// The frame's graphs as a Qt image, for the PNG files, the clipboard and the annotated
// figure.

#include <QImage>

#include <cstdint>

class TGraphsFrame;

// The frame's graphs as one picture (see export/GraphsPicture.h), 24-bit RGB, tagged
// with the resolution of its scale (96 dots per inch times the scale).
QImage GraphsImage(const TGraphsFrame& frame, int32_t scale);
