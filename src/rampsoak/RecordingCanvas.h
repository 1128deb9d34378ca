// A canvas that only records what is drawn on it, in order, so that tests can compare
// a drawing operation by operation and print the difference readably.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "rampsoak/CurveCanvas.h"

struct TCanvasOp {
  enum class TKind { PenWidth, PenColor, BrushColor, Rectangle, MoveTo, LineTo };
  TKind Kind = TKind::MoveTo;
  // PenWidth: A; PenColor, BrushColor: the colour in A; Rectangle: A, B to C, D;
  // MoveTo, LineTo: A, B.
  int64_t A = 0, B = 0, C = 0, D = 0;

  static TCanvasOp PenWidth(int width) { return {TKind::PenWidth, width}; }
  static TCanvasOp PenColor(uint32_t color) { return {TKind::PenColor, color}; }
  static TCanvasOp BrushColor(uint32_t color) { return {TKind::BrushColor, color}; }
  static TCanvasOp Rectangle(int x1, int y1, int x2, int y2) {
    return {TKind::Rectangle, x1, y1, x2, y2};
  }
  static TCanvasOp MoveTo(int x, int y) { return {TKind::MoveTo, x, y}; }
  static TCanvasOp LineTo(int x, int y) { return {TKind::LineTo, x, y}; }

  bool operator==(const TCanvasOp&) const = default;
};

// "LineTo(180, 85)", "PenColor(0x008000)", ...
std::string ToString(const TCanvasOp& op);
// One operation per line.
std::string ToString(const std::vector<TCanvasOp>& ops);
std::ostream& operator<<(std::ostream& out, const TCanvasOp& op);

class TRecordingCanvas : public ICurveCanvas {
 public:
  void SetPenWidth(int width) override { ops_.push_back(TCanvasOp::PenWidth(width)); }
  void SetPenColor(uint32_t color) override { ops_.push_back(TCanvasOp::PenColor(color)); }
  void SetBrushColor(uint32_t color) override { ops_.push_back(TCanvasOp::BrushColor(color)); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    ops_.push_back(TCanvasOp::Rectangle(x1, y1, x2, y2));
  }
  void MoveTo(int x, int y) override { ops_.push_back(TCanvasOp::MoveTo(x, y)); }
  void LineTo(int x, int y) override { ops_.push_back(TCanvasOp::LineTo(x, y)); }

  const std::vector<TCanvasOp>& Ops() const { return ops_; }
  // Forgets the operations but keeps the room they took.
  void Clear() { ops_.clear(); }

 private:
  std::vector<TCanvasOp> ops_;
};
