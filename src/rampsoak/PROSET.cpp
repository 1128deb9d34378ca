/*
 * Runs the ramp/soak editing window over the program held in module_.Program. Clicking a grid cell
 * picks the editor for its row; confirming stores the entry in the program, rewrites the cell and
 * redraws the curve from the selected start pattern and step. Controller transfers are handed to
 * module_.Transfer, which reports back through the view methods here, while file loads and saves
 * run in place. The constructor must find the controls before it registers with the module, and
 * FormShow must have run before a curve can be drawn.
 */
#include "rampsoak/PROSET.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>

#include "app/Main.h"
#include "app/Module.h"
#include "forms/MainProgForm.h"
#include "link/FileErrors.h"
#include "link/ReadableText.h"
#include "platform/ClickPanel.h"
#include "platform/ComboBox.h"
#include "platform/Gauge.h"
#include "platform/KeyChars.h"
#include "platform/SpinEdit.h"
#include "rampsoak/CellEntry.h"
#include "rampsoak/ProgCellText.h"
#include "rampsoak/ProgCurve.h"
#include "rampsoak/ProgGrid.h"
#include "rampsoak/ProgramFile.h"
#include "rampsoak/QtCurveCanvas.h"

namespace {

constexpr int DesignCurveWidth = 560;
constexpr int DesignCurveHeight = 95;
constexpr int32_t StartPatternRegister = 0x4620;
constexpr int32_t StartStepRegister = 0x4628;
constexpr int32_t MaxEditorTime = 16 * 60;  // hours 0..15 in the hour list
const QString ProgFileFilter = QStringLiteral("Text files (*.txt)|*.TXT");
const QString ProgFileExt = QStringLiteral("txt");
const QString MessageCaption = QStringLiteral("Message");

// Integer a * m / d rounded to nearest, for values that are not negative: 95 scaled from 1024 to
// 1280 is 118.75 and gives 119.
int Scaled(int a, int m, int d) { return (a * m * 2 + d) / (2 * d); }

}  // namespace

TProg::TProg(TModule& module, QWidget* parent) : QWidget(parent, Qt::Window), module_(module) {
  setObjectName("Prog");
  // Has to come before the lookups below, which take the controls from controls_ by name.
  BuildProgForm(this, controls_, this);
  table_ = controls_.Require<QTableWidget>("ProgTable");
  curve_ = controls_.Require<QLabel>("ProgCurve");
  readSBt_ = controls_.Require<QPushButton>("ReadSBt");
  readFBt_ = controls_.Require<QPushButton>("ReadFBt");
  saveFBt_ = controls_.Require<QPushButton>("SaveFBt");
  wrBt_ = controls_.Require<QPushButton>("WrBt");
  editPBt_ = controls_.Require<QPushButton>("EditPBt");
  pokBt_ = controls_.Require<QPushButton>("POKBt");
  editBox_ = controls_.Require<QWidget>("EditBox");
  stepLinkLb_ = controls_.Require<TClickPanel>("StepLinkLb");
  timeHourLb_ = controls_.Require<TClickPanel>("TimeHourLB");
  timeMinLb_ = controls_.Require<TClickPanel>("TimeMinLb");
  startPLb_ = controls_.Require<TClickPanel>("StartPLB");
  startStepLb_ = controls_.Require<TClickPanel>("StartStepLb");
  stepLink_ = controls_.Require<TComboBox>("StepLink");
  maxStep_ = controls_.Require<TComboBox>("MaxStep");
  timeHour_ = controls_.Require<TComboBox>("TimeHour");
  chooseChannel_ = controls_.Require<TComboBox>("ChooseChannel");
  progStart_ = controls_.Require<TComboBox>("ProgStart");
  progStartStep_ = controls_.Require<TComboBox>("ProgStartStep");
  spEdit_ = controls_.Require<QLineEdit>("SPEdit");
  timeMin_ = controls_.Require<TSpinEdit>("TimeMin");
  upLoadLabelP_ = controls_.Require<QLabel>("UpLoadLabelP");
  upLoadBarP_ = controls_.Require<TGauge>("UpLoadBarP");

  // The curve is drawn at its design size and shown at the window's scale.
  image_ = QImage(curve_->size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is cleared before use. It took the label's size
  // before ScaleForm below changes that, which keeps the drawing area at design size.
  image_.fill(Qt::white);
  curve_->setScaledContents(true);

  // Laid out, as the main window is, for a screen 1024 pixels wide.
  if (QScreen* monitor = screen()) {
    const int m = monitor->geometry().width();
    if (m > 0 && m != DesignScreenWidth) {
      ScaleForm(this, m, DesignScreenWidth);
      // The table's columns and rows are set one by one from their design sizes, not from their
      // current sizes, so rounding does not add up.
      for (int c = 0; c < ProgGridColumns; ++c)
        table_->setColumnWidth(c, Scaled(ProgColumnWidth, m, DesignScreenWidth));
      for (int r = 0; r < ProgGridRows; ++r)
        table_->setRowHeight(r, Scaled(ProgRowHeight, m, DesignScreenWidth));
    }
  }

  // Registered last, when the control pointers are set, because the transfer reaches them through
  // SetCell, SetButtonEnabled and the progress methods.
  module_.Prog = this;
  module_.Transfer.SetView(this);
}

TProg::~TProg() {
  // Detached first so that the transfer keeps no pointer to a destroyed view. module_.Prog is
  // cleared only while it still names this window.
  module_.Transfer.SetView(nullptr);
  if (module_.Prog == this) module_.Prog = nullptr;
}

void TProg::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window. It must
  // not run FormShow, which would close an open edit box.
  if (!event->spontaneous()) FormShow();
}

