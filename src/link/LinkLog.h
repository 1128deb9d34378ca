// The link's log: every frame sent and received, as hex, and every dropped reply with its
// fault. Silent unless switched on, e.g. QT_LOGGING_RULES="kvx.link.debug=true"; while it
// is off, qCDebug(lcLink) tests one flag and builds no text.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLink)
