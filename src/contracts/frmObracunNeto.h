#pragma once
// What the program sees of the net-based calculation window frmObracunNeto.
//
// What the main menu and the calculation-type dialog write into the window
// before the user works in it: the menu opens the window and then writes its
// presets, in the order the setters are listed, in the same handler, so a
// window that is new is already open and active when they arrive. A setter is
// therefore where a window takes its preset (a window that reads a label when
// it becomes active should also act on the label being written). Labels take
// the stored (YU-ASCII) form; the window shows them converted.
#include "contracts/frmObracunJed.h"
#include "contracts/windowopener.h"
#include <QtCore/QString>
#include <optional>

// `frmObracunNeto`: which part of the month it calculates and the controls
// that follow from it.
class NetCalculationWindow : public CalculationWindow {
public:
    enum class Control {
        cmdKnjiziAkontaciju,  // "Proknji`i akontaciju"
        cmdKnjiziKonacni,     // "Proknji`i obra~un"
        fraSolidarni,         // the reduction controls
        lblSolidarni,
        txtSolidarni,
        lblSolidarniK,
        fraKonacni1,          // the frames of the final calculation
        fraKonacni2,
    };
    // "1 - KONA^NI OBRA^UN" or "0 - AKONTACIJA".
    virtual void setLblVrsta(const QString& text) = 0;
    virtual void setControlVisible(Control control, bool visible) = 0;
    // The caption of the totals heading `Label25`; nothing: its design caption.
    virtual void setLabel25(const std::optional<QString>& caption) = 0;
};

inline const QString kObracunNetoWindow = QStringLiteral("frmObracunNeto");

// The net-based window, opened (or brought forward); nullptr when it cannot be opened.
inline NetCalculationWindow* openObracunNeto()
{
    return contracts::openChild<NetCalculationWindow>(kObracunNetoWindow);
}