void TProg::FormShow() {
  // Row 0 and column 0 hold the headings, so pattern p sits in column p + 1: column 1 is headed
  // "Pattern 0".
  for (int c = 1; c <= ProgPatterns; ++c) SetCell(c, 0, "Pattern " + std::to_string(c - 1));
  for (int r = 1; r < ProgGridRows; ++r) SetCell(0, r, RowHeader(r));
  editBox_->hide();
  // Until these are set both sizes are 0 and the curve code refuses to draw.
  curveWidth_ = DesignCurveWidth;
  curveHeight_ = DesignCurveHeight;
}

// --- transfers ---

void TProg::ReadSBtClick(QObject*) { module_.Transfer.ReadSBtClick(); }
void TProg::WrBtClick(QObject*) { module_.Transfer.WrBtClick(); }
void TProg::ShowProgTable() { module_.Transfer.ShowProgTable(); }

void TProg::SetCell(int col, int row, const std::string& text) {
  // A position without an item is skipped; no item is created for it.
  if (QTableWidgetItem* item = table_->item(row, col)) item->setText(QString::fromStdString(text));
}

QString TProg::CellText(int col, int row) const {
  const QTableWidgetItem* item = table_->item(row, col);
  return item ? item->text() : QString();
}

void TProg::SetButtonEnabled(TProgButton button, bool enabled) {
  QPushButton* b = nullptr;
  switch (button) {
    case TProgButton::ReadSBt: b = readSBt_; break;
    case TProgButton::ReadFBt: b = readFBt_; break;
    case TProgButton::SaveFBt: b = saveFBt_; break;
    case TProgButton::WrBt: b = wrBt_; break;
    case TProgButton::EditPBt: b = editPBt_; break;
  }
  if (b) b->setEnabled(enabled);
}

void TProg::ShowProgress(const std::string& caption) {
  upLoadLabelP_->setText(QString::fromStdString(caption));
  upLoadLabelP_->show();
  upLoadBarP_->show();
}

void TProg::SetProgress(int percent) { upLoadBarP_->SetProgress(percent); }

// The text is copied into the queued call, so the caller's string may go away before the box
// opens. With this window as the context object, Qt drops a call still pending when the window is
// destroyed.
void TProg::ShowMessage(const std::string& text) {
  // A transfer mostly ends inside reply handling: the box opens once that has returned,
  // so the scan goes on while it is open.
  QMetaObject::invokeMethod(
      this,
      [this, message = QString::fromStdString(text)] {
        // Over the editor while it is open; closed, it cannot stand in front.
        QWidget* owner = isVisible() || !module_.MainProg ? static_cast<QWidget*>(this)
                                                          : static_cast<QWidget*>(module_.MainProg);
        module_.MessageBoxes->MessageBox(owner, message, MessageCaption, MB_OK);
      },
      Qt::QueuedConnection);
}

void TProg::HideProgress() {
  // Reset while hiding, so the next transfer or file does not start with the old percentage on
  // show.
  upLoadBarP_->SetProgress(0);
  upLoadBarP_->hide();
  upLoadLabelP_->hide();
}

// --- editor ---

void TProg::EditPBtClick(QObject*) {
  // Shown before the cell is selected, because SelectEditCell gives focus and loads a value only
  // while the box is not hidden.
  editBox_->show();
  SelectEditCell();
  LoadCellEditor();
  DrawProgCurve();
}

void TProg::ProgTableClick(QObject*) { SelectEditCell(); }

