// A panel with a caption, a face colour, a font colour and a bevel, that reports clicks
// and double clicks. The channel buttons, the unit switch, the port captions and the
// plain group sub-panels are all panels of this kind; a panel may hold child controls.
// Every setter skips an unchanged value, so refreshing from a reply repaints only the
// panels that really change.
#pragma once

#include <QFrame>
#include <QString>

#include "platform/Colors.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TCaptionAlign { taCenter, taLeftJustify, taRightJustify };

class TClickPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TClickPanel(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  TColor Color() const { return color_; }
  void SetColor(TColor color);

  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);

  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);

  TCaptionAlign Alignment() const { return alignment_; }
  void SetAlignment(TCaptionAlign alignment);

  // Counts real repaint requests; lets tests see that an unchanged value draws nothing.
  int UpdateCount() const { return updates_; }

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Changed();

  QString caption_;
  TColor color_ = clBtnFace;
  TColor fontColor_ = clWindowText;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  int bevelWidth_ = 1;
  TCaptionAlign alignment_ = TCaptionAlign::taCenter;
  bool pressed_ = false;
  int updates_ = 0;
};
