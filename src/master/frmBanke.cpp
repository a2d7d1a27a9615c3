#include "master/frmBanke.h"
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
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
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
constexpr int kDuzina = 200;
constexpr int kKolonaId = 2;

Database* baza()
{
    return programState().gBazaPlate.get();
}

qint64 broj(const QString& text)
{
    return qint64(readNumber(text));
}

}  // namespace

frmBanke::frmBanke(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBanke"));
    setWindowTitle(QStringLiteral("Banke"));

    listBanke = new QTreeWidget(this);
    listBanke->setObjectName(QStringLiteral("listBanke"));
    listBanke->setRootIsDecorated(false);
    listBanke->setHeaderLabels({QStringLiteral("Banka"), yuToUnicode(QStringLiteral("Teku}i ra~un")),
                                QStringLiteral("ID")});
    listBanke->setColumnWidth(0, px(3000));
    listBanke->setColumnWidth(1, px(4000));
    listBanke->setColumnWidth(2, px(1200));
    listBanke->setSelectionMode(QAbstractItemView::SingleSelection);

    fraBanka = new QGroupBox(this);
    fraBanka->setObjectName(QStringLiteral("fraBanka"));
    lblId_Banka = new QLabel(fraBanka);
    lblId_Banka->setObjectName(QStringLiteral("lblId_Banka"));
    lblId_Banka->setFrameShape(QFrame::Panel);
    lblId_Banka->setFrameShadow(QFrame::Sunken);
    lblId_Banka->setTextFormat(Qt::PlainText);
    auto newBox = [this](const char* name) {
        auto* box = new QLineEdit(fraBanka);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(kDuzina);
        box->setFont(screenFont(12));
        return box;
    };
    txtBanka = newBox("txtBanka");
    txtTekuci_Racun = newBox("txtTekuci_Racun");
    txtPoziv = newBox("txtPoziv");
    cmdSnimi = new QPushButton(kSnimi, fraBanka);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdSnimi->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), fraBanka);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));

    auto* form = new QFormLayout;
    form->addRow(caption(QStringLiteral("ID Banke"), fraBanka), lblId_Banka);
    form->addRow(caption(QStringLiteral("Banka"), fraBanka), txtBanka);
    form->addRow(caption(QStringLiteral("Teku}i ra~un "), fraBanka), txtTekuci_Racun);
    form->addRow(caption(QStringLiteral("Poziv na broj"), fraBanka), txtPoziv);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    buttons->addStretch();
    auto* frame = new QHBoxLayout(fraBanka);
    frame->addLayout(form, 1);
    frame->addLayout(buttons);
    fraBanka->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (const char* panel : {"F5 - Nova banka", "F6 - A`uriraj banku", "F9 - Obri{i banku"})
        StatusBar1->addWidget(caption(QString::fromLatin1(panel), StatusBar1), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBanke, 1);
    layout->addWidget(fraBanka);
    layout->addWidget(StatusBar1);
    setFixedSize(px(8625), px(6615));

    // Key preview: the window's keys work wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { sakrijOkvir(); });

    PopuniListu();
}

void frmBanke::PopuniListu()
{
    listBanke->clear();
    Database* db = baza();
    if (!db)
        return;
    try {
        Recordset rs = db->openRecordset(QStringLiteral("banke"));
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QTreeWidgetItem(listBanke);
            const QString naziv = rs[QStringLiteral("banka")].text();
            item->setText(0, yuToUnicode(naziv));
            item->setData(0, Qt::UserRole, naziv);
            item->setText(1, rs[QStringLiteral("tekuci_Racun")].text());
            item->setText(kKolonaId, rs[QStringLiteral("ID_BAnka")].text());
        }
    } catch (const DbError& e) {
        messages().message(e.text(), MessageIcon::Error);
    }
}

void frmBanke::setLblId_Banka(const QString& text)
{
    lblId_Banka->setText(text);
    const qint64 id = broj(text);
    if (id == 0) {
        txtBanka->clear();
        txtTekuci_Racun->clear();
        txtPoziv->clear();
        cmdSnimi->setText(kSnimi);
        return;
    }
    std::optional<std::array<QString, 3>> banka;
    if (Database* db = baza()) {
        try {
            Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM banke WHERE ID_BAnka = ?"), {id});
            if (!rs.eof())
                banka = std::array<QString, 3>{rs[QStringLiteral("banka")].text(),
                                               rs[QStringLiteral("tekuci_Racun")].text(),
                                               rs[QStringLiteral("poziv")].text()};
        } catch (const DbError&) {
        }
    }
    if (!banka) {
        setLblId_Banka(QString());
        return;
    }
    txtBanka->setText(yuToUnicode((*banka)[0]));
    // Account and reference numbers are not words: shown as stored.
    txtTekuci_Racun->setText((*banka)[1]);
    txtPoziv->setText((*banka)[2]);
    cmdSnimi->setText(yuToUnicode(kAzuriraj));
}

