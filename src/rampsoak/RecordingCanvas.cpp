/*
 * Turns recorded canvas operations into readable text, so a failed comparison shows calls rather
 * than raw numbers; the list form and the stream operator both build on the single-operation form.
 */
#include "rampsoak/RecordingCanvas.h"

#include <cstdio>

namespace {

std::string Color(int64_t color) {
  char text[16];
  // Pads to six digits, so 0x8000 prints as 0x008000; the cast matches the ll in the format.
  std::snprintf(text, sizeof text, "0x%06llX", static_cast<unsigned long long>(color));
  return text;
}

std::string Pair(int64_t a, int64_t b) { return std::to_string(a) + ", " + std::to_string(b); }

}  // namespace

std::string ToString(const TCanvasOp& op) {
  using K = TCanvasOp::TKind;
  switch (op.Kind) {
    case K::PenWidth: return "PenWidth(" + std::to_string(op.A) + ")";
    case K::PenColor: return "PenColor(" + Color(op.A) + ")";
    case K::BrushColor: return "BrushColor(" + Color(op.A) + ")";
    case K::Rectangle: return "Rectangle(" + Pair(op.A, op.B) + ", " + Pair(op.C, op.D) + ")";
    case K::MoveTo: return "MoveTo(" + Pair(op.A, op.B) + ")";
    case K::LineTo: return "LineTo(" + Pair(op.A, op.B) + ")";
  }
  // Reached only when Kind holds none of the enumerators.
  return "?";
}

std::string ToString(const std::vector<TCanvasOp>& ops) {
  std::string text;
  for (const TCanvasOp& op : ops) text += ToString(op) + "\n";
  return text;
}

std::ostream& operator<<(std::ostream& out, const TCanvasOp& op) { return out << ToString(op); }
