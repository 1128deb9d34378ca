/*
 * Builds the lock-code dialog from a table of control families and routes its key presses and
 * Close click to the handlers through Guarded, so an exception ends at ShowEscapedError.
 * BuildSECRETForm creates the controls first, then looks them up by name in the index to lock the
 * code boxes and mask the two entries. The entry and confirmation boxes share one handler, which
 * has Sender to tell them apart.
 */
#include "forms/SECRETForm.h"

#include <QPushButton>
#include <QWidget>

#include "link/EventBoundary.h"
#include "platform/NumEdit.h"

namespace {

using K = TControlKind;

enum { hNone, hSecret_Code1KeyPress, hChangeSecretKeyPress, hCloseBtClick };

// Vertical step between code rows: box 8 sits at 24 + 7 * 40 = 304 and ends at 325, within the
// client height of 357. The confirmation row, at 64, lines up with box 2.
constexpr int RowPitch = 40;

constexpr TFamily Families[] = {
    {.Name = "Secret#Lb", .First = 1, .Last = SecretCodeCount, .Kind = K::Label, .X = 3,
     .Y = 27, .W = 55, .H = 13, .Text = "Secret_#", .Font = TFontId::Bold,
     .RowPitch = RowPitch},
    {.Name = "Secret_Code#", .First = 1, .Last = SecretCodeCount, .Kind = K::NumEdit, .X = 60,
     .Y = 24, .W = 81, .H = 21, .TagBase = -1, .TagPerChannel = 1, .Text = "0",
     .Handler = hSecret_Code1KeyPress, .RowPitch = RowPitch},
    {.Name = "ChangeSecretLb", .Kind = K::Label, .X = 160, .Y = 27, .W = 94, .H = 13,
     .Text = "Change Secret", .Font = TFontId::Bold},
    {.Name = "ChangeSecret", .Kind = K::NumEdit, .X = 256, .Y = 24, .W = 90, .H = 21,
     .TagBase = 0, .Handler = hChangeSecretKeyPress},
    {.Name = "CheckSecretLb", .Kind = K::Label, .X = 168, .Y = 67, .W = 86, .H = 13,
     .Text = "Check Secret", .Font = TFontId::Bold, .Visible = false},
    {.Name = "CheckSecret", .Kind = K::NumEdit, .X = 256, .Y = 64, .W = 90, .H = 21,
     .TagBase = 0, .Visible = false, .Handler = hChangeSecretKeyPress},
    {.Name = "CloseBt", .Kind = K::Button, .X = 248, .Y = 302, .W = 75, .H = 25,
     .Text = "Close", .Handler = hCloseBtClick},
};

// The Handler id alone picks the cast, so the key-press ids belong on NumEdit rows and the click
// id on a Button row; a key-press id on another kind would dereference null.
void Wire(ISECRETHandlers* h, QWidget* w, const TFamily& f) {
  switch (f.Handler) {
    case hSecret_Code1KeyPress:
      // The key stays a reference all the way through, so a 0 set by the handler gets back to the
      // edit.
      qobject_cast<TNumEdit*>(w)->OnKeyPress = [h](QObject* s, char& key) {
        Guarded(h, [&] { h->Secret_Code1KeyPress(s, key); });
      };
      break;
    case hChangeSecretKeyPress:
      qobject_cast<TNumEdit*>(w)->OnKeyPress = [h](QObject* s, char& key) {
        Guarded(h, [&] { h->ChangeSecretKeyPress(s, key); });
      };
      break;
    case hCloseBtClick: {
      auto* b = qobject_cast<QPushButton*>(w);
      QObject::connect(b, &QPushButton::clicked, b,
                       [h, b] { Guarded(h, [&] { h->CloseBtClick(b); }); });
      break;
    }
    default: break;
  }
}

}  // namespace

std::span<const TFamily> SECRETFamilies() { return Families; }

void BuildSECRETForm(QWidget* dialog, TControlIndex& index, ISECRETHandlers* handlers) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("SECRET");
  dialog->setWindowTitle("SECRET SETUP");
  dialog->resize(SECRETClientWidth, SECRETClientHeight);
  dialog->move(0, 0);
  dialog->setFont(FontOf(TFontId::Window));
  SetWidgetColor(dialog, clBtnFace);

  TWire wire;
  if (handlers) wire = [handlers](QWidget* w, const TFamily& f, int) { Wire(handlers, w, f); };
  BuildFamilies(dialog, index, Families, wire);
  // Has to follow BuildFamilies, which puts the boxes in the index under their numbered names,
  // Secret_Code1 to Secret_Code8.
  for (int n = 1; n <= SecretCodeCount; ++n)
    index.Require<TNumEdit>("Secret_Code" + QString::number(n))->setReadOnly(true);
  SetPasswordMask(index.Require<TNumEdit>("ChangeSecret"));
  SetPasswordMask(index.Require<TNumEdit>("CheckSecret"));
}
