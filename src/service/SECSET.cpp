#include "service/SECSET.h"

#include "app/Module.h"

TSECRET::TSECRET(TModule& module, QWidget* parent)
    : QWidget(parent, Qt::Window), module_(module) {
  setObjectName("SECRET");
  setWindowTitle("SECRET SETUP");
  resize(354, 357);
  move(0, 0);
  module_.SECRET = this;
}

TSECRET::~TSECRET() {
  if (module_.SECRET == this) module_.SECRET = nullptr;
}
