// The curve preview's canvas over a QImage: pen, brush and pen position as the preview
// sets them, painted with QPainter while the canvas lives. Create it around one drawing
// and let it go before the image is shown, so that the painting is finished.
#pragma once

#include <QImage>
#include <QPainter>
#include <QLineF>
#include <QPoint>
#include <cstdint>
#include <optional>

#include "rampsoak/CurveCanvas.h"

class TQtCurveCanvas : public ICurveCanvas {
 public:
  // The brush starts white and the pen black, one pixel wide, at (0, 0).
  explicit TQtCurveCanvas(QImage& image);
  ~TQtCurveCanvas() override;
  TQtCurveCanvas(const TQtCurveCanvas&) = delete;
  TQtCurveCanvas& operator=(const TQtCurveCanvas&) = delete;

  void SetPenWidth(int width) override;
  void SetPenColor(uint32_t color) override;
  void SetBrushColor(uint32_t color) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;

 private:
  QPen Pen() const;
  void Stroke(QLineF line);
  void FlushColumn();

  QImage& image_;
  QPainter painter_;
  int penWidth_ = 1;
  uint32_t penColor_ = 0x000000;
  uint32_t brushColor_ = 0xFFFFFF;
  QPoint position_;
  bool penSet_ = false;  // the painter holds Pen()
  // Lines in one column not painted yet: the span they cover.
  struct TColumn {
    int x, top, bottom;
  };
  std::optional<TColumn> column_;
};
