/*
 * Lists the net pay reductions of a chosen year, month and kind of pay, stores a control number
 * per row and prints payment orders. cmdPokazi_Click fills m_list; a click or double click on the
 * table first sets the list's selected row, from which the row handlers then work. Both order
 * commands hand row numbers to printOrders. It takes the rows from the list but the month, the
 * year and the two accounts from the boxes as they then stand, so changing a chooser after listing
 * changes the orders' purpose and not their rows.
 */
#include "returns/frmUmanjenja.h"
#include "app/dialogservice.h"
#include "common/codebox.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "payments/paymentorder.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "returns/netreductions.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

using namespace ReturnWidgets;

frmUmanjenja::frmUmanjenja(QWidget* parent)
    : ReturnChildWindow(parent), m_list(NetReductions::columns())
{
    setObjectName(QStringLiteral("frmUmanjenja"));
    setWindowTitle(QStringLiteral("Pregled umanjenja NETO zarada preko 60000"));
    setFont(screenFont(9.75));
    const QDate danas = Clock::today();

    QStringList godine;
    // Offers 91 entries, 2009 to 2099; the range accepted for a typed year is set apart from this
    // by kTypedYearMin and kTypedYearMax.
    for (int g = 2009; g <= 2099; ++g)
        godine << QString::number(g);
    cmbGod = chooser("cmbGod", godine, true, this);
    cmbGod->setEditText(QString::number(danas.year()));
    cmbMEsec = chooser("cmbMEsec", monthChoices(), true, this);
    // The month list starts with January at index 0, so March, month 3, is index 2.
    cmbMEsec->setCurrentIndex(danas.month() - 1);
    cmbIsplata = chooser("cmbIsplata", NetReductions::kindChoices(), true, this);
    cmbIsplata->setEditText(QString());
    txtDuznik = new QLineEdit(this);
    txtDuznik->setObjectName(QStringLiteral("txtDuznik"));
    // Only a starting value: printOrders uses what the box holds when the orders are printed.
    txtpoverioc = new QLineEdit(QStringLiteral("840-745111843-14"), this);
    txtpoverioc->setObjectName(QStringLiteral("txtpoverioc"));
    // The element type is spelled out because the list mixes combo boxes and line edits, from
    // which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbGod, cmbMEsec, cmbIsplata, txtDuznik, txtpoverioc})
        w->setFont(screenFont(12));

    auto* choosers = new QGridLayout;
    const char* naslovi[] = {"Izaberite godinu:", "Izaberite mesec:", "Izaberite vrstu zarade"};
    QComboBox* boxes[] = {cmbGod, cmbMEsec, cmbIsplata};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = caption(QString::fromLatin1(naslovi[i]), this);
        l->setFont(screenFont(11.25));
        choosers->addWidget(l, 0, i);
        choosers->addWidget(boxes[i], 1, i);
    }
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    auto* accounts = new QGridLayout;
    accounts->addWidget(caption(QStringLiteral("Ra~un du`nika"), this), 0, 0);
    accounts->addWidget(txtDuznik, 1, 0);
    accounts->addWidget(caption(QStringLiteral("Ra~un poverioca"), this), 0, 1);
    accounts->addWidget(txtpoverioc, 1, 1);

    listU = storedTextTable(QStringLiteral("listU"), &m_list, this);
    listU->setMinimumSize(px(8800), px(4500));
    txtUK = amountTotalBox("txtUK", this, false);
    txtUK->setFont(screenFont(12));
    auto* under = new QHBoxLayout;
    under->addWidget(caption(QStringLiteral("Dvoklikom upisujete kontrolni broj"), this));
    under->addStretch(1);
    under->addWidget(txtUK);

    auto* left = new QVBoxLayout;
    left->addLayout(choosers);
    left->addWidget(rule);
    left->addLayout(accounts);
    left->addWidget(listU, 1);
    left->addLayout(under);

    cmdPokazi = button("cmdPokazi", QStringLiteral("Poka`i za izabrani mesec"), this);
    cmdNAlog = button("cmdNAlog", QStringLiteral("Nalozi za prenos"), this);
    cmdJedanNalog = button("cmdJedanNalog", QStringLiteral("Jedan nalog"), this);
    cmdIzlaz = button("cmdIzlaz", QStringLiteral("Izlaz"), this);
    cancelButton_ = cmdIzlaz;
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {cmdPokazi, cmdNAlog, cmdJedanNalog, cmdIzlaz})
        right->addWidget(b);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // activated comes from a choice by the user, not from setEditText or setCurrentIndex, so
    // setting the box in code starts no query.
    connect(cmbIsplata, &QComboBox::activated, this, [this](int index) { cmbIsplata_Click(index); });
    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    connect(cmdNAlog, &QPushButton::clicked, this, [this] { cmdNAlog_Click(); });
    connect(cmdJedanNalog, &QPushButton::clicked, this, [this] { cmdJedanNalog_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
    // The row goes into the model before the handler runs, because the handlers take no argument
    // and read selectedRow. Qt sends clicked before doubleClicked, so a double click also copies
    // the row's Jmbg to the clipboard.
    connect(listU, &QTableView::clicked, this, [this](const QModelIndex& i) {
        m_list.setSelectedRow(i.row());
        listU_Click();
    });
    connect(listU, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        m_list.setSelectedRow(i.row());
        listU_DblClick();
    });
}

