// The controls of one window by object name. The logic finds controls by a prefix and a
// channel number ("PV" + 3) and the layouts spell some names in other letter cases
// ("CH3OUT2" for "CH3Out2"), so every lookup ignores case.
// A control's Tag, which shared handlers use to tell their senders apart, is the int
// dynamic property "Tag".
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <vector>

class TControlIndex {
 public:
  // Registers a control under its object name; a second control of the same name
  // (in any letter case) is a layout fault and throws std::logic_error.
  void Add(QWidget* control);

  QWidget* Find(const QString& name) const;
  QWidget* Find(const QString& prefix, int channel) const {
    return Find(prefix + QString::number(channel));
  }

  // The control of that name if it is of kind T, else nullptr.
  template <class T>
  T* Get(const QString& name) const {
    return qobject_cast<T*>(Find(name));
  }
  template <class T>
  T* Get(const QString& prefix, int channel) const {
    return qobject_cast<T*>(Find(prefix, channel));
  }
  // As Get, for a control the window cannot do without: its absence is a layout fault
  // and throws std::logic_error.
  template <class T>
  T* Require(const QString& name) const {
    T* control = Get<T>(name);
    if (!control) throw std::logic_error("window lacks control " + name.toStdString());
    return control;
  }

  int Count() const { return int(order_.size()); }
  // In the order of registration.
  const std::vector<QWidget*>& All() const { return order_; }

 private:
  QHash<QString, QWidget*> byName_;
  std::vector<QWidget*> order_;
};

void SetTag(QObject* control, int tag);
// 0 for a control without a Tag.
int TagOf(const QObject* control);
