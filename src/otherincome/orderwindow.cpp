/*
 * Takes an order from the chooser to its rows, totals, postings and deletions. The text of
 * cmbNalog decides what is shown: chooseOrder turns it into an order, stores its number in
 * chosen_, hands the order to showOrder and lets UcitajObracuneNaloga refill the list and the
 * totals. Posting and deleting end in that same reload, while the order dialog ends in
 * PopuniNaloge, which leaves no order chosen. A derived window calls createList, then
 * initOrderWindow, before PopuniNaloge, because choosing already uses the row model. Typed amounts
 * take a separate path, in which typing_ carries the edited field from the box to the sheet's
 * change callback.
 */
#include "otherincome/orderwindow.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "calc/sheet.h"
#include "calc/sheetbinding.h"
#include "common/codebox.h"
#include "common/datebox.h"
#include "common/numberbox.h"
#include "common/textselection.h"
#include "common/typedcodes.h"
#include "master/frmTraziZaposlenog.h"
#include "otherincome/frmNoviNalog.h"
#include "otherincome/orderkinds.h"
#include "otherincome/payeestamp.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <memory>

namespace {

const QString kCitanje = QStringLiteral("Greska kod citanja naloga!");

// min and max count for Whole questions alone: with min 1 and max 12 the switch falls out to
// whole(1.0, 12.0). Rate and Amount return their fixed ranges and ignore both fields.
NumberRange rangeOf(const NumberQuestion& q)
{
    switch (q.kind) {
    case NumberQuestion::Kind::Rate:
        return NumberRange::rate();
    case NumberQuestion::Kind::Amount:
        return NumberRange::amount();
    case NumberQuestion::Kind::Whole:
        break;
    }
    return NumberRange::whole(double(q.min), double(q.max));
}

}  // namespace

// An empty result means either a closed prompt without an ifClosed value or a refused answer; the
// refusal has been told by then and the question is not asked again. An ifClosed value passes
// through the same range as a typed one.
std::optional<TypedNumber> askTypedNumber(const NumberQuestion& question)
{
    const NumberRange range = rangeOf(question);
    const std::optional<QString> answer = messages().askText(question.prompt, question.preset);
    if (!answer)
        return question.ifClosed ? readTypedNumber(QString::number(*question.ifClosed), range) : std::nullopt;
    const QString why = numberRefusal(*answer, question.prompt, range);
    if (!why.isEmpty()) {
        messages().message(why, MessageIcon::Warning);
        return std::nullopt;
    }
    return readTypedNumber(*answer, range);
}

OrderWindowBase::OrderWindowBase(QWidget* parent) : QWidget(parent)
{
    cmbNalog = new QComboBox(this);
    cmbNalog->setObjectName(QStringLiteral("cmbNalog"));
    cmbNalog->setEditable(true);
    // A number typed by hand may name an order, but pressing Enter must not add the typed text to
    // the list as a new entry.
    cmbNalog->setInsertPolicy(QComboBox::NoInsert);
    dtDatum = new DateBox(this);
    dtDatum->setObjectName(QStringLiteral("dtDatum"));
    dtDatum->setCaption(QStringLiteral("Datum"));
    dtDatum->setDate(Clock::today());
    fraNalog = new QGroupBox(this);
    fraNalog->setObjectName(QStringLiteral("fraNalog"));
    // The window keeps its size while no order is chosen.
    QSizePolicy keep = fraNalog->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    fraNalog->setSizePolicy(keep);
    fraNalog->hide();
    cmdNovi = new QPushButton(QStringLiteral("Novi nalog"), this);
    cmdNovi->setObjectName(QStringLiteral("cmdNovi"));
    cmdAzur = new QPushButton(yuToUnicode(QStringLiteral("A`uriraj nalog")), this);
    cmdAzur->setObjectName(QStringLiteral("cmdAzur"));
    // A child of the frame, so it hides with it while no order is chosen. It starts disabled, and
    // this class does not enable it.
    cmdKnjizi = new QPushButton(yuToUnicode(QStringLiteral("Proknji`i obra~un")), fraNalog);
    cmdKnjizi->setObjectName(QStringLiteral("cmdKnjizi"));
    cmdKnjizi->setEnabled(false);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), fraNalog);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    for (QPushButton* b : {cmdNovi, cmdAzur, cmdKnjizi, cmdIzlaz})
        b->setAutoDefault(false);
    lblPreracunato = new QLabel(yuToUnicode(QStringLiteral(
                                    "Iznosi su prera~unati po sada{njim stopama i neoporezivom delu naloga: "
                                    "proknji`eni obra~un ovog radnika ra~unat je po drugim.")),
                                fraNalog);
    lblPreracunato->setObjectName(QStringLiteral("lblPreracunato"));
    lblPreracunato->setTextFormat(Qt::PlainText);
    lblPreracunato->setWordWrap(true);
    // Its room kept, so the payee's boxes stay where they are when it shows.
    QSizePolicy room = lblPreracunato->sizePolicy();
    room.setRetainSizeWhenHidden(true);
    lblPreracunato->setSizePolicy(room);
    lblPreracunato->hide();

    connect(cmbNalog, &QComboBox::currentTextChanged, this, [this] {
        // PopuniNaloge raises filling_ while it rebuilds the chooser; without this test the
        // intermediate texts would each load an order.
        if (!filling_)
            guarded(kCitanje, [this] { chooseOrder(); });
    });
    connect(cmdNovi, &QPushButton::clicked, this, &OrderWindowBase::cmdNovi_Click);
    connect(cmdAzur, &QPushButton::clicked, this, &OrderWindowBase::cmdAzur_Click);
    connect(cmdKnjizi, &QPushButton::clicked, this, &OrderWindowBase::cmdKnjizi_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the parent is the subwindow frame, so that is what gets closed;
        // elsewhere the window closes itself.
        if (QWidget* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            close();
    });
}

