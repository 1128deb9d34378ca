// A captioned group of exclusive choices laid out in columns, filled column by column.
// Whenever ItemIndex changes, by the operator or by the program, groupClicked is
// raised; choosing the item that is already chosen raises nothing. ItemIndex -1 means
// no choice.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit TRadioGroup(QWidget* parent = nullptr);

  QString Caption() const { return title(); }
  void SetCaption(const QString& caption) { setTitle(caption); }

  QStringList Items() const { return items_; }
  void SetItems(const QStringList& items);

  int Columns() const { return columns_; }
  void SetColumns(int columns);

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);

  QRadioButton* Button(int index) const;

 signals:
  void groupClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The caption sits on the frame line, so that small groups keep room for a row.
  void paintEvent(QPaintEvent* event) override;

 private:
  void Arrange();
  void ButtonToggled(int id, bool checked);

  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
  QStringList items_;
  int columns_ = 1;
  int itemIndex_ = -1;
  bool updating_ = false;
};
