/*
 * Asks for a file path, either through a modal Qt dialog or from a queue of prepared answers. Open
 * and save share one helper in each variant, and a cancelled dialog comes back as nullopt. The
 * recording variant notes the request before it takes an answer, so cancelled dialogs are logged
 * too.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace {

// "Text files (*.txt)|*.TXT" to Qt's "Text files (*.txt *.TXT)".
QString QtFilter(const QString& filter) {
  const int bar = filter.indexOf('|');
  // Without a bar the text is passed on as it stands.
  if (bar < 0) return filter;
  QString description = filter.left(bar);
  const QString patterns = filter.mid(bar + 1).replace(';', ' ');
  // The description's own parenthesis is cut off, because Qt reads the patterns from parentheses.
  const int open = description.indexOf('(');
  if (open >= 0) description = description.left(open).trimmed();
  // Patterns go in as written and in lower case, since name matching can be case-sensitive:
  // "*.TXT;*.CSV" becomes "*.TXT *.CSV *.txt *.csv".
  return description + " (" + patterns + " " + patterns.toLower() + ")";
}

std::optional<QString> Run(QWidget* parent, bool save, const QString& filter,
                           const QString& defaultExt) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);  // a missing file gets its own message
  dialog.setNameFilter(QtFilter(filter));
  dialog.setDefaultSuffix(defaultExt);
  // The save asks its own overwrite question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> TQtFileDialogs::OpenFileName(const QString& filter, const QString& defaultExt) {
  return Run(parent_, false, filter, defaultExt);
}

std::optional<QString> TQtFileDialogs::SaveFileName(const QString& filter, const QString& defaultExt) {
  return Run(parent_, true, filter, defaultExt);
}

std::optional<QString> TRecordingFileDialogs::Next() {
  // An exhausted queue answers just like a queued Cancel().
  if (answers_.empty()) return std::nullopt;
  auto a = answers_.front();
  answers_.pop_front();
  return a;
}

std::optional<QString> TRecordingFileDialogs::OpenFileName(const QString& filter,
                                                           const QString& defaultExt) {
  Shown.push_back({false, filter, defaultExt});
  return Next();
}

std::optional<QString> TRecordingFileDialogs::SaveFileName(const QString& filter,
                                                           const QString& defaultExt) {
  Shown.push_back({true, filter, defaultExt});
  return Next();
}