OrderWindowBase::~OrderWindowBase() = default;

// The model must exist before the first chooseOrder, which clears it even when no order is found.
// The column given to initOrderWindow as idColumn refers to the columns set here.
void OrderWindowBase::createList(std::vector<TextListColumn> columns)
{
    rows_ = new TextListModel(std::move(columns), this);
    listNalog = storedTextTable(QStringLiteral("listNalog"), rows_, fraNalog);
    connect(listNalog, &QTableView::doubleClicked, this, [this] { listNalog_DblClick(); });
}

void OrderWindowBase::initOrderWindow(QLineEdit* idBox, QWidget* searchFocus, const QStringList& selectAll,
                                      int idColumn)
{
    idBox_ = idBox;
    searchFocus_ = searchFocus;
    selectAll_ = selectAll;
    idColumn_ = idColumn;
    // The window sees every key before its controls (Ctrl+T).
    installEventFilter(this);
    // findChildren reaches nested controls too, but just those that exist at this call. A control
    // created later gets neither Ctrl+T nor the select-on-entry handling.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void OrderWindowBase::showRecalculatedRows(PayeeStamp& payee)
{
    // The present state is set first, since the callback reports later changes. The QPointer lets
    // the callback outlive the label: once the label is destroyed it does nothing.
    lblPreracunato->setVisible(payee.followsOrder());
    payee.onFollowsOrder([label = QPointer<QLabel>(lblPreracunato)](bool on) {
        if (label)
            label->setVisible(on);
    });
}

void OrderWindowBase::calculateOnTyping(SheetBinding& binding, Sheet& sheet, const std::vector<AmountBox>& boxes,
                                        std::function<void(int field)> typed)
{
    // One runner shared by the callbacks of the boxes. typing_ is cleared before `typed` runs, so
    // whatever the calculation writes into the sheet, even into the same field, does not start it
    // again.
    auto run = std::make_shared<std::function<void(int)>>([this, typed = std::move(typed)](int f) {
        typing_.reset();
        guarded(QStringLiteral("Greska kod izracunavanja!"), [&] {
            try {
                typed(f);
            } catch (const MoneyRangeError&) {
                // The results are left empty; posting says why, not every key typed.
            }
        });
    });
    amountBoxes_ = boxes;
    // Three handlers per box work together: textEdited notes that the user typed, the sheet's
    // change callback runs the calculation once the value has arrived, and textChanged drops a
    // note that was not used.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int f = boxes[i].field;
        QLineEdit* b = boxes[i].box;
        binding.setNumberRule(f, boxes[i].naziv, NumberRange::amount());
        connect(b, &QLineEdit::textEdited, this, [this, &sheet, f, b, i, run] {
            lastTyped_ = i;
            // A text the box refuses calculates nothing: the binding empties the results.
            const QString typed = b->text();
            // A box emptied or holding just spaces counts as an accepted empty text, so clearing
            // an amount recalculates too.
            const std::optional<QString> taken =
                typed.trimmed().isEmpty() ? std::optional<QString>(QString()) : takenText(typed, NumberRange::amount());
            // If the sheet already holds the accepted text, no change callback may follow, so the
            // calculation runs at once. Otherwise the field waits in typing_ until the sheet
            // changes.
            if (!taken)
                typing_.reset();
            else if (sheet.text(f) == *taken)
                (*run)(f);
            else
                typing_ = f;
        });
        // A write by the window itself finds typing_ empty or set to another field, and so
        // calculates nothing.
        sheet.onChange(f, [this, run](Sheet&, int field) {
            if (typing_ == field)
                (*run)(field);
        });
        // Qt emits textEdited before textChanged, so a field still waiting here was not picked up
        // by the sheet. Left set, it would make a later write by the window look like typing.
        connect(b, &QLineEdit::textChanged, this, [this, f = f] {
            if (typing_ == f)
                typing_.reset();
        });
    }
}

