/*
 * Gathers a period's annual PPP tax return in two lists, employees (m_ro) and persons outside
 * employment (m_vro), then prints it or writes its filing files. Rows come from the firm's own
 * calculations, another firm's database, the old program's data or typing, and those sources
 * differ in what they clear first. A flag for each m_vro row, kept in step by model signals, tells
 * calculated rows from the others. Loading goes through period(), except for the old program's
 * data, while printing and writing both go through formOfTheYear(), which checks the year and the
 * date. The form points at the two lists and does not own them.
 */
#include "returns/frmPPP.h"
#include "common/typedcodes.h"
#include "app/dialogservice.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/datebox.h"
#include "common/textselection.h"
#include "common/texthelpers.h"
#include "payments/bankfiles.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include "returns/otherfirm.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

using namespace ReturnWidgets;

namespace {

QLineEdit* box(const char* name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Reads a box back in YUSCII, the coding the form is given; setStored is the way in.
QString stored(const QLineEdit* b)
{
    return unicodeToYu(b->text());
}

void setStored(QLineEdit* b, const QString& text)
{
    b->setText(yuToUnicode(text));
}

// The KeyDown handlers are written in these codes, not in Qt's; keyCode() translates between the
// two.
constexpr int kDelete = 46;
constexpr int kEnter = 13;
constexpr int kR = 82;

// Both Enter keys give the same code. The result 0 means a key the lists do not use, and
// eventFilter lets it through.
int keyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Delete:
        return kDelete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_R:
        return kR;
    default:
        return 0;
    }
}


}  // namespace

