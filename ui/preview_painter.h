#pragma once

// Paints a laid-out phone screen, the same pixels for the preview pane and
// for the exported picture: the layout's phone pixels times `scale` device
// pixels (a scale need not be whole: an export may ask for any size).

#include <QImage>
#include <QSize>

#include "app/preview/preview_layout.h"
#include "ui/preview_pictures.h"

class QPainter;

namespace zelkor {

// The screen's size in device pixels at `scale`.
QSize PreviewPixelSize(double scale);

// Paints `layout` with its top left corner at the painter's origin, taking
// the pictures from `pictures`.
void PaintPreview(QPainter& painter, const PreviewLayout& layout, double scale,
                  PreviewPictures& pictures);

// `layout` painted into a picture of PreviewPixelSize(scale).
QImage RenderPreview(const PreviewLayout& layout, double scale, PreviewPictures& pictures);

}  // namespace zelkor
