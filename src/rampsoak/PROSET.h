// The ramp/soak editor Prog: created hidden at start-up, last of the five windows;
// "Program Setup" shows it.
#pragma once

#include <QWidget>

struct TModule;

class TProg : public QWidget {
  Q_OBJECT
 public:
  explicit TProg(TModule& module, QWidget* parent = nullptr);
  ~TProg() override;

 private:
  TModule& module_;
};
