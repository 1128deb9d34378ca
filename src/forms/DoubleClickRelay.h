// Reports double clicks on a control that has no double-click signal of its own (a
// label, an edit box) to a handler. The double click ends there: it does not reach
// the panel the control lies in.
#pragma once

#include <QObject>
#include <functional>

class TDoubleClickRelay : public QObject {
  Q_OBJECT
 public:
  // Installs itself on control and lives as long as it.
  TDoubleClickRelay(QObject* control, std::function<void(QObject* sender)> handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(QObject*)> handler_;
};
