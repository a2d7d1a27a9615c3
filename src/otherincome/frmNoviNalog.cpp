/*
 * Shows one order in a modal dialog, checks what was typed and saves it. NoviNalog drives it in a
 * fixed order: the header first, then the number, whose setter loads the boxes, then exec. The
 * dialog's state is the header text, which gives the kind, and the hidden number label, which
 * gives the order; load and the save both read them. The save gathers the boxes into a Nalog and
 * closes the dialog only once that is written.
 */
#include "otherincome/frmNoviNalog.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "common/datebox.h"
#include "common/numberbox.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "common/typedcodes.h"
#include "db/ostalezarade.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using OstaleZarade::Nalog;

frmNoviNalog::frmNoviNalog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNoviNalog"));
    setWindowTitle(QStringLiteral("Nalog"));
    setFont(screenFont(12));

    lblTIP = new QLabel(this);
    lblTIP->setObjectName(QStringLiteral("lblTIP"));
    lblTIP->setFrameShape(QFrame::Box);
    lblTIP->setAlignment(Qt::AlignCenter);
    lblTIP->setTextFormat(Qt::PlainText);
    lblid_NOZ = new QLabel(this);
    lblid_NOZ->setObjectName(QStringLiteral("lblid_NOZ"));
    lblid_NOZ->hide();

    // Number boxes start at 0, align right and send their events through eventFilter; the text
    // boxes get none of this.
    auto box = [this](const char* name, bool number) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        if (number) {
            b->setAlignment(Qt::AlignRight);
            b->setText(QStringLiteral("0"));
            b->installEventFilter(this);
        }
        return b;
    };
    txtNAZIV = box("txtNAZIV", false);
    dtDatum = new DateBox(this);
    dtDatum->setObjectName(QStringLiteral("dtDatum"));
    dtDatum->setCaption(QStringLiteral("Datum otvaranja"));
    txtNeoporezivi = box("txtNeoporezivi", true);
    txtNeoporezivi->setText(shownAmount(Money()));
    txtNormirani = box("txtNormirani", true);
    txtPorez = box("txtPorez", true);
    txtMinimalna = box("txtMinimalna", true);
    txtMinimalna->setText(shownAmount(Money()));
    txtPIO = box("txtPIO", true);
    txtZO = box("txtZO", true);
    txtNEZ = box("txtNEZ", true);
    txtPIOF = box("txtPIOF", true);
    txtZOF = box("txtZOF", true);
    txtNEZF = box("txtNEZF", true);
    txtRacun_Poreza = box("txtRacun_Poreza", false);
    txtPoziv_Poreza = box("txtPoziv_Poreza", false);
    // These two boxes never enter the grid, but they carry the tax account and its reference from
    // load to the save. Without them a saved order would lose both values.
    txtRacun_Poreza->hide();
    txtPoziv_Poreza->hide();

    auto* grid = new QGridLayout;
    int row = 0;
    // Each call takes the next grid row through the captured counter, so the order of the calls
    // below is the order on screen.
    auto line = [&](const char* label, QWidget* w, const char* after = nullptr) {
        grid->addWidget(caption(QString::fromLatin1(label), this), row, 0);
        grid->addWidget(w, row, 1);
        if (after)
            grid->addWidget(caption(QString::fromLatin1(after), this), row, 2);
        ++row;
    };
    line("Opis naloga:", txtNAZIV);
    line("Datum otvaranja:", dtDatum);
    line("Neoporezivi deo:", txtNeoporezivi);
    line("Normirani tro{kovi:", txtNormirani);
    line("Porez na zarade:", txtPorez);
    line("Minimalna osnovica:", txtMinimalna, "bruto");
    line("Doprinosi PIO:", txtPIO);
    line("Doprinosi ZO:", txtZO);
    line("Doprinosi NEZ:", txtNEZ);
    line("Doprinosi PIO firma:", txtPIOF);
    line("Doprinosi ZO firma:", txtZOF);
    line("Doprinosi NEZ firma:", txtNEZF);
    txtNAZIV->setMinimumWidth(px(4500));
    fitWidest(txtNAZIV, Widest::Text);

    cmdObrisi = new QPushButton(yuToUnicode(QStringLiteral("Obri{i")), this);
    cmdObrisi->setObjectName(QStringLiteral("cmdObrisi"));
    cmdObrisi->setAutoDefault(false);
    // Stays hidden until load finds an existing order.
    cmdObrisi->hide();
    cmdSnimi = new QPushButton(QStringLiteral("Snimi"), this);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    // Enter in a box presses this button; autoDefault is off on the other two so that they do not
    // take the default over when focused.
    cmdSnimi->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdIzlaz->setAutoDefault(false);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdObrisi);
    buttons->addStretch(1);
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTIP);
    layout->addLayout(grid);
    layout->addWidget(rule);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint, so it refits itself when load shows or hides
    // cmdObrisi.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSnimi, &QPushButton::clicked, this, &frmNoviNalog::cmdSnimi_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
}

