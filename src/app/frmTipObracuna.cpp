/*
 * Asks for the type of a salary calculation and writes the answer into the calculation window that
 * is open. The constructor fills an editable chooser whose entry positions are the type numbers.
 * Closing runs through done(), which calls writeLabels() first and lets the base class close the
 * dialog when that returns true. writeLabels() reads the calculation mode anew, checks the number
 * against that mode's range and then sets the window's labels.
 */
#include "app/frmTipObracuna.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "app/screenstyle.h"

#include "app/menudispatch.h"
#include "contracts/frmObracunBolovanje.h"
#include "contracts/frmObracunInvaliidi.h"
#include "contracts/frmObracunJed.h"
#include "contracts/frmObracunNeto.h"
#include "contracts/frmSpisakZaradaBol.h"
#include "contracts/frmUgovorODelu.h"
#include "app/windowregistry.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The position in kTipovi is the type number, and both texts go to the calculation window as
// stored, without yuToUnicode.
struct Tip {
    const char* rz;
    const char* tip;
};

// By type number; the net-based calculation knows the first three.
const Tip kTipovi[] = {
    {"REDOVNA ZARADA", "0 - Puno radno vreme"},
    {"REDOVNA ZARADA", "1 - Nepuno radno vreme"},
    {"SA OLAK{ICAMA", "2 - izmenjeni parametri"},
    {"MINIMALNA BRUTO", "3 - minimalna bruto"},
    {"MAKSIMALNA BRUTO", "4 - maksimalna bruto"},
};
constexpr int kTipoviNeto = 3;

// The dialog's question, which names the chooser in a refusal.
const QString kNaslov = QStringLiteral("Izaberite vrstu obra~una");

// Kept in the order of kTipovi, since writeLabels() uses the chosen number as the index there; a
// new type needs a row in both tables.
const char* const kStavke[] = {
    "0 - Redovna zarada - Puno radno vreme",
    "1 - Redovna zarada - Nepuno radno vreme",
    "2 -Obra~un sa olak{icama",
    "3 -Po minimalnoj bruto osnovici",
    "4 -Po maksimalnoj bruto osnovici",
};

}  // namespace

frmTipObracuna::frmTipObracuna(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTipObracuna"));
    setWindowTitle(QStringLiteral("Tip obracuna"));
    setModal(true);
    setFont(screenFont(9.75));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* naslov = new QLabel(yuToUnicode(kNaslov), this);
    naslov->setAlignment(Qt::AlignCenter);
    naslov->setFont(screenFont(15.75));
    layout->addWidget(naslov);

    cmbTip = new QComboBox(this);
    cmbTip->setObjectName(QStringLiteral("cmbTip"));
    // Editable, so a number can be typed; NoInsert keeps typed text out of the list, where its
    // position would be no type number.
    cmbTip->setEditable(true);
    cmbTip->setInsertPolicy(QComboBox::NoInsert);
    cmbTip->setFont(screenFont(14.25));
    for (const char* stavka : kStavke)
        cmbTip->addItem(yuToUnicode(QString::fromLatin1(stavka)));
    cmbTip->setCurrentIndex(0);
    layout->addWidget(cmbTip);

    cmdOK = new QPushButton(QStringLiteral("Prihvati vrednost"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    layout->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// accept() and reject() both end here, so the close box and Escape are covered as well as the
// button.
void frmTipObracuna::done(int result)
{
    // Every way of closing accepts the type shown; a type refused keeps the
    // dialog open for the correction.
    if (!writeLabels())
        return;
    QDialog::done(result);
}

bool frmTipObracuna::writeLabels()
{
    const bool izBruta = postavkePrograma().nacinObracuna == 0;
    // From gross the range is 0 to 4, from net 0 to 2: entry 3 is listed in net mode too, but is
    // refused below.
    const int granica = izBruta ? int(std::size(kTipovi)) : kTipoviNeto;
    // An entry or its number typed whole: "3abc" is no type 3.
    const std::optional<int> izabran = codeInChooser(cmbTip, kNaslov, 0, granica - 1);
    if (!izabran)
        return false;
    if (*izabran < 0 || *izabran >= granica) {
        messages().message(numberRefusal(QString::number(*izabran), kNaslov, NumberRange::whole(0, granica - 1)),
                           MessageIcon::Warning);
        cmbTip->setFocus();
        return false;
    }
    const int tip = *izabran;

    // Only a window that is open is written to; the dialog opens none.
    QWidget* window = WindowRegistry::find(izBruta ? kObracunJedWindow : kObracunNetoWindow);
    auto* calculation = dynamic_cast<CalculationWindow*>(window);
    // Null stands for a window not found as well as for one without the interface; true lets the
    // dialog close with nothing written.
    if (!calculation)
        return true;
    const Tip& t = kTipovi[tip];
    calculation->setLblRZ(QString::fromLatin1(t.rz));
    calculation->setLblTIP(QString::fromLatin1(t.tip));
    return true;
}
