#include "platform/ComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
  itemIndex_ = currentIndex();
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { itemIndex_ = index; });
  SetStyle(TStyle::csDropDown);
  connect(this, &QComboBox::activated, this, [this](int) { emit userChanged(); });
}

void TComboBox::SetStyle(TStyle style) {
  editable_ = style == TStyle::csDropDown;
  setEditable(editable_);
  // Typed text is never added to the list: only the items are register values.
  setInsertPolicy(QComboBox::NoInsert);
  if (!editable_) return;
  setCompleter(nullptr);
  // The line edit is made anew whenever the box becomes editable.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
  // Enter or leaving the box hands the entry over: the next read shows the item again.
  connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { typed_ = false; });
}

bool TComboBox::Entering() const { return editable_ && typed_ && hasFocus(); }

void TComboBox::SetItems(const QStringList& items) {
  clear();
  addItems(items);
  setCurrentIndex(-1);
}

QStringList TComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items << itemText(i);
  return items;
}

void TComboBox::SetItemIndex(int index) {
  typed_ = false;
  if (index < 0 || index >= count()) index = -1;
  if (index == currentIndex()) {
    // An editable box may show typed text over the chosen item, or while none is chosen:
    // it is compared with what the box shows, and the item's text (or none) put back.
    if (editable_) {
      const QString shown = index < 0 ? QString() : itemText(index);
      if (currentText() != shown) setEditText(shown);
    }
    return;
  }
  setCurrentIndex(index);
  if (index < 0 && editable_) setEditText(QString());
}

void TComboBox::SetText(const QString& text) {
  typed_ = false;
  if (editable_) setEditText(text);
}

void TComboBox::showPopup() {
  QAbstractItemView* list = view();
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  if (count() > maxVisibleItems()) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  list->setMinimumWidth(width);
  QComboBox::showPopup();
}
