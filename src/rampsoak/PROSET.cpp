#include "rampsoak/PROSET.h"

#include "app/Module.h"

TProg::TProg(TModule& module, QWidget* parent) : QWidget(parent, Qt::Window), module_(module) {
  setObjectName("Prog");
  setWindowTitle("Ramp/Soak function Editor");
  resize(692, 561);
  module_.Prog = this;
}

TProg::~TProg() {
  if (module_.Prog == this) module_.Prog = nullptr;
}
