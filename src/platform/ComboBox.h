// A combo box, editable or a drop-down list, whose change handler runs only on the
// operator's choice: setting the selection from the program, as reply handling does,
// never posts a write. An index beyond the items leaves no item selected. Its opened list
// shows every item whole.
#pragma once

#include <QComboBox>

class TComboBox : public QComboBox {
  Q_OBJECT
 public:
  enum class TStyle { csDropDown, csDropDownList };

  explicit TComboBox(QWidget* parent = nullptr);

  TStyle Style() const { return editable_ ? TStyle::csDropDown : TStyle::csDropDownList; }
  void SetStyle(TStyle style);

  void SetItems(const QStringList& items);
  QStringList Items() const;

  // Kept from the box's change signal: the link asks for it with every request, and a
  // copy here saves a walk through the box's model.
  int ItemIndex() const { return itemIndex_; }
  // Also puts the item's text back over text typed into an editable box (none: empty).
  void SetItemIndex(int index);

  QString Text() const { return currentText(); }
  // Editable boxes only: shows a text without choosing an item.
  void SetText(const QString& text);
  // The operator is typing into an editable box: it has the keyboard focus, and its text
  // was typed since the program last set the box, Enter or leaving the box. A reply then
  // leaves the box alone, as it does an edit being typed in.
  bool Entering() const;

  // The opened list is at least as wide as its widest item, so that a box drawn narrower
  // than its texts still shows each of them whole when the operator chooses.
  void showPopup() override;

 signals:
  void userChanged();

 private:
  bool editable_ = true;
  int itemIndex_ = -1;
  bool typed_ = false;
};
