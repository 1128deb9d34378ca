// The lock-code dialog SECRET: created hidden at start-up, fourth of the five windows.
#pragma once

#include <QWidget>

struct TModule;

class TSECRET : public QWidget {
  Q_OBJECT
 public:
  explicit TSECRET(TModule& module, QWidget* parent = nullptr);
  ~TSECRET() override;

 private:
  TModule& module_;
};