// One editor of the shared place and its caption shown, the others hidden.
void TProg::ShowEditor(QWidget* editor) {
  // A time needs two boxes, hours and minutes, each with its own caption. The other rows share one
  // caption, whose text SelectEditCell sets.
  const bool time = editor == timeHour_;
  for (QWidget* w : {static_cast<QWidget*>(stepLink_), static_cast<QWidget*>(maxStep_),
                     static_cast<QWidget*>(spEdit_), static_cast<QWidget*>(timeHour_)})
    w->setVisible(w == editor);
  stepLinkLb_->setVisible(!time);
  timeHourLb_->setVisible(time);
  timeMinLb_->setVisible(time);
  timeMin_->setVisible(time);
}

void TProg::SelectEditCell() {
  // Without a current cell Qt returns -1 for both; no row branch is meant for that, and the column
  // check in LoadCellEditor and EnterCellValue then stops them.
  editCol_ = table_->currentColumn();
  editRow_ = table_->currentRow();
  const int r = editRow_;
  QWidget* focus = nullptr;
  if (r == StepMaxRow) {
    ShowEditor(maxStep_);
    stepLinkLb_->SetCaption("Step Count");
    focus = maxStep_;
  } else if (r == LoopCountRow) {
    ShowEditor(spEdit_);
    stepLinkLb_->SetCaption("Loop Count");
    focus = spEdit_;
  } else if (r == LinkPatternRow) {
    ShowEditor(stepLink_);
    stepLinkLb_->SetCaption("Link Pattern");
    focus = stepLink_;
  } else if (IsTimeRow(r)) {
    ShowEditor(timeHour_);
    focus = pokBt_;
  } else if (IsSetValueRow(r)) {
    ShowEditor(spEdit_);
    stepLinkLb_->SetCaption("Set Value");
    focus = spEdit_;
  }
  // With the edit box hidden a click only remembers the cell and prepares its editor; EditPBtClick
  // opens the box and loads the value.
  if (focus && !editBox_->isHidden()) {
    focus->setFocus();
    LoadCellEditor();
  }
}

void TProg::LoadCellEditor() {
  const int p = editCol_ - 1, r = editRow_;
  // Column 0 is the heading column and gives p = -1, which would index before the program's
  // arrays.
  if (p < 0 || p >= ProgPatterns) return;
  const TRampSoakProgram& prog = module_.Program;
  if (r == StepMaxRow) {
    maxStep_->SetItemIndex(prog.ProgStepMax[p]);  // a value without an item selects none
  } else if (r == LoopCountRow) {
    spEdit_->setText(QString::number(prog.ProgLoopCount[p]));
  } else if (r == LinkPatternRow) {
    stepLink_->SetItemIndex(prog.ProgLinkPattern[p]);
  } else if (IsTimeRow(r)) {
    // Times and set values lie in one array, eight steps to a pattern: pattern 2, step 3 is index
    // 19.
    const int32_t t = prog.ProgTime[8 * p + StepOfRow(r)];
    // A time the hour list cannot show selects no hour, so the minute box's change
    // below enters nothing over it.
    const bool shown = t >= 0 && t < MaxEditorTime;
    // The hour goes first because changing the minute box can enter the cell through
    // TimeMinChange. For 125 this selects hour 2, then minute 5; the other way round, the previous
    // cell's hour would be stored with the new minute.
    timeHour_->SetItemIndex(shown ? t / 60 : -1);
    timeMin_->SetValue(shown ? t % 60 : 0);
  } else if (IsSetValueRow(r)) {
    // Taken from the grid, so a set value comes back with the text its cell shows rather than
    // being formatted again from ProgSV.
    spEdit_->setText(CellText(editCol_, r));
  }
}

