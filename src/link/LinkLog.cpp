#include "link/LinkLog.h"

// Warnings and above by default: the frame messages are debug messages.
Q_LOGGING_CATEGORY(lcLink, "kvx.link", QtWarningMsg)
