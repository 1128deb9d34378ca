// The few canvas operations the curve preview draws with. Colours are 0xBBGGRR values
// (platform/Colors.h). The preview paints through this interface, so tests can record
// the exact operations and the editor can paint them into its image.
#pragma once

#include <cstdint>

class ICurveCanvas {
 public:
  virtual ~ICurveCanvas() = default;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenColor(uint32_t color) = 0;
  virtual void SetBrushColor(uint32_t color) = 0;
  // A rectangle filled with the brush and bordered with the pen, corners inclusive of
  // (x1, y1) and exclusive of (x2, y2).
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
};
