/*
 * Builds the ramp/soak editor window: a hand-made grid and curve label, then the buttons and edit
 * page from a table of families. Wire connects the table's controls to the handlers according to
 * widget kind and handler id, while two event-filter relays cover what a plain signal does not
 * give: key presses in the hour list and exactly one report for each cell choice in the grid. The
 * grid relay is created last, so selecting the first cell during the build is not reported. With
 * null handlers the window is built but stays unconnected.
 */
#include "forms/ProgForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "forms/ComboItems.h"
#include "link/EventBoundary.h"
#include "platform/ComboBox.h"
#include "platform/KeyChars.h"
#include "platform/SpinEdit.h"

namespace {

using K = TControlKind;

// These ids have meaning only for the Wire function below. The main window numbers its own
// handlers from the same start, so 1 is hReadSBtClick here and hRangeHi1KeyPress there; the two
// sets must not be mixed.
enum {
  hNone,
  hReadSBtClick,
  hReadFBtClick,
  hSaveFBtClick,
  hWrBtClick,
  hEditPBtClick,
  hRetBtClick,
  hPOKBtClick,
  hTimeHourKeyPress,
  hTimeMinChange,
  hProgStartChange,
};

constexpr const char* MaxSteps[] = {"0", "1", "2", "3", "4", "5", "6", "7"};
// Each text equals its position in the list, so the selected index is the hour itself, 0 to 15.
constexpr const char* Hours[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                 "8", "9", "10", "11", "12", "13", "14", "15"};
// Captions count from 1 but list positions from 0: index 0 shows Channel 1. The pattern and step
// lists below have no such shift.
constexpr const char* Channels[] = {"Channel 1", "Channel 2", "Channel 3", "Channel 4",
                                    "Channel 5", "Channel 6", "Channel 7", "Channel 8"};
constexpr const char* Patterns[] = {"Pattern 0", "Pattern 1", "Pattern 2", "Pattern 3",
                                    "Pattern 4", "Pattern 5", "Pattern 6", "Pattern 7"};
constexpr const char* Steps[] = {"Step 0", "Step 1", "Step 2", "Step 3",
                                 "Step 4", "Step 5", "Step 6", "Step 7"};

// A command button of the column at the left.
constexpr TFamily Button(TFamily f) {
  // These assignments overwrite whatever the row gave, so a row sets only name, Y, text and
  // handler. Rows lie 31 pixels apart, which leaves a gap of 6 below each 25-pixel button.
  f.Kind = K::Button;
  f.X = 8;
  f.W = 75;
  f.H = 25;
  return f;
}

// A caption panel of the edit page.
constexpr TFamily Caption(TFamily f) {
  // With EditBox as parent, X and Y count from the group box's corner, not the window's. EditBox
  // lies at 4, 224, so a caption at 8, 20 appears at 12, 244 in the window.
  f.Kind = K::Panel;
  f.Parent = "EditBox";
  return f;
}

// A list of the edit page.
constexpr TFamily List(TFamily f) {
  // StepLink, MaxStep and TimeHour, together with the SPEdit field, cover nearly the same spot (Y
  // 36 to 38) and all start hidden. Showing one means hiding the others. An ItemIndex of -1 starts
  // a list with nothing selected.
  f.Kind = K::DropList;
  f.Parent = "EditBox";
  return f;
}

// Parents before children; controls sharing a place follow each other.
constexpr TFamily Families[] = {
    Button({.Name = "ReadSBt", .Y = 24, .Text = "Read Setting", .Handler = hReadSBtClick}),
    Button({.Name = "ReadFBt", .Y = 55, .Text = "Read File", .Handler = hReadFBtClick}),
    Button({.Name = "SaveFBt", .Y = 86, .Text = "Save to ...", .Handler = hSaveFBtClick}),
    Button({.Name = "WrBt", .Y = 117, .Text = "Write", .Handler = hWrBtClick}),
    Button({.Name = "EditPBt", .Y = 148, .Text = "Edit", .Handler = hEditPBtClick}),
    Button({.Name = "RetBt", .Y = 179, .Text = "Back", .Handler = hRetBtClick}),
    {.Name = "EditBox", .Kind = K::GroupBox, .X = 4, .Y = 224, .W = 89, .H = 307,
     .Text = "Edit Page"},
    Caption({.Name = "StepLinkLb", .X = 8, .Y = 20, .W = 73, .H = 18, .Text = "Pattern",
             .Visible = false}),
    List({.Name = "StepLink", .X = 8, .Y = 38, .W = 73, .H = 18, .Items = StepLinkItems,
          .ItemIndex = -1, .Visible = false}),
    List({.Name = "MaxStep", .X = 8, .Y = 38, .W = 73, .H = 22, .Items = MaxSteps, .ItemIndex = 0,
          .Visible = false}),
    {.Name = "SPEdit", .Kind = K::Edit, .Parent = "EditBox", .X = 8, .Y = 37, .W = 73, .H = 21,
     .Text = "0", .Visible = false},
    Caption({.Name = "TimeHourLB", .X = 8, .Y = 20, .W = 73, .H = 17, .Text = "Hour",
             .Visible = false}),
    List({.Name = "TimeHour", .X = 8, .Y = 36, .W = 73, .H = 22, .Items = Hours, .ItemIndex = 0,
          .Visible = false, .Handler = hTimeHourKeyPress}),
    Caption({.Name = "TimeMinLb", .X = 8, .Y = 64, .W = 73, .H = 18, .Text = "Minute",
             .Visible = false}),
    {.Name = "TimeMin", .Kind = K::SpinEdit, .Parent = "EditBox", .X = 8, .Y = 81, .W = 73,
     .H = 22, .Text = "0", .Min = 0, .Max = 59, .MaxLength = 2, .Visible = false,
     .Handler = hTimeMinChange},
    {.Name = "POKBt", .Kind = K::Button, .Parent = "EditBox", .X = 3, .Y = 109, .W = 73, .H = 25,
     .Text = "Enter", .Handler = hPOKBtClick},
    Caption({.Name = "ChooseChannelLB", .X = 3, .Y = 173, .W = 83, .H = 22,
             .Text = "Choose Channel"}),
    List({.Name = "ChooseChannel", .X = 3, .Y = 194, .W = 80, .H = 20, .TagBase = 0,
          .Items = Channels, .ItemIndex = -1, .Handler = hProgStartChange}),
    Caption({.Name = "StartPLB", .X = 4, .Y = 220, .W = 80, .H = 22, .Text = "Start Pattern0"}),
    List({.Name = "ProgStart", .X = 4, .Y = 238, .W = 80, .H = 20, .TagBase = 1, .Items = Patterns,
          .ItemIndex = 0, .Handler = hProgStartChange}),
    Caption({.Name = "StartStepLb", .X = 3, .Y = 264, .W = 80, .H = 22, .Text = "Start Step0"}),
    List({.Name = "ProgStartStep", .X = 8, .Y = 287, .W = 80, .H = 20, .TagBase = 2, .Items = Steps,
          .ItemIndex = 0, .Handler = hProgStartChange}),
    {.Name = "UpLoadLabelP", .Kind = K::Label, .X = 104, .Y = 436, .W = 105, .H = 17,
     .Text = "Reading Now", .Color = clGreen, .FontColor = clWhite, .Font = TFontId::Bold,
     .Align = TCaptionAlign::taCenter, .Visible = false},
    {.Name = "UpLoadBarP", .Kind = K::Gauge, .X = 207, .Y = 436, .W = 477, .H = 17, .Min = 0,
     .Max = 100, .FontColor = clBlue, .Visible = false},
};

// The hour list's key presses: Enter reaches the handler, every key goes on.
class TKeyPressRelay : public QObject {
 public:
  // The target becomes the parent, so Qt deletes the relay together with the list. The handler
  // pointer is only borrowed and must live at least as long.
  TKeyPressRelay(QWidget* target, IProgHandlers* h) : QObject(target), h_(h) {
    target->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Keys without text, such as arrows or a lone Shift, are skipped; this also keeps at(0)
      // below from reading an empty array. Every other key reaches the handler, not just Enter,
      // and both Enter keys arrive as EnterKey.
      if (!key->text().isEmpty() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        char c = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                     ? EnterKey
                     : key->text().toLatin1().at(0);
        Guarded(h_, [&] { h_->TimeHourKeyPress(watched, c); });
      }
    }
    // Returning false lets the list process the key as usual. The handler's change to c is
    // dropped, so setting it to 0 does not swallow the key here.
    return false;
  }

