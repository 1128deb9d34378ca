#include "platform/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>
#include <vector>

namespace {

QColor SystemColor(TColor color) {
  const QPalette palette = QGuiApplication::palette();
  switch (color) {
    case clMenu: return palette.color(QPalette::Window);
    case clWindowText: return palette.color(QPalette::WindowText);
    case clBtnFace: return palette.color(QPalette::Button);
    default: return palette.color(QPalette::Window);
  }
}

// The palette colours a control shows as its face: the field of edit boxes, field and
// button of combo boxes, the background of everything else. Only these are set, so a
// group box's colour does not turn the fields of the edits inside it.
std::vector<QPalette::ColorRole> FaceRoles(const QWidget* widget) {
  if (widget->inherits("QComboBox")) return {QPalette::Base, QPalette::Button};
  // A spin box's own field is drawn partly in the background colour.
  if (widget->inherits("QAbstractSpinBox"))
    return {QPalette::Base, QPalette::Window, QPalette::Button};
  if (widget->inherits("QLineEdit")) return {QPalette::Base};
  if (widget->inherits("QAbstractButton")) return {QPalette::Button};
  return {QPalette::Window};
}

}  // namespace

QColor ToQColor(TColor color) {
  if (color & clSystemColor) return SystemColor(color);
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
  return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

void SetWidgetColor(QWidget* widget, TColor color) {
  const QColor qc = ToQColor(color);
  QPalette palette = widget->palette();
  const auto roles = FaceRoles(widget);
  const bool fills = roles.front() == QPalette::Window;
  bool same = widget->autoFillBackground() == fills;
  for (QPalette::ColorRole role : roles) same = same && palette.color(role) == qc;
  if (same) return;
  for (QPalette::ColorRole role : roles) palette.setColor(role, qc);
  widget->setPalette(palette);
  widget->setAutoFillBackground(fills);
}

void SetWidgetFontColor(QWidget* widget, TColor color) {
  const QColor qc = ToQColor(color);
  QPalette palette = widget->palette();
  if (palette.color(QPalette::WindowText) == qc && palette.color(QPalette::Text) == qc &&
      palette.color(QPalette::ButtonText) == qc)
    return;
  palette.setColor(QPalette::WindowText, qc);
  palette.setColor(QPalette::Text, qc);
  palette.setColor(QPalette::ButtonText, qc);
  widget->setPalette(palette);
}

TColor WidgetColor(const QWidget* widget) {
  return FromQColor(widget->palette().color(FaceRoles(widget).front()));
}

TColor WidgetFontColor(const QWidget* widget) {
  return FromQColor(widget->palette().color(widget->inherits("QLineEdit") ? QPalette::Text
                                                                           : QPalette::WindowText));
}
