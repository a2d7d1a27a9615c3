#pragma once
// What the main menu and the calculation-type dialog write into the windows
// of the later folders before the user works in them. Those windows cannot be
// called from here, so each implements the interface below that fits it,
// registers its class with the window registry under its own name
// (WindowRegistry::registerWindow("frmObracunJed", ...)), and its menu item
// becomes live at the next look at the menu.
//
// The menu opens a child window through the registry and then writes its
// presets, in the order the setters are listed for each item, in the same
// handler: a window that is new is already open and active when they arrive.
// A setter is therefore where a window takes its preset (a window that reads
// a label when it becomes active should also act on the label being written).
// Labels take the stored (YU-ASCII) form; the window shows them converted.
#include <QtCore/QString>
#include <optional>

// A window that works on one month: it shows the month and year in `lblMesec`
// and `lblGodina` (the year as text, the month as the month dialog gave it).
// `frmObracunInvaliidi` implements this alone.
class MonthWindow {
public:
    virtual ~MonthWindow() = default;
    virtual void setLblMesec(const QString& text) = 0;
    virtual void setLblGodina(const QString& text) = 0;
};

// The salary calculation windows `frmObracunJed` (from gross) and
// `frmObracunNeto` (from net): the month, and the heading and code of the
// calculation type that the calculation-type dialog writes ("REDOVNA ZARADA",
// "0 - Puno radno vreme"), from which the window takes the new calculation's
// type by reading `lblTIP` as a number.
class CalculationWindow : public MonthWindow {
public:
    virtual void setLblRZ(const QString& text) = 0;
    virtual void setLblTIP(const QString& text) = 0;
};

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

// `frmObracunBolovanje`, one instance for sick leave and maternity leave:
// `lblRZ` "0 - Bolovanje" or "1 - Porodiljsko".
class CompensationWindow : public MonthWindow {
public:
    virtual void setLblRZ(const QString& text) = 0;
};

// `frmSpisakZaradaBol`, the run list of both compensation kinds: `lblVrsta`
// "0 - Bolovanje" or "1 - Porodiljsko", read when the user asks for a month.
class CompensationListWindow {
public:
    virtual ~CompensationListWindow() = default;
    virtual void setLblVrsta(const QString& text) = 0;
};

// The order windows of the other incomes: `frmUgovorODelu` (kinds 3 to 10,
// 12, 13), `frmOtpremnine` (11) and `frmAkontacije` (99). The kind number is
// written first, as text into `lblID_TIp` (the window configures itself for
// the kind there), then the window caption (the menu sets it converted with
// QWidget::setWindowTitle), then the title label `lblNaziv`; `frmAkontacije`
// gets the kind alone.
class OtherIncomeWindow {
public:
    virtual ~OtherIncomeWindow() = default;
    virtual void setLblID_TIp(const QString& text) = 0;
    virtual void setLblNaziv(const QString& text) = 0;
};