// Stores the editor's value for the remembered cell in the program, then updates the cell and the
// curve. A list with no selection leaves the stored value and its cell as they were.
void TProg::EnterCellValue() {
  const int p = editCol_ - 1, r = editRow_;
  if (p < 0 || p >= ProgPatterns) return;
  TRampSoakProgram& prog = module_.Program;
  if (r == StepMaxRow) {
    if (maxStep_->ItemIndex() >= 0) {
      prog.ProgStepMax[p] = maxStep_->ItemIndex();
      SetCell(editCol_, r, maxStep_->currentText().toStdString());
    }
  } else if (r == LoopCountRow) {
    // Text that is no integer returns the old count, so rewriting the cell from the program also
    // covers refused input: "abc" over 5 shows 5, "150" shows 99.
    prog.ProgLoopCount[p] = EnterLoopCount(spEdit_->text().toStdString(), prog.ProgLoopCount[p]);
    SetCell(editCol_, r, std::to_string(prog.ProgLoopCount[p]));
  } else if (r == LinkPatternRow) {
    if (stepLink_->ItemIndex() >= 0) {
      prog.ProgLinkPattern[p] = stepLink_->ItemIndex();
      SetCell(editCol_, r, stepLink_->currentText().toStdString());
    }
  } else if (IsTimeRow(r)) {
    if (timeHour_->ItemIndex() >= 0) {
      // The minute as typed while the box has the focus; leaving it brings the text
      // into 0..59, which enters the cell again.
      const int32_t t = timeHour_->ItemIndex() * 60 + timeMin_->TypedValue();
      // Hour 2 and minute 5 are stored as 125 and shown as "02:05".
      prog.ProgTime[8 * p + StepOfRow(r)] = t;
      SetCell(editCol_, r, TimeText(t));
    }
  } else if (IsSetValueRow(r)) {
    // A conversion error ends the entry here: nothing stored, the curve not redrawn.
    EnterSetValue(8 * p + StepOfRow(r));
  }
  DrawProgCurve();
}

void TProg::EnterSetValue(int k) {
  // The leading :: selects the parser from CellEntry.h; without it the name would find this
  // member. A refused value leaves program and cell unchanged, and EnterCellValue still redraws
  // the curve.
  const std::optional<TSetValueEntry> entry = ::EnterSetValue(spEdit_->text().toStdString());
  if (!entry) return;
  module_.Program.ProgSV[k] = entry->Value;
  SetCell(editCol_, editRow_, entry->CellText);
}

void TProg::POKBtClick(QObject*) { EnterCellValue(); }

void TProg::TimeHourKeyPress(QObject*, char& Key) {
  if (Key == EnterKey) EnterCellValue();
}

void TProg::TimeMinChange(QObject*) {
  // An emptied box, as while a number is being retyped, enters nothing, so the stored time stays
  // until a digit follows.
  if (!timeMin_->text().isEmpty()) EnterCellValue();
}

void TProg::RetBtClick(QObject*) { close(); }

void TProg::ShowEscapedError(const char* message) {
  module_.MessageBoxes->ShowError(this, QString::fromUtf8(message));
}

// --- curve ---

void TProg::DrawProgCurve() {
  bool drawn = false;
  {
    // The inner block ends the canvas's life before image_ is turned into a pixmap.
    TQtCurveCanvas canvas(image_);
    drawn = ::DrawProgCurve(module_.Program, progStart_->ItemIndex(), progStartStep_->ItemIndex(),
                            curveWidth_, curveHeight_, canvas);
  }
  // With nothing drawn, such as no start step selected or a total time of 0, the label keeps its
  // earlier picture.
  if (!drawn) return;
  curve_->setPixmap(QPixmap::fromImage(image_));
  curve_->show();
}

// --- start pattern and start step ---

void TProg::ProgStartChange(QObject* Sender) {
  TSharedState& s = module_.State;
  // Three lists share this handler and are told apart by tag: 0 the channel, 1 the start pattern,
  // 2 the start step.
  switch (TagOf(Sender)) {
    case 0: {
      const int channel = chooseChannel_->ItemIndex();
      if (channel < 0) return;
      s.ProgChannel = channel;
      startPLb_->SetCaption("Start Pattern" + QString::number(channel));
      startStepLb_->SetCaption("Start Step" + QString::number(channel));
      // The lists still hold the previous channel's start point. They are hidden until
      // ShowProgStart receives the start step and shows them again.
      s.Flags.FullScan = true;
      for (QWidget* w : {static_cast<QWidget*>(progStart_), static_cast<QWidget*>(progStartStep_),
                         static_cast<QWidget*>(startPLb_), static_cast<QWidget*>(startStepLb_)})
        w->hide();
      break;
    }
    case 1:
      if (progStart_->ItemIndex() >= 0)
        s.Board.Post(StartPatternRegister + s.ProgChannel, progStart_->ItemIndex());
      // The channel is added to the base address: for channel 3 the pattern goes to 0x4623 and,
      // below, the step to 0x462B.
      break;
    case 2:
      if (progStartStep_->ItemIndex() >= 0)
        s.Board.Post(StartStepRegister + s.ProgChannel, progStartStep_->ItemIndex());
      break;
    default: break;
  }
}

