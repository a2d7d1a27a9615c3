/*
 * Shows the payout recapitulation in boxes that can be typed over, and prints it. The numbers live
 * in sheet_ in plain form, and that is what gets printed; the boxes show them formatted. Filling
 * goes through setText, which writes both, while typing reaches sheet_ as soon as the text is a
 * number the box takes. Each of the three filling methods works on a copy of the sheet and then
 * displays it, so one can follow another. Printing starts only after the boxes that show something
 * else than the sheet have been checked.
 */
#include "payroll/frmRekapitulacijaIsplate.h"
#include "db/records.h"
#include "app/frmGlavni.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "common/printing.h"
#include "app/screenstyle.h"
#include "common/numberbox.h"
#include "payroll/payrollcontext.h"
#include "payroll/runlistload.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

void paint(QLineEdit* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

// The hours of the month's rows together, or an amount of either sign (the
// second part shows the month less its first part), each as typed over.
NumberRange boxRange(const QString& name)
{
    // Hours cannot be negative, so their range starts at 0. The prefix test ignores case because
    // the control names mix both spellings.
    if (name == QLatin1String("txtSviSati") || name.startsWith(QLatin1String("txtSati"), Qt::CaseInsensitive)
        || name == QLatin1String("txtRadni_Sati") || name == QLatin1String("txtsatiPraznik"))
        return {0, 1e9, 2};
    return NumberRange::amount(true);
}

}  // namespace

