// Which event dispatcher the Qt event loop runs on. Glib's, Qt's default on Linux, goes
// through several layers of its own on every wake-up, and the link wakes the loop for
// every reply; Qt's own UNIX dispatcher does the same work with much less. Nothing in
// these programs needs glib's loop (no GTK dialogs), so they take Qt's. Call before the
// application object is made; a QT_NO_GLIB already set by the user stands.
#pragma once

#include <QtGlobal>

inline void UseQtEventDispatcher() {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}
