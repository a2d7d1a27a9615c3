/*
 * Collects a year's M-4 rows in one list, lets the user correct them, and saves, reloads or prints
 * them. Data from a firm's database, or from an earlier save, goes into m_list; edits and
 * deletions change only that list until cmdSnimi_Click stores it under the chosen year. Collecting
 * adds to the list, while loading replaces it. The year is read afresh from cmbGod for each of
 * these commands, so the list itself does not remember which year it was collected for.
 */
#include "returns/frmM4Novi.h"
#include "app/dialogservice.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include "returns/m4data.h"
#include "returns/m4kprint.h"
#include "returns/otherfirm.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

using namespace ReturnWidgets;

frmM4Novi::frmM4Novi(QWidget* parent)
    : ReturnChildWindow(parent), m_list(M4::columns())
{
    setObjectName(QStringLiteral("frmM4Novi"));
    setWindowTitle(QStringLiteral("M4"));
    setFont(screenFont(9.75));

    // The list runs from 2012 to the current year and the previous year is preset: during 2024 it
    // offers 2012 to 2024 and shows 2023.
    const int year = Clock::today().year();
    QStringList godine;
    for (int g = 2012; g <= year; ++g)
        godine << QString::number(g);
    cmbGod = chooser("cmbGod", godine, true, this);
    cmbGod->setEditText(QString::number(year - 1));
    txtBAza = textBox("txtBAza", this);
    // The open firm's own number is preset, so the first collection takes its data unless another
    // number is typed.
    txtBAza->setText(QString::number(programState().gIdFirme));
    txtNAZIV = textBox("txtNAZIV", this);
    txtSediste = textBox("txtSediste", this);
    txtPIB = textBox("txtPIB", this);
    txtREG = textBox("txtREG", this);
    txtSIFRA = textBox("txtSIFRA", this);
    // Without firm data the boxes stay blank and can be filled by hand, since printing reads the
    // boxes.
    if (const std::optional<CompanyData> podaci = companyData()) {
        txtNAZIV->setText(yuToUnicode(podaci->naziv));
        txtSediste->setText(yuToUnicode(podaci->grad));
        txtPIB->setText(podaci->pib);
        txtREG->setText(podaci->registracioni);
        txtSIFRA->setText(podaci->sifra);
    }

    cmdSvi = button("cmdSvi", QStringLiteral("Dodaj na M4"), this);
    cmdSnimi = button("cmdSnimi", QStringLiteral("Snimi M4"), this);
    cmdPokazi = button("cmdPokazi", QStringLiteral("U~itaj snimljeni M4"), this);
    cmdObracun = button("cmdObracun", QStringLiteral("[tampaj"), this);
    cmdIzlaz = button("cmdIzlaz", QStringLiteral("Izlaz"), this);
    defaultButton_ = cmdSnimi;
    cancelButton_ = cmdIzlaz;

    auto* izbor = new QGridLayout;
    izbor->addWidget(caption(QStringLiteral("Izaberite godinu:"), this), 0, 0);
    izbor->addWidget(cmbGod, 0, 1);
    izbor->addWidget(caption(QStringLiteral("Unesite broj baze:"), this), 1, 0);
    izbor->addWidget(txtBAza, 1, 1);
    izbor->addWidget(cmdSvi, 2, 1);
    izbor->setRowStretch(3, 1);

    auto* firma = new QGridLayout;
    const std::pair<const char*, QLineEdit*> polja[] = {{"Naziv:", txtNAZIV},  {"Sedi{te:", txtSediste},
                                                        {"PIB:", txtPIB},      {"Reg.broj:", txtREG},
                                                        {"[ifra delat.:", txtSIFRA}};
    for (int i = 0; i < 5; ++i) {
        firma->addWidget(caption(QString::fromLatin1(polja[i].first), this), i, 0);
        firma->addWidget(polja[i].second, i, 1);
    }
    txtNAZIV->setMinimumWidth(px(4500));
    fitWidest(txtNAZIV, Widest::Text);
    fitWidest(txtSediste, Widest::Text);

    auto* dugmad = new QVBoxLayout;
    for (QPushButton* b : {cmdSnimi, cmdPokazi, cmdObracun, cmdIzlaz})
        dugmad->addWidget(b);
    dugmad->addStretch(1);

    auto* gore = new QHBoxLayout;
    gore->addLayout(izbor);
    gore->addSpacing(px(600));
    gore->addLayout(firma);
    gore->addStretch(1);
    gore->addLayout(dugmad);

    listM = storedTextTable(QStringLiteral("listM"), &m_list, this);
    listM->setMinimumSize(px(11000), px(4000));
    // The window sees the table's key presses before the table does, which is how Ctrl+Delete
    // reaches listM_CtrlDelete.
    listM->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(gore);
    layout->addWidget(listM, 1);

    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
    // The row is noted in the model first, because listM_DblClick asks m_list for the selected row
    // and not the view.
    connect(listM, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        m_list.setSelectedRow(i.row());
        listM_DblClick();
    });
}

