/*
 * Turns the rows of a family table into named, styled and placed widgets. BuildFamilies runs a row
 * once per channel: it finds the parent in the index, has Create make the control, then names,
 * colours, tags and places it, registers it and wires its handler last. Parents and frames come
 * from the same index the loop fills, so a row can refer only to controls registered before it.
 * ApplyOverrides works on the filled index and has to follow.
 */
#include "forms/FamilyBuilder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "platform/ComboBox.h"
#include "platform/Gauge.h"
#include "platform/NumEdit.h"
#include "platform/RadioGroup.h"
#include "platform/Shape.h"
#include "platform/SpinEdit.h"

namespace {

// Tahoma is loaded at start where fonts-wine is installed (platform/DesignFonts.h); MS
// Sans Serif is not. Where either is missing, a condensed sans keeps the design's text
// widths close to what the layout was drawn for.
QFont MakeFont(const QString& family, int points, bool bold, bool italic) {
  QFont f;
  f.setFamilies({family, QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")});
  f.setPointSize(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QString WithChannel(const char* text, int channel) {
  QString s = QString::fromUtf8(text);
  // "LEDPL#" with channel 3 gives "LEDPL3". A text without '#' stays as it is, and so does any
  // text for channel 0.
  if (channel > 0) s.replace('#', QString::number(channel));
  return s;
}

QStringList ItemList(std::span<const char* const> items) {
  QStringList list;
  for (const char* item : items) list << QString::fromUtf8(item);
  return list;
}

Qt::Alignment LabelAlignment(TCaptionAlign align) {
  switch (align) {
    case TCaptionAlign::taCenter: return Qt::AlignCenter;
    case TCaptionAlign::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

QWidget* Create(const TFamily& f, QWidget* parent, const QString& text) {
  switch (f.Kind) {
    case TControlKind::GroupBox: return new QGroupBox(text, parent);
    case TControlKind::Panel:
    case TControlKind::ButtonPanel: {
      auto* p = new TClickPanel(parent);
      p->SetCaption(text);
      p->SetBevelOuter(f.Bevel);
      p->SetBevelWidth(f.BevelWidth);
      p->SetAlignment(f.Align);
      if (f.Color != clDefault) p->SetColor(f.Color);
      if (f.FontColor != clDefault) p->SetFontColor(f.FontColor);
      if (f.Kind == TControlKind::ButtonPanel) p->setCursor(Qt::PointingHandCursor);
      return p;
    }
    case TControlKind::Label: {
      auto* l = new QLabel(text, parent);
      l->setAlignment(LabelAlignment(f.Align));
      return l;
    }
    case TControlKind::NumEdit: {
      auto* e = new TNumEdit(parent);
      e->SetMaxLength(f.MaxLength);
      e->SetText(text);
      return e;
    }
    case TControlKind::Edit: {
      auto* e = new QLineEdit(text, parent);
      // QLineEdit takes a limit of 0 as no characters at all, so a row's 0 leaves Qt's own limit
      // in place.
      if (f.MaxLength > 0) e->setMaxLength(f.MaxLength);
      return e;
    }
    case TControlKind::Combo:
    case TControlKind::DropList: {
      auto* c = new TComboBox(parent);
      c->SetStyle(f.Kind == TControlKind::Combo ? TComboBox::TStyle::csDropDown
                                                : TComboBox::TStyle::csDropDownList);
      c->SetItems(ItemList(f.Items));
      c->setMaxVisibleItems(13);
      c->SetItemIndex(f.ItemIndex);
      // Index -1 selects no item, and the row's Text is shown instead, such as "K Type" in the
      // input lists. With an item selected, Text is not used.
      if (f.ItemIndex < 0) c->SetText(text);
      return c;
    }
    case TControlKind::CheckBox: return new QCheckBox(text, parent);
    case TControlKind::SpinEdit: {
      auto* s = new TSpinEdit(parent);
      s->SetRange(f.Min, f.Max);
      s->SetMaxLength(f.MaxLength);
      // A Text that is missing or not a number asks for 0, whatever Min is.
      s->SetValue(text.toInt());
      return s;
    }
    case TControlKind::Gauge: {
      auto* g = new TGauge(parent);
      g->SetRange(f.Min, f.Max);
      g->SetBorder(false);
      if (f.Color != clDefault) g->SetBackColor(f.Color);
      if (f.FontColor != clDefault) g->SetForeColor(f.FontColor);
      return g;
    }
    case TControlKind::Shape: {
      auto* s = new TShape(parent);
      if (f.Color != clDefault) s->SetBrushColor(f.Color);
      return s;
    }
    case TControlKind::Button: return new QPushButton(text, parent);
    case TControlKind::RadioGroup: {
      auto* r = new TRadioGroup(parent);
      r->SetCaption(text);
      r->SetItems(ItemList(f.Items));
      r->SetColumns(f.Columns);
      r->SetItemIndex(f.ItemIndex);  // before wiring: the design choice raises no handler
      return r;
    }
  }
  // Each kind of TControlKind returns above. A new kind needs its case there, since BuildFamilies
  // uses the result without testing it.
  return nullptr;
}

// Colours of the Qt controls; the stand-ins took theirs in Create.
void ApplyColors(const TFamily& f, QWidget* w) {
  switch (f.Kind) {
    case TControlKind::Panel:
    case TControlKind::ButtonPanel:
    case TControlKind::Gauge:
    case TControlKind::Shape: return;
    default: break;
  }
  if (f.Color != clDefault) SetWidgetColor(w, f.Color);
  if (f.FontColor != clDefault) SetWidgetFontColor(w, f.FontColor);
}

QWidget* Lookup(const TControlIndex& index, QWidget* window, const char* name, int channel) {
  if (!name) return window;
  const QString n = WithChannel(name, channel);
  QWidget* w = index.Find(n);
  if (!w) throw std::logic_error("no parent or frame named " + n.toStdString());
  return w;
}

}  // namespace

QFont FontOf(TFontId font) {
  switch (font) {
    case TFontId::Window: return MakeFont("Tahoma", 8, false, false);
    case TFontId::Bold: return MakeFont("Tahoma", 8, true, false);
    case TFontId::GroupCaption: return MakeFont("MS Sans Serif", 8, true, true);
    case TFontId::StatusCaption: return MakeFont("MS Sans Serif", 8, true, false);
    case TFontId::ColumnCaption: return MakeFont("Tahoma", 9, true, false);
    case TFontId::Value: return MakeFont("Tahoma", 12, true, false);
    case TFontId::ButtonPanel: return MakeFont("Tahoma", 7, false, false);
    case TFontId::Large: return MakeFont("Tahoma", 10, false, false);
    case TFontId::System: {
      QFont f;
      f.setPointSize(8);
      return f;
    }
    case TFontId::SystemLarge: {
      QFont f;
      f.setPointSize(10);
      return f;
    }
  }
  return QFont();
}

// For channel 3 "Ch#Lb" gives "Ch3Lb" and "PV" gives "PV3". Only names of controls get the number
// appended; Parent and Frame go through WithChannel and need their '#'.
QString ControlName(const TFamily& family, int channel) {
  QString name = QString::fromUtf8(family.Name);
  if (channel == 0) return name;
  if (name.contains('#')) return name.replace('#', QString::number(channel));
  return name + QString::number(channel);
}

void BuildFamilies(QWidget* window, TControlIndex& index, std::span<const TFamily> families,
                   const TWire& wire) {
  for (const TFamily& f : families) {
    // First 0 makes the loop run once with n = 0, whatever Last says.
    const int first = f.First, last = f.First == 0 ? 0 : f.Last;
    for (int n = first; n <= last; ++n) {
      const bool upper = n >= 5 && f.Parent58;
      QWidget* parent = Lookup(index, window, upper ? f.Parent58 : f.Parent, n);
      const QString text = f.Text ? WithChannel(f.Text, n) : QString();

      QWidget* w = Create(f, parent, text);
      w->setObjectName(ControlName(f, n));
      w->setFont(FontOf(f.Font));
      ApplyColors(f, w);
      // Channel 3 of a row with TagBase 201 and TagPerChannel 10 gets Tag 231. NoTag leaves the
      // property unset, which TagOf reads as 0.
      if (f.TagBase != NoTag) SetTag(w, f.TagBase + f.TagPerChannel * n);

      QPoint at(f.X, f.Y + (n > 0 ? (n - first) * f.RowPitch : 0));
      if (f.Place == TPlacement::Column) {
        QWidget* frame = Lookup(index, window, f.Frame ? f.Frame : f.Parent, n);
        // The point starts in the frame's coordinates and goes by way of the window into the
        // parent's. InputSV5 has X 0 and Y 68: 0 + 100 + 4 x 111 = 544 in InputBox, and with
        // InputPL2 at 540, 14 it lands at 4, 54. Parent and frame must have their geometry by now.
        at.rx() += ColumnLeft + (n - 1) * ColumnPitch;
        at = parent->mapFrom(window, frame->mapTo(window, at));
      }
      w->setGeometry(at.x(), at.y(), f.W, f.H);
      w->setVisible(f.Visible);

      index.Add(w);
      // Wired last, so the text, index and value set while building cannot reach the form's
      // handler, and the Tag is there when it first runs.
      if (f.Handler && wire) wire(w, f, n);
    }
  }
}

void ApplyOverrides(const TControlIndex& index, std::span<const TOverride> overrides) {
  for (const TOverride& o : overrides) {
    QWidget* w = index.Find(o.Name);
    if (!w) throw std::logic_error(std::string("no control named ") + o.Name);
    if (o.Text) {
      // Edits, labels and click panels take the new text; a control of another kind keeps its own.
      if (auto* n = qobject_cast<TNumEdit*>(w))
        n->SetText(o.Text);
      else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(o.Text);
      if (auto* l = qobject_cast<QLabel*>(w)) l->setText(o.Text);
      if (auto* p = qobject_cast<TClickPanel*>(w)) p->SetCaption(o.Text);
    }
    if (o.Color != clDefault) {
      if (auto* p = qobject_cast<TClickPanel*>(w))
        p->SetColor(o.Color);
      else
        SetWidgetColor(w, o.Color);
    }
  }
}