// m_ro and m_vro have the same columns, which is what lets Ctrl+R move a row from one to the other
// unchanged.
frmPPP::frmPPP(QWidget* parent)
    : ReturnChildWindow(parent), m_ro(AnnualPPP::columns()), m_vro(AnnualPPP::columns()), m_pl(std::vector<TextListColumn>{})
{
    setObjectName(QStringLiteral("frmPPP"));
    setWindowTitle(QStringLiteral("Pojedinacna Poreska Prijava - Obrazac PPP"));
    setFont(screenFont(9.75));

    txtOJ = box("txtOJ", this);
    txtGodina = box("txtGodina", this);
    cmbMesec = chooser("cmbMesec", monthChoices(), false, this);
    cmbGod = chooser("cmbGod", {}, false, this);
    cmbMesec2 = chooser("cmbMesec2", monthChoices(), false, this);
    cmbGod2 = chooser("cmbGod2", {}, false, this);
    // The limit of 13 counts "9 - " as four characters and "Septembar" as nine. The condition
    // covers both year boxes, so these get 4 and the month boxes 13.
    for (QComboBox* c : {cmbMesec, cmbGod, cmbMesec2, cmbGod2}) {
        // The longest month, "9 - Septembar", and a year show whole.
        c->setMinimumContentsLength(c == cmbGod || c == cmbGod2 ? 4 : 13);
        // Width follows the minimum length set above and not the items, so the year boxes, still
        // empty here, are wide enough before they are filled.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    txtOJ->setMinimumWidth(px(2500));
    txtGodina->setMaximumWidth(px(1000));
    fitWidest(txtGodina, Widest::Year);
    auto* vrh = new QGridLayout;
    vrh->addWidget(caption(QStringLiteral("Organizaciona jedinica PU:"), this), 0, 0);
    vrh->addWidget(txtOJ, 0, 1);
    vrh->addWidget(caption(QStringLiteral("Godina:"), this), 0, 2);
    vrh->addWidget(txtGodina, 0, 3);
    auto* period = new QHBoxLayout;
    const std::pair<const char*, QComboBox*> choosers[] = {
        {"Od meseca:", cmbMesec}, {"godina:", cmbGod}, {"Do meseca:", cmbMesec2}, {"godina:", cmbGod2}};
    for (const auto& [naslov, c] : choosers) {
        period->addWidget(caption(QString::fromLatin1(naslov), this));
        period->addWidget(c);
    }
    period->addStretch(1);
    // The period row spans all five columns of the grid, and the empty fifth one takes the spare
    // width.
    vrh->addLayout(period, 1, 0, 1, 5);
    vrh->setColumnStretch(4, 1);

    fraPlac = new QGroupBox(yuToUnicode(QStringLiteral("Podaci o poreskom placu")), this);
    fraPlac->setObjectName(QStringLiteral("fraPlac"));
    txtPIB = box("txtPIB", fraPlac);
    txtNaziv = box("txtNaziv", fraPlac);
    txtMaticni = box("txtMaticni", fraPlac);
    txtGrad = box("txtGrad", fraPlac);
    txtJMBG = box("txtJMBG", fraPlac);
    txtIme = box("txtIme", fraPlac);
    txtTelefon = box("txtTelefon", fraPlac);
    txtAdresa = box("txtAdresa", fraPlac);
    for (QLineEdit* text : {txtNaziv, txtGrad, txtIme, txtTelefon, txtAdresa})
        fitWidest(text, Widest::Text);
    fitWidest(txtJMBG, Widest::Jmbg);
    auto* placac = new QGridLayout(fraPlac);
    const std::pair<const char*, QLineEdit*> firma[] = {{"PIB:", txtPIB},       {"Firma:", txtNaziv},
                                                        {"Mati~ni broj:", txtMaticni}, {"Sedi{te:", txtGrad}};
    const std::pair<const char*, QLineEdit*> lice[] = {{"JMBG:", txtJMBG},         {"Prezime i ime:", txtIme},
                                                       {"Telefon-fax:", txtTelefon}, {"Adresa:", txtAdresa}};
    // The two arrays are walked side by side, firm on the left and person on the right, so both
    // must keep four entries.
    for (int i = 0; i < 4; ++i) {
        placac->addWidget(caption(QString::fromLatin1(firma[i].first), fraPlac), i, 0);
        placac->addWidget(firma[i].second, i, 1);
        placac->addWidget(caption(QString::fromLatin1(lice[i].first), fraPlac), i, 2);
        placac->addWidget(lice[i].second, i, 3);
    }
    placac->setColumnStretch(1, 1);
    placac->setColumnStretch(3, 1);

    cmdPokazi = button("cmdPokazi", QStringLiteral("Poka`i podatke"), this);
    cmdIzDruge = button("cmdIzDruge", QStringLiteral("Iz druge baze"), this);
    cmdStari = button("cmdStari", QStringLiteral("Iz starog programa"), this);
    lblBroj = valueLabel("lblBroj", this);
    auto* podaci = new QVBoxLayout;
    for (QPushButton* b : {cmdPokazi, cmdIzDruge, cmdStari})
        podaci->addWidget(b);
    podaci->addStretch(1);
    auto* sredina = new QHBoxLayout;
    sredina->addWidget(fraPlac, 1);
    sredina->addLayout(podaci);

    tabZ = new QTabWidget(this);
    tabZ->setObjectName(QStringLiteral("tabZ"));
    listRO = storedTextTable(QStringLiteral("listRO"), &m_ro, tabZ);
    listVRO = storedTextTable(QStringLiteral("listVRO"), &m_vro, tabZ);
    listPL = storedTextTable(QStringLiteral("listPL"), &m_pl, tabZ);
    tabZ->addTab(listRO, yuToUnicode(QStringLiteral("Radni odnos - fizi~ka lica")));
    tabZ->addTab(listVRO, yuToUnicode(QStringLiteral("Van radnog odnosa - fizi~ka lica")));
    tabZ->addTab(listPL, yuToUnicode(QStringLiteral("Pravna lica")));
    tabZ->setCurrentIndex(0);
    tabZ->setMinimumSize(px(11000), px(3000));
    QLabel* kljucevi =
        caption(QStringLiteral("CTRL+ENTER - dodaj;   CTRL+DEL - obri{i; CTRL + R - Prebaci u radni odnos"), this);
    kljucevi->setObjectName(QStringLiteral("lblKljucevi"));

    txtPopunio = box("txtPopunio", this);
    dtDatum = new DateBox(this);
    dtDatum->setObjectName(QStringLiteral("dtDatum"));
    dtDatum->setCaption(QStringLiteral("Datum"));
    txtMesto = box("txtMesto", this);
    fitWidest(txtPopunio, Widest::Text);
    fitWidest(txtMesto, Widest::Text);
    cmdObracun = button("cmdObracun", QStringLiteral("[tampaj"), this);
    cmdSnimi = button("cmdSnimi", QStringLiteral("Fajl za el.prijavu"), this);
    cmdIzlaz = button("cmdIzlaz", QStringLiteral("Izlaz"), this);
    cancelButton_ = cmdIzlaz;
    auto* dno = new QGridLayout;
    dno->addWidget(caption(QStringLiteral("Poresku prijavu popunio:"), this), 0, 0);
    dno->addWidget(txtPopunio, 0, 1);
    dno->addWidget(caption(QStringLiteral("Datum:"), this), 1, 0);
    dno->addWidget(dtDatum, 1, 1, Qt::AlignLeft);
    dno->addWidget(caption(QStringLiteral("Mesto:"), this), 2, 0);
    dno->addWidget(txtMesto, 2, 1);
    dno->setColumnStretch(2, 1);
    auto* dugmad = new QHBoxLayout;
    for (QPushButton* b : {cmdObracun, cmdSnimi, cmdIzlaz})
        dugmad->addWidget(b);
    dno->addLayout(dugmad, 2, 3);
    auto* broj = new QHBoxLayout;
    broj->addWidget(caption(QStringLiteral("Broj zaposlenih na koje se prijava odnosi:"), this));
    broj->addWidget(lblBroj);
    dno->addLayout(broj, 0, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(vrh);
    layout->addLayout(sredina);
    layout->addWidget(tabZ, 1);
    layout->addWidget(kljucevi);
    layout->addLayout(dno);

    // Keeps one flag per m_vro row: true for a row from the firm's calculations, false for the
    // rest. New rows start as false, so inserting rows 3 to 4 puts two false flags at position 3.
    // These connections must exist before the first row arrives, or flags and rows would no longer
    // match.
    connect(&m_vro, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        m_vroIzObracuna.insert(m_vroIzObracuna.begin() + first, std::size_t(last - first + 1), false);
    });
    // The signal's last row is included but erase stops before its end, hence the + 1: removing
    // row 2 alone erases from 2 up to 3.
    connect(&m_vro, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        m_vroIzObracuna.erase(m_vroIzObracuna.begin() + first, m_vroIzObracuna.begin() + last + 1);
    });
    // A reset says nothing about single rows, so the flags are rebuilt to the new row count, all
    // false.
    connect(&m_vro, &QAbstractItemModel::modelReset, this,
            [this] { m_vroIzObracuna.assign(std::size_t(m_vro.rowCount()), false); });

    for (QTableView* list : {listRO, listVRO})
        list->installEventFilter(this);
    // These boxes are watched for focus, so that eventFilter can select their text on entry.
    for (QLineEdit* b : {txtOJ, txtGodina, txtPIB, txtNaziv, txtMaticni, txtGrad, txtJMBG, txtIme, txtAdresa,
                         txtPopunio, txtMesto})
        b->installEventFilter(this);

    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    connect(cmdIzDruge, &QPushButton::clicked, this, [this] { cmdIzDruge_Click(); });
    connect(cmdStari, &QPushButton::clicked, this, [this] { cmdStari_Click(); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });

    // Comes after the widgets and the connections, since it fills what was built above.
    ucitajPodatke();
}

