/*
 * Asks for the payroll month, the year and the part of the month, and puts the answer into the
 * program state. The constructor presets the choosers from today's date and the program settings.
 * The button checks month and year, then has the month's parameters stored or compared in the
 * payroll database, and writes the three state values last. A refusal or failure returns before
 * that, so the former answer stays in force and the dialog stays open.
 */
#include "app/frmMesecIGod.h"
#include "common/codebox.h"
#include "app/firmdatabases.h"
#include "common/texthelpers.h"
#include "app/screenstyle.h"

#include "app/menudispatch.h"
#include "app/programstate.h"
#include "db/parametri.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace {

QFrame* rule(QWidget* parent, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(width);
    return line;
}

}  // namespace

frmMesecIGod::frmMesecIGod(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMesecIGod"));
    setWindowTitle(QStringLiteral("Izaberite mesec i godinu"));
    setModal(true);
    setFont(screenFont(9.75));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(QStringLiteral("Izaberite godinu:"), this));
    cmbGod = new QComboBox(this);
    cmbGod->setObjectName(QStringLiteral("cmbGod"));
    // Editable, so that a year outside the list can be typed. NoInsert keeps such a text from
    // becoming a new list entry.
    cmbGod->setEditable(true);
    cmbGod->setInsertPolicy(QComboBox::NoInsert);
    cmbGod->setFont(screenFont(12));
    layout->addWidget(cmbGod);

    layout->addWidget(new QLabel(QStringLiteral("Izaberite mesec:"), this));
    cmbMEsec = new QComboBox(this);
    cmbMEsec->setObjectName(QStringLiteral("cmbMEsec"));
    cmbMEsec->setEditable(true);
    cmbMEsec->setInsertPolicy(QComboBox::NoInsert);
    cmbMEsec->setFont(screenFont(12));
    for (const QString& mesec : monthChoices())
        cmbMEsec->addItem(yuToUnicode(mesec));
    layout->addWidget(cmbMEsec);

    layout->addWidget(rule(this, 1));
    optAkontacija = new QRadioButton(yuToUnicode(QStringLiteral("AKONTACIJA")), this);
    optAkontacija->setObjectName(QStringLiteral("optAkontacija"));
    optKOnacni = new QRadioButton(yuToUnicode(QStringLiteral("KONA^NI OBRA^UN")), this);
    optKOnacni->setObjectName(QStringLiteral("optKOnacni"));
    layout->addWidget(optAkontacija);
    layout->addWidget(optKOnacni);
    layout->addWidget(rule(this, 3));

    cmdObracun = new QPushButton(yuToUnicode(QStringLiteral("Poka`i obra~un")), this);
    cmdObracun->setObjectName(QStringLiteral("cmdObracun"));
    cmdObracun->setDefault(true);
    layout->addWidget(cmdObracun);
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });

    // The calendar of today, not the working year of the login.
    for (int godina = 2009; godina <= 2099; ++godina)
        cmbGod->addItem(QString::number(godina));
    const QDate today = Clock::today();
    // The entries are taken as January to December from index 0, so June, month 6, is index 5.
    cmbMEsec->setCurrentIndex(today.month() - 1);
    const QString year = QString::number(today.year());
    const int yearIndex = cmbGod->findText(year);
    if (yearIndex >= 0)
        cmbGod->setCurrentIndex(yearIndex);
    // A year missing from the list, such as 2100, gives index -1 above and selects nothing;
    // setting the text shows it all the same.
    cmbGod->setEditText(year);

    // The 15th still proposes the advance, the 16th the final calculation.
    if (today.day() <= 15)
        optAkontacija->setChecked(true);
    else
        optKOnacni->setChecked(true);
    // Salary paid in one part: always the final calculation.
    if (!postavkePrograma().naPolaMeseca) {
        // Overrides the choice made from the date; checking one radio button clears the other.
        // Both are then disabled, so the advance cannot be chosen.
        optKOnacni->setChecked(true);
        optAkontacija->setEnabled(false);
        optKOnacni->setEnabled(false);
    }
}

void frmMesecIGod::cmdObracun_Click()
{
    // A typed month or year that is none gets no snapshot and no answer; the
    // dialog stays open for a correction. "7abc" is no July.
    const std::optional<int> izabraniMesec = codeInChooser(cmbMEsec, QStringLiteral("Izaberite mesec:"), 1, 12);
    if (!izabraniMesec)
        return;
    const std::optional<int> izabranaGodina =
        codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin, kTypedYearMax);
    if (!izabranaGodina)
        return;
    const int mesec = *izabraniMesec;
    const int godina = *izabranaGodina;

    ProgramState& s = programState();
    // Without an open payroll database there is nothing to store or compare, and the answer is
    // still given.
    if (bazaPlateOtvorena()) {
        QStringList razlike;
        try {
            // Exists means the month already had its snapshot, so that one is compared with the
            // current parameters. With any other result the list stays empty and no message
            // follows.
            if (Parametri::makeMonthSnapshot(bazaPlate(), mesec, godina) == Parametri::SnapshotResult::Exists)
                razlike = Parametri::snapshotDifferences(bazaPlate(), mesec, godina);
        } catch (const std::exception& e) {
            // The month's rates are not fixed: no answer, so nothing is calculated on them.
            reportError(QStringLiteral("Greska kod snimanja parametara za izabrani mesec!"), e);
            return;
        }
        // One message for each differing parameter. They inform and do not stop the answer: the
        // loop runs on to the assignments below.
        for (const QString& kolona : razlike) {
            messages().message(QStringLiteral("Parametar \"%1\" za mesec %2/%3 se razlikuje od trenutne vrednosti! "
                                              "Obra~un meseca koristi vrednost zapam}enu za mesec; ako treba "
                                              "trenutna, ispravite je u prozoru \"Parametri po mesecima\".")
                                   .arg(Parametri::caption(kolona))
                                   .arg(mesec)
                                   .arg(godina),
                               MessageIcon::Information);
        }
    }

    // The month is kept as text without a leading zero, so June is "6". The year is narrowed to 16
    // bits, so the upper limit for typed years must stay below 32768.
    s.gMesecObracuna = QString::number(mesec);
    s.gGodinaObracuna = qint16(godina);
    // Read from the advance button, so anything but a checked advance counts as final.
    s.gKonacniObracun = !optAkontacija->isChecked();
    accept();
}