std::array<QLineEdit*, 10> frmNoviNalog::numberBoxes() const
{
    return {txtNeoporezivi, txtNormirani, txtPorez, txtMinimalna, txtPIO, txtZO, txtNEZ, txtPIOF, txtZOF, txtNEZF};
}

// Selects the whole text when a number box gets the focus, so typing replaces the old value. The
// event is then passed on, because the box still has to handle the focus itself.
bool frmNoviNalog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* b = qobject_cast<QLineEdit*>(watched))
            SelektujTekst(b);
    return QDialog::eventFilter(watched, event);
}

void frmNoviNalog::setLblTIP(const QString& text)
{
    // The stored form is kept beside the label because kind() reads its number from it, while the
    // label shows the converted text.
    header_ = text;
    lblTIP->setText(yuToUnicode(text));
}

int frmNoviNalog::kind() const
{
    return leadingCode(header_);
}

qint64 frmNoviNalog::number() const
{
    return leadingCode(lblid_NOZ->text());
}

// Each call loads again, so the header must already be set: for a new order load asks for the
// newest one of kind(). A failure is reported here and does not reach the caller.
void frmNoviNalog::setLblid_NOZ(const QString& text)
{
    lblid_NOZ->setText(text);
    try {
        load();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja naloga!"), e);
    }
}

void frmNoviNalog::load()
{
    // Both reads come before the first write to a box, so a database failure leaves the boxes as
    // they were. There are three outcomes: the order itself, the newest order of the kind as a
    // pattern, or nothing at all.
    std::optional<Nalog> n = OstaleZarade::nalog(bazaPlate(), number());
    const bool edit = n.has_value();
    if (!edit)
        n = OstaleZarade::poslednjiNalog(bazaPlate(), kind());
    cmdObrisi->setVisible(edit);
    // A pattern order lends its amounts, rates and accounts, but not its description or date: a
    // new order starts with an empty description and today's date.
    txtNAZIV->setText(edit ? yuToUnicode(n->naziv) : QString());
    dtDatum->setDate(edit ? n->datum : Clock::today());
    // The first order of a kind has no pattern. The contribution boxes are emptied rather than set
    // to 0, which saves the same, since the save takes an empty box as 0.
    if (!n) {
        for (QLineEdit* b : {txtNeoporezivi, txtMinimalna})
            b->setText(shownAmount(Money()));
        for (QLineEdit* b : {txtNormirani, txtPorez})
            b->setText(QStringLiteral("0"));
        for (QLineEdit* b : {txtPIO, txtZO, txtNEZ, txtPIOF, txtZOF, txtNEZF, txtRacun_Poreza, txtPoziv_Poreza})
            b->clear();
        return;
    }
    // Amounts in the one form of an amount, rates plainly.
    txtNeoporezivi->setText(shownAmount(n->neoporezivi));
    txtNormirani->setText(plainNumber(n->normirani));
    txtPorez->setText(plainNumber(n->porez));
    txtMinimalna->setText(shownAmount(n->minimalna));
    txtPIO->setText(plainNumber(n->pio));
    txtZO->setText(plainNumber(n->zo));
    txtNEZ->setText(plainNumber(n->nez));
    txtPIOF->setText(plainNumber(n->pioF));
    txtZOF->setText(plainNumber(n->zoF));
    txtNEZF->setText(plainNumber(n->nezF));
    txtRacun_Poreza->setText(n->racunPoreza);
    txtPoziv_Poreza->setText(n->pozivPoreza);
}

