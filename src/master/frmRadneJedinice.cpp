#include "master/frmRadneJedinice.h"
#include "app/registerkeys.h"
#include "app/windowregistry.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "db/radnici.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kSnimi = QStringLiteral("Snimi");
const QString kAzuriraj = QStringLiteral("A`uriraj");

Database* baza()
{
    return programState().gBazaPlate.get();
}

qint64 broj(const QString& text)
{
    return qint64(readNumber(text));
}

}  // namespace

frmRJ::frmRJ(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRJ"));
    setWindowTitle(QStringLiteral("Radne jedinice"));

    listRJ = new QTreeWidget(this);
    listRJ->setObjectName(QStringLiteral("listRJ"));
    listRJ->setRootIsDecorated(false);
    listRJ->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Radna jedinica")});
    listRJ->setColumnWidth(0, px(1000));
    listRJ->setColumnWidth(1, px(7000));
    listRJ->setSelectionMode(QAbstractItemView::SingleSelection);

    fraRJ = new QGroupBox(this);
    fraRJ->setObjectName(QStringLiteral("fraRJ"));
    lblID = new QLabel(fraRJ);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setFrameShape(QFrame::Panel);
    lblID->setFrameShadow(QFrame::Sunken);
    lblID->setTextFormat(Qt::PlainText);
    lblID->setMinimumWidth(px(1000));
    txtNaziv = new QLineEdit(fraRJ);
    txtNaziv->setObjectName(QStringLiteral("txtNaziv"));
    txtNaziv->setFont(screenFont(12));
    cmdSnimi = new QPushButton(kSnimi, fraRJ);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdSnimi->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), fraRJ);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));

    auto* idColumn = new QVBoxLayout;
    idColumn->addWidget(caption(QStringLiteral("ID"), fraRJ));
    idColumn->addWidget(lblID);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->addWidget(caption(QStringLiteral("Naziv radne jedinice"), fraRJ));
    nameColumn->addWidget(txtNaziv);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    auto* frame = new QHBoxLayout(fraRJ);
    frame->addLayout(idColumn);
    frame->addLayout(nameColumn, 1);
    frame->addLayout(buttons);
    fraRJ->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (const char* panel : {"F5 - Nova radna jedinca", "F6 - A`uriraj radnu jedinicu", "F9 - Obri{i radnu jedinicu"})
        StatusBar1->addWidget(caption(QString::fromLatin1(panel), StatusBar1), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listRJ, 1);
    layout->addWidget(fraRJ);
    layout->addWidget(StatusBar1);
    setFixedSize(px(8505), px(7260));

    // Key preview: the window's keys work wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { sakrijOkvir(); });

    PopuniListu();
}

void frmRJ::PopuniListu()
{
    listRJ->clear();
    Database* db = baza();
    if (!db)
        return;
    try {
        Recordset rs = db->openRecordset(QStringLiteral("radne_jedinice"));
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QTreeWidgetItem(listRJ);
            item->setText(0, rs[QStringLiteral("id_rj")].text());
            const QString naziv = rs[QStringLiteral("Naziv")].text();
            item->setText(1, yuToUnicode(naziv));
            item->setData(1, Qt::UserRole, naziv);
        }
    } catch (const DbError& e) {
        messages().message(e.text(), MessageIcon::Error);
    }
}

void frmRJ::setLblID(const QString& text)
{
    lblID->setText(text);
    const qint64 id = broj(text);
    QString naziv;
    bool found = false;
    if (id != 0) {
        if (Database* db = baza()) {
            try {
                Recordset rs = db->openRecordset(
                    QStringLiteral("SELECT * FROM radne_jedinice WHERE id_rj = ?"), {id});
                if (!rs.eof()) {
                    naziv = rs[QStringLiteral("Naziv")].text();
                    found = true;
                }
            } catch (const DbError&) {
            }
        }
    }
    if (!found) {
        lblID->clear();
        txtNaziv->clear();
        return;
    }
    txtNaziv->setText(yuToUnicode(naziv));
}

