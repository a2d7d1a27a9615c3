/*
 * Fills a 36-line loan agreement from the company data and today's date, lets the user edit it and
 * prints it on A4. The constructor creates the boxes first and then writes the template into them,
 * so a box must exist before set is called for it. From then on the boxes hold the text: printing
 * reads them back through line, while centring comes from centred_, which set records. Nothing
 * here saves the edits.
 */
#include "payments/frmUgovorOZajmu.h"
#include "db/records.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "common/printing.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

frmUgovorOZajmu::frmUgovorOZajmu(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUgovorOZajmu"));
    setWindowTitle(QStringLiteral("Ugovor o zajmu"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // All 36 lines stay reachable: they scroll above the print button.
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setSpacing(0);
    const QFont font = screenFont(12);
    for (int i = 0; i < kLines; ++i) {
        auto* box = new QLineEdit(lines);
        box->setObjectName(QStringLiteral("txtU_%1").arg(i));
        box->setFrame(false);
        // The same limit as the cut in set, so typed lines cannot grow longer than template lines
        // may be.
        box->setMaxLength(120);
        QFont f = font;
        f.setBold(i == 0);
        box->setFont(f);
        box->setMinimumWidth(px(11000));
        column->addWidget(box);
        txtU[i] = box;
    }
    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of lines, which was created without a parent.
    scroll->setWidget(lines);
    scroll->setWidgetResizable(true);

    cmdStampaj = new QPushButton(yuToUnicode(QStringLiteral("[tampaj")), this);
    cmdStampaj->setObjectName(QStringLiteral("cmdStampaj"));
    // Otherwise Enter in one of the text boxes would press this button and start printing.
    cmdStampaj->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStampaj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    setFixedSize(px(12000), px(9000));
    connect(cmdStampaj, &QPushButton::clicked, this, [this] { cmdStampaj_Click(); });

    // p stays blank if the company database is closed, has no row or fails to read; the template
    // is filled all the same, with gaps to type into.
    CompanyData p;
    try {
        if (Database* preduzece = bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr)
            if (const std::optional<CompanyData> podaci = readCompanyData(*preduzece))
                p = *podaci;
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja podataka o firmi!"), e);
    }
    const QString vlasnik = trimBlanks(p.vlasnik);
    const QString grad = trimBlanks(p.grad);
    const QString naziv = trimBlanks(p.naziv);
    // Fixed when the window opens; printing later uses the date as it stands in the box.
    const QString danas = Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
    const QString blanks5(5, QLatin1Char(' '));
    // Takes text in stored form, cuts it to 120 characters and shows it in Unicode. Printing
    // follows centred_; the alignment affects only the screen. Indexes never set stay empty and
    // still take up a printed line. The signature rule, at 16 + 76 + 17 = 109 characters, fits the
    // limit.
    auto set = [this](int i, const QString& t, bool centre = false) {
        txtU[i]->setText(yuToUnicode(t.left(120)));
        centred_[i] = centre;
        if (centre)
            txtU[i]->setAlignment(Qt::AlignHCenter);
    };
    set(0, QStringLiteral("UGOVOR O KRATKORO^NOM ZAJMU"), true);
    set(2, QStringLiteral("Ugovor o kratkoro~nom zajmu zaklju~en dana ") + danas + QStringLiteral(", izme|u:"));
    set(4, QStringLiteral("1. ") + vlasnik + QStringLiteral(" iz ") + grad + QStringLiteral(" vlasnika preduze}a ")
               + naziv);
    set(5, QStringLiteral("(u daljem tekstu zajmodavac) i"));
    set(7, QStringLiteral("2. ") + naziv + QStringLiteral(", PIB: ") + trimBlanks(p.pib)
               + QStringLiteral(", Mat.broj: ") + trimBlanks(p.maticni)
               + QStringLiteral(" (u daljem tekstu zajmoprimalac)"));
    set(10, QStringLiteral("^lan 1."), true);
    set(12, blanks5 + QStringLiteral("Zajmodavac daje zajmoprimaocu kratkoro~ni zajam u iznosu od ___________ dinara radi"));
    set(13, QStringLiteral("funkcionisanja redovnog poslovanja"));
    set(15, QStringLiteral("^lan 2."), true);
    set(17, blanks5
                + QStringLiteral("Zajmoprimaoc se obavezuje da primljeni iznos vrati zajmodavcu najdu`e za godinu dana "));
    set(18, QStringLiteral("bez obaveze pla}anja kamate na iznos zajma"));
    set(20, QStringLiteral("^lan 3."), true);
    set(22, blanks5 + QStringLiteral("Ugovor je sa~injen u tri istovetna primerka i stupa na snagu danom njegovog potpisivanja."));
    set(24, QStringLiteral("^lan 4."), true);
    set(26, blanks5 + QStringLiteral("Za eventualne sporove nadle`an je Privredni sud u Dravniku"));
    set(28, QStringLiteral("ZAJMOPRIMALAC") + QString(79, QLatin1Char(' ')) + QStringLiteral("ZAJMODAVAC"));
    set(30, QString(16, QLatin1Char('_')) + QString(76, QLatin1Char(' ')) + QString(17, QLatin1Char('_')));
    set(31, QStringLiteral("UPLATA IZVR[ENA DANA"), true);
    set(33, QString(23, QLatin1Char('_')) + QStringLiteral("  "), true);
}

QString frmUgovorOZajmu::line(int i) const
{
    return unicodeToYu(txtU[i]->text());
}

void frmUgovorOZajmu::cmdStampaj_Click()
{
    Printer& printer = currentPrinter();
    try {
        PrintJob job(QStringLiteral("Ugovor o zajmu"), kA4Portrait);
        printer.setFontName(QStringLiteral("YUoptimar"));
        double y = 15;
        for (int i = 0; i < kLines; ++i) {
            y += 6;
            printer.setFontSize(12);
            printer.setFontBold(bold(i));
            // Each line within the margins of 15 mm, centred ones on the page's middle.
            const QString text = trimBlanks(line(i));
            // 105 is half the 210 mm page width, and 180 is that width less the two margins.
            if (centred_[i])
                StampajUSirinu(text, 105, Money::fromDouble(y), 180, TextAnchor::Centre);
            else
                StampajUSirinu(text, 15, Money::fromDouble(y), 180);
        }
        // The printer outlives this call, so bold is switched off here and again in the catch.
        printer.setFontBold(false);
        // Reached only when all lines were drawn; after an exception job is destroyed without
        // finish.
        job.finish();
    } catch (const std::exception& e) {
        printer.setFontBold(false);
        reportError(QStringLiteral("Greska kod stampanja ugovora!"), e);
    }
}
