#include "forms/RMQ1Form.h"

#include <QPushButton>
#include <QWidget>

#include "link/LineChoices.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

namespace {

using K = TControlKind;

enum { hNone, hOKBt1Click, hModBusClick };


constexpr TFamily Radio(const char* name, int y, int w, int h, const char* caption,
                        std::span<const char* const> items, int index, int columns,
                        int handler = hNone) {
  return {.Name = name, .Kind = K::RadioGroup, .X = 8, .Y = y, .W = w, .H = h,
          .Text = caption, .Items = items, .ItemIndex = index, .Columns = columns,
          .Font = TFontId::System, .Handler = handler};
}

// In tab order: the chain follows the order of creation.
constexpr TFamily Families[] = {
    {.Name = "OKBt1", .Kind = K::Button, .X = 232, .Y = 200, .W = 75, .H = 41, .Text = "OK",
     .Font = TFontId::SystemLarge, .Handler = hOKBt1Click},
    Radio("ComBaudRate", 8, 297, 55, "Baudrate", BaudItems, 2, 3),
    Radio("ComParity", 69, 297, 33, "Parity Bit", ParityItems, 1, 3),
    Radio("ComBitLen", 108, 201, 33, "Data Bit Length", DataBitItems, 0, 2),
    Radio("ComStopBit", 147, 201, 33, "Stop Bit Length", StopBitItems, 0, 2),
    Radio("ModBus", 186, 201, 33, "Modbus Format", FramingItems, 0, 2, hModBusClick),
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
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  dialog->resize(RMQ1ClientWidth, RMQ1ClientHeight);
  dialog->setFont(FontOf(TFontId::System));
  SetWidgetColor(dialog, clBtnFace);

  TWire wire;
  if (handlers) {
    wire = [handlers](QWidget* w, const TFamily& f, int) {
      if (f.Handler == hOKBt1Click) {
        auto* b = qobject_cast<QPushButton*>(w);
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
