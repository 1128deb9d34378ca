/*
 * Filters one control's events and hands each left double click to the handler, consuming it.
 */
#include "forms/DoubleClickRelay.h"

#include <QEvent>
#include <QMouseEvent>

TDoubleClickRelay::TDoubleClickRelay(QObject* control, std::function<void(QObject*)> handler)
    : QObject(control), handler_(std::move(handler)) {
  control->installEventFilter(this);
}

bool TDoubleClickRelay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    handler_(watched);
    return true;  // the container underneath must not report it a second time
  }
  // Single presses and other buttons' double clicks go on to the control as usual.
  return false;
}
