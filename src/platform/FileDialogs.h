// The open and save dialogs behind one interface, so that tests can answer them. The
// filter is written as "Text files (*.txt)|*.TXT": a description, "|", the patterns.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // The chosen path (the default extension added to a name without one); nullopt when
  // cancelled.
  virtual std::optional<QString> OpenFileName(const QString& filter, const QString& defaultExt) = 0;
  virtual std::optional<QString> SaveFileName(const QString& filter, const QString& defaultExt) = 0;
};

class TQtFileDialogs : public IFileDialogs {
 public:
  explicit TQtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<QString> OpenFileName(const QString& filter, const QString& defaultExt) override;
  std::optional<QString> SaveFileName(const QString& filter, const QString& defaultExt) override;

 private:
  QWidget* parent_;
};

// Records every dialog and answers from a queue of paths (empty: cancelled).
class TRecordingFileDialogs : public IFileDialogs {
 public:
  struct TShown {
    bool Save;
    QString Filter;
    QString DefaultExt;
  };
  std::optional<QString> OpenFileName(const QString& filter, const QString& defaultExt) override;
  std::optional<QString> SaveFileName(const QString& filter, const QString& defaultExt) override;

  void Answer(const QString& path) { answers_.push_back(path); }
  void Cancel() { answers_.push_back(std::nullopt); }
  std::vector<TShown> Shown;

 private:
  std::optional<QString> Next();
  std::deque<std::optional<QString>> answers_;
};
