/*
 * Shows one year's M-4 figures per employee, with the pension contribution either as loaded or as
 * gross times the rate. The constructor builds the widgets and then loads the firm's data, the
 * rate and the years to choose from. The button leads through the year check to UcitajGodinu,
 * which replaces the rows of the list model behind the table. PreracunajDoprinose then rewrites
 * the contributions in that same model. The rate has no field of its own: it is kept as the text
 * of lblPIO, so the label must be filled before a recalculation.
 */
#include "returns/frmM4.h"
#include "common/codebox.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include "returns/m4data.h"
#include "returns/m4overview.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using namespace ReturnWidgets;

frmM4::frmM4(QWidget* parent)
    : ReturnChildWindow(parent), m_list(M4Pregled::columns())
{
    setObjectName(QStringLiteral("frmM4"));
    setWindowTitle(QStringLiteral("Obrazac M4"));
    setFont(screenFont(9.75));

    // Literals passed to yuToUnicode are in the 7-bit YUSCII coding, where ~ stands for č, { for š
    // and ` for ž; "Na~in" below shows as "Način".
    fraPlac = new QGroupBox(yuToUnicode(QStringLiteral("Podaci o firmi")), this);
    fraPlac->setObjectName(QStringLiteral("fraPlac"));
    txtPIB = textBox("txtPIB", fraPlac);
    txtNAZIV = textBox("txtNAZIV", fraPlac);
    txtGrad = textBox("txtGrad", fraPlac);
    txtMaticni = textBox("txtMaticni", fraPlac);
    txtRegBr = textBox("txtRegBr", fraPlac);
    for (QLineEdit* b : {txtPIB, txtNAZIV, txtGrad, txtMaticni, txtRegBr})
        b->setMinimumWidth(px(2500));
    fitWidest(txtNAZIV, Widest::Text);
    fitWidest(txtGrad, Widest::Text);
    auto* firma = new QGridLayout(fraPlac);
    const std::pair<const char*, QLineEdit*> levo[] = {{"PIB:", txtPIB}, {"Firma:", txtNAZIV}, {"Sedi{te:", txtGrad}};
    const std::pair<const char*, QLineEdit*> desno[] = {{"Mati~ni broj:", txtMaticni}, {"Reg.broj PIO", txtRegBr}};
    for (int i = 0; i < 3; ++i) {
        firma->addWidget(caption(QString::fromLatin1(levo[i].first), fraPlac), i, 0);
        firma->addWidget(levo[i].second, i, 1);
    }
    for (int i = 0; i < 2; ++i) {
        firma->addWidget(caption(QString::fromLatin1(desno[i].first), fraPlac), i, 2);
        firma->addWidget(desno[i].second, i, 3);
    }

    // Starts empty and gets its years in ucitajPodatke; the true lets a year be typed as well.
    cmbGod = chooser("cmbGod", {}, true, this);
    cmPokazi = button("cmPokazi", QStringLiteral("Poka`i podatke"), this);
    auto* godina = new QVBoxLayout;
    godina->addWidget(caption(QStringLiteral("Izaberite godinu:"), this));
    godina->addWidget(cmbGod);
    godina->addStretch(1);
    auto* dugme = new QVBoxLayout;
    dugme->addWidget(cmPokazi);
    dugme->addStretch(1);
    auto* gore = new QHBoxLayout;
    gore->addWidget(fraPlac);
    gore->addSpacing(px(300));
    gore->addLayout(godina);
    gore->addStretch(1);
    gore->addLayout(dugme);

    listM4 = storedTextTable(QStringLiteral("listM4"), &m_list, this);
    listM4->setMinimumSize(px(11000), px(4000));

    auto* nacin = new QGroupBox(yuToUnicode(QStringLiteral("Na~in obra~una doprinosa")), this);
    optB = new QRadioButton(yuToUnicode(QStringLiteral("Bruto x")), nacin);
    optB->setObjectName(QStringLiteral("optB"));
    // Gross times the rate is the starting choice. The two buttons exclude each other because they
    // share the group box as parent.
    optB->setChecked(true);
    optA = new QRadioButton(yuToUnicode(QStringLiteral("Zbir pojedina~nih doprinosa")), nacin);
    optA->setObjectName(QStringLiteral("optA"));
    lblPIO = caption(QString(), nacin);
    lblPIO->setObjectName(QStringLiteral("lblPIO"));
    // Placeholder that stays on screen when ucitajPodatke stops before it has read the rate.
    setStoredText(lblPIO, QStringLiteral("xx"));
    auto* nacinLayout = new QGridLayout(nacin);
    nacinLayout->addWidget(optB, 0, 0);
    nacinLayout->addWidget(lblPIO, 0, 1);
    nacinLayout->addWidget(optA, 1, 0, 1, 2);
    auto* dole = new QHBoxLayout;
    dole->addWidget(nacin);
    dole->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(gore);
    layout->addWidget(listM4, 1);
    layout->addLayout(dole);

    connect(cmPokazi, &QPushButton::clicked, this, [this] { cmPokazi_Click(); });
    // The clicked signal runs one recalculation per click; toggled would fire for both buttons,
    // the one switched on and the one switched off.
    connect(optA, &QRadioButton::clicked, this, [this] { PreracunajDoprinose(); });
    connect(optB, &QRadioButton::clicked, this, [this] { PreracunajDoprinose(); });

    // Must come last, as it writes to the widgets created above.
    ucitajPodatke();
}