// Fills the window at opening. The year and the date are set before the firm is read, so they
// stand even when that read fails. A failed read and missing firm data get different messages, and
// both leave the period's year boxes empty.
void frmPPP::ucitajPodatke()
{
    const QDate danas = Clock::today();
    // The return is for the year before: opened during 2024, the window shows 2023.
    txtGodina->setText(QString::number(danas.year() - 1));
    dtDatum->setDate(danas);
    std::optional<CompanyData> podaci;
    try {
        podaci = companyData();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja podataka firme!"), e);
        return;
    }
    if (!podaci) {
        messages().message(QStringLiteral("Popunite osnovne podatke!"), MessageIcon::None,
                           QCoreApplication::applicationName());
        return;
    }
    for (QComboBox* c : {cmbGod, cmbGod2}) {
        for (const QString& godina : recentYears())
            c->addItem(godina);
        // Undoes the selection the first added item causes, so the user has to pick the year.
        c->setCurrentIndex(-1);
    }
    setStored(txtPIB, podaci->pib);
    setStored(txtNaziv, podaci->naziv);
    setStored(txtMaticni, podaci->maticni);
    setStored(txtGrad, podaci->grad);
    // The firm's town starts as the place of signing too, and the owner's name below also goes
    // into two boxes; each copy can then be changed on its own.
    setStored(txtMesto, podaci->grad);
    setStored(txtJMBG, podaci->jmbg + QLatin1Char(' '));
    setStored(txtIme, podaci->vlasnik);
    setStored(txtPopunio, podaci->vlasnik);
    setStored(txtAdresa, podaci->adresa);
    setStored(txtTelefon, podaci->telefon);
}

