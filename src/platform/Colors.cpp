#include "platform/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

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

// The palette colour a control shows as its face: the base of edit fields, the window
// of everything else.
QPalette::ColorRole FaceRole(const QWidget* widget) {
  return widget->inherits("QLineEdit") || widget->inherits("QAbstractSpinBox") ||
                 widget->inherits("QComboBox")
             ? QPalette::Base
             : QPalette::Window;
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
  if (widget->autoFillBackground() && palette.color(QPalette::Window) == qc &&
      palette.color(QPalette::Base) == qc && palette.color(QPalette::Button) == qc)
    return;
  palette.setColor(QPalette::Window, qc);
  palette.setColor(QPalette::Base, qc);
  palette.setColor(QPalette::Button, qc);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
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
  return FromQColor(widget->palette().color(FaceRole(widget)));
}

TColor WidgetFontColor(const QWidget* widget) {
  return FromQColor(widget->palette().color(widget->inherits("QLineEdit") ? QPalette::Text
                                                                           : QPalette::WindowText));
}