// Without firm data the method ends after the message, leaving the year list empty and the rate at
// "xx".
void frmM4::ucitajPodatke()
{
    const std::optional<CompanyData> podaci = companyData();
    if (!podaci) {
        messages().message(QStringLiteral("Popunite osnovne podatke!"), MessageIcon::Warning);
        return;
    }
    try {
        Database& plate = bazaPlate();
        // The rate is read first, so a failure here also leaves the years and the firm's boxes
        // empty.
        setStoredText(lblPIO, M4Pregled::oznakaStope(plate));
        for (const QString& g : recentYears())
            cmbGod->addItem(g);
        // Adding the first item to an empty combo box selects it; -1 clears that, so that no year
        // is chosen for the user.
        cmbGod->setCurrentIndex(-1);
        txtPIB->setText(podaci->pib);
        txtNAZIV->setText(yuToUnicode(podaci->naziv));
        txtMaticni->setText(podaci->maticni);
        txtGrad->setText(yuToUnicode(podaci->grad));
        txtRegBr->setText(M4Pregled::registarskiBrojPIO(plate));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja podataka o firmi!"), e);
    }
}

void frmM4::cmPokazi_Click()
{
    // A year of the list or one typed whole: "2015x" is no 2015.
    if (const std::optional<int> godina =
            codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin, kTypedYearMax))
        UcitajGodinu(qint16(*godina));
}

// The current rows stay when the read throws or returns no value; an empty vector is a result and
// does replace them.
void frmM4::UcitajGodinu(qint16 godina)
{
    std::optional<std::vector<TextListRow>> rows;
    try {
        rows = M4Pregled::UcitajGodinu(bazaPlate(), godina);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja podataka za M4!"), e);
        return;
    }
    if (!rows)
        return;
    m_list.setRows(std::move(*rows));
    // Fresh rows are left as loaded when optA is on; only the rate method has to work on them
    // before they are shown.
    if (optB->isChecked())
        PreracunajDoprinose();
    showListColumns(listM4, m_list);
}

// Rewrites m_list in place and needs no database read. The flag true selects gross times rate, and
// M4::broj turns the label's text back into a number.
void frmM4::PreracunajDoprinose()
{
    M4Pregled::PreracunajDoprinose(m_list, optB->isChecked(), M4::broj(storedText(lblPIO)));
}