// Turns the four choosers into a period by the number each text starts with, so "9 - Septembar"
// counts as month 9. A period that does not hold is reported here, so callers just stop on an
// empty result.
std::optional<AnnualPPP::Period> frmPPP::period()
{
    const std::optional<AnnualPPP::Period> p =
        AnnualPPP::period(leadingCode(cmbMesec->currentText()), leadingCode(cmbGod->currentText()),
                          leadingCode(cmbMesec2->currentText()), leadingCode(cmbGod2->currentText()));
    if (!p)
        messages().message(QStringLiteral("Niste dobro odabrali period!"), MessageIcon::Warning);
    return p;
}

// Counts over both lists together. The label is more than display: form() takes the number of
// recipients from its text.
void frmPPP::IzbrojPrimaoce()
{
    setStoredText(lblBroj, QString::number(AnnualPPP::IzbrojPrimaoce(m_ro, m_vro)));
}

// Loads the firm's own sums and splits them between the lists. m_ro is emptied completely, with
// rows from other firms, typed rows and rows moved there, so those have to be added after this
// step. In m_vro only rows flagged as calculated give way.
void frmPPP::cmdPokazi_Click()
{
    if (const std::optional<AnnualPPP::Period> p = period()) {
        try {
            // Read before either list is touched, so a failed read leaves both as they were.
            std::vector<AnnualPPP::Recipient> primaoci = AnnualPPP::firmSums(bazaPlate(), *p);
            m_ro.clear();
            // This run's rows take the place of the earlier run's; the old
            // program's and typed rows stay.
            for (int r = m_vro.rowCount() - 1; r >= 0; --r) {
                // Going from the last row to the first keeps the remaining indexes valid, as each
                // removal also drops its flag. With flags true, false, true, rows 2 and 0 go and
                // the middle one stays.
                if (m_vroIzObracuna[std::size_t(r)])
                    m_vro.removeListRow(r);
            }
            for (AnnualPPP::Recipient& primalac : primaoci) {
                if (primalac.vanRadnogOdnosa) {
                    AnnualPPP::appendNumbered(m_vro, std::move(primalac.row));
                    // The insert handler has just added a false flag for the appended row, so the
                    // last flag belongs to it and is turned to true.
                    m_vroIzObracuna.back() = true;
                } else {
                    AnnualPPP::appendNumbered(m_ro, std::move(primalac.row));
                }
            }
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod citanja obracuna za poresku prijavu!"), e);
        }
    }
    // Reached after a bad period or an error as well, so the label follows whatever the lists now
    // hold.
    IzbrojPrimaoce();
}

// The period is checked before the user is asked for a number. SaberiIzDrugeBaze then reads it
// again for its own use.
void frmPPP::cmdIzDruge_Click()
{
    if (!period()) {
        IzbrojPrimaoce();
        return;
    }
    // The number of a firm's folder, whole; a closed dialog reads 0, which opens none.
    const std::optional<long long> n = askWholeIn(QStringLiteral("Unesite broj druge baze!"), 0, 2147483647);
    // The question's upper limit is the largest qint32, so the narrowing keeps the number intact.
    SaberiIzDrugeBaze(qint32(n.value_or(0)));
}

