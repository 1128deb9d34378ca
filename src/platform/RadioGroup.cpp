/*
 * Keeps a set of exclusive radio buttons in step with one chosen index. An operator's click and
 * SetItemIndex both check a button and meet in ButtonToggled, which records the index and raises
 * groupClicked. Clearing the choice bypasses it, with updating_ set to hold it back. New items, a
 * new column count and a resize all end in Arrange, which places the buttons.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QPainter>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  connect(group_, &QButtonGroup::idToggled, this, &TRadioGroup::ButtonToggled);
}

void TRadioGroup::SetItems(const QStringList& items) {
  updating_ = true;
  for (QRadioButton* b : buttons_) {
    group_->removeButton(b);
    delete b;
  }
  buttons_.clear();
  items_ = items;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    // The id is the item's position, so ButtonToggled can store it as itemIndex_ unchanged.
    group_->addButton(b, i);
    buttons_.push_back(b);
    b->show();
  }
  updating_ = false;
  itemIndex_ = -1;
  Arrange();
}

void TRadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  Arrange();
}

QRadioButton* TRadioGroup::Button(int index) const {
  return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= int(buttons_.size())) index = -1;
  if (index == itemIndex_) return;
  if (index < 0) {
    // An exclusive group cannot uncheck its last button.
    updating_ = true;
    group_->setExclusive(false);
    // itemIndex_ is at least 0 here, since -1 would have equalled index and returned above.
    buttons_[size_t(itemIndex_)]->setChecked(false);
    group_->setExclusive(true);
    updating_ = false;
    itemIndex_ = -1;
    emit groupClicked();
    return;
  }
  buttons_[size_t(index)]->setChecked(true);  // ButtonToggled records it and raises the click
}

void TRadioGroup::ButtonToggled(int id, bool checked) {
  // A change of choice toggles two buttons, the old one off and the new one on; only the second
  // counts.
  if (updating_ || !checked || id == itemIndex_) return;
  itemIndex_ = id;
  emit groupClicked();
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  Arrange();
}

void TRadioGroup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm(font());
  // The frame's top runs through the middle of the caption's height; the 2 pixels left at right
  // and bottom make room for the light line shifted by one.
  const QRect frame = rect().adjusted(0, fm.height() / 2, -2, -2);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(frame);
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(frame.translated(1, 1));
  if (title().isEmpty()) return;
  const QRect caption(6, 0, fm.horizontalAdvance(title()) + 4, fm.height());
  p.fillRect(caption, palette().color(QPalette::Window));
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                           QPalette::WindowText));
  p.drawText(caption, Qt::AlignCenter, title());
}

// Items fill the first column top to bottom, then the next; the rows share the height
// below the caption.
void TRadioGroup::Arrange() {
  if (buttons_.empty()) return;
  const int count = int(buttons_.size());
  // Rounded up: 5 items in 2 columns give 3 per column, so item 3 starts the second column.
  const int perColumn = (count + columns_ - 1) / columns_;
  const int top = QFontMetrics(font()).height();
  const int left = 8;
  const int columnWidth = std::max(1, (width() - left) / columns_);
  const int rowHeight = std::max(1, (height() - top - 3) / perColumn);
  const int buttonHeight = std::min(rowHeight, buttons_[0]->sizeHint().height());
  for (int i = 0; i < count; ++i) {
    const int y = top + (i % perColumn) * rowHeight + (rowHeight - buttonHeight) / 2;
    buttons_[size_t(i)]->setGeometry(left + (i / perColumn) * columnWidth, y, columnWidth - 2,
                                     buttonHeight);
  }
}
