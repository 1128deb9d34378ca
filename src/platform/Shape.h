// A lamp: a circle or rounded square filled with its brush colour, with or without an
// outline. The connection lamp and its black base are shapes.
#pragma once

#include <QWidget>

#include "platform/Colors.h"

enum class TShapeType { stRectangle, stRoundSquare, stCircle };

class TShape : public QWidget {
  Q_OBJECT
 public:
  explicit TShape(QWidget* parent = nullptr);

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape);

  TColor BrushColor() const { return brush_; }
  void SetBrushColor(TColor color);

  bool PenVisible() const { return penVisible_; }
  void SetPenVisible(bool visible);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TShapeType shape_ = TShapeType::stRectangle;
  TColor brush_ = clWhite;
  bool penVisible_ = true;
};