bool OrderWindowBase::typedNumbersTaken(const SheetBinding& binding, bool resultsOutOfRange) const
{
    // The index points into amountBoxes_, and calculateOnTyping fills both; a window that does not
    // use it goes straight to the binding's check. A hidden, disabled or read-only box is passed
    // over, since the user could not correct it there.
    if (lastTyped_) {
        const AmountBox& typed = amountBoxes_[*lastTyped_];
        if (typed.box->isVisibleTo(this) && typed.box->isEnabled() && !typed.box->isReadOnly()
            && !amountInBox(typed.box, typed.naziv))
            return false;
    }
    return resultsOutOfRange || binding.typedNumbersTaken();
}

// True means the action ran to its end, not that it changed anything; callers that need to know
// that set their own flag inside it. An exception not derived from std::exception passes through.
bool OrderWindowBase::guarded(const QString& whatFailed, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        reportError(whatFailed, e);
        return false;
    }
}

void OrderWindowBase::PopuniNaloge()
{
    QStringList entries;
    guarded(kCitanje, [&] {
        for (const OstaleZarade::Nalog& n : OstaleZarade::naloziVrste(bazaPlate(), orderKind()))
            entries << QString::number(n.id) + QStringLiteral(" - ") + n.datum.toString(QStringLiteral("dd.MM.yyyy"))
                           + QStringLiteral(" - ") + n.naziv;
    });
    // Signals are ignored from here until the text is empty again; the single chooseOrder below
    // then resets the window. If reading the orders failed, the chooser stays empty and the reset
    // still happens.
    filling_ = true;
    cmbNalog->clear();
    for (const QString& e : entries)
        cmbNalog->addItem(yuToUnicode(e));
    cmbNalog->setCurrentIndex(-1);
    cmbNalog->setEditText(QString());
    filling_ = false;
    guarded(kCitanje, [this] { chooseOrder(); });
}

void OrderWindowBase::chooseOrder()
{
    // Clears the rows, the number and the panel together, so nothing of an earlier order remains
    // behind the hidden frame.
    auto none = [this] {
        rows_->clear();
        chosen_ = 0;
        fraNalog->hide();
        dtDatum->setDate(Clock::today());
        showOrder(nullptr);
    };
    std::optional<OstaleZarade::Nalog> order;
    try {
        // An order of the list, or its number typed whole: "12a" is no order 12.
        if (const std::optional<int> id = chosenCode(cmbNalog, 1, 2147483647))
            order = OstaleZarade::nalogVrste(bazaPlate(), orderKind(), *id);
    } catch (...) {
        // An order that cannot be read leaves nothing of the one shown
        // before to be printed or sent under its name.
        none();
        // Passed on so that the caller's guard reports it, after the window is already empty.
        throw;
    }
    if (!order) {
        none();
        return;
    }
    rows_->clear();
    // Set before the rows are loaded, because UcitajObracuneNaloga reads the order number from
    // here.
    chosen_ = order->id;
    fraNalog->show();
    dtDatum->setDate(order->datum);
    showOrder(&*order);
    UcitajObracuneNaloga();
}

void OrderWindowBase::UcitajObracuneNaloga()
{
    std::vector<TextListRow> list;
    bool complete = true;
    // A failure still totals what is listed, never an earlier order's rows.
    guarded(kCitanje, [&] { list = loadOrderRows(chosen_, &complete); });
    // When loadOrderRows throws, `list` is still empty, so the old rows disappear and the totals
    // are worked out without them.
    rows_->setRows(std::move(list));
    guarded(QStringLiteral("Greska kod sabiranja naloga!"), [this] { showTotals(); });
}