std::optional<qint16> frmM4Novi::godina() const
{
    // A year of the list or one typed whole: "2015x" is no 2015.
    const std::optional<int> godina =
        codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin, kTypedYearMax);
    if (!godina)
        return std::nullopt;
    // The limits given to codeInChooser are checked before the year is narrowed to 16 bits.
    return qint16(*godina);
}

// Sakupi works on the existing m_list, so repeating this with another firm number brings several
// firms together in one list. The year and the number are both checked before a database is
// opened.
void frmM4Novi::cmdSvi_Click()
{
    const std::optional<qint16> g = godina();
    if (!g)
        return;
    // Only a whole number names a firm folder: "12a" is no firm 12.
    const std::optional<long long> broj = wholeInBox(txtBAza, QStringLiteral("Unesite broj baze:"), 1, 2147483647);
    if (!broj)
        return;
    // The upper limit 2147483647 is the largest qint32, so this narrowing loses nothing.
    const OtherFirmDatabases firma = openOtherFirm(qint32(*broj), false);
    if (!firma.opened()) {
        // A failed opening that left an explanation is reported with it; the other outcomes get
        // the plain message.
        if (firma.outcome == OtherFirmDatabases::Failed && !firma.detail.isEmpty())
            reportError(QStringLiteral("Greska kod otvaranja baze!"), firma.detail);
        else
            messages().message(QStringLiteral("Greska kod otvaranja baze!"), MessageIcon::Error);
        return;
    }
    try {
        M4::Sakupi(*firma.plate, *g, m_list);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska broj:1"), e);
    }
    // Runs after a failed collection too, since Sakupi was working on the shown list itself.
    showListColumns(listM, m_list);
}

// Asks for six values of the selected row in turn, offering the current cell each time. A closed
// dialog skips only its own value: closing the third keeps the months and days already entered and
// goes on to the fourth.
void frmM4Novi::listM_DblClick()
{
    const int row = m_list.selectedRow();
    if (row < 0 || row >= m_list.rowCount())
        return;
    // Months and days of the year's insurance, then amounts.
    const struct {
        // The cell whose value is offered and which takes the answer.
        M4::Column kolona;
        const char* natpis;
        // Limits the answer and also decides how it is stored: amounts as money, months and days
        // as text.
        NumberRange raspon;
    } koraci[] = {
        {M4::Meseci, " MESECI: ", NumberRange::whole(0, 12)},
        {M4::Dani, " DANI: ", NumberRange::whole(0, 31)},
        {M4::Zarada, " Bruto zarada: ", NumberRange::amount()},
        {M4::Doprinos, " PIO: ", NumberRange::amount()},
        {M4::Naknada, " Bruto zarada bolovanja: ", NumberRange::amount()},
        {M4::DoprinosNaknade, " PIO bolovanja: ", NumberRange::amount()},
    };
    for (const auto& [kolona, natpis, raspon] : koraci) {
        const std::optional<Money> odgovor = askNumberIn(m_list.cell(row, M4::Ime) + QString::fromLatin1(natpis),
                                                         raspon, m_list.cell(row, kolona));
        // A dialog closed without an answer keeps the cell.
        if (odgovor)
            m_list.setCell(row, kolona, raspon.isMoney() ? ListCell(*odgovor) : ListCell(odgovor->toString()));
    }
    // Runs once after the whole round of questions, not after each answer, and even if no cell was
    // changed.
    M4::SrediListu(m_list);
}

