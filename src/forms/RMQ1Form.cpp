/*
 * Lays out the serial-settings dialog from one constexpr table and hooks its two events to the
 * caller's handlers. BuildRMQ1Form sets up the window, then passes the table and a wiring callback
 * to BuildFamilies; each row's Handler id decides what the callback connects. The preset items
 * agree with a default TCommSettings: baud item 2 is 9600bps, parity item 1 is Even, and the zeros
 * stand for 7 bits, 1 bit and ASCII.
 */
#include "forms/RMQ1Form.h"

#include <QPushButton>
#include <QWidget>

#include "link/LineChoices.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

namespace {

using K = TControlKind;

enum { hNone, hOKBt1Click, hModBusClick };

// Fills in what the radio rows share. It assigns after the row's own initialisers, so a Kind, X or
// Font given in a row would be overwritten.
constexpr TFamily Radio(TFamily f) {
  f.Kind = K::RadioGroup;
  f.X = 8;
  f.Font = TFontId::System;
  return f;
}

// In tab order: the chain follows the order of creation.
constexpr TFamily Families[] = {
    {.Name = "OKBt1", .Kind = K::Button, .X = 232, .Y = 200, .W = 75, .H = 41, .Text = "OK",
     .Font = TFontId::SystemLarge, .Handler = hOKBt1Click},
    Radio({.Name = "ComBaudRate", .Y = 8, .W = 297, .H = 55, .Text = "Baudrate", .Items = BaudItems,
           .ItemIndex = 2, .Columns = 3}),
    Radio({.Name = "ComParity", .Y = 69, .W = 297, .H = 33, .Text = "Parity Bit",
           .Items = ParityItems, .ItemIndex = 1, .Columns = 3}),
    Radio({.Name = "ComBitLen", .Y = 108, .W = 201, .H = 33, .Text = "Data Bit Length",
           .Items = DataBitItems, .ItemIndex = 0, .Columns = 2}),
    Radio({.Name = "ComStopBit", .Y = 147, .W = 201, .H = 33, .Text = "Stop Bit Length",
           .Items = StopBitItems, .ItemIndex = 0, .Columns = 2}),
    Radio({.Name = "ModBus", .Y = 186, .W = 201, .H = 33, .Text = "Modbus Format",
           .Items = FramingItems, .ItemIndex = 0, .Columns = 2, .Handler = hModBusClick}),
    {.Name = "ComAddrPL", .Kind = K::Panel, .X = 8, .Y = 225, .W = 112, .H = 29,
     .Text = " Address", .Font = TFontId::Window, .Bevel = TBevelCut::bvRaised},
    {.Name = "ComAddr", .Kind = K::SpinEdit, .Parent = "ComAddrPL", .X = 56, .Y = 4, .W = 55,
     .H = 22, .Text = "1", .Min = 1, .Max = 247, .MaxLength = 3, .Color = clWhite,
     .Font = TFontId::Bold},
};

}  // namespace

std::span<const TFamily> RMQ1Families() { return Families; }

void BuildRMQ1Form(QWidget* dialog, TControlIndex& index, IRMQ1Handlers* handlers) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("RMQ1");
  dialog->setWindowTitle("COMPORT PROTOCOL");
  // CustomizeWindowHint drops the default title-bar buttons, leaving the title and close box named
  // here. Qt hides a visible widget when its flags change, so build before showing.
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  dialog->resize(RMQ1ClientWidth, RMQ1ClientHeight);
  dialog->setFont(FontOf(TFontId::System));
  SetWidgetColor(dialog, clBtnFace);

  TWire wire;
  if (handlers) {
    // Keeps just the pointer, so the handlers object must outlive the controls.
    wire = [handlers](QWidget* w, const TFamily& f, int) {
      if (f.Handler == hOKBt1Click) {
        auto* b = qobject_cast<QPushButton*>(w);
        // The button is also the context object, so the connection ends with it.
        QObject::connect(b, &QPushButton::clicked, b, [handlers, b] { handlers->OKBt1Click(b); });
      } else if (f.Handler == hModBusClick) {
        auto* r = qobject_cast<TRadioGroup*>(w);
        QObject::connect(r, &TRadioGroup::groupClicked, r,
                         [handlers, r] { handlers->ModBusClick(r); });
      }
    };
  }
  BuildFamilies(dialog, index, Families, wire);
}
