#include "calc/frmAkontacijaDodaj.h"
#include "calc/frmObracunJed.h"
#include "app/screenstyle.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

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
    ListAko = new QTreeWidget(this);
    ListAko->setObjectName(QStringLiteral("ListAko"));
    ListAko->setRootIsDecorated(false);
    ListAko->installEventFilter(this);
    g->addWidget(ListAko, 3, 0, 1, 2);
    cmdDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdDodaj->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdIzlaz->setAutoDefault(false);
    g->addWidget(cmdDodaj, 4, 0);
    g->addWidget(cmdIzlaz, 4, 1);
    connect(cmdDodaj, &QPushButton::clicked, this, &frmAkontacijaDodaj::cmdDodaj_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListAko, &QTreeWidget::itemDoubleClicked, this, [this] { cmdDodaj_Click(); });
}

void frmAkontacijaDodaj::PokaziZaJednog(Database& db, qint32 idRadnik)
{
    ListAko->clear();
    ListAko->setHeaderLabels({QStringLiteral("Datum"), QStringLiteral("ID"), QStringLiteral("Iznos")});
    ListAko->setColumnWidth(0, px(1400));
    ListAko->setColumnHidden(1, true);
    ListAko->setColumnWidth(2, px(2200));
    ListAko->headerItem()->setTextAlignment(2, Qt::AlignRight);
    advances_ = advancesOfEmployee(db, idRadnik);
    for (const LinkedAdvance& a : advances_) {
        auto* item = new QTreeWidgetItem(ListAko, {a.datum, QString::number(a.idOoz), shownMoney(a.iznos)});
        item->setTextAlignment(2, Qt::AlignRight);
    }
    if (ListAko->topLevelItemCount() > 0)
        ListAko->setCurrentItem(ListAko->topLevelItem(0));
}

void frmAkontacijaDodaj::cmdDodaj_Click()
{
    if (ListAko->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* item = ListAko->currentItem();
    const int row = item ? ListAko->indexOfTopLevelItem(item) : 0;
    // The advance as it was read, never its shown text read back.
    const LinkedAdvance picked = advances_.at(std::size_t(row < 0 ? 0 : row));
    accept();
    if (caller_)
        caller_->dodajAkontaciju(picked);
}

bool frmAkontacijaDodaj::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListAko && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdDodaj_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
