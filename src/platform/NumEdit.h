// A one-line edit box whose key presses go to one handler before the box handles them,
// as (sender, key character), Enter being 13. The handler may swallow the key by setting
// it to 0 or replace it by another character. Text set by the program raises nothing.
#pragma once

#include <QLineEdit>
#include <functional>

class TNumEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TNumEdit(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  // Leaves an unchanged text alone, so a reply that repeats the value repaints nothing.
  void SetText(const QString& text);

  // Shows every typed character as '#'.
  void SetPasswordMask();

  std::function<void(QObject* sender, char& key)> OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
