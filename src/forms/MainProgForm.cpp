/*
 * Builds the main window from layout tables, connects its controls to the handler interface and
 * can rescale the finished layout. BuildMainProgForm passes Wire to the table builder as a
 * callback, then applies the overrides and last the settings of single controls; both later steps
 * look controls up in the index that the first one fills. ScaleForm works on whatever geometry it
 * finds, so it belongs after the build.
 */
#include "forms/MainProgForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "forms/DoubleClickRelay.h"
#include "link/EventBoundary.h"
#include "platform/ClickPanel.h"
#include "platform/ComboBox.h"
#include "platform/NumEdit.h"
#include "platform/RadioGroup.h"
#include "platform/Shape.h"

namespace {

// Throws while the form is being wired if a table row pairs a handler with the wrong kind of
// control, so the mismatch shows before any event. w must not be null, since the error text reads
// its name.
template <class T>
T* As(QWidget* w) {
  T* t = qobject_cast<T*>(w);
  if (!t) throw std::logic_error("control " + w->objectName().toStdString() +
                                 " is not of the kind its handler needs");
  return t;
}

// The lambdas keep h as a bare pointer, so the handler object must outlive the controls. Each
// connect uses the control itself as context, so Qt drops the connection when the control is
// destroyed.
void Wire(IMainProgHandlers* h, QWidget* w, const TFamily& f) {
  switch (f.Handler) {
    case hRangeHi1KeyPress:
      As<TNumEdit>(w)->OnKeyPress = [h](QObject* s, char& key) {
        Guarded(h, [&] { h->RangeHi1KeyPress(s, key); });
      };
      break;
    case hLockPasswordKeyPress:
      As<TNumEdit>(w)->OnKeyPress = [h](QObject* s, char& key) {
        Guarded(h, [&] { h->LockPasswordKeyPress(s, key); });
      };
      break;
    case hRUN1Click:
    case hAT1Click:
    case hDEGCClick: {
      auto* p = As<TClickPanel>(w);
      const int id = f.Handler;
      QObject::connect(p, &TClickPanel::clicked, p, [h, p, id] {
        Guarded(h, [&] {
          if (id == hRUN1Click) h->RUN1Click(p);
          if (id == hAT1Click) h->AT1Click(p);
          if (id == hDEGCClick) h->DEGCClick(p);
        });
      });
      break;
    }
    case hInput1Change:
    case hProgDispSV2Change: {
      auto* c = As<TComboBox>(w);
      const bool input = f.Handler == hInput1Change;
      QObject::connect(c, &TComboBox::userChanged, c, [h, c, input] {
        Guarded(h, [&] {
          if (input)
            h->Input1Change(c);
          else
            h->ProgDispSV2Change(c);
        });
      });
      break;
    }
    case hVersionPLDblClick:
      if (auto* p = qobject_cast<TClickPanel*>(w))
        QObject::connect(p, &TClickPanel::doubleClicked, p,
                         [h, p] { Guarded(h, [&] { h->VersionPLDblClick(p); }); });
      else
        new TDoubleClickRelay(w, [h](QObject* s) { Guarded(h, [&] { h->VersionPLDblClick(s); }); });
      break;
    case hPasswordChange: {
      auto* e = As<QLineEdit>(w);
      // textChanged also fires when code sets the text, so a handler that edits this field is
      // entered again.
      QObject::connect(e, &QLineEdit::textChanged, e,
                       [h, e] { Guarded(h, [&] { h->PasswordChange(e); }); });
      break;
    }
    case hSecretSetupBtClick:
    case hStartBtClick:
    case hProgramBtClick:
    case hCommSetupBtClick: {
      auto* b = As<QPushButton>(w);
      const int id = f.Handler;
      QObject::connect(b, &QPushButton::clicked, b, [h, b, id] {
        Guarded(h, [&] {
          if (id == hSecretSetupBtClick) h->SecretSetupBtClick(b);
          if (id == hStartBtClick) h->StartBtClick(b);
          if (id == hProgramBtClick) h->ProgramBtClick(b);
          if (id == hCommSetupBtClick) h->CommSetupBtClick(b);
        });
      });
      break;
    }
    default: break;
  }
}

// Properties that only one control has, beyond what its family row says.
void FinishSingleControls(const TControlIndex& index) {
  auto* base = index.Get<TShape>("LEDBaseShape");
  base->SetShape(TShapeType::stRoundSquare);
  auto* lamp = index.Get<TShape>("ConnectStatus");
  lamp->SetShape(TShapeType::stCircle);
  lamp->SetPenVisible(false);
  index.Get<QCheckBox>("ComProtocol")->setChecked(true);
  index.Get<QLineEdit>("Version")->setFrame(false);
  SetPasswordMask(index.Get<QLineEdit>("Password"));
  SetPasswordMask(index.Get<QLineEdit>("LockPassword"));
}

bool IsContainer(const QWidget* w) {
  // This test comes first so that a radio group never counts as a container, even if it is also a
  // group box; ScaleChildren then leaves its inner widgets alone.
  if (qobject_cast<const TRadioGroup*>(w)) return false;
  return qobject_cast<const TClickPanel*>(w) || qobject_cast<const QGroupBox*>(w);
}

// Rounds to the nearest integer, halves away from zero, and needs d > 0. With 1280/1024, 2 becomes
// (5120 + 1024) / 2048 = 3 and -2 becomes -3. The 64-bit product avoids overflow in between.
int MulDiv(int a, int m, int d) { return int((int64_t(a) * m * 2 + (a >= 0 ? d : -d)) / (2 * d)); }

// Edges are scaled, not sizes, so that controls that touch keep touching.
void ScaleChildren(QWidget* parent, int m, int d) {
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    const QRect g = w->geometry();
    const int left = MulDiv(g.x(), m, d), top = MulDiv(g.y(), m, d);
    // At 1280/1024 a control with x 2 and width 2 gets left edge 3 and right edge 5, so width 2,
    // and a neighbour at x 4 also starts at 5. Scaling the width by itself would give 3 and an
    // overlap.
    w->setGeometry(left, top, MulDiv(g.x() + g.width(), m, d) - left,
                   MulDiv(g.y() + g.height(), m, d) - top);
    if (IsContainer(w)) ScaleChildren(w, m, d);
  }
}

}  // namespace

void BuildMainProgForm(QWidget* window, TControlIndex& index, IMainProgHandlers* handlers) {
  if (window->objectName().isEmpty()) window->setObjectName("MainProg");
  window->setWindowTitle("QUELLIN KVX SETUP PROGRAM (V1.10 Version)");
  window->resize(MainProgClientWidth, MainProgClientHeight);
  window->setFont(FontOf(TFontId::Window));
  SetWidgetColor(window, clWhite);

  TWire wire;
  if (handlers) wire = [handlers](QWidget* w, const TFamily& f, int) { Wire(handlers, w, f); };
  BuildFamilies(window, index, MainProgFamilies(), wire);
  ApplyOverrides(index, MainProgOverrides());
  FinishSingleControls(index);
}

void ScaleForm(QWidget* window, int M, int D) {
  // A ratio that is not positive, or is 1, leaves the window untouched. The scaling starts from
  // the current geometry, so repeated calls multiply.
  if (M <= 0 || D <= 0 || M == D) return;
  const QPoint at = window->pos();
  window->resize(MulDiv(window->width(), M, D), MulDiv(window->height(), M, D));
  ScaleChildren(window, M, D);
  window->move(at);
}
