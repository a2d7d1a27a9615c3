/*
 * Reads the leave rows of a span of months from the payroll database and shows them with one
 * total, given as hours and as days. cmdPokazi_Click refills m_list, repeats the sort last chosen
 * and sets the period text and the totals. Printing takes the list and the texts of those widgets,
 * so it gives what the window holds at that moment.
 */
#include "returns/frmPregledOdmora.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "returns/annualleave.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using namespace ReturnWidgets;

frmPregledOdmora::frmPregledOdmora(QWidget* parent)
    : ReturnChildWindow(parent), m_list(AnnualLeave::columns())
{
    setObjectName(QStringLiteral("frmPregledOdmora"));
    setWindowTitle(QStringLiteral("Pregled godisnjih odmora"));
    setFont(screenFont(9.75));

    const PeriodChoosers period = periodChoosers(this, true);
    cmbMEsec = period.mesecOd;
    cmbGod = period.godinaOd;
    cmBMesec2 = period.mesecDo;
    cmbGod2 = period.godinaDo;

    cmdPokazi = button("cmdPokazi", QStringLiteral("Poka`i"), this);
    cmdStampaj = button("cmdStampaj", QStringLiteral("[tampaj"), this);
    cmdIzla = button("cmdIzla", QStringLiteral("Izlaz"), this);
    cancelButton_ = cmdIzla;


    listGO = storedTextTable(QStringLiteral("listGO"), &m_list, this);
    listGO->setMinimumSize(px(10600), px(5000));
    txtUkSAti = totalBox("txtUkSAti", this, true);
    txtUkDana = totalBox("txtUkDana", this, true);
    lblPeriod = caption(QString(), this);
    lblPeriod->setObjectName(QStringLiteral("lblPeriod"));
    // Stays hidden: the label carries the period text from cmdPokazi_Click to the printout.
    lblPeriod->hide();
    auto* totals = new QHBoxLayout;
    for (QPushButton* b : {cmdPokazi, cmdStampaj, cmdIzla})
        totals->addWidget(b);
    totals->addStretch(1);
    totals->addWidget(txtUkSAti);
    totals->addWidget(txtUkDana);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period.layout);
    layout->addWidget(listGO, 1);
    layout->addLayout(totals);

    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    connect(cmdStampaj, &QPushButton::clicked, this, [this] { cmdStampaj_Click(); });
    connect(cmdIzla, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
    connect(listGO->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { listGO_ColumnClick(column); });
}

void frmPregledOdmora::cmdPokazi_Click()
{
    // Until a period is accepted nothing is touched, so the earlier rows and totals stay.
    const std::optional<ChosenPeriod> p = chosenPeriod(cmbMEsec, cmbGod, cmBMesec2, cmbGod2);
    if (!p)
        return;
    m_list.clear();
    lblPeriod->setText(AnnualLeave::periodText(p->mesecOd, p->godinaOd, p->mesecDo, p->godinaDo));
    // Keeps its default when the read throws, so the boxes below do not go on showing the earlier
    // total.
    Money ukupno;
    try {
        // Year times 100 plus month gives keys that sort in time order across a new year: December
        // 2023 is 202312, January 2024 is 202401.
        AnnualLeave::Listing listing =
            AnnualLeave::read(bazaPlate(), p->godinaOd * 100 + p->mesecOd, p->godinaDo * 100 + p->mesecDo);
        m_list.setRows(std::move(listing.rows));
        ukupno = listing.totalHours;
        // The chosen order outlives a reload; -1 leaves the rows as read.
        if (m_sortColumn >= 0)
            m_list.sortByText(m_sortColumn);
    } catch (const std::exception& e) {
        m_list.clear();
        reportError(QStringLiteral("Greska kod citanja godisnjih odmora!"), e);
    }
    showListColumns(listGO, m_list);
    txtUkSAti->setText(AnnualLeave::hoursText(ukupno));
    // Days are not summed separately but worked out from the same total of hours.
    txtUkDana->setText(AnnualLeave::daysText(ukupno));
}

void frmPregledOdmora::listGO_ColumnClick(int column)
{
    if (column < 0 || column >= m_list.columnCount())
        return;
    // As text 10 sorts before 9, so a click on Id sorts by the IdSort column instead; that column
    // is what m_sortColumn remembers for the next reload.
    m_sortColumn = column == AnnualLeave::Id ? int(AnnualLeave::IdSort) : column;
    m_list.sortByText(m_sortColumn);
}

void frmPregledOdmora::cmdStampaj_Click()
{
    try {
        QImage logo;
        // Without a main window the logo stays a null image.
        if (frmGlavni* glavni = frmGlavni::instance())
            logo = glavni->logo();
        AnnualLeave::print(m_list, lblPeriod->text(), txtUkSAti->text(), txtUkDana->text(), companyData(), logo);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja godisnjih odmora!"), e);
    }
}
