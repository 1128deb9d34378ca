// Colours as the layouts and handlers write them: 24-bit values 0xBBGGRR, blue in the
// high byte, so 0x0000FF is red. The system colours carry the high bit and resolve
// through the application's palette when drawn.
#pragma once

#include <QColor>
#include <cstdint>

class QWidget;

using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clMedGray = 0xA4A0A0;  // 160, 160, 164
constexpr TColor clGray = 0x808080;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clCream = 0xF0FBFF;    // 255, 251, 240
constexpr TColor clOrangeRed = 0x2060FF;  // 255, 96, 32

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;

// 0xBBGGRR (or a system colour) to the colour Qt draws with.
QColor ToQColor(TColor color);
// Qt's colour to 0xBBGGRR; alpha is dropped.
TColor FromQColor(const QColor& color);

// Face and text colour of a plain Qt control (label, group box, edit, combo, button).
// Both skip an unchanged value so that refreshing a control repaints nothing.
void SetWidgetColor(QWidget* widget, TColor color);
void SetWidgetFontColor(QWidget* widget, TColor color);
TColor WidgetColor(const QWidget* widget);
TColor WidgetFontColor(const QWidget* widget);
