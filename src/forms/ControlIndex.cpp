/*
 * Registers controls under their lower-cased object names, so Find, which lowers its argument too,
 * matches whatever the letter case; a control must have its name before Add.
 */
#include "forms/ControlIndex.h"

#include <QVariant>
#include <stdexcept>

void TControlIndex::Add(QWidget* control) {
  const QString key = control->objectName().toLower();
  if (key.isEmpty()) throw std::logic_error("control without a name");
  if (byName_.contains(key))
    throw std::logic_error("two controls named " + control->objectName().toStdString());
  byName_.insert(key, control);
  // Reached only when both checks passed, so map and list hold the same controls.
  order_.push_back(control);
}

QWidget* TControlIndex::Find(const QString& name) const {
  return byName_.value(name.toLower(), nullptr);
}

void SetTag(QObject* control, int tag) { control->setProperty("Tag", tag); }

int TagOf(const QObject* control) { return control ? control->property("Tag").toInt() : 0; }
