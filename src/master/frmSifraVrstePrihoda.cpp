/*
 * Edits the income-type code and the number of days of one row in a PPPPDRowList, the code being
 * split into boxes of one character. urediSifruVrstePrihoda opens the dialog: fillFromRow spreads
 * the row over the boxes, and cmdSnimi_Click joins them and writes back to the same list. While
 * the dialog is visible, each change in a box moves the focus to the next. The four help buttons
 * share one text area through showHelp, and the page counter behind Command1 belongs to the file,
 * so it outlives a single dialog.
 */
#include "master/frmSifraVrstePrihoda.h"
#include "common/numberbox.h"
#include "app/screenstyle.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "contracts/frmPPPPD.h"
#include "db/vrsteprihoda.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace {

// Which page of the income-type help the next press shows, less one.
int g_stranicaPomoci = 0;

// Takes the caption in the 7-bit Yugoslav code, where "olak{ice" stands for "olakšice".
// Auto-default is turned off so that a help button that has the focus does not take Enter away
// from cmdSnimi, the one default button.
QPushButton* button(const char* name, const QString& stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(stored), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The list is not owned and must outlive the dialog. With a null list fillFromRow does nothing and
// saving writes nothing.
frmSifraVrstePrihoda::frmSifraVrstePrihoda(PPPPDRowList* lista, QWidget* parent)
    : QDialog(parent)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("frmSifraVrstePrihoda"));
    setWindowTitle(QStringLiteral("Sifra vrste prihoda"));
    setModal(true);

    lblRedBr = new QLabel(this);
    lblRedBr->setObjectName(QStringLiteral("lblRedBr"));
    lblIME = new QLabel(this);
    lblIME->setObjectName(QStringLiteral("lblIME"));
    lblIME->setTextFormat(Qt::PlainText);
    txtBrDana = new QLineEdit(this);
    txtBrDana->setObjectName(QStringLiteral("txtBrDana"));
    txtBrDana->setMaxLength(2);
    txtBrDana->setFixedWidth(txtBrDana->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);

    for (size_t i = 0; i < txtSP.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtSP_%1").arg(i));
        box->setMaxLength(1);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
        box->installEventFilter(this);
        // A copy for each box, captured by value, so every connection keeps its own index after
        // the loop has moved on.
        const int index = int(i);
        connect(box, &QLineEdit::textChanged, this, [this, index] { txtSP_Change(index); });
        txtSP[i] = box;
    }

    cmdUpit1 = button("cmdUpit1", QStringLiteral("Vrsta primanja"), this);
    Command1 = button("Command1", QStringLiteral("Oznaka vrste prihoda"), this);
    Command2 = button("Command2", QStringLiteral("Oznaka olak{ice"), this);
    Command3 = button("Command3", QStringLiteral("Oznaka beneficije"), this);
    cmdSnimi = button("cmdSnimi", QStringLiteral("OK"), this);
    cmdSnimi->setDefault(true);
    cmdIzlaz = button("cmdIzlaz", QStringLiteral("Odustani"), this);

    lblPOMOC = new QLabel(this);
    lblPOMOC->setObjectName(QStringLiteral("lblPOMOC"));
    QFont bold = lblPOMOC->font();
    bold.setBold(true);
    lblPOMOC->setFont(bold);
    txtPomoc = new QPlainTextEdit(this);
    txtPomoc->setObjectName(QStringLiteral("txtPomoc"));
    txtPomoc->setReadOnly(true);
    txtPomoc->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPomoc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for kSirinaReda characters and 16 lines. Lines do not wrap, so the width is taken from
    // the length of a help line.
    txtPomoc->setMinimumSize(txtPomoc->fontMetrics().horizontalAdvance(QString(VrstePrihoda::kSirinaReda, QLatin1Char('n'))),
                             txtPomoc->fontMetrics().lineSpacing() * 16);

    auto* top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("Red.br"), this));
    top->addWidget(lblRedBr);
    top->addSpacing(16);
    top->addWidget(caption(QStringLiteral("Prezime i ime"), this));
    top->addWidget(lblIME, 1);
    top->addWidget(caption(QStringLiteral("Broj dana:"), this));
    top->addWidget(txtBrDana);

    // The five parts of the code: caption, boxes, help button under the last box.
    struct Group {
        const char* naslov;
        int from;
        int to;
        QPushButton* pomoc;
    };
    // Bounds are inclusive indexes into txtSP and must cover boxes 0 to 8 without gap or overlap,
    // since this table alone puts the boxes into the grid. The first part has no help button.
    const Group groups[] = {
        {"Katalog (uvek 1)", 0, 0, nullptr},
        {"Vrsta primanja", 1, 2, cmdUpit1},
        {"Oznaka vrste prihoda", 3, 5, Command1},
        {"Oznaka olak{ice", 6, 7, Command2},
        {"Oznaka beneficije", 8, 8, Command3},
    };
    auto* code = new QGridLayout;
    int column = 0;
    // Every part after the first is preceded by an empty column 16 pixels wide. The parts
    // therefore start at grid columns 0, 2, 5, 9 and 12; box 4, the second of the third part,
    // lands in column 5 + 4 - 3 = 6.
    for (const Group& g : groups) {
        if (column > 0)
            code->setColumnMinimumWidth(column++, 16);
        const int width = g.to - g.from + 1;
        code->addWidget(caption(QString::fromLatin1(g.naslov), this), 0, column, 1, width, Qt::AlignCenter);
        for (int i = g.from; i <= g.to; ++i)
            code->addWidget(txtSP[size_t(i)], 1, column + i - g.from);
        if (g.pomoc)
            code->addWidget(g.pomoc, 2, column, 1, width);
        column += width;
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(code);
    middle->addStretch();
    middle->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(lblPOMOC);
    layout->addWidget(txtPomoc, 1);
    // The dialog follows its layout's size and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtBrDana, txtSP[0]);
    for (size_t i = 1; i < txtSP.size(); ++i)
        setTabOrder(txtSP[i - 1], txtSP[i]);

    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUpit1, &QPushButton::clicked, this, [this] { cmdUpit1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

// Only reads the list, so leaving with cmdIzlaz changes nothing. A row outside the list leaves the
// dialog unfilled.
void frmSifraVrstePrihoda::fillFromRow(int red)
{
    if (!m_lista || red < 0 || red >= m_lista->rowCount())
        return;
    const QString sifra = trimBlanks(m_lista->cell(red, PPPPDRowList::SifraVrstePrihoda));
    // One character goes to each box: "101101000" gives 1, 01, 101, 00 and 0 for the five parts.
    // Past the end of a shorter code mid() returns an empty string, so the remaining boxes are
    // emptied.
    for (size_t i = 0; i < txtSP.size(); ++i)
        txtSP[i]->setText(yuToUnicode(sifra.mid(qsizetype(i), 1)));
    // This number is more than a display: cmdSnimi_Click finds the row to write by it, less one.
    // The list must therefore number its rows from 1 in their order.
    lblRedBr->setText(m_lista->cell(red, PPPPDRowList::RedniBroj));
    lblIME->setText(yuToUnicode(trimBlanks(m_lista->cell(red, PPPPDRowList::Prezime)) + QLatin1Char(' ')
                                + trimBlanks(m_lista->cell(red, PPPPDRowList::Ime))));
    txtBrDana->setText(plainNumber(readNumber(m_lista->cell(red, PPPPDRowList::BrojDana))));
}

// Runs on any change of a box's text, deletion included.
void frmSifraVrstePrihoda::txtSP_Change(int index)
{
    // Filled before it is shown, the dialog has no focus to move.
    if (!isVisible())
        return;
    // The remainder leads from the last box back to the first: with nine boxes, index 8 gives 9 %
    // 9 = 0.
    txtSP[size_t((index + 1) % int(txtSP.size()))]->setFocus(Qt::OtherFocusReason);
}

// Selects the content of a code box when it gets the focus. A box holds one character, so without
// the selection a full box would refuse the next key instead of replacing its content. The call is
// queued so that it runs after a mouse click has placed the cursor, which would undo the
// selection.
bool frmSifraVrstePrihoda::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, [box] { SelektujTekst(box); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void frmSifraVrstePrihoda::cmdSnimi_Click()
{
    QString sifra;
    for (QLineEdit* box : txtSP)
        sifra += unicodeToYu(box->text());
    // Days of the month the row counts: "3a" is no 3 days.
    const std::optional<long long> brojDana = wholeInBox(txtBrDana, QStringLiteral("Broj dana:"), 0, 31, 0);
    // A refused day count keeps the dialog open, and as both cells are written further down, the
    // row is still untouched.
    if (!brojDana)
        return;
    const QString dani = QString::number(*brojDana);
    const double redniBroj = std::nearbyint(readNumber(lblRedBr->text()));
    // The return window keeps its rows while the dialog is shown; a number
    // that is no row of it writes nothing.
    if (m_lista && redniBroj >= 1 && redniBroj <= m_lista->rowCount()) {
        // The range was tested on the rounded double, so the conversion to int cannot overflow.
        // Number 3 writes to row 2.
        const int red = int(redniBroj) - 1;
        m_lista->setCell(red, PPPPDRowList::SifraVrstePrihoda, sifra);
        m_lista->setCell(red, PPPPDRowList::BrojDana, dani);
    }
    accept();
}

// m_pomoc keeps the lines as joined by spoji, still in the stored code, while the text area gets
// them converted, one to a line.
void frmSifraVrstePrihoda::showHelp(const QString& naslov, const QStringList& redovi)
{
    lblPOMOC->setText(yuToUnicode(naslov));
    m_pomoc = VrstePrihoda::spoji(redovi);
    txtPomoc->setPlainText(yuToUnicode(redovi.join(QLatin1Char('\n'))));
}

void frmSifraVrstePrihoda::cmdUpit1_Click()
{
    showHelp(QStringLiteral("Vrsta primanja"), VrstePrihoda::vrstaPrimanja());
    // Looking at another help text starts the pages over, so the next press of Command1 shows page
    // 1.
    g_stranicaPomoci = 0;
}

void frmSifraVrstePrihoda::Command2_Click()
{
    showHelp(QStringLiteral("Oznaka olak{ice"), VrstePrihoda::oznakaOlaksice());
    g_stranicaPomoci = 0;
}

void frmSifraVrstePrihoda::Command3_Click()
{
    showHelp(QStringLiteral("Oznaka beneficije"), VrstePrihoda::oznakaBeneficije());
    g_stranicaPomoci = 0;
}

// Shows the next page at each press and returns to the first after the last. With three pages the
// counter would go 0, 1, 2, 0 while pages 1, 2, 3 and 1 are shown. Closing the dialog does not
// reset it, so a dialog opened later goes on from there.
void frmSifraVrstePrihoda::Command1_Click()
{
    showHelp(QStringLiteral("Oznaka vrste prihoda"), VrstePrihoda::stranica(g_stranicaPomoci + 1));
    g_stranicaPomoci = (g_stranicaPomoci + 1) % VrstePrihoda::kBrojStranica;
}

int frmSifraVrstePrihoda::helpPageCounter()
{
    return g_stranicaPomoci;
}

// With an empty list or no valid selection no dialog opens. It is filled before exec() because
// txtSP_Change would move the focus at every box once the dialog is visible. There is no result to
// return: an accepted change is already in the list when exec() ends.
void urediSifruVrstePrihoda(PPPPDRowList& lista, int selected, QWidget* parent)
{
    if (lista.rowCount() == 0 || selected < 0 || selected >= lista.rowCount())
        return;
    frmSifraVrstePrihoda dialog(&lista, parent);
    dialog.fillFromRow(selected);
    dialog.exec();
}
