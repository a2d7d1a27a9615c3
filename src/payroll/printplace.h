#pragma once
// Short forms of the print helpers for the layouts of this folder, which
// give their positions as plain millimetres.
#include "common/printing.h"
#include "platform/money.h"
#include "platform/printer.h"

namespace printplace {
inline Money mm(double v) { return Money::fromDouble(v); }
inline void left(const PrintValue& s, double x, double y) { StampajTekst(s, mm(x), mm(y)); }
inline void centre(const PrintValue& s, double x, double y) { StampajCentrirano(s, mm(x), mm(y)); }
inline void right(const PrintValue& s, double x, double y) { StampajDesno(s, mm(x), mm(y)); }
inline void amount(Money m, double x, double y) { StampajIznos(m, mm(x), mm(y), 2); }
inline void amount(double v, double x, double y) { StampajIznos(Money::fromDoubleOrZero(v), mm(x), mm(y), 2); }
// The same, shrunk to `width` mm where the text is wider.
inline void leftIn(const PrintValue& s, double x, double y, double width) { StampajUSirinu(s, mm(x), mm(y), width); }
inline void centreIn(const PrintValue& s, double x, double y, double width)
{
    StampajUSirinu(s, mm(x), mm(y), width, TextAnchor::Centre);
}
inline void rightIn(const PrintValue& s, double x, double y, double width)
{
    StampajUSirinu(s, mm(x), mm(y), width, TextAnchor::Right);
}
inline void amountIn(Money m, double x, double y, double width) { StampajIznosUSirinu(m, mm(x), mm(y), 2, width); }
inline void hline(double x1, double x2, double y) { CrtajHorizontalu(x1, x2, y); }
inline void vline(double y1, double y2, double x) { CrtajVertikalu(y1, y2, x); }
inline Printer& printer() { return currentPrinter(); }
inline void size(double points) { currentPrinter().setFontSize(points); }
inline void bold(bool on) { currentPrinter().setFontBold(on); }
}  // namespace printplace