// Adds another firm's sums to m_ro without clearing it, so several firms can be brought in one
// after another. m_vro is not touched. The database is opened first and the period read only if
// that worked, so one failure gives one message.
void frmPPP::SaberiIzDrugeBaze(qint32 firma)
{
    const OtherFirmDatabases druga = openOtherFirm(firma, false);
    if (!druga.opened()) {
        messages().message(QStringLiteral("Greska kod otvaranja druge baze!"), MessageIcon::Error);
    } else if (const std::optional<AnnualPPP::Period> p = period()) {
        try {
            for (TextListRow& row : AnnualPPP::otherFirmSums(*druga.plate, *p))
                AnnualPPP::appendNumbered(m_ro, std::move(row));
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod citanja druge baze!"), e);
        }
    }
    IzbrojPrimaoce();
}

void frmPPP::cmdStari_Click()
{
    // Drops all of m_vro, calculated and typed rows included. The rows added next carry false
    // flags, so a later cmdPokazi_Click keeps them; in the opposite order the calculated rows
    // would be lost.
    m_vro.clear();
    try {
        AnnualPPP::addOldProgram(bazaPlate(), m_vro);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja podataka iz starog programa!"), e);
    }
    IzbrojPrimaoce();
}

// Collects the boxes as they stand, without checks; formOfTheYear is the checked way in for
// printing and writing.
AnnualPPP::Form frmPPP::form() const
{
    AnnualPPP::Form f;
    f.oj = stored(txtOJ);
    f.godina = stored(txtGodina);
    f.pib = stored(txtPIB);
    f.jmbg = stored(txtJMBG);
    f.maticni = stored(txtMaticni);
    f.naziv = stored(txtNaziv);
    f.ime = stored(txtIme);
    f.grad = stored(txtGrad);
    f.adresa = stored(txtAdresa);
    f.telefon = stored(txtTelefon);
    f.brojPrimalaca = storedText(lblBroj);
    f.popunio = stored(txtPopunio);
    f.mesto = stored(txtMesto);
    f.datum = dtDatum->date();
    // Pointers to the window's own lists, not copies: the form is usable only while the window
    // lives, and it shows later changes to the rows.
    f.ro = &m_ro;
    f.vro = &m_vro;
    return f;
}

// Gives a form only if both the year and the date are accepted; the year is tested first, and a
// refusal ends the command.
std::optional<AnnualPPP::Form> frmPPP::formOfTheYear()
{
    // The return's year goes on the form and into the files: one year, typed whole.
    const std::optional<long long> godina = wholeInBox(txtGodina, QStringLiteral("Godina:"), kTypedYearMin,
                                                       kTypedYearMax);
    if (!godina)
        return std::nullopt;
    const std::optional<QDate> datum = dtDatum->takenDate();
    if (!datum)
        return std::nullopt;
    AnnualPPP::Form f = form();
    // The checked number and the accepted date replace what form() took straight from the boxes.
    f.godina = QString::number(*godina);
    f.datum = *datum;
    return f;
}

void frmPPP::cmdObracun_Click()
{
    const std::optional<AnnualPPP::Form> f = formOfTheYear();
    if (!f)
        return;
    try {
        AnnualPPP::print(*f);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja poreske prijave!"), e);
    }
}