// Runs the checks in turn and returns at the first that fails, with nothing written and the dialog
// still open on what was typed.
void frmNoviNalog::cmdSnimi_Click()
{
    // Converted back to the stored form, the reverse of what load does for display, and trimmed so
    // that a description of blanks alone counts as missing.
    const QString naziv = trimBlanks(unicodeToYu(txtNAZIV->text()));
    if (naziv.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli opis naloga!"), MessageIcon::Warning);
        return;
    }
    // Each box one number in the range of what it means, top to bottom; an
    // empty box is 0.
    const std::optional<Money> neoporezivi =
        amountInBox(txtNeoporezivi, QStringLiteral("Neoporezivi deo:"), NumberRange::amount(), Money());
    if (!neoporezivi)
        return;
    const std::optional<double> normirani =
        numberInBox(txtNormirani, QStringLiteral("Normirani tro{kovi:"), NumberRange::rate(), 0.0);
    if (!normirani)
        return;
    const std::optional<double> porez = numberInBox(txtPorez, QStringLiteral("Porez na zarade:"), NumberRange::rate(), 0.0);
    if (!porez)
        return;
    const std::optional<Money> minimalna =
        amountInBox(txtMinimalna, QStringLiteral("Minimalna osnovica:"), NumberRange::amount(), Money());
    if (!minimalna)
        return;
    // The order of this table gives rates[0] to rates[5] their meaning: PIO, ZO and NEZ, then the
    // same three for the firm. The assignments to n below rely on it, so a change here needs one
    // there.
    const std::pair<QLineEdit*, const char*> contributions[] = {
        {txtPIO, "Doprinosi PIO:"},        {txtZO, "Doprinosi ZO:"},   {txtNEZ, "Doprinosi NEZ:"},
        {txtPIOF, "Doprinosi PIO firma:"}, {txtZOF, "Doprinosi ZO firma:"}, {txtNEZF, "Doprinosi NEZ firma:"}};
    double rates[6] = {};
    for (int i = 0; i < 6; ++i) {
        const std::optional<double> rate = numberInBox(contributions[i].first, QString::fromLatin1(contributions[i].second),
                                                       NumberRange::rate(), 0.0);
        if (!rate)
            return;
        rates[i] = *rate;
    }
    const std::optional<QDate> datum = dtDatum->takenDate();
    if (!datum)
        return;
    Nalog n;
    n.id = number();
    // The kind comes from the header, not from the loaded order, so a caller editing an order must
    // pass the header of that order's own kind.
    n.tip = kind();
    n.naziv = naziv;
    n.datum = *datum;
    n.neoporezivi = *neoporezivi;
    n.minimalna = *minimalna;
    n.normirani = *normirani;
    n.porez = *porez;
    n.pio = rates[0];
    n.zo = rates[1];
    n.nez = rates[2];
    n.pioF = rates[3];
    n.zoF = rates[4];
    n.nezF = rates[5];
    n.racunPoreza = trimBlanks(txtRacun_Poreza->text());
    n.pozivPoreza = trimBlanks(txtPoziv_Poreza->text());
    // A failed write is reported and returns before accept, so the input stays on screen for
    // another try.
    try {
        OstaleZarade::snimiNalog(bazaPlate(), n);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja naloga!"), e);
        return;
    }
    accept();
}

void NoviNalog(QWidget* caller, const QString& header, qint64 number)
{
    frmNoviNalog dialog(caller);
    // The header must go in before the number, because setting the number loads at once and a new
    // order needs the kind to find its pattern.
    dialog.setLblTIP(header);
    dialog.setLblid_NOZ(QString::number(number));
    // The result of exec is dropped, so the caller is not told whether the order was saved or the
    // dialog was cancelled.
    dialog.exec();
}
