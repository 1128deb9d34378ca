#include "service/KVXSET.h"

#include "app/Module.h"

TTUNE::TTUNE(TModule& module, QWidget* parent) : QWidget(parent, Qt::Window), module_(module) {
  setObjectName("TUNE");
  setWindowTitle("TUNE SETUP");
  resize(346, 369);
  move(0, 0);
  module_.TUNE = this;
}

TTUNE::~TTUNE() {
  if (module_.TUNE == this) module_.TUNE = nullptr;
}
