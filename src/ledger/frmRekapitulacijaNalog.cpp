/*
 * Computes one month's recapitulation into the first tab's two tables and prints them. The
 * constructor builds six tables, two to a tab, and loads the accounts of each. cmdPokazi_Click
 * reads the choosers, computes into models 1 and 2 and only then notes month, year and part in
 * three hidden labels. cmdObracun_Click prints from those models and labels, so choosers changed
 * after the computation do not alter the printed heading data.
 */
#include "ledger/frmRekapitulacijaNalog.h"
#include "common/codebox.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/textlist.h"
#include "db/records.h"
#include "ledger/ledgerlines.h"
#include "ledger/ledgerrecap.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace {

// The position is the month less one, which the preselection in the constructor relies on.
const char* const kMeseci[] = {"1 - Januar", "2 -  Februar", "3 - Mart",      "4 - April",
                               "5 - Maj",    "6 - Jun",      "7 - Jul",       "8 - Avgust",
                               "9 - Septembar", "10 - Oktobar", "11- Novembar", "12 - Decembar"};

// The caption is given in the stored character form and converted to Unicode for display.
QPushButton* button(const char* name, const char* stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(stored)), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

frmRekapitulacijaNalog::frmRekapitulacijaNalog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRekapitulacijaNalog"));
    setWindowTitle(QStringLiteral("Rekapitulacija - Nalog za knjizenje"));
    setFont(screenFont(9.75));

    tabNal = new QTabWidget(this);
    tabNal->setObjectName(QStringLiteral("tabNal"));
    const char* const tabs[] = {"Redovne zarade", "Porodilje", "Bolovanja"};
    for (int t = 0; t < 3; ++t) {
        auto* page = new QWidget(tabNal);
        auto* pageLayout = new QVBoxLayout(page);
        for (int half = 0; half < 2; ++half) {
            // Numbers the tables from 1 across the tabs: the upper table of the first tab is 2 * 0
            // + 0 + 1 = 1, the lower one of the third is 2 * 2 + 1 + 1 = 6. Slot 0 of both arrays
            // stays empty.
            const int k = 2 * t + half + 1;
            models_[std::size_t(k)] = std::make_unique<TextListModel>(Ledger::listRColumns());
            listR[std::size_t(k)] =
                storedTextTable(QStringLiteral("listR%1").arg(k), models_[std::size_t(k)].get(), page);
            listR[std::size_t(k)]->setMinimumWidth(px(13000));
            const char* heading = half == 0 ? "Rekapitulacija" : (t == 2 ? "Izvod:" : "Izvod");
            pageLayout->addWidget(caption(QString::fromLatin1(heading), page));
            pageLayout->addWidget(listR[std::size_t(k)]);
        }
        tabNal->addTab(page, yuToUnicode(QString::fromLatin1(tabs[t])));
    }

    // The choosers are editable so that a number can be typed, and NoInsert keeps what is typed
    // from joining the entries.
    auto chooser = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setFont(screenFont(12));
        return c;
    };
    cmbGod = chooser("cmbGod");
    for (int y = 2009; y <= 2099; ++y)
        cmbGod->addItem(QString::number(y));
    cmbMEsec = chooser("cmbMEsec");
    for (const char* m : kMeseci)
        cmbMEsec->addItem(QString::fromLatin1(m));
    cmbIsplata = chooser("cmbIsplata");
    cmbIsplata->addItems({QStringLiteral("1 - Prvi deo"), QStringLiteral("2 - Drugi deo")});
    // Without this the first entry would be preselected. Left blank, the chooser is read as 0 by
    // cmdPokazi_Click.
    cmbIsplata->setCurrentIndex(-1);
    cmbIsplata->clearEditText();
    const QDate today = Clock::today();
    // In March month() is 3, so index 2 is selected, "3 - Mart".
    cmbMEsec->setCurrentIndex(today.month() - 1);
    // Set as text and not by index, so the current year shows even if it lies outside the listed
    // 2009 to 2099.
    cmbGod->setEditText(QString::number(today.year()));

    cmdPokazi = button("cmdPokazi", "Poka`i za izabrani mesec", this);
    cmdObracun = button("cmdObracun", "[tampaj", this);
    cmdIzlaz = button("cmdIzlaz", "Izlaz", this);
    // These hold the month, year and part of the last successful computation and are empty until
    // there is one.
    lblMesec = new QLabel(this);
    lblGodina = new QLabel(this);
    lblDeo = new QLabel(this);
    for (auto [l, name] : {std::pair{lblMesec, "lblMesec"}, std::pair{lblGodina, "lblGodina"},
                           std::pair{lblDeo, "lblDeo"}}) {
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
    }

    auto* choosers = new QGridLayout;
    choosers->addWidget(caption(QStringLiteral("Izaberite godinu:"), this), 0, 0);
    choosers->addWidget(cmbGod, 1, 0);
    choosers->addWidget(caption(QStringLiteral("Izaberite mesec:"), this), 0, 1);
    choosers->addWidget(cmbMEsec, 1, 1);
    choosers->addWidget(caption(QStringLiteral("Izaberite isplatu:"), this), 0, 2);
    choosers->addWidget(cmbIsplata, 1, 2);
    choosers->addWidget(cmdPokazi, 1, 3);
    choosers->setColumnStretch(4, 1);
    choosers->addWidget(cmdObracun, 1, 5);
    choosers->addWidget(cmdIzlaz, 1, 6);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choosers);
    layout->addWidget(tabNal);

    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });

    // Needs the models made above. The first failure ends the loop, so the user gets one message
    // and not up to six; the tables after it are left without accounts.
    for (int k = 1; k <= 6; ++k) {
        try {
            Ledger::UcitajKonta(bazaPlate(), k, *models_[std::size_t(k)]);
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod citanja konta rekapitulacije!"), e);
            break;
        }
    }
}