void TProg::ShowProgStart(TParamStepFill::TProgStart which, int32_t value) {
  // A value without an item leaves the list with no selection; nothing is posted.
  if (which == TParamStepFill::StartPattern) {
    progStart_->SetItemIndex(value);
  } else if (which == TParamStepFill::StartStep) {
    // The start step completes the pair: only now do the lists reappear and the curve is redrawn,
    // so the start pattern has to be set before it.
    progStartStep_->SetItemIndex(value);
    for (QWidget* w : {static_cast<QWidget*>(progStart_), static_cast<QWidget*>(progStartStep_),
                       static_cast<QWidget*>(startPLb_), static_cast<QWidget*>(startStepLb_)})
      w->show();
    DrawProgCurve();
  }
}

// --- program file ---

void TProg::SaveFBtClick(QObject*) { SaveProgFile(); }
void TProg::ReadFBtClick(QObject*) { ReadProgFile(); }

void TProg::SaveProgFile() {
  const std::optional<QString> path = module_.FileDialogs->SaveFileName(ProgFileFilter, ProgFileExt);
  // A cancelled dialog ends here, before the remembered file name changes.
  if (!path || path->isEmpty()) return;
  progFileName_ = QFileInfo(*path).fileName();
  if (QFileInfo::exists(*path) &&
      module_.MessageBoxes->Confirm(this, "Over write : " + progFileName_) != IDOK)
    return;
  ShowProgress(progFileName_.toStdString());
  TProgFileContent content;
  // This is -1 when no start pattern is selected.
  content.StartPattern = progStart_->ItemIndex();
  content.Program = module_.Program;
  try {
    WriteProgFile(QFile::encodeName(*path).toStdString(), content,
                  [this](int percent) { SetProgress(percent); });
  } catch (const EFileError& e) {
    // Taken down before the error box opens; on success the progress stays visible behind the
    // message until it is closed.
    HideProgress();
    module_.MessageBoxes->ShowError(this, QString::fromStdString(e.what()));
    return;
  }
  module_.MessageBoxes->MessageBox(this, "Write to file success", MessageCaption, MB_OK);
  HideProgress();
}

void TProg::ReadProgFile() {
  const std::optional<QString> path = module_.FileDialogs->OpenFileName(ProgFileFilter, ProgFileExt);
  if (!path || path->isEmpty()) return;
  progFileName_ = QFileInfo(*path).fileName();
  if (!QFileInfo::exists(*path)) {
    module_.MessageBoxes->MessageBox(this, "File not exist, Can not open file !", MessageCaption,
                                     MB_OK);
    return;
  }
  constexpr TProgButton Buttons[] = {TProgButton::WrBt, TProgButton::SaveFBt, TProgButton::ReadFBt,
                                     TProgButton::EditPBt};
  // These four stay disabled while the file is read and while the result box is open. The loop at
  // the end sets them again after each outcome.
  for (TProgButton b : Buttons) SetButtonEnabled(b, false);
  ShowProgress(progFileName_.toStdString());

  // The whole file is checked first: only a complete one replaces the program.
  const TProgFileRead read = ::ReadProgFile(QFile::encodeName(*path).toStdString(),
                                            [this](int percent) { SetProgress(percent); });
  switch (read.Result) {
    case TProgFileRead::TResult::Loaded:
      module_.Program = read.Content.Program;
      // Comes after the program is replaced and before the last loop asks ProgramWhole, which
      // decides whether writing and saving are enabled.
      module_.Transfer.ProgramFileLoaded();
      // The hour cap affects the cell text only: 6000 minutes show as "15:00" while the program
      // keeps 6000.
      FillProgGrid(module_.Program, *this, FileTimeMaxHours);
      progStart_->SetItemIndex(read.Content.StartPattern);
      module_.MessageBoxes->MessageBox(this, "Load file data success", MessageCaption, MB_OK);
      break;
    case TProgFileRead::TResult::Missing:
      module_.MessageBoxes->MessageBox(this, "File not exist, Can not open file !", MessageCaption,
                                       MB_OK);
      break;
    case TProgFileRead::TResult::LengthError:
      module_.MessageBoxes->MessageBox(this, "Data length error !", MessageCaption, MB_OK);
      break;
    case TProgFileRead::TResult::ConvertError:
      // The token comes straight from the file and may hold anything, so it is passed through
      // ReadableExcerpt before it is shown.
      module_.MessageBoxes->ShowError(this, QString::fromStdString(
          "'" + ReadableExcerpt(read.BadToken) + "' is not a valid integer value"));
      break;
  }
  HideProgress();
  // A set left mixed by an unfinished download is neither written nor saved.
  for (TProgButton b : Buttons)
    SetButtonEnabled(b, module_.Transfer.ProgramWhole() ||
                            (b != TProgButton::WrBt && b != TProgButton::SaveFBt));
}