void frmBanke::novaBanka()
{
    fraBanka->show();
    WindowRegistry::growChildToFit(this);
    setLblId_Banka(QString());
    txtBanka->setFocus();
}

void frmBanke::azurirajBanku()
{
    const QList<QTreeWidgetItem*> selected = listBanke->selectedItems();
    if (listBanke->topLevelItemCount() == 0 || selected.isEmpty())
        return;
    fraBanka->show();
    WindowRegistry::growChildToFit(this);
    setLblId_Banka(selected.first()->text(kKolonaId));
    txtBanka->setFocus();
}

void frmBanke::obrisiBanku()
{
    const QList<QTreeWidgetItem*> selected = listBanke->selectedItems();
    Database* db = baza();
    if (listBanke->topLevelItemCount() == 0 || selected.isEmpty() || !db)
        return;
    const qint64 id = broj(selected.first()->text(kKolonaId));
    const QString naziv = selected.first()->data(0, Qt::UserRole).toString();
    try {
        if (Radnici::bankaSeKoristi(*db, id)) {
            messages().message(QStringLiteral("Ne mozete obrisati izabranu banku!"), MessageIcon::Warning);
            return;
        }
    } catch (const DbError& e) {
        messages().message(e.text(), MessageIcon::Error);
        return;
    }
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da izbrisete banku: ") + naziv))
        return;
    try {
        if (db->execute(QStringLiteral("DELETE FROM banke WHERE ID_BAnka = ?"), {id}) == 0)
            return;
    } catch (const DbError& e) {
        messages().message(e.text(), MessageIcon::Error);
        return;
    }
    messages().message(QStringLiteral("Brisanje je zavrseno!"), MessageIcon::Information);
    PopuniListu();
}

void frmBanke::cmdSnimi_Click()
{
    const QString naziv = trimBlanks(unicodeToYu(txtBanka->text()));
    const QString racun = trimBlanks(txtTekuci_Racun->text());
    const QString poziv = trimBlanks(txtPoziv->text());
    if (naziv.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli naziv banke!"), MessageIcon::Warning,
                           QStringLiteral("dralen"));
        txtBanka->setFocus();
        return;
    }
    if (racun.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli naziv tekuci racun!"), MessageIcon::Warning);
        txtTekuci_Racun->setFocus();
        return;
    }
    Database* db = baza();
    if (!db)
        return;
    const qint64 id = broj(lblId_Banka->text());
    try {
        Recordset rs;
        if (id != 0) {
            rs = db->openRecordset(QStringLiteral("SELECT * FROM banke WHERE ID_BAnka = ?"), {id});
            if (rs.eof()) {
                messages().message(QStringLiteral("Greska kod pronalazenja banke u bazi!"), MessageIcon::Error);
                return;
            }
            rs.edit();
        } else {
            rs = db->openRecordset(QStringLiteral("banke"));
            rs.addNew();
        }
        rs.setValue(QStringLiteral("banka"), naziv);
        rs.setValue(QStringLiteral("tekuci_Racun"), racun);
        rs.setValue(QStringLiteral("poziv"), poziv);
        rs.update();
    } catch (const DbError& e) {
        messages().message(e.text(), MessageIcon::Error);
        return;
    }
    PopuniListu();
    sakrijOkvir();
}

void frmBanke::sakrijOkvir()
{
    setLblId_Banka(QString());
    fraBanka->hide();
    listBanke->setFocus();
}

bool frmBanke::handleKey(QKeyEvent* event)
{
    const RegisterKeys keys{fraBanka, cmdSnimi, cmdIzlaz,
                            [this] { novaBanka(); }, [this] { azurirajBanku(); }, [this] { obrisiBanku(); },
                            [this] { sakrijOkvir(); }, [this] { closeWindow(); }};
    return handleRegisterKey(event, keys, focusWidget());
}

bool frmBanke::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, [box] { SelektujTekst(box); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void frmBanke::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void frmBanke::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

void frmBanke::closeWindow()
{
    WindowRegistry::closeChild(this);
}