 private:
  IProgHandlers* h_;
};

// The grid's cell choice reaches ProgTableClick once per choice: every change of the
// current cell (a press, a click drifting to another cell, a drag, the arrow keys, Tab),
// and a click on the current cell, which loads it again. A click whose press already
// moved the current cell has been reported by that move.
class TCurrentCellRelay : public QObject {
 public:
  TCurrentCellRelay(QTableWidget* grid, IProgHandlers* h) : QObject(grid), grid_(grid), h_(h) {
    // A scroll area receives its mouse events on the viewport, so a filter on the grid itself
    // would miss the presses. The filter runs before the grid handles the press, so the flag is
    // cleared before the current cell can move.
    grid->viewport()->installEventFilter(this);
    // Pressing a new cell clears the flag, the move sets it and reports, and the click that
    // follows on release finds it set and stays silent. Pressing the current cell causes no move,
    // so the click reports. Changes made by code, such as setCurrentCell, are reported too.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
      movedSincePress_ = true;
      Report();
    });
    connect(grid, &QTableWidget::cellClicked, this, [this](int, int) {
      if (!movedSincePress_) Report();
    });
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // The second press of a double-click arrives as its own event type. Without it here, a move
    // made by the first press would still count and silence the second click.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      movedSincePress_ = false;
    return false;
  }

 private:
  // Only the grid is passed on, so the handler has to read the chosen cell from the grid's current
  // row and column.
  void Report() { Guarded(h_, [&] { h_->ProgTableClick(grid_); }); }

  QTableWidget* grid_;
  IProgHandlers* h_;
  bool movedSincePress_ = false;
};

