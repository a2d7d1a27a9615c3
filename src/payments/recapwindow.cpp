/*
 * Shows a built recapitulation in a dialog, prints it, and turns its rows into payment orders. A
 * derived window calls finishLayout to place the controls made by the constructor, then passes a
 * RecapResult to showResult, which fills the list model and keeps the totals. Printing reads the
 * rows back from the model and the amounts from the kept totals, never from the text of the boxes.
 * Orders also need a payer account, set through setTekuci; the recapitulation's own printout does
 * not.
 */
#include "payments/recapwindow.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// The first six columns at their widths; the rest are data the buttons read, never seen.
std::vector<TextListColumn> recapColumns()
{
    // StampaSe is 6, so the enum's order decides what is visible: columns 0 to 5 have a width
    // here, and 6 to 12 are hidden. A column added before StampaSe needs its width added at the
    // same place.
    constexpr int kWidths[RecapRow::StampaSe] = {800, 4000, 1500, 1000, 2500, 2500};
    std::vector<TextListColumn> columns = textColumns(recapHeaders());
    for (int c = 0; c < RecapRow::ColumnCount; ++c) {
        TextListColumn& column = columns[std::size_t(c)];
        column.hidden = c >= RecapRow::StampaSe;
        // The hidden test also guards the array: kWidths[6] and beyond would read past its end.
        column.width = column.hidden ? 0 : kWidths[c];
    }
    columns[RecapRow::Iznos].right = true;
    return columns;
}

QLineEdit* total(const char* name, QWidget* parent)
{
    // The box starts empty, not at "0", because an empty box means that there is no figure.
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFont(screenFont(14.25, true));
    box->setFixedWidth(px(3135));
    return box;
}

QPushButton* button(const char* name, const char* stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(stored)), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumSize(px(1455), px(800));
    return b;
}

}  // namespace

// Built afresh for each print, so it follows the firm chosen at that moment. The database pointers
// are borrowed from the program state and must not be kept beyond the call. Without a main window
// the logo is a null image.
RecapPrintContext recapPrintContext()
{
    ProgramState& state = programState();
    const frmGlavni* glavni = frmGlavni::instance();
    return {{state.gBazaPlate.get(), state.gBazaPreduzeca.get(), state.gAdresaFirme},
            glavni ? glavni->logo() : QImage()};
}

RecapWindow::RecapWindow(QWidget* parent)
    : QDialog(parent)
{
    setFont(screenFont(9.75));
    // CustomizeWindowHint drops the default title bar set, leaving the title and the close button
    // that are named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblVrsta = framed("lblVrsta", this, 12, true, true);
    lblTekuci = framed("lblTekuci", this, 12, true, true);
    // The model must exist before the table that is built on it.
    model_ = new RecapListModel(recapColumns(), this);
    listI = storedTextTable(QStringLiteral("listI"), model_, this);
    txtUkupno = total("txtUkupno", this);
    txtNeto = total("txtNeto", this);
    txtPorezi = total("txtPorezi", this);
    cmdJedanNalog = button("cmdJedanNalog", "Jedan nalog", this);
    cmdNAlog = button("cmdNAlog", "Nalozi za prenos", this);
    cmdStampaj = button("cmdStampaj", "[tampaj", this);
    cmdIzlaz = button("cmdIzlaz", "Izlaz", this);
    connect(cmdJedanNalog, &QPushButton::clicked, this, [this] { cmdJedanNalog_Click(); });
    connect(cmdNAlog, &QPushButton::clicked, this, [this] { cmdNAlog_Click(); });
    connect(cmdStampaj, &QPushButton::clicked, this, [this] { cmdStampaj_Click(); });
    // Esc rejects the dialog, which closes it as "Izlaz" does.
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel* RecapWindow::framed(const char* name, QWidget* parent, double points, bool bold, bool centred)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps a "<" in an account or caption from being taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Box);
    label->setFont(screenFont(points, bold));
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