// The position of the entry is passed as the kind. When no account is found the box keeps what it
// had, including an account typed by hand.
void frmUmanjenja::cmbIsplata_Click(int index)
{
    try {
        if (const std::optional<QString> racun = NetReductions::payerAccount(bazaPlate(), index))
            txtDuznik->setText(*racun);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja racuna za isplatu!"), e);
    }
}

void frmUmanjenja::cmdPokazi_Click()
{
    // The year and the kind are entries or their codes typed whole (no kind
    // chosen is kind 0); a refused one leaves the list and its total.
    const std::optional<int> godina = codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin,
                                                    kTypedYearMax);
    if (!godina)
        return;
    const std::optional<int> vrsta = codeInChooser(cmbIsplata, QStringLiteral("Izaberite vrstu zarade"), 0, 2, 0);
    if (!vrsta)
        return;
    txtUK->setText(shownAmount(Money()));
    const std::optional<int> mesec = chosenCode(cmbMEsec, 1, 12);
    if (!mesec) {
        messages().message(QStringLiteral("Izaberite mesec!"), MessageIcon::Warning);
        cmbMEsec->setFocus();
        return;
    }
    m_list.clear();
    try {
        Database& plate = bazaPlate();
        // naPolaMeseca is asked anew for each listing and inside the try, so its failure ends in
        // the same message.
        NetReductions::Listing listing =
            NetReductions::read(plate, qint16(*godina), qint16(*mesec), *vrsta, NetReductions::naPolaMeseca(plate));
        m_list.setRows(std::move(listing.rows));
        // Not reached when the read throws: the amount set above then stands beside the emptied
        // list.
        txtUK->setText(shownAmount(listing.total));
    } catch (const std::exception& e) {
        m_list.clear();
        reportError(QStringLiteral("Greska kod citanja umanjenja NETO zarada!"), e);
    }
    showListColumns(listU, m_list);
}

void frmUmanjenja::listU_DblClick()
{
    const int row = m_list.selectedRow();
    if (row < 0 || row >= m_list.rowCount())
        return;
    // The number that heads the payee's reference: a whole number of 0 or
    // more that the register's column holds.
    const std::optional<long long> odgovor =
        askWholeIn(QStringLiteral("Unesite kontrolni broj za: ") + m_list.cell(row, NetReductions::Ime), 0, 32767,
                   m_list.cell(row, NetReductions::Kontrolni));
    // A closed dialog keeps the number stored.
    if (!odgovor)
        return;
    // Fits: the dialog stops at 32767, the largest qint16.
    const qint16 kontrolni = qint16(*odgovor);
    try {
        // The database is written first and the list cell only after that succeeds, so a refusal
        // or an error leaves the list showing the number it had. The record is named by the Id
        // cell, not by the row's place in the list.
        if (!NetReductions::storeControlNumber(bazaPlate(), m_list.cell(row, NetReductions::Id).toLongLong(),
                                               kontrolni)) {
            messages().message(QStringLiteral("GRESKA!"), MessageIcon::None, QCoreApplication::applicationName());
            return;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod upisa kontrolnog broja!"), e);
        return;
    }
    m_list.setCell(row, NetReductions::Kontrolni, QString::number(kontrolni));
}

// Puts the Jmbg of the selected row on the clipboard for pasting elsewhere, replacing what the
// user had there.
void frmUmanjenja::listU_Click()
{
    const int row = m_list.selectedRow();
    if (row < 0 || row >= m_list.rowCount())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(m_list.cell(row, NetReductions::Jmbg));
    }
}

void frmUmanjenja::cmdJedanNalog_Click()
{
    if (const std::optional<int> row = rowForCommand(m_list))
        printOrders({*row});
}

void frmUmanjenja::cmdNAlog_Click()
{
    // Row numbers count from 0: a list of three gives 0, 1, 2. An empty list stops here, before
    // printOrders can ask for a month or year.
    std::vector<int> rows;
    for (int r = 0; r < m_list.rowCount(); ++r)
        rows.push_back(r);
    if (!rows.empty())
        printOrders(rows);
}

void frmUmanjenja::printOrders(const std::vector<int>& rows)
{
    // The purpose names the month and year the choosers show: each one number.
    const std::optional<int> mesec = codeInChooser(cmbMEsec, QStringLiteral("Izaberite mesec:"), 1, 12);
    if (!mesec)
        return;
    const std::optional<int> godina = codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin,
                                                    kTypedYearMax);
    if (!godina)
        return;
    try {
        PaymentOrderFirm firma;
        // A closed database goes in as null instead of stopping the print here.
        firma.plate = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
        firma.preduzece = bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr;
        firma.adresa = programState().gAdresaFirme;
        NetReductions::OrderContext c;
        // c holds a pointer to firma, so firma has to live until printOrders returns.
        c.firma = &firma;
        if (const std::optional<CompanyData> podaci = companyData())
            c.nalogodavac = podaci->naziv;
        // Made from the codes and not the chooser texts, so month 3 goes in as 3 with no leading
        // zero.
        c.svrha = NetReductions::purpose(QString::number(*mesec), QString::number(*godina));
        c.racunDuznika = txtDuznik->text();
        c.racunPoverioca = txtpoverioc->text();
        // The date on the orders is the day of printing, not the listed period: 5 March 2024
        // becomes 05.03.2024.
        c.mestoIDatum = QStringLiteral("Brevnik ") + Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
        NetReductions::printOrders(c, m_list, rows);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja naloga za prenos!"), e);
    }
}
