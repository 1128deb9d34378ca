// The typeface the windows are laid out for: Tahoma, regular and bold. Debian's fonts-wine
// ships metric-compatible files outside the system's font folders, so the program loads
// them itself at start; without them the forms' fallback families stand in.
#pragma once

#include <QString>

// Where fonts-wine installs them.
inline constexpr const char* DesignFontDir = "/usr/share/wine/fonts";

// Adds tahoma.ttf and tahomabd.ttf of dir as application fonts (after the application
// object exists). True when both were added; a missing or unreadable file is skipped.
bool LoadDesignFonts(const QString& dir = DesignFontDir);
