/*
 * Shows a modal dialog in which an owner's pay is worked out from the gross or from the net, and
 * writes the outcome into the sheet of the calculation window. prikazi runs one opening in a fixed
 * order: load the parameters, put in the hour fund and the employee, show the dialog, report
 * whether a result went back. The widgets hold no arithmetic; SheetBinding ties them to the sheet
 * of m_obracun, which calculates. Both calculate buttons check the typed boxes through typedTaken
 * first, and done repeats that check through closing before anything is handed over.
 */
#include "calc/frmObracunPreduzetnik.h"
#include "app/dialogservice.h"
#include "app/screenstyle.h"
#include "calc/grosssheet.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Plain text is forced because these labels show stored names and numbers: a "<" in one of them
// must appear as typed and not be taken for rich text.
QLabel* valueLabel(const QString& name, QWidget* parent, bool right = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    if (right)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Sets no validator, so the box accepts anything typed; the number rules of the binding and
// typedTaken judge the content later.
QLineEdit* amountBox(const QString& name, QWidget* parent, double points)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(screenFont(points));
    box->setAlignment(Qt::AlignRight);
    return box;
}

// The caption arrives in the 7-bit YU-ASCII form, where signs such as "~" stand for Serbian
// letters, and is converted here.
QPushButton* button(const QString& name, const QString& stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(stored), parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in an
    // amount box would then click one of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// prozor may be null; done then closes without a hand-back. The widgets are created before the
// layouts and the binding that use them, so a new field has to be added in that order too.
frmObracunPreduzetnik::frmObracunPreduzetnik(GrossSheet* prozor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_prozor(prozor)
{
    setObjectName(QStringLiteral("frmObracunPreduzetnik"));
    setWindowTitle(yuToUnicode(QStringLiteral("Obracun zarada za preduzetnika")));
    setFont(screenFont(12));
    setFixedSize(px(9360), px(6255));

    lblID = valueLabel(QStringLiteral("lblID"), this);
    lblPRezime = valueLabel(QStringLiteral("lblPRezime"), this);
    lblIME = valueLabel(QStringLiteral("lblIME"), this);
    lblJMBG = valueLabel(QStringLiteral("lblJMBG"), this);
    txtSati = amountBox(QStringLiteral("txtSati"), this, 12);
    lblUkSati = valueLabel(QStringLiteral("lblUkSati"), this, true);
    lblUkSati->setFrameShape(QFrame::Box);
    lblKOEF = valueLabel(QStringLiteral("lblKOEF"), this);
    txtBruto = amountBox(QStringLiteral("txtBruto"), this, 14.25);
    lblNeoporezivo = valueLabel(QStringLiteral("lblNeoporezivo"), this, true);
    lblPOrez = valueLabel(QStringLiteral("lblPOrez"), this, true);
    lblPIO = valueLabel(QStringLiteral("lblPIO"), this, true);
    lblZDR = valueLabel(QStringLiteral("lblZDR"), this, true);
    lblNEz = valueLabel(QStringLiteral("lblNEz"), this, true);
    lblIPorez = valueLabel(QStringLiteral("lblIPorez"), this, true);
    lblIPIO = valueLabel(QStringLiteral("lblIPIO"), this, true);
    lblIZDR = valueLabel(QStringLiteral("lblIZDR"), this, true);
    lblINEZ = valueLabel(QStringLiteral("lblINEZ"), this, true);
    txtNeto = amountBox(QStringLiteral("txtNeto"), this, 14.25);
    cmdObracun = button(QStringLiteral("cmdObracun"), QStringLiteral("Izra~unaj zaradu iz BRUTO"), this);
    cmdIzNEto = button(QStringLiteral("cmdIzNEto"), QStringLiteral("   Izra~unaj zaradu iz NETO"), this);
    cmdIzlaz = button(QStringLiteral("cmdIzlaz"), QStringLiteral("Izlaz"), this);

    auto* glavni = new QVBoxLayout(this);
    auto* radnik = new QGridLayout;
    radnik->addWidget(caption(QStringLiteral("ID:"), this), 0, 0);
    radnik->addWidget(lblID, 0, 1);
    radnik->addWidget(caption(QStringLiteral("JMBG:"), this), 0, 2);
    radnik->addWidget(lblJMBG, 0, 3);
    radnik->addWidget(caption(QStringLiteral("Prezime:"), this), 1, 0);
    radnik->addWidget(lblPRezime, 1, 1);
    radnik->addWidget(caption(QStringLiteral("Ime:"), this), 1, 2);
    radnik->addWidget(lblIME, 1, 3);
    glavni->addLayout(radnik);

    auto* sati = new QHBoxLayout;
    sati->addWidget(caption(QStringLiteral("Broj radnih sati"), this));
    sati->addWidget(txtSati);
    sati->addWidget(caption(QStringLiteral("/"), this));
    sati->addWidget(lblUkSati);
    sati->addWidget(lblKOEF);
    glavni->addLayout(sati);

    auto* iznosi = new QGridLayout;
    // The row number moves on in the call that places the last widget of a row, so the widgets
    // before it share the row. Bruto takes row 0, the tax-free part row 1, the four items rows 2
    // to 5 and NETO row 6.
    int red = 0;
    iznosi->addWidget(caption(QStringLiteral("Bruto:"), this), red, 0);
    iznosi->addWidget(txtBruto, red++, 3);
    iznosi->addWidget(caption(QStringLiteral("Neoporezivi deo"), this), red, 0);
    iznosi->addWidget(lblNeoporezivo, red++, 3);
    // One line per deduction: its caption, the label of its rate and the label of its amount. The
    // loop below lays them out as caption, rate, percent sign and amount.
    const struct {
        const char* naziv;
        QLabel* stopa;
        QLabel* iznos;
    } stavke[] = {{"Porez na zaradu", lblPOrez, lblIPorez},
                  {"PIO", lblPIO, lblIPIO},
                  {"Zdravstveno", lblZDR, lblIZDR},
                  {"Nezaposlenost", lblNEz, lblINEZ}};
    for (const auto& s : stavke) {
        iznosi->addWidget(caption(QString::fromLatin1(s.naziv), this), red, 0);
        iznosi->addWidget(s.stopa, red, 1);
        iznosi->addWidget(caption(QStringLiteral("%"), this), red, 2);
        iznosi->addWidget(s.iznos, red++, 3);
    }
    iznosi->addWidget(caption(QStringLiteral("NETO:"), this), red, 0);
    iznosi->addWidget(txtNeto, red++, 3);
    glavni->addLayout(iznosi);

    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(cmdObracun);
    dugmad->addWidget(cmdIzNEto);
    dugmad->addWidget(cmdIzlaz);
    glavni->addLayout(dugmad);

    // The three fields listed are the boxes the user types into. m_binding is declared after
    // m_obracun in the class, so it is destroyed first and does not outlive the sheet it was
    // given.
    m_binding = std::make_unique<SheetBinding>(
        m_obracun.sheet(), this, std::initializer_list<OwnerField>{OwnerField::txtSati, OwnerField::txtBruto, OwnerField::txtNeto});
    // The caption and range of the hours are the ones typedTaken passes to numberInBox; change
    // them in both places, or the two checks will disagree about the same box.
    m_binding->setNumberRule(OwnerField::txtSati, QStringLiteral("Broj radnih sati"), NumberRange::hours());
    m_binding->setNumberRule(OwnerField::txtBruto, QStringLiteral("Bruto:"), NumberRange::amount());
    m_binding->setNumberRule(OwnerField::txtNeto, QStringLiteral("NETO:"), NumberRange::amount());
    m_binding->showAsAmounts({OwnerField::lblIPorez, OwnerField::lblIPIO, OwnerField::lblIZDR, OwnerField::lblINEZ,
                              OwnerField::lblNeoporezivo});
    // "50000x" mended by a Backspace leaves the calculation and the mode "50000" left.
    m_binding->keepBeside<OwnerCalculation::Beside>([this] { return m_obracun.beside(); },
                                                    [this](const OwnerCalculation::Beside& b) { m_obracun.putBack(b); });

    // QLineEdit has no signal for gaining focus and QLabel none for a double click, so these
    // events are caught in eventFilter.
    txtBruto->installEventFilter(this);
    txtNeto->installEventFilter(this);
    lblUkSati->installEventFilter(this);
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIzNEto, &QPushButton::clicked, this, [this] { cmdIzNEto_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { cmdIzlaz_Click(); });
}

// On false the message has already been shown, so the caller has only to stop. The parameters of
// m_obracun are then left untouched.
bool frmObracunPreduzetnik::UcitajParametreVlasnika(Database& baza)
{
    const std::optional<OwnerParameters> p = ucitajParametreVlasnika(baza);
    if (!p) {
        messages().message(QStringLiteral("Nisu uneti parametri za vlasnika!"), MessageIcon::Error);
        return false;
    }
    m_obracun.setParameters(*p);
    return true;
}

// Called after the parameters are loaded and before the dialog is shown, as prikazi does.
void frmObracunPreduzetnik::open(Money fondSati, const OwnerCalculation::Employee& radnik)
{
    m_obracun.open(fondSati, radnik);
}

bool frmObracunPreduzetnik::prikazi(GrossSheet& prozor, Database& baza, Money fondSati,
                                    const OwnerCalculation::Employee& radnik, QWidget* parent)
{
    // A new dialog for every opening: no mode or amount of an earlier one carries over.
    frmObracunPreduzetnik dlg(&prozor, parent);
    if (!dlg.UcitajParametreVlasnika(baza))
        return false;
    dlg.open(fondSati, radnik);
    dlg.exec();
    // The result code of exec is no use here: "Izlaz" accepts the dialog even when nothing was
    // calculated. Only izracunato tells whether results were written into the window's sheet.
    return dlg.izracunato();
}

void frmObracunPreduzetnik::cmdObracun_Click()
{
    // Just the box that drives this calculation is checked besides the hours. A net left over from
    // an earlier calculation cannot block one from the gross.
    if (typedTaken(txtBruto, QStringLiteral("Bruto:")))
        sayWhyNot(m_obracun.calculateFromGross());
}

void frmObracunPreduzetnik::cmdIzNEto_Click()
{
    if (typedTaken(txtNeto, QStringLiteral("NETO:")))
        sayWhyNot(m_obracun.calculateFromNet());
}

// Checks in the order hours as a number, hours against the calculation, amount, and stops at the
// first that fails, so the user gets one complaint at a time.
bool frmObracunPreduzetnik::typedTaken(QLineEdit* amount, const QString& naziv)
{
    if (!numberInBox(txtSati, QStringLiteral("Broj radnih sati"), NumberRange::hours()))
        return false;
    // A number inside the range can still be unfit for this calculation, so m_obracun judges it
    // next. Its answer is only a sentence, which is why the message and the focus are handled
    // here.
    if (const std::optional<QString> why = m_obracun.hoursRefusal()) {
        messages().message(*why, MessageIcon::Warning);
        txtSati->setFocus();
        return false;
    }
    // The other amount box holds the last result, not what is calculated from.
    return amountInBox(amount, naziv).has_value();
}

// Silent after a success, and also when m_obracun gives no reason. closing passes false to have
// the reason of an earlier calculation said again.
void frmObracunPreduzetnik::sayWhyNot(bool calculated)
{
    if (calculated)
        return;
    if (const std::optional<QString> why = m_obracun.refusal())
        messages().message(*why, MessageIcon::Warning);
}

// An empty return means the dialog must stay open. A Closing without a result is something else:
// the user calculated nothing, and the dialog may close.
std::optional<OwnerCalculation::Closing> frmObracunPreduzetnik::closing()
{
    // What the closing calculates from first, as the buttons take it: the
    // hours and the box that drives. The other box shows its result, emptied
    // where the calculation was refused, so it is not what a refusal names.
    using Mode = OwnerCalculation::Mode;
    // The mode is tested before typedTaken because typedTaken shows messages and moves the focus;
    // the box that does not drive must not cause either. In a mode that is neither of the two,
    // both checks are passed over.
    if (m_obracun.mode() == Mode::FromGross && !typedTaken(txtBruto, QStringLiteral("Bruto:")))
        return std::nullopt;
    if (m_obracun.mode() == Mode::FromNet && !typedTaken(txtNeto, QStringLiteral("NETO:")))
        return std::nullopt;
    // Results beyond the money range are named by the box they came from.
    if (!m_obracun.resultsInRange()) {
        sayWhyNot(false);
        return std::nullopt;
    }
    // Nothing goes back beside a box that holds no number.
    if (!m_binding->typedNumbersTaken())
        return std::nullopt;
    // Reached only after the checks above have passed. It can still refuse, and that refusal is
    // shown and keeps the dialog open like the others.
    OwnerCalculation::Closing c = m_obracun.close();
    if (c.refusal) {
        messages().message(*c.refusal, MessageIcon::Warning);
        return std::nullopt;
    }
    return c;
}

void frmObracunPreduzetnik::cmdIzlaz_Click()
{
    // accept calls the virtual done, so the hand-back happens there and not here.
    accept();
}

void frmObracunPreduzetnik::lblUkSati_DblClick()
{
    // A question left without an answer sets the total to 0; the earlier total is not kept.
    m_obracun.setTotalHours(askNumberIn(QStringLiteral("Unesite ukupan broj sati"), NumberRange::hours()).value_or(Money()));
}

void frmObracunPreduzetnik::done(int r)
{
    // Every way of closing ("Izlaz", Esc, the close box) hands back, once,
    // one calculation of what the dialog shows with the total hours; a
    // refusal keeps it open.
    if (!m_predato && m_prozor) {
        // Returning without calling QDialog::done leaves the modal loop running, which is what
        // keeps the dialog open after a refusal.
        const std::optional<OwnerCalculation::Closing> c = closing();
        if (!c)
            return;
        // Set before anything is written or said, so a further call of done while the message
        // below is open neither calculates nor writes a second time.
        m_predato = true;
        // No result is not a refusal: the dialog closes after the warning, and prikazi returns
        // false to the window.
        m_izracunato = c->result.has_value();
        if (c->result)
            c->result->writeInto(*m_prozor);
        else
            messages().message(QStringLiteral("Zarada vlasnika nije izra~unata! Ni{ta ne}e biti proknji`eno; "
                                              "izaberite vlasnika ponovo i izra~unajte njegovu zaradu."),
                               MessageIcon::Warning);
    }
    QDialog::done(r);
}

bool frmObracunPreduzetnik::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on afterwards, since the box must still take the focus itself. The box
    // is also the context of the queued call, so the call is dropped if the box is destroyed
    // first.
    if (event->type() == QEvent::FocusIn && (watched == txtBruto || watched == txtNeto)) {
        // Only selected: the focus passing through a box is no calculation from it.
        auto* box = static_cast<QLineEdit*>(watched);
        // Queued, so the click that brought the focus does not undo the selection.
        QMetaObject::invokeMethod(box, [box] { SelektujTekst(box); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == lblUkSati) {
        lblUkSati_DblClick();
        // Consumed here, so the label does not handle the double click as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmObracunPreduzetnik::keyPressEvent(QKeyEvent* event)
{
    // Plain Esc takes the road of "Izlaz" and accepts, where QDialog would reject. With a modifier
    // held the key goes to QDialog as usual.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdIzlaz_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
