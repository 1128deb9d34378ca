// The ramp/soak editor Prog: created hidden at start-up, last of the five windows;
// "Program Setup" shows it. Its handlers are thin: the transfers, the entries, the curve
// and the program file are plain logic elsewhere in this folder.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "forms/ControlIndex.h"
#include "forms/ProgForm.h"
#include "panels/ParamTables.h"
#include "rampsoak/ProgTransferView.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TComboBox;
class TGauge;
class TSpinEdit;
class TClickPanel;
struct TModule;

class TProg : public QWidget, public IProgHandlers, public IProgTransferView {
  Q_OBJECT
 public:
  // The module must outlive the window: the reference is kept, and the destructor still uses it to
  // detach from the transfer.
  explicit TProg(TModule& module, QWidget* parent = nullptr);
  ~TProg() override;

  void FormShow();
  void ReadSBtClick(QObject* Sender) override;
  void WrBtClick(QObject* Sender) override;
  void EditPBtClick(QObject* Sender) override;
  void RetBtClick(QObject* Sender) override;
  void POKBtClick(QObject* Sender) override;
  void ProgTableClick(QObject* Sender) override;
  void TimeHourKeyPress(QObject* Sender, char& Key) override;
  void TimeMinChange(QObject* Sender) override;
  void ProgStartChange(QObject* Sender) override;
  void SaveFBtClick(QObject* Sender) override;
  void ReadFBtClick(QObject* Sender) override;
  void ShowEscapedError(const char* message) override;

  // Takes the table's current cell as the one being edited. LoadCellEditor and EnterCellValue work
  // on that remembered cell, not on the table's selection, so this has to run after the selection
  // moves.
  void SelectEditCell();
  void LoadCellEditor();
  void EnterCellValue();
  // Uses the start pattern and step selected in the lists, and leaves the picture alone when there
  // is no curve to draw.
  void DrawProgCurve();
  void ShowProgTable();
  void SaveProgFile();
  void ReadProgFile();
  // The scan's reply of step 33 (start pattern) or 34 (start step) for ProgChannel.
  void ShowProgStart(TParamStepFill::TProgStart which, int32_t value);

  // IProgTransferView
  void SetCell(int col, int row, const std::string& text) override;
  void SetButtonEnabled(TProgButton button, bool enabled) override;
  void ShowProgress(const std::string& caption) override;
  void SetProgress(int percent) override;
  void HideProgress() override;
  void ShowMessage(const std::string& text) override;

  const TControlIndex& Controls() const { return controls_; }
  QString CellText(int col, int row) const;
  QTableWidget* ProgTable() const { return table_; }
  QLabel* ProgCurve() const { return curve_; }
  // The drawing at design size, before the label scales it for display.
  const QImage& CurveImage() const { return image_; }
  int EditCol() const { return editCol_; }
  int EditRow() const { return editRow_; }
  const QString& ProgFileName() const { return progFileName_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // k is the index into ProgSV, 8 * pattern + step; the cell written is the remembered one, so
  // both must mean the same step.
  void EnterSetValue(int k);
  void ShowEditor(QWidget* editor);

  TModule& module_;
  TControlIndex controls_;
  // This and the control pointers below are looked up once in the constructor and are not deleted
  // by this class.
  QTableWidget* table_ = nullptr;
  QLabel* curve_ = nullptr;
  QImage image_;
  QPushButton *readSBt_ = nullptr, *readFBt_ = nullptr, *saveFBt_ = nullptr, *wrBt_ = nullptr,
              *editPBt_ = nullptr, *pokBt_ = nullptr;
  QWidget* editBox_ = nullptr;
  TClickPanel *stepLinkLb_ = nullptr, *timeHourLb_ = nullptr, *timeMinLb_ = nullptr,
              *startPLb_ = nullptr, *startStepLb_ = nullptr;
  TComboBox *stepLink_ = nullptr, *maxStep_ = nullptr, *timeHour_ = nullptr,
            *chooseChannel_ = nullptr, *progStart_ = nullptr, *progStartStep_ = nullptr;
  QLineEdit* spEdit_ = nullptr;
  TSpinEdit* timeMin_ = nullptr;
  QLabel* upLoadLabelP_ = nullptr;
  TGauge* upLoadBarP_ = nullptr;

  // Grid coordinates, headings included: the pattern is editCol_ - 1. The initial 0 is the heading
  // column, so nothing can be loaded or entered before a cell is selected.
  int editCol_ = 0;
  int editRow_ = 0;
  int curveWidth_ = 0;
  int curveHeight_ = 0;
  // Name without its folder, kept from the last file chosen, even if overwriting was then
  // declined.
  QString progFileName_;
};