void frmM4Novi::listM_CtrlDelete()
{
    const std::optional<int> row = rowForCommand(m_list);
    if (!row)
        return;
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da izbrisete izabranog radnika sa liste?")))
        return;
    // Takes the person off the list only; a saved year keeps the row until the list is saved
    // again.
    m_list.removeListRow(*row);
    M4::SrediListu(m_list);
}

// Handles Ctrl+Delete on the table and passes the rest on. Returning true keeps the table from
// handling the same key.
bool frmM4Novi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listM && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Delete key of the keypad adds its own flag, which is masked out. Ctrl with keypad
        // Delete therefore matches, while Ctrl+Shift+Delete leaves two flags and does not.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            listM_CtrlDelete();
            return true;
        }
    }
    return ReturnChildWindow::eventFilter(watched, event);
}

void frmM4Novi::cmdSnimi_Click()
{
    const std::optional<qint16> izabrana = godina();
    if (!izabrana)
        return;
    // One copy of the year serves the count, the question, the saving and the message, so all four
    // speak of the same year.
    const qint16 g = *izabrana;
    try {
        // The tests run from left to right: a list with rows is saved without counting, and an
        // empty list asks only if the year has stored rows. With 0 rows listed and 35 stored the
        // question appears; with 0 and 0 it does not.
        Database& plate = bazaPlate();
        // Enter saves from anywhere in the window: an empty list never wipes a stored year unasked.
        if (m_list.rowCount() == 0 && M4::snimljenihRedova(plate, g) > 0
            && !messages().confirm(QStringLiteral("Lista je prazna. Da li zelite da obrisete snimljeni M4 za ")
                                   + QString::number(g) + QStringLiteral(" godinu?")))
            return;
        M4::Snimi(plate, g, m_list);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja M4!"), e);
        return;
    }
    messages().message(QStringLiteral("M4 za ") + QString::number(g) + QStringLiteral(" godinu je snimljen!"),
                       MessageIcon::None, QCoreApplication::applicationName());
}

void frmM4Novi::cmdPokazi_Click()
{
    const std::optional<qint16> g = godina();
    if (!g)
        return;
    // Rows are read into a local vector first, so a failed read leaves the list as it was.
    std::vector<TextListRow> rows;
    try {
        rows = M4::Ucitaj(bazaPlate(), *g);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod ucitavanja M4!"), e);
        return;
    }
    // Replaces the whole list, including collected rows and corrections not yet saved.
    m_list.setRows(std::move(rows));
    M4::SrediListu(m_list);
    showListColumns(listM, m_list);
}

// The heading comes from the boxes as they stand, so a correction typed there is printed. The rows
// come from m_list, whether saved or not.
void frmM4Novi::cmdObracun_Click()
{
    const std::optional<qint16> g = godina();
    if (!g)
        return;
    M4::ZaglavljeM4K z;
    z.godina = QString::number(*g);
    // The boxes hold Unicode, while the heading takes the name and the seat in YUSCII.
    z.naziv = unicodeToYu(txtNAZIV->text());
    z.sediste = unicodeToYu(txtSediste->text());
    z.pib = txtPIB->text();
    z.registarskiBroj = txtREG->text();
    z.sifraDelatnosti = txtSIFRA->text();
    try {
        M4::StampajM4K(z, m_list);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja obrasca M-4K!"), e);
    }
}