// Number 0 stands for a new order. The chooser is rebuilt whatever the dialog did, so the user has
// to choose an order again afterwards.
void OrderWindowBase::openOrderDialog(qint64 number)
{
    NoviNalog(this, OrderKinds::header(orderKind()), number);
    PopuniNaloge();
}

void OrderWindowBase::cmdNovi_Click()
{
    openOrderDialog(0);
}

void OrderWindowBase::cmdAzur_Click()
{
    // With no valid order number in the chooser this passes 0, the same as cmdNovi_Click.
    openOrderDialog(chosenCode(cmbNalog, 1, 2147483647).value_or(0));
}

void OrderWindowBase::cmdKnjizi_Click()
{
    bool posted = false;
    if (!guarded(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno."),
                 [&] { posted = postPayee(); }))
        return;
    if (!posted)
        return;
    // Guarded apart from the posting: a failure here must not be told as "nothing posted", and the
    // list is still reloaded to show the new row.
    guarded(kCitanje, [this] { clearPayee(); });
    UcitajObracuneNaloga();
}

void OrderWindowBase::listNalog_DblClick()
{
    // The current cell decides the row; the model's own selected row is the fallback when there is
    // none.
    const int row = listNalog->currentIndex().isValid() ? listNalog->currentIndex().row() : rows_->selectedRow();
    if (rows_->rowCount() == 0 || row < 0)
        return;
    const QString text = QStringLiteral("Da li ste sigurni da zelite da obrisete obracun za radnika: ")
                         + rows_->cell(row, 0).trimmed() + QStringLiteral(" u nalogu ")
                         + unicodeToYu(cmbNalog->currentText());
    if (!messages().confirm(text))
        return;
    // The id comes from the list text in idColumn_. A cell that yields 0 deletes nothing and ends
    // without the success message.
    const qint64 id = leadingCode(rows_->cell(row, idColumn_));
    bool deleted = false;
    if (!guarded(QStringLiteral("Greska kod brisanja obracuna!"),
                 [&] { deleted = id != 0 && deleteRow(id); }))
        return;
    if (!deleted)
        return;
    messages().message(QStringLiteral("Brisanje je zavrseno!"), MessageIcon::Information);
    UcitajObracuneNaloga();
}

bool OrderWindowBase::deleteRow(qint64 idOoz)
{
    return OstaleZarade::obrisiObracun(bazaPlate(), idOoz);
}

void OrderWindowBase::ctrlT()
{
    // The search moves the focus into the order frame first; without an
    // order there is no frame to move into, and nothing to post to.
    if (chosen_ == 0)
        return;
    if (searchFocus_)
        searchFocus_->setFocus();
    TraziZaposlenog(this);
}

bool OrderWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+T goes on to the control. Returning
        // true keeps the key from the focused control, even if the search failed or no order is
        // chosen.
        if (key->key() == Qt::Key_T && key->modifiers() == Qt::ControlModifier) {
            guarded(QStringLiteral("Greska kod pretrazivanja zaposlenih!"), [this] { ctrlT(); });
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && selectAll_.contains(box->objectName()))
            SelektujTekst(box);
    }
    return QWidget::eventFilter(watched, event);
}

QLineEdit* OrderWindowBase::box(const QString& objectName) const
{
    return findChild<QLineEdit*>(objectName);
}

QLabel* OrderWindowBase::label(const QString& objectName) const
{
    return findChild<QLabel*>(objectName);
}

// The window must already have created each control named here, because the looked-up pointers are
// used directly.
void OrderWindowBase::showOrderTotals(const ContractList::Totals& t)
{
    auto set = [this](const char* objectName, Money value) {
        box(QString::fromLatin1(objectName))->setText(shownAmount(value));
    };
    set("txtUkBruto", t.bruto);
    set("txtUkNormirani", t.normirani);
    set("txtUkPorez", t.porez);
    set("txtUPio", t.pio);
    set("txtUZO", t.zo);
    set("txtUNEZ", t.nez);
    set("txtUPioF", t.pioF);
    set("txtUZOF", t.zoF);
    set("txtUNEzF", t.nezF);
    set("txtUkNeto", t.neto);
    set("txtUObaveza", t.obaveza());
    box(QStringLiteral("txtUkNormirani"))->show();
    label(QStringLiteral("lblUkNormirani"))->show();
}
