// The calibration dialog TUNE: created hidden at start-up, third of the five windows.
#pragma once

#include <QWidget>

struct TModule;

class TTUNE : public QWidget {
  Q_OBJECT
 public:
  explicit TTUNE(TModule& module, QWidget* parent = nullptr);
  ~TTUNE() override;

 private:
  TModule& module_;
};