frmRekapitulacijaIsplate::frmRekapitulacijaIsplate(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRekapitulacijaIsplate"));
    setWindowTitle(QStringLiteral("Rekapitulacija isplate"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(screenFont(9.75));

    // A default sheet supplies the first texts. The names decide what exists: those starting with
    // lbl become labels, the others boxes, and the at() calls further down throw for a name that
    // RecapSheet::names() does not have.
    const RecapSheet initial;
    for (const QString& name : RecapSheet::names()) {
        if (name.startsWith(QLatin1String("lbl"))) {
            auto* label = new QLabel(this);
            label->setObjectName(name);
            labels[name] = label;
        } else {
            auto* box = new QLineEdit(shownNumber(initial.text(name), boxRange(name)), this);
            box->setObjectName(name);
            boxes[name] = box;
            // What the printout takes: the number typed, once taken, in its plain form.
            connect(box, &QLineEdit::textEdited, this, [this, name](const QString& typed) {
                // textEdited comes from the user's typing and not from a setText on the box, so
                // filling does not write back here. A text that is no valid number leaves the last
                // good one in the sheet.
                if (typed.trimmed().isEmpty())
                    sheet_.setText(name, QString());
                else if (const std::optional<QString> taken = takenText(typed, boxRange(name)))
                    sheet_.setText(name, *taken);
            });
            connect(box, &QLineEdit::editingFinished, this, [this, box, name] {
                // A good number is shown again in the usual format on leaving the box; a refused
                // text stays as typed, for typedNumbersTaken to find and report.
                if (takenText(box->text(), boxRange(name)))
                    box->setText(shownNumber(sheet_.text(name), boxRange(name)));
            });
        }
    }
    const QColor green(192, 255, 192), red(255, 192, 192);
    for (const char* name : {"txtRadni_Sati", "txtOBruto", "txtSviSati", "txtNeto", "txtISplata", "txtOBAVEZA"})
        paint(boxes.at(QString::fromLatin1(name)), green);
    for (const char* name : {"txtObustave", "txtSolidarni", "txtUredba"})
        paint(boxes.at(QString::fromLatin1(name)), red);
    for (const char* name : {"txtSviSati", "txtNeto", "txtObustave", "txtSolidarni", "txtISplata", "txtOBAVEZA"})
        boxes.at(QString::fromLatin1(name))->setFont(screenFont(9.75, true));
    // This has to follow the loop above, which gives txtISplata the ordinary bold size first.
    boxes.at(QStringLiteral("txtISplata"))->setFont(screenFont(14, true));

    cmdObracun = new QPushButton(yuToUnicode(QStringLiteral("[tampaj")), this);
    cmdObracun->setObjectName(QStringLiteral("cmdObracun"));
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));

    auto* header = new QHBoxLayout;
    auto* heading = caption(QStringLiteral("REKAPITULACIJA ISPLATE"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setFont(screenFont(14, true));
    header->addWidget(heading);
    header->addWidget(labels.at(QStringLiteral("lblRJ")));
    header->addWidget(labels.at(QStringLiteral("lblMesec")));
    header->addWidget(labels.at(QStringLiteral("lblGodina")));
    header->addStretch();
    auto* isplata = new QVBoxLayout;
    isplata->addWidget(caption(QStringLiteral("Isplata:"), this));
    isplata->addWidget(labels.at(QStringLiteral("lblISplata")));
    header->addLayout(isplata);

    // Left: the pay items with hours; middle: the items without hours.
    auto* left = new QGridLayout;
    auto* middle = new QGridLayout;
    left->addWidget(caption(QStringLiteral("Osnovna NETO zarada"), this), 0, 0, 1, 3);
    // An item with an hour box goes left with hours and amount, one without goes to the middle
    // with the amount alone. Captions are kept by box name because a refused number is reported by
    // them; the hours add (sati) to tell the two boxes of a row apart.
    for (const RecapItem& item : recapItems()) {
        QLineEdit* amount = boxes.at(QString::fromLatin1(item.amountBox));
        QLabel* label = caption(QString::fromLatin1(item.caption), this);
        captions_[QString::fromLatin1(item.amountBox)] = QString::fromLatin1(item.caption);
        if (item.hourBox)
            captions_[QString::fromLatin1(item.hourBox)] = QString::fromLatin1(item.caption) + QStringLiteral(" (sati)");
        if (item.hourBox) {
            const int row = left->rowCount();
            if (QString::fromLatin1(item.hourBox) == QLatin1String("txtSatiDezurstvo"))
                left->addWidget(caption(QStringLiteral("Dodaci na zaradu"), this), row, 0, 1, 3);
            // Asked again because the heading, when there is one, has just taken a row.
            const int r = left->rowCount();
            QLineEdit* hours = boxes.at(QString::fromLatin1(item.hourBox));
            left->addWidget(label, r, 0);
            left->addWidget(hours, r, 1);
            left->addWidget(amount, r, 2);
            // The active standby row is summed and printed but not shown.
            if (QString::fromLatin1(item.hourBox) == QLatin1String("txtSatiPripravnostAktivna")) {
                // Hidden, not left out: setText and typedNumbersTaken still find these boxes by
                // name.
                label->hide();
                hours->hide();
                amount->hide();
            }
        } else {
            const int r = middle->rowCount();
            if (QString::fromLatin1(item.amountBox) == QLatin1String("txtTopli"))
                middle->addWidget(caption(QStringLiteral("Ostala primanja"), this), r, 0, 1, 2);
            const int r2 = middle->rowCount();
            middle->addWidget(label, r2, 0);
            middle->addWidget(amount, r2, 1);
        }
    }
    const int sviRow = left->rowCount();
    left->addWidget(caption(QStringLiteral("EFEKTIVNO SATI:"), this), sviRow, 0);
    left->addWidget(boxes.at(QStringLiteral("txtSviSati")), sviRow, 1);
    captions_[QStringLiteral("txtSviSati")] = QStringLiteral("EFEKTIVNO SATI:");

    auto* right = new QGridLayout;
    struct RightRow {
        const char* heading;
        const char* caption;
        const char* box;
    };
    static const RightRow rightRows[] = {
        {"Porezi i doprinosi", "Porez na zaradu:", "txtPZ"},
        {nullptr, "Doprinosi PIO", "txtDPIO"},
        {nullptr, "Doprinosi ZO", "txtDZO"},
        {nullptr, "Doprinosi neza.", "txtDNEZ"},
        {nullptr, "Ukupno doprinosa", "txtDUK"},
        {nullptr, "NETO:", "txtNeto"},
        {nullptr, "BRUTO:", "txtBruto"},
        {nullptr, "UKUPNO OBUSTAVE:", "txtObustave"},
        {nullptr, "Porez na neto preko 60000", "txtSolidarni"},
        {nullptr, "           ZA ISPLATU            NETO - OBUSTAVE", "txtISplata"},
        {"Doprinosi na teret firme", "Doprinosi PIO", "txtDPIOF"},
        {nullptr, "Doprinosi ZO", "txtDZOF"},
        {nullptr, "Doprinosi nez.", "txtDNEZF"},
        {nullptr, "Doprinosi RO", "txtDRO"},
        {nullptr, "Ukupno doprinosa", "txtDUKUF"},
        {nullptr, "UK. OBAVEZA FIRME:", "txtOBAVEZA"},
    };
    bool employer = false;
    for (const RightRow& row : rightRows) {
        if (row.heading)
            right->addWidget(caption(QString::fromLatin1(row.heading), this), right->rowCount(), 0, 1, 2);
        const int r = right->rowCount();
        right->addWidget(caption(QString::fromLatin1(row.caption), this), r, 0);
        right->addWidget(boxes.at(QString::fromLatin1(row.box)), r, 1);
        // The flag changes only at a heading and holds for the rows below it. It is set before the
        // caption is stored, so the box in the heading's own row is already marked: Doprinosi PIO
        // (na teret firme), unlike the plain Doprinosi PIO above.
        if (row.heading)
            employer = QString::fromLatin1(row.heading).startsWith(QLatin1String("Doprinosi na teret"));
        // simplified() squeezes the padding of the wide caption, so a message names that box ZA
        // ISPLATU NETO - OBUSTAVE.
        captions_[QString::fromLatin1(row.box)] =
            QString::fromLatin1(row.caption).simplified() + (employer ? QStringLiteral(" (na teret firme)") : QString());
    }
    auto* buttonsColumn = new QVBoxLayout;
    buttonsColumn->addStretch();
    buttonsColumn->addWidget(cmdObracun);
    buttonsColumn->addWidget(cmdIzlaz);
    right->addLayout(buttonsColumn, right->rowCount(), 1);

    auto* blocks = new QHBoxLayout;
    blocks->addLayout(left);
    blocks->addLayout(middle);
    blocks->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(blocks);
    // The dialog keeps to its size hint: longer label texts make it wider, the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { reject(); });
}

QString frmRekapitulacijaIsplate::text(const QString& name) const
{
    return sheet_.text(name);
}

// Writes the sheet and the control together, so that typedNumbersTaken sees a filled box as
// untouched. The sheet takes the text as given and the box its formatted form. A name found among
// neither boxes nor labels ends in std::out_of_range.
void frmRekapitulacijaIsplate::setText(const QString& name, const QString& text)
{
    sheet_.setText(name, text);
    if (const auto it = boxes.find(name); it != boxes.end())
        it->second->setText(shownNumber(text, boxRange(name)));
    else
        labels.at(name)->setText(yuToUnicode(text));
}

// A box whose text equals the formatted sheet value was left alone or has already been taken, so
// it is skipped. The others go through numberInBox in turn, and the first refusal ends the check,
// so the user deals with one box at a time.
bool frmRekapitulacijaIsplate::typedNumbersTaken()
{
    for (const QString& name : RecapSheet::names()) {
        const auto it = boxes.find(name);
        if (it == boxes.end() || it->second->text() == shownNumber(sheet_.text(name), boxRange(name)))
            continue;
        if (!numberInBox(it->second, captions_[name], boxRange(name), 0.0))
            return false;
    }
    return true;
}

void frmRekapitulacijaIsplate::display(const RecapSheet& s)
{
    for (const QString& name : RecapSheet::names())
        setText(name, s.text(name));
}

void frmRekapitulacijaIsplate::PokaziAkontaciju(int mesec, int godina, qint32 idRJ)
{
    // The current sheet is the start, which keeps what an earlier call filled, and it is displayed
    // only at the end, so a read that throws leaves the window as it was. The leading :: picks the
    // free function, which the member of the same name would otherwise hide.
    RecapSheet s = sheet();
    ::PokaziAkontaciju(bazaPlate(), mesec, godina, idRJ, s);
    display(s);
}

void frmRekapitulacijaIsplate::PokaziKonacni(int mesec, int godina, qint32 idRJ)
{
    RecapSheet s = sheet();
    ::PokaziKonacni(bazaPlate(), mesec, godina, idRJ, s);
    display(s);
}

// frmSpisakZarada calls this for payout 0 and PokaziKonacni for payout 2, each after
// PokaziAkontaciju has filled its part.
void frmRekapitulacijaIsplate::PokaziKonacniKonacni(int mesec, int godina, qint32 idRJ)
{
    RecapSheet s = sheet();
    ::PokaziKonacniKonacni(bazaPlate(), mesec, godina, idRJ, s);
    display(s);
}

void frmRekapitulacijaIsplate::cmdObracun_Click()
{
    // Checked first, because for a refused text the sheet still holds the previous good number,
    // and that is what would be printed.
    if (!typedNumbersTaken())
        return;
    try {
        // Without a company database the data stay nullopt, and without a main window the logo is
        // an empty image; printing is called either way. A failure is reported and the window
        // stays open.
        std::optional<CompanyData> podaci;
        if (programState().gBazaPreduzeca)
            podaci = readCompanyData(*programState().gBazaPreduzeca);
        const frmGlavni* glavni = frmGlavni::instance();
        StampajRekapitulaciju(sheet(), readRunListSettings().nacinObracuna, podaci,
                              glavni ? glavni->logo() : QImage());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja rekapitulacije!"), e);
    }
}