// The order of the branches matters. The hour list is a drop list as well, so its id must be
// tested before the combo box branch, which sends any combo to ProgStartChange. A new list with a
// handler of its own needs a branch ahead of that one.
void Wire(IProgHandlers* h, QWidget* w, const TFamily& f) {
  const int id = f.Handler;
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    QObject::connect(b, &QPushButton::clicked, b, [h, b, id] {
      Guarded(h, [&] {
        switch (id) {
          case hReadSBtClick: h->ReadSBtClick(b); break;
          case hReadFBtClick: h->ReadFBtClick(b); break;
          case hSaveFBtClick: h->SaveFBtClick(b); break;
          case hWrBtClick: h->WrBtClick(b); break;
          case hEditPBtClick: h->EditPBtClick(b); break;
          case hRetBtClick: h->RetBtClick(b); break;
          case hPOKBtClick: h->POKBtClick(b); break;
          default: break;
        }
      });
    });
  } else if (id == hTimeHourKeyPress) {
    new TKeyPressRelay(w, h);
  } else if (auto* s = qobject_cast<TSpinEdit*>(w)) {
    QObject::connect(s, &TSpinEdit::Changed, s,
                     [h, s] { Guarded(h, [&] { h->TimeMinChange(s); }); });
  } else if (auto* c = qobject_cast<TComboBox*>(w)) {
    // One handler serves the channel, start pattern and start step lists, whose rows differ in
    // TagBase 0, 1 and 2; the sender is passed so that it can tell them apart.
    QObject::connect(c, &TComboBox::userChanged, c,
                     [h, c] { Guarded(h, [&] { h->ProgStartChange(c); }); });
  }
}

QTableWidget* BuildGrid(QWidget* window) {
  auto* grid = new QTableWidget(20, 9, window);
  grid->setObjectName("ProgTable");
  grid->setGeometry(96, 8, 600, 422);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setWordWrap(false);
  grid->setTextElideMode(Qt::ElideNone);  // a long header is cut at the cell edge
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  // The minimum must be lowered before the sizes are set, because Qt raises a smaller row or
  // column to the header's minimum.
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setMinimumSectionSize(1);
  for (int c = 0; c < 9; ++c) grid->setColumnWidth(c, ProgColumnWidth);
  for (int r = 0; r < 20; ++r) grid->setRowHeight(r, ProgRowHeight);
  const QBrush face = QApplication::palette().brush(QPalette::Button);
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 9; ++c) {
      // Every one of the 180 cells gets an item, so later code can fetch any cell without a null
      // check as long as none is removed. The table takes ownership in setItem.
      auto* item = new QTableWidgetItem();
      if (r == 0 || c == 0) {
        // The fixed row and column: headers the cursor never lands on.
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(face);
        // An item without flags is drawn as disabled, so the black text is set explicitly to keep
        // the headers from turning grey.
        item->setForeground(QBrush(Qt::black));
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      grid->setItem(r, c, item);
    }
  }
  // Cell 1, 1 is the first one outside the fixed row and column.
  grid->setCurrentCell(1, 1);
  return grid;
}

}  // namespace

std::span<const TFamily> ProgFamilies() { return Families; }

void BuildProgForm(QWidget* window, TControlIndex& index, IProgHandlers* handlers) {
  if (window->objectName().isEmpty()) window->setObjectName("Prog");
  window->setWindowTitle("Ramp/Soak function Editor");
  window->resize(ProgClientWidth, ProgClientHeight);
  window->setFont(FontOf(TFontId::Window));

  QTableWidget* grid = BuildGrid(window);
  // The grid and the curve are not in the family table, so they are added to the index by hand to
  // be found by name like the rest.
  index.Add(grid);
  auto* curve = new QLabel(window);
  curve->setObjectName("ProgCurve");
  curve->setGeometry(94, 436, 593, 95);
  curve->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  curve->hide();
  index.Add(curve);

  TWire wire;
  if (handlers) wire = [handlers](QWidget* w, const TFamily& f, int) { Wire(handlers, w, f); };
  BuildFamilies(window, index, Families, wire);
  // The progress display lies over the curve.
  index.Get<QWidget>("UpLoadLabelP")->raise();
  // The label ends at 104 + 105 = 209 and the bar starts at 207, so the bar, raised last, covers
  // the label's last two pixels. Raising does not show them; both stay hidden.
  index.Get<QWidget>("UpLoadBarP")->raise();
  // Saving, writing and editing start disabled, while the two read buttons and Back can be used at
  // once.
  for (const char* name : {"SaveFBt", "WrBt", "EditPBt"}) index.Get<QWidget>(name)->setEnabled(false);

  if (handlers) new TCurrentCellRelay(grid, handlers);
}
