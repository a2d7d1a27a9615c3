// The Treasury window as the user works it: opened from the menu, loading a
// month, editing lines and writing both batches.
#include "app/frmGlavni.h"
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "platform/yuascii.h"
#include "treasury/frmTrezor.h"
#include "treasury/treasurywindows.h"
#include "treasuryfixture.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace {

class TrezorWindowTest : public TreasuryFixture<ChildWindowTest> {
protected:
    void SetUp() override
    {
        TreasuryFixture<ChildWindowTest>::SetUp();
        programState().gGodina = 2020;
        registerTreasuryWindows();
        registerMenuDispatch();
        openOnSmallScreen();
    }
    frmTrezor* open()
    {
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuTrezor")));
        return WindowRegistry::find<frmTrezor>();
    }
    void close(frmTrezor* w)
    {
        w->cmdIzlaz->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(WindowRegistry::find<frmTrezor>());
    }
    QByteArray file(const QString& name) const
    {
        QFile f(path(QStringLiteral("XML_TREZOR/") + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    QByteArray golden(const char* name) const
    {
        QFile f(QStringLiteral(TREASURY_GOLDEN_DIR "/") + QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no golden");
    }
    // The posted month of the batch files: one employee, one creditor.
    void postedMonth()
    {
        accounts();
        this->db().execute(QStringLiteral("INSERT INTO podaci_ppppd (JIBK, sledeci_placanje) VALUES ('12345', 0)"));
        this->db().execute(QStringLiteral("INSERT INTO parametri3 (poziv_na_broj_krediti) VALUES ('K')"));
        employee(1, QStringLiteral("Petrovi}"), QStringLiteral("160-123-45"));
        calculation(false, 1, 1, {50000, 5000, 7000, 2575, 375, 5000, 2575, 0});
        creditor(5, QStringLiteral("Banka Intesa"), QStringLiteral("205-111-222"));
        assignment(51, 5, QStringLiteral("221"), QStringLiteral("97"), QStringLiteral("A&B"));
        deduction(false, 1, 5, 51, 2000);
    }
};

TEST_F(TrezorWindowTest, Opening)
{
    this->db().execute(QStringLiteral("INSERT INTO radne_jedinice (id_rj, Naziv) VALUES (4, 'Ra~unovodstvo'), (2, 'Uprava')"));
    this->db().execute(QStringLiteral("INSERT INTO postavke (na_pola_meseca) VALUES (0)"));
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Zahtevi trezoru");
    EXPECT_EQ(ui.texts(), QStringList({"Unesite JIBK!"}));  // no podaci_ppppd record
    EXPECT_EQ(w->txtJed->text(), "0");
    EXPECT_EQ(w->lblPlacanje->text(), "0");
    EXPECT_EQ(w->tabVrsta->currentIndex(), 0);
    EXPECT_EQ(w->cmbIsplata->currentText(), yuToUnicode(QStringLiteral("0 - Kona~na")));
    EXPECT_FALSE(w->cmbIsplata->isEnabled());
    EXPECT_FALSE(w->cmbMEsec->isEditable());
    ASSERT_EQ(w->cmbGod->count(), 8);  // 2018 to 2025
    EXPECT_EQ(w->cmbGod->itemText(7), "2025");
    EXPECT_EQ(w->cmbGod->currentText(), "2024");
    EXPECT_EQ(w->cmbMEsec->currentText(), yuToUnicode(monthChoices()[4]));
    EXPECT_EQ(w->cmbGodB->currentText(), "2024");
    EXPECT_EQ(w->cmbMesecB->currentIndex(), 4);
    EXPECT_EQ(w->cmbGodP->currentIndex(), -1);
    EXPECT_EQ(w->cmbMesecP->currentIndex(), -1);
    ASSERT_EQ(w->cmbRJ->count(), 3);
    EXPECT_EQ(w->cmbRJ->itemText(1), "2 - Uprava");  // the table's own order
    EXPECT_EQ(w->cmbRJ->itemText(2), yuToUnicode(QStringLiteral("4 - Ra~unovodstvo")));
    EXPECT_EQ(w->cmbRJ->currentIndex(), -1);
    EXPECT_EQ(w->txtJed2->text(), "01");
    EXPECT_EQ(w->txtJed->maxLength(), 6);
    EXPECT_TRUE(w->chkPorez->isChecked() && w->chkNeto->isChecked() && w->chkObustave->isChecked());
    EXPECT_FALSE(w->txtDodaj->isEnabled());
    EXPECT_FALSE(w->cmdStampaj->isEnabled());
    EXPECT_TRUE(w->listT->isColumnHidden(PaymentColumn::ID));

    // Only the regular salary loads for now.
    w->tabVrsta->setCurrentIndex(2);
    EXPECT_FALSE(w->cmdPokazi->isEnabled());
    w->tabVrsta->setCurrentIndex(0);
    EXPECT_TRUE(w->cmdPokazi->isEnabled());

    // The menu brings the open window forward, the opening steps do not run again.
    w->txtBOP->setText(QStringLiteral("X"));
    EXPECT_EQ(open(), w);
    EXPECT_EQ(w->txtBOP->text(), "X");

    // The window and its frame fit a screen of 1280 x 800 under the menu, every control inside it.
    const auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(frame);
    EXPECT_LE(frame->width(), 1280);
    EXPECT_LE(frame->height(), 700);
    for (QWidget* c : std::initializer_list<QWidget*>{w->cmdIzlaz, w->cmdPokazi, w->Command1, w->cmdGenerisiXML,
                                                      w->cmdStampajNalog, w->txtUkupno, w->txtUkupnoP, w->cmdBrisi,
                                                      w->listNK, w->lblPreuzimanje, w->chkObustave})
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size()))) << c->objectName().toStdString();
    close(w);
}

TEST_F(TrezorWindowTest, TwoPartsAYearNotListedAndAShortJibk)
{
    Clock::setFixed(QDateTime(QDate(2030, 2, 1), QTime(8, 0)));
    this->db().execute(QStringLiteral("INSERT INTO postavke (na_pola_meseca) VALUES (1)"));
    this->db().execute(QStringLiteral("INSERT INTO podaci_ppppd (JIBK, sledeci_placanje, sledeci_preuzimanje) "
                                      "VALUES ('1234', 777777, 5)"));
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(ui.texts(), QStringList({"Unesite JIBK!"}));
    EXPECT_TRUE(w->cmbIsplata->isEnabled());
    EXPECT_EQ(w->cmbIsplata->currentIndex(), -1);
    EXPECT_EQ(w->cmbGod->currentText(), "2020");
    EXPECT_EQ(w->txtJed->text(), "777777");
    EXPECT_EQ(w->lblPreuzimanje->text(), "5");
    EXPECT_EQ(w->lblJIBK->text(), "1234");

    // No part chosen: the final calculation, shown afterwards.
    w->cmdPokazi->click();
    EXPECT_EQ(w->cmbIsplata->currentText(), yuToUnicode(QStringLiteral("0 - Kona~na")));
    EXPECT_EQ(ui.texts().last(), "POdesite konta!");
}

TEST_F(TrezorWindowTest, LoadingEditingAndDeleting)
{
    postedMonth();
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    ui.clear();
    w->cmbMEsec->setCurrentIndex(-1);
    w->cmdPokazi->click();
    EXPECT_EQ(ui.texts(), QStringList({"Izaberite mesec!"}));
    EXPECT_EQ(w->lists().listT.rowCount(), 0);

    w->cmbMEsec->setCurrentIndex(4);
    w->cmdPokazi->click();
    ASSERT_EQ(w->lists().listT.rowCount(), 8);
    EXPECT_EQ(w->txtUkupno->text(), "72525.00");
    EXPECT_EQ(w->txtUkupnoD->text(), "72525.00");
    EXPECT_EQ(w->listT->model()->index(6, PaymentColumn::Primalac).data().toString(), "Petrović Marko");

    // A payment line's account: preset with its own, replaced by a non-zero number only.
    TextListModel& t = w->lists().listT;
    w->listT->setCurrentIndex(w->listT->model()->index(6, 1));
    ui.answer(Money(236121));
    emit w->listT->doubleClicked(w->listT->model()->index(6, 1));
    EXPECT_EQ(ui.shown().back().preset.value_or(QString()), "231111");
    EXPECT_EQ(t.cell(6, PaymentColumn::Konto), "236121");
    ui.answer(Money(0));
    emit w->listT->doubleClicked(w->listT->model()->index(6, 1));
    ui.answer(std::monostate{});
    emit w->listT->doubleClicked(w->listT->model()->index(6, 1));
    EXPECT_EQ(t.cell(6, PaymentColumn::Konto), "236121");
    EXPECT_EQ(w->txtUkupno->text(), "72525.00");

    // Deleting the third liability line: No keeps it, Yes removes it and the totals follow.
    TextListModel& o = w->lists().listObaveze;
    ASSERT_EQ(o.rowCount(), 16);
    w->listObaveze->setCurrentIndex(w->listObaveze->model()->index(2, 0));
    ui.answer(false);
    w->cmdBrisi->click();
    EXPECT_EQ(ui.texts().last(), "Da li zelite da obrisete selektovanu stavku?");
    EXPECT_EQ(o.rowCount(), 16);
    ui.answer(true);
    w->cmdBrisi->click();
    EXPECT_EQ(o.rowCount(), 15);
    EXPECT_EQ(o.cell(2, LiabilityColumn::Konto), "231222");
    EXPECT_EQ(w->txtUkupnoD->text(), "65525.00");
    EXPECT_EQ(w->txtUkupnoP->text(), "72525.00");

    w->cmdExcel->click();
    EXPECT_EQ(QDir(path(QStringLiteral("izvozexcel"))).entryList({QStringLiteral("Spisak*.xlsx")}).size(), 1);

    // A load that fails leaves what the window showed.
    this->db().execute(QStringLiteral("DROP TABLE obracun_obustava"));
    w->cmdPokazi->click();
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Greska kod ucitavanja obracuna!")));
    EXPECT_EQ(t.rowCount(), 8);
    EXPECT_EQ(w->txtUkupnoD->text(), "65525.00");
}

TEST_F(TrezorWindowTest, BothBatchesOfAPostedMonth)
{
    postedMonth();
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(ui.texts().isEmpty());  // the JIBK is there
    w->cmdPokazi->click();
    const QString pay = QStringLiteral("12345_BE_PAY_20240531_123456_01.xml");
    const QString com = QStringLiteral("12345_BE_COM_20240531_123456_01.xml");

    // A number that is not six digits stores and writes nothing.
    for (const char* wrong : {"012345", "99999", "", "-12345"}) {
        w->txtJed->setText(QString::fromLatin1(wrong));
        w->Command1->click();
        EXPECT_EQ(ui.texts().last(), "Nije dobasr jedinstveni broj. MOra biti {estocifren!");
    }
    EXPECT_FALSE(QDir(path(QStringLiteral("XML_TREZOR"))).exists());
    EXPECT_EQ(this->db().queryValue(QStringLiteral("SELECT sledeci_placanje FROM podaci_ppppd")).toInt(), 0);

    ui.clear();
    w->txtJed->setText(QStringLiteral("123456"));
    w->Command1->click();
    w->cmdGenerisiXML->click();
    EXPECT_EQ(ui.texts(), QStringList({"XML fajl je generisan u " + path("XML_TREZOR/" + com),
                                       "XML fajl je generisan u " + path("XML_TREZOR/" + pay)}));
    EXPECT_EQ(file(com), golden("month_com.xml"));
    EXPECT_EQ(file(pay), golden("month_pay.xml"));

    // An account that differs is told, and the batch written all the same.
    ui.clear();
    w->lists().listT.setCell(7, PaymentColumn::Konto, QStringLiteral("231112"));
    w->cmdGenerisiXML->click();
    EXPECT_EQ(ui.texts(), QStringList({"Konto 231111 nije jednak u COM i PAY fajlu! Com = 50000 PAY = 48000",
                                       "Konto 231112 nije jednak u COM i PAY fajlu! Com = 0 PAY = 2000",
                                       "XML fajl je generisan u " + path("XML_TREZOR/" + pay)}));

    // A file that cannot be written: "Greska", the old file kept, no end message.
    ui.clear();
    {
        FileSizeLimit full(100);
        w->cmdGenerisiXML->click();
    }
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Greska")));
    EXPECT_FALSE(ui.texts().last().startsWith(QStringLiteral("XML fajl")));
    EXPECT_NE(file(pay), "missing");

    // An empty batch number: the payment batch is written, the commitment batch refused.
    ui.clear();
    w->txtJed->clear();
    w->cmdGenerisiXML->click();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("XML_TREZOR/12345_BE_PAY_20240531__01.xml"))));

    close(w);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtJed->text(), "123456");
    EXPECT_EQ(w->lblPlacanje->text(), "123456");
}

TEST_F(TrezorWindowTest, ANumberThatCannotBeStoredWritesNoFile)
{
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    this->db().execute(QStringLiteral("DROP TABLE podaci_ppppd"));
    w->txtJed->setText(QStringLiteral("123456"));
    w->Command1->click();
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Greska kod upisa jedinstvenog broja!")));
    EXPECT_FALSE(QDir(path(QStringLiteral("XML_TREZOR"))).exists());
}

}  // namespace