void frmRJ::novaRadnaJedinica()
{
    setLblID(QString());
    txtNaziv->clear();
    fraRJ->show();
    WindowRegistry::growChildToFit(this);
    cmdSnimi->setText(kSnimi);
    txtNaziv->setFocus();
}

void frmRJ::azurirajRadnuJedinicu()
{
    const QList<QTreeWidgetItem*> selected = listRJ->selectedItems();
    if (listRJ->topLevelItemCount() == 0 || selected.isEmpty())
        return;
    lblID->clear();
    txtNaziv->clear();
    fraRJ->show();
    WindowRegistry::growChildToFit(this);
    setLblID(selected.first()->text(0));
    cmdSnimi->setText(yuToUnicode(kAzuriraj));
    txtNaziv->setFocus();
}

void frmRJ::obrisiRadnuJedinicu()
{
    const QList<QTreeWidgetItem*> selected = listRJ->selectedItems();
    Database* db = baza();
    if (listRJ->topLevelItemCount() == 0 || selected.isEmpty() || !db)
        return;
    const qint64 id = broj(selected.first()->text(0));
    const QString opis = selected.first()->text(0) + QStringLiteral(" - ")
                         + selected.first()->data(1, Qt::UserRole).toString();
    try {
        if (Radnici::radnaJedinicaSeKoristi(*db, id)) {
            messages().message(QStringLiteral("Nije moguce izbrisati izabrani radnu jedinicu: ") + opis,
                               MessageIcon::Warning);
            return;
        }
        if (db->queryValue(QStringLiteral("SELECT 1 FROM radne_jedinice WHERE id_rj = ?"), {id}).isNull()) {
            messages().message(QStringLiteral("Greska kod pronalazenja RJ!"), MessageIcon::Error);
            return;
        }
    } catch (const DbError& e) {
        messages().message(e.text(), MessageIcon::Error);
        return;
    }
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da obrisete: ") + opis))
        return;
    try {
        db->execute(QStringLiteral("DELETE FROM radne_jedinice WHERE id_rj = ?"), {id});
    } catch (const DbError& e) {
        messages().message(e.text(), MessageIcon::Error);
        return;
    }
    PopuniListu();
}

void frmRJ::cmdSnimi_Click()
{
    const QString naziv = trimBlanks(unicodeToYu(txtNaziv->text()));
    if (naziv.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli naziv radne grupe!"), MessageIcon::Warning);
        txtNaziv->setFocus();
        return;
    }
    Database* db = baza();
    if (!db)
        return;
    try {
        if (cmdSnimi->text() != kSnimi) {
            Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM radne_jedinice WHERE id_rj = ?"),
                                             {broj(lblID->text())});
            if (rs.eof()) {
                messages().message(QStringLiteral("Greska kod pronalazenja radne jedinice u bazi!"),
                                   MessageIcon::Error);
                return;
            }
            rs.edit();
            rs.setValue(QStringLiteral("Naziv"), naziv);
            rs.update();
        } else {
            Recordset rs = db->openRecordset(QStringLiteral("radne_jedinice"));
            rs.addNew();
            rs.setValue(QStringLiteral("Naziv"), naziv);
            rs.update();
        }
    } catch (const DbError& e) {
        messages().message(e.text(), MessageIcon::Error);
        return;
    }
    PopuniListu();
    lblID->clear();
    txtNaziv->clear();
    fraRJ->hide();
}

void frmRJ::sakrijOkvir()
{
    fraRJ->hide();
    listRJ->setFocus();
}

bool frmRJ::handleKey(QKeyEvent* event)
{
    const RegisterKeys keys{fraRJ, cmdSnimi, cmdIzlaz,
                            [this] { novaRadnaJedinica(); }, [this] { azurirajRadnuJedinicu(); }, [this] { obrisiRadnuJedinicu(); },
                            [this] { sakrijOkvir(); }, [this] { closeWindow(); }};
    return handleRegisterKey(event, keys, focusWidget());
}

bool frmRJ::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == txtNaziv && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(txtNaziv, [box = txtNaziv] { SelektujTekst(box); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void frmRJ::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void frmRJ::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

void frmRJ::closeWindow()
{
    WindowRegistry::closeChild(this);
}