// Writes the filing files. The form is checked before a folder is asked for, so a wrong year does
// not cost the user that choice.
void frmPPP::cmdSnimi_Click()
{
    const std::optional<AnnualPPP::Form> f = formOfTheYear();
    if (!f)
        return;
    const std::optional<QString> folder = askDriveFolder();
    if (!folder)
        return;
    QString greska;
    try {
        // Failure arrives in two ways: a false result with its text in greska, or an exception.
        // Both end here, so the closing message appears only after a successful write.
        if (!AnnualPPP::writeFilingFiles(*folder, *f, &greska)) {
            reportWriteFailure(QStringLiteral("Greska!"), greska);
            return;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska!"), e);
        return;
    }
    // The file names are joined directly to the folder, which must therefore already end in a
    // separator.
    messages().message(writtenFilesText(QStringLiteral("Gotovo"), {*folder + QStringLiteral("ppp_deo2.txt"),
                                                                  *folder + QStringLiteral("ppp_deo3.txt")}),
                       MessageIcon::None, QCoreApplication::applicationName());
}

// Serves two purposes: selecting a box's text on focus, and the Ctrl keys of the two person lists.
// Focus events still go on to the base class, so the box gets its normal focus handling.
bool frmPPP::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Selection is queued because the mouse press that brings the focus is handled afterwards
        // and would set the cursor, clearing a selection made now. With the box as context, the
        // call is dropped if the box is destroyed first.
        if (auto* b = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(b, [b] { SelektujTekst(b); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress && (watched == listRO || watched == listVRO)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyCode(key->key());
        // Keypad Enter carries the keypad flag beside Ctrl.
        const Qt::KeyboardModifiers shift = key->modifiers() & ~Qt::KeypadModifier;
        // Ctrl must be the only modifier left: Ctrl+R passes, Ctrl+Shift+R goes on to the table. A
        // known key is consumed even where the list has no use for it, as with Ctrl+R in listRO.
        if (code != 0 && shift == Qt::ControlModifier) {
            if (watched == listRO)
                listRO_KeyDown(code, shift);
            else
                listVRO_KeyDown(code, shift);
            return true;
        }
    }
    return ReturnChildWindow::eventFilter(watched, event);
}

// Ctrl+Delete removes the selected employee without asking, and Ctrl+Enter adds one by questions.
// The modifier is tested again here for calls that do not come through eventFilter.
void frmPPP::listRO_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    if (shift != Qt::ControlModifier)
        return;
    if (keyCode == kDelete) {
        if (const std::optional<int> r = rowForCommand(m_ro))
            m_ro.removeListRow(*r);
    } else if (keyCode == kEnter) {
        dodajPrimaoca(m_ro);
    }
}

// Has the same keys as listRO_KeyDown, plus Ctrl+R, which moves the selected person to the
// employees.
void frmPPP::listVRO_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    if (shift != Qt::ControlModifier)
        return;
    if (keyCode == kDelete) {
        if (const std::optional<int> r = rowForCommand(m_vro))
            m_vro.removeListRow(*r);
    } else if (keyCode == kR) {
        const std::optional<int> r = rowForCommand(m_vro);
        if (!r)
            return;
        // Appending comes before removing, because the index is good only while the row is still
        // in m_vro. The row's flag goes with it, so a later cmdPokazi_Click clears the moved row
        // with m_ro and loads the calculated one anew.
        AnnualPPP::appendNumbered(m_ro, m_vro.rows()[std::size_t(*r)]);
        m_vro.removeListRow(*r);
    } else if (keyCode == kEnter) {
        dodajPrimaoca(m_vro);
    }
}

// Asks for the name, the JMBG and six amounts, and adds the row only once all are answered.
// Cancelling any question leaves the list unchanged.
void frmPPP::dodajPrimaoca(TextListModel& list)
{
    const std::optional<QString> ime = messages().askText(QStringLiteral("Unesite ime zaposlenog!"));
    if (!ime)
        return;
    const std::optional<QString> jmbg = messages().askText(QStringLiteral("Unesite JMBG zaposlenog!"));
    if (!jmbg)
        return;
    TextListRow row;
    // The first cell stays empty for the row number that appendNumbered gives.
    row.cells = {QString(), *ime, *jmbg};
    // The order of the questions is the order of the cells: counting from 0, the amounts fill
    // cells 3 to 8, gross first. It must match AnnualPPP::columns().
    for (const char* prompt : {"Unesite bruto", "Unesite oporezivi iznos", "Unesite porez", "Unesite PIO",
                               "Unesite ZO", "Unesite NEZ"}) {
        const std::optional<Money> iznos = askNumberIn(QString::fromLatin1(prompt), NumberRange::amount());
        if (!iznos)
            return;
        row.cells.push_back(*iznos);
    }
    AnnualPPP::appendNumbered(list, std::move(row));
}
