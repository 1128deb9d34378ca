#include "platform/DesignFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

bool LoadDesignFonts(const QString& dir) {
  bool all = true;
  for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
    const QString path = QDir(dir).filePath(file);
    // Regular files only: a font file is read whole.
    all = QFileInfo(path).isFile() && QFontDatabase::addApplicationFont(path) >= 0 && all;
  }
  return all;
}