frmRekapitulacijaNalog::~frmRekapitulacijaNalog() = default;

void frmRekapitulacijaNalog::cmdPokazi_Click()
{
    // Each chooser is one of its entries or its number typed whole; no part chosen is 0.
    const std::optional<ChosenMonth> izabran = monthInChoosers(cmbGod, cmbMEsec);
    if (!izabran)
        return;
    // Accepts 0 to 2, and the last argument is the value of a blank chooser. A text that gives no
    // code stops the computation before any table is touched.
    const std::optional<int> deo = codeInChooser(cmbIsplata, QStringLiteral("Izaberite isplatu:"), 0, 2, 0);
    if (!deo)
        return;
    const int m = izabran->mesec;
    const int y = izabran->godina;
    const int p = *deo;
    try {
        // Only the first tab's models are computed; the other four keep what the constructor
        // loaded.
        Ledger::IzracunajRekapitulaciju(bazaPlate(), m, y, p, *models_[1], *models_[2]);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod racunanja rekapitulacije!"), e);
        return;
    }
    // Written after the computation has succeeded, so a failed one does not put its month into the
    // labels that the printing uses.
    lblGodina->setText(QString::number(y));
    lblMesec->setText(QString::number(m));
    lblDeo->setText(QString::number(p));
}

// Takes nothing from the choosers, only the two models and the labels of the last successful
// computation.
void frmRekapitulacijaNalog::cmdObracun_Click()
{
    try {
        // Stays empty when no company database is open, and the printing goes ahead without the
        // company's data.
        std::optional<CompanyData> podaci;
        if (bazaPreduzecaOtvorena())
            podaci = readCompanyData(bazaPreduzeca());
        // There may be no main window; an empty image then stands in for the logo.
        const frmGlavni* glavni = frmGlavni::instance();
        Ledger::StampajRekapitulacijuKonta(*models_[1], *models_[2], lblMesec->text(), lblGodina->text(),
                                           lblDeo->text(), podaci, glavni ? glavni->logo() : QImage());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja rekapitulacije!"), e);
    }
}

// A plain QWidget does not close on Escape by itself, as a dialog does. The keypad flag is masked
// out, so it does not count as a modifier, while Shift+Escape, for example, goes on to the base
// class.
void frmRekapitulacijaNalog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        WindowRegistry::closeChild(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The base class handles the event first; the border is then set at each showing, not just once.
void frmRekapitulacijaNalog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}
