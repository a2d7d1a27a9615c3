/*
 * Lets the user pick one advance of an employee and passes it back to the calculation window. The
 * constructor builds the controls and leaves the list empty, so the caller fills the ID and name
 * boxes itself and calls PokaziZaJednog before it runs the dialog. The button, a double click and
 * Enter on the table all end in cmdDodaj_Click, which reads the selected row from the list model.
 */
#include "calc/frmAkontacijaDodaj.h"
#include "calc/frmObracunJed.h"
#include "app/screenstyle.h"
#include "calc/grossposting.h"
#include "common/textlist.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <algorithm>

frmAkontacijaDodaj::frmAkontacijaDodaj(frmObracunJed* caller)
    : QDialog(caller, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), caller_(caller)
{
    setObjectName(QStringLiteral("frmAkontacijaDodaj"));
    setWindowTitle(QStringLiteral("Povezivanje obracuna sa akontacijom"));
    setModal(true);
    auto* g = new QGridLayout(this);
    auto edit = [this](const char* name, bool locked) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(locked);
        return e;
    };
    txtID_Radnik = edit("txtID_Radnik", false);
    txtPrezime = edit("txtPrezime", true);
    txtIme = edit("txtIme", true);
    fitWidest(txtID_Radnik, Widest::Number);
    fitWidest(txtPrezime, Widest::Text);
    fitWidest(txtIme, Widest::Text);
    g->addWidget(new QLabel(QStringLiteral("ID"), this), 0, 0);
    g->addWidget(txtID_Radnik, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Prezime:"), this), 1, 0);
    g->addWidget(txtPrezime, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Ime:"), this), 2, 0);
    g->addWidget(txtIme, 2, 1);
    advances_ = new TextListModel({{QStringLiteral("Datum"), 1400},
                                   {QStringLiteral("ID"), 0, true, true},
                                   {QStringLiteral("Iznos"), 2200, true}},
                                  this);
    ListAko = storedTextTable(QStringLiteral("ListAko"), advances_, this);
    ListAko->installEventFilter(this);
    g->addWidget(ListAko, 3, 0, 1, 2);
    cmdDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdDodaj->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    // Without auto-default this button does not take over the default role when it gets the focus,
    // so Enter keeps meaning "Dodaj".
    cmdIzlaz->setAutoDefault(false);
    g->addWidget(cmdDodaj, 4, 0);
    g->addWidget(cmdIzlaz, 4, 1);
    connect(cmdDodaj, &QPushButton::clicked, this, &frmAkontacijaDodaj::cmdDodaj_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListAko, &QTableView::doubleClicked, this, [this] { cmdDodaj_Click(); });
}

void frmAkontacijaDodaj::PokaziZaJednog(Database& db, qint32 idRadnik)
{
    // The cells follow the column order set in the constructor: date, hidden ID, amount.
    // cmdDodaj_Click reads them back by the same positions 0, 1 and 2.
    std::vector<TextListRow> rows;
    for (const LinkedAdvance& a : advancesOfEmployee(db, idRadnik))
        rows.push_back({{a.datum, QString::number(a.idOoz), a.iznos}});
    advances_->setRows(std::move(rows));
    advances_->setSelectedRow(advances_->rowCount() > 0 ? 0 : -1);
}

void frmAkontacijaDodaj::cmdDodaj_Click()
{
    if (advances_->rowCount() == 0)
        return;
    // With no row selected (-1) the first row is taken; it exists, since an empty list has
    // returned above.
    const int row = std::max(advances_->selectedRow(), 0);
    // The advance as the list holds it, its amount as the money type.
    const LinkedAdvance picked{advances_->cell(row, 0), advances_->code(row, 1), advances_->amount(row, 2)};
    // The pick is already copied out of the list. The window is held by a QPointer, which turns
    // null if the window is destroyed first.
    accept();
    if (caller_)
        caller_->dodajAkontaciju(picked);
}

bool frmAkontacijaDodaj::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key press here; passed on, Enter could also press the dialog's
    // default button and add the advance twice.
    if (watched == ListAko && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdDodaj_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