// To be called once per window: it installs the dialog's top-level layout, and Qt refuses a second
// one. `head` passes into that layout's ownership.
void RecapWindow::finishLayout(QLayout* head)
{
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setLineWidth(3);

    auto* totals = new QGridLayout;
    // Captions and boxes are paired by position, so both arrays must change together.
    const char* captions[] = {"UKUPNA OBAVEZA:", "NETO:", "JAVNI PRIHODI:"};
    QLineEdit* boxes[] = {txtUkupno, txtNeto, txtPorezi};
    for (int i = 0; i < 3; ++i) {
        totals->addWidget(caption(QString::fromLatin1(captions[i]), this), i, 0);
        totals->addWidget(boxes[i], i, 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totals);
    bottom->addStretch(1);
    for (QPushButton* b : {cmdJedanNalog, cmdNAlog, cmdStampaj, cmdIzlaz})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(rule);
    // Only the list has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(listI, 1);
    layout->addLayout(bottom);
    resize(px(13500), px(9735));
}

// Replaces the rows and totals of an earlier result. The text in r.poruka is not shown here; that
// is left to the caller.
void RecapWindow::showResult(const RecapResult& r)
{
    std::vector<TextListRow> rows;
    rows.reserve(std::size_t(r.rows.size()));
    for (const RecapRow& row : r.rows)
        rows.push_back({std::vector<ListCell>(row.cells.begin(), row.cells.end())});
    model_->setRows(std::move(rows));
    ukupno_ = r.txtUkupno;
    neto_ = r.txtNeto;
    porezi_ = r.txtPorezi;
    // A missing amount empties the box, while an amount of zero is still written out as a figure.
    auto show = [](QLineEdit* box, std::optional<Money> amount) {
        box->setText(amount ? shownAmount(*amount) : QString());
    };
    show(txtUkupno, ukupno_);
    show(txtNeto, neto_);
    show(txtPorezi, porezi_);
}

QList<RecapRow> RecapWindow::shownRows() const
{
    QList<RecapRow> rows;
    rows.reserve(model_->rowCount());
    for (const TextListRow& row : model_->rows()) {
        RecapRow r;
        // The target holds exactly ColumnCount cells and copy does not check, so a model row must
        // never have more. Rows from showResult have exactly thirteen; anyone filling the model
        // through model() must keep to that.
        std::copy(row.cells.begin(), row.cells.end(), r.cells.begin());
        rows.append(r);
    }
    return rows;
}

void RecapWindow::setVrsta(const QString& stored)
{
    vrsta_ = stored;
    lblVrsta->setText(yuToUnicode(stored));
}

void RecapWindow::setTekuci(const QString& stored)
{
    // The stored form is kept beside the label because the orders are printed from it, not from
    // the converted text on the screen.
    tekuci_ = stored;
    lblTekuci->setText(yuToUnicode(stored));
}

bool RecapWindow::payerAccountGiven() const
{
    // An account made up only of blanks counts as missing.
    if (!trimBlanks(tekuci_).isEmpty())
        return true;
    messages().message(QStringLiteral("Unesite isplatni ra~un: bez njega se nalozi ne {tampaju!"), MessageIcon::Warning);
    return false;
}

void RecapWindow::cmdJedanNalog_Click()
{
    // The row is settled first: without one, the user gets no warning about the account.
    const std::optional<int> row = rowForCommand(*model_);
    if (!row || !payerAccountGiven())
        return;
    // The handler runs from a Qt signal, and an exception must not escape into the event loop, so
    // a failed print ends as a message.
    try {
        // The row number fits shownRows() because both follow the model's order. A single order is
        // printed in 2 copies, whatever primeraka() says.
        printRecapOrders(recapPrintContext(), bazaPlate(), shownRows(), {*row}, 2, tekuci_);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja naloga!"), e);
    }
}

void RecapWindow::cmdNAlog_Click()
{
    if (!payerAccountGiven())
        return;
    // Every row is offered, headings and totals included: 5 rows give 0 to 4. Choosing those that
    // become orders is left to printRecapOrders.
    QList<int> all;
    for (int i = 0; i < model_->rowCount(); ++i)
        all << i;
    try {
        printRecapOrders(recapPrintContext(), bazaPlate(), shownRows(), all, primeraka(), tekuci_);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja naloga!"), e);
    }
}

void RecapWindow::cmdStampaj_Click()
{
    try {
        // The printout takes plain amounts, so a total that is missing on the screen goes in as a
        // default Money.
        printRecapitulation(recapPrintContext(), shownRows(), naslovi(), ukupno_.value_or(Money()),
                            neto_.value_or(Money()), porezi_.value_or(Money()));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja rekapitulacije!"), e);
    }
}
