/*
 * Builds the window that shows one payroll month's parameters in numbered boxes and writes the
 * corrected numbers back to the same month. Boxes, captions and permitted ranges all come from the
 * Parametri column list, looked up by box index. Loading reads a snapshot, fills the boxes, then
 * sets the two month labels and the contribution names. Saving takes its target from those labels,
 * not from the lists, so a month has to be loaded first. A failed or empty load clears boxes and
 * labels together.
 */
#include "master/frmParametri_po_mesecima.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "master/frmPodesavanja.h"
#include "app/firmdatabases.h"
#include "app/windowregistry.h"
#include "app/screenstyle.h"
#include "app/programstate.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "db/parametri.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Bounds of the offered list only. The year chooser is editable, so another year can be typed;
// loading checks it against kTypedYearMin and kTypedYearMax instead.
constexpr int kPrvaGodina = 2009;
constexpr int kPoslednjaGodina = 2099;
// The boxes of the additional contributions, whose captions are their names.
constexpr std::array<int, 4> kNameBoxes = {16, 24, 25, 26};


QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString monthText(double mesec, double godina)
{
    return plainNumber(mesec) + QStringLiteral(" - ") + plainNumber(godina);
}

}  // namespace

// Boxes and contribution labels are created before any layout, because the layout code below
// fetches them by index from txtPar and lblNazivDoprinosa.
frmParametri_po_mesecima::frmParametri_po_mesecima(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmParametri_po_mesecima"));
    setWindowTitle(QStringLiteral("Parametri po mesecima"));
    setFont(screenFont(9.75));

    cmbGod = new QComboBox(this);
    cmbGod->setObjectName(QStringLiteral("cmbGod"));
    cmbGod->setEditable(true);
    cmbGod->setInsertPolicy(QComboBox::NoInsert);
    for (int year = kPrvaGodina; year <= kPoslednjaGodina; ++year)
        cmbGod->addItem(QString::number(year));
    cmbMEsec = new QComboBox(this);
    cmbMEsec->setObjectName(QStringLiteral("cmbMEsec"));
    cmbMEsec->addItems(monthChoices());
    const QDate today = Clock::today();
    // The index is the month less one, so March selects index 2. This relies on monthChoices()
    // listing the months in calendar order from January.
    cmbMEsec->setCurrentIndex(today.month() - 1);
    cmbGod->setCurrentText(QString::number(today.year()));

    cmdObracun = new QPushButton(yuToUnicode(QStringLiteral("Poka`i parametre")), this);
    cmdObracun->setObjectName(QStringLiteral("cmdObracun"));
    lblIzabraniM = new QLabel(this);
    lblIzabraniM->setObjectName(QStringLiteral("lblIzabraniM"));
    lblIzabraniG = new QLabel(this);
    lblIzabraniG->setObjectName(QStringLiteral("lblIzabraniG"));
    cmdSnimi = new QPushButton(QStringLiteral("Snimi"), this);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdSnimi->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));

    // The indices have gaps, hence a map and not an array. It iterates in ascending index, which
    // is also the order in which the save checks the boxes.
    for (int box : Parametri::boxes()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txtPar_%1").arg(box));
        edit->installEventFilter(this);
        txtPar.insert(box, edit);
    }
    const std::array<int, 4>& nameBoxes = kNameBoxes;
    for (size_t n = 0; n < nameBoxes.size(); ++n) {
        lblNazivDoprinosa[n] = caption(QString::fromLatin1(Parametri::columnOfBox(nameBoxes[n])->caption), this);
        lblNazivDoprinosa[n]->setObjectName(QStringLiteral("lblNazivDoprinosa_%1").arg(n));
    }
    QLineEdit* ocena = txtPar.value(18);
    QPalette pink = ocena->palette();
    pink.setColor(QPalette::Base, QColor(0xFF, 0xC0, 0xFF));
    ocena->setPalette(pink);
    ocena->setFont(screenFont(12));

    // One row: the box's caption, then the box.
    auto addRow = [this, &nameBoxes](QGridLayout* grid, int box) {
        // An empty QGridLayout already reports one row, so the first pair lands in row 1 and each
        // further call goes one row lower.
        const int row = grid->rowCount();
        QWidget* label = nullptr;
        for (size_t n = 0; n < nameBoxes.size(); ++n)
            if (nameBoxes[n] == box)
                label = lblNazivDoprinosa[n];
        // The four contribution boxes reuse their stored labels, which are renamed and hidden
        // later; the other boxes get a fixed caption that nothing needs to reach again.
        if (!label)
            label = caption(QString::fromLatin1(Parametri::columnOfBox(box)->caption), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(txtPar.value(box), row, 1);
    };

    // Left: the tax, the employee and the employer contributions, the additional ones.
    auto* left = new QGridLayout;
    for (int box : {0, 1, 2, 3, 4, 19, 20, 21, 16, 24, 25, 26})
        addRow(left, box);
    // The stretch goes to an empty row below the last one, so spare height collects there and the
    // rows stay packed at the top.
    left->setRowStretch(left->rowCount(), 1);

    // Middle: the price of work, the grade prices (odd grades left), the
    // allowances, the minimum net basic salary and the price before the reduction.
    auto* middle = new QGridLayout;
    addRow(middle, 5);
    auto* grades = new QGridLayout;
    for (int grade = 1; grade <= 10; ++grade) {
        // Grades 1 to 10 sit in boxes 35 to 44, two per row. Grade 4 is box 38: row 3 / 2 = 1,
        // caption column 3 % 2 * 2 = 2, box in column 3.
        const int box = 34 + grade;
        const int row = (grade - 1) / 2;
        const int column = (grade - 1) % 2 * 2;
        grades->addWidget(caption(QString::fromLatin1(Parametri::columnOfBox(box)->caption), this), row, column);
        grades->addWidget(txtPar.value(box), row, column + 1);
    }
    // Taken once before anything is added, because rowCount() grows with each widget; the heading
    // uses this row and the grade grid the next.
    const int gradesRow = middle->rowCount();
    middle->addWidget(caption(QStringLiteral("Cene rada po platnim razredima"), this), gradesRow, 0, 1, 2);
    middle->addLayout(grades, gradesRow + 1, 0, 1, 2);
    for (int box : {6, 7, 22, 23})
        addRow(middle, box);
    middle->setRowStretch(middle->rowCount(), 1);

    // Right: the surcharges, the two bases, on-duty, standby and paid leave in
    // one row, and the average grade.
    auto* right = new QGridLayout;
    for (int box : {8, 9, 10, 11, 31, 12, 13, 45})
        addRow(right, box);
    auto* duty = new QGridLayout;
    for (int box : {14, 15, 17}) {
        const int column = duty->columnCount();
        duty->addWidget(caption(QString::fromLatin1(Parametri::columnOfBox(box)->caption), this), 0, column);
        duty->addWidget(txtPar.value(box), 1, column);
    }
    right->addLayout(duty, right->rowCount(), 0, 1, 2);
    addRow(right, 18);
    right->setRowStretch(right->rowCount(), 1);

    auto* choice = new QHBoxLayout;
    choice->addWidget(caption(QStringLiteral("Izaberite godinu:"), this));
    choice->addWidget(cmbGod);
    choice->addWidget(caption(QStringLiteral("Izaberite mesec:"), this));
    choice->addWidget(cmbMEsec);
    choice->addWidget(cmdObracun);
    choice->addSpacing(24);
    choice->addWidget(caption(QStringLiteral("Izabrani mesec:"), this));
    choice->addWidget(lblIzabraniM);
    choice->addWidget(lblIzabraniG);
    choice->addStretch();

    auto* groups = new QHBoxLayout;
    groups->addLayout(left);
    groups->addWidget(separator(this));
    groups->addLayout(middle);
    groups->addWidget(separator(this));
    groups->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // The window follows its layout's size hint, so it also resizes when contribution rows are
    // hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border

    // Only the choosers and the load button are chained explicitly; the remaining widgets follow
    // in order of creation.
    setTabOrder(cmbGod, cmbMEsec);
    setTabOrder(cmbMEsec, cmdObracun);

    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Emptying the two labels matters as much as emptying the boxes: they are the save's target, so a
// month that failed to load must not remain in them.
void frmParametri_po_mesecima::clearShown()
{
    for (QLineEdit* box : txtPar)
        box->clear();
    lblIzabraniM->clear();
    lblIzabraniG->clear();
    showContributionNames(nullptr);
}

// Call this after the boxes are filled, since visibility depends on the rate in the box. With a
// blank name, a box holding 0 is hidden, while one holding 2 stays under its own caption. Names
// come in the order of kNameBoxes.
void frmParametri_po_mesecima::showContributionNames(const std::array<QString, 4>* names)
{
    for (size_t n = 0; n < kNameBoxes.size(); ++n) {
        QLineEdit* box = txtPar.value(kNameBoxes[n]);
        const QString name = names ? (*names)[n] : QString();
        const bool named = !name.trimmed().isEmpty();
        lblNazivDoprinosa[n]->setText(
            yuToUnicode(named ? name : QString::fromLatin1(Parametri::columnOfBox(kNameBoxes[n])->caption)));
        // Text that does not read as a number within the range counts as 0 here. Hiding does not
        // clear a box: its text stays and is still saved.
        const bool shown = !names || named || typedNumber(box->text(), boxRange(kNameBoxes[n])).value_or(0) != 0;
        lblNazivDoprinosa[n]->setVisible(shown);
        box->setVisible(shown);
    }
}

void frmParametri_po_mesecima::cmdObracun_Click()
{
    // Read once, so the month queried and the month put in the label at the end are the same text.
    const QString mesecText = cmbMEsec->currentText();
    const std::optional<int> izabrana = codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin,
                                                      kTypedYearMax);
    // Without an accepted year the previously loaded month stays on screen, and stays the save's
    // target.
    if (!izabrana)
        return;
    const double mesec = readNumber(mesecText);
    const double godina = *izabrana;
    std::optional<Parametri::MonthSnapshot> snapshot;
    try {
        // With the database closed the snapshot stays empty and the code goes on as for a month
        // without parameters.
        if (Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr)
            snapshot = Parametri::readMonthSnapshot(*db, mesec, godina);
    } catch (const std::exception& e) {
        // Nothing of another month may stay on screen as this month's.
        clearShown();
        reportError(QStringLiteral("Greska kod citanja parametara za mesec: ") + monthText(mesec, godina), e);
        return;
    }
    if (!snapshot) {
        messages().message(QStringLiteral("Nisu pronadjeni parametri za mesec: ") + monthText(mesec, godina),
                           MessageIcon::Warning);
        messages().message(QStringLiteral("Pokrenite obracun za izabrani mesec!"), MessageIcon::Information);
        clearShown();
        return;
    }
    // Each box shows its number in the form its own rule reads back; a column
    // whose emptiness means something of its own shows empty.
    for (auto it = txtPar.cbegin(); it != txtPar.cend(); ++it)
        it.value()->setText(snapshot->empty.contains(it.key())
                                ? QString()
                                : shownNumber(plainNumber(snapshot->values.value(it.key())), boxRange(it.key())));
    // Set only after a successful read. From here on the save writes to this month, even if the
    // lists are changed afterwards.
    lblIzabraniM->setText(mesecText);
    // The year as checked: the save reads this label back leniently.
    lblIzabraniG->setText(QString::number(*izabrana));
    // Comes after the boxes are filled because it reads their rates to decide which rows to show.
    showContributionNames(&snapshot->nazivi);
}

// All boxes are collected before anything is written, so one rejected box stops the save with the
// month untouched.
void frmParametri_po_mesecima::cmdSnimi_Click()
{
    // The month shown is the target, whatever the lists hold by now.
    const double mesec = readNumber(lblIzabraniM->text());
    const double godina = readNumber(lblIzabraniG->text());
    if (mesec < 1 || mesec > 12) {
        messages().message(QStringLiteral("Niste izabrali mesec!"), MessageIcon::Warning);
        return;
    }
    // Wider than the offered years 2009 to 2099, because the label may hold a year that was typed.
    if (godina < 2000 || godina > 2100) {
        messages().message(QStringLiteral("Niste izabrali godinu!"), MessageIcon::Warning);
        return;
    }
    // A rate misread would go into every calculation of the month: each box
    // must hold a number and nothing else. A column whose emptiness means
    // something of its own (the average grade, a pay grade's price) is left
    // empty when its box is.
    QMap<int, std::optional<double>> values;
    for (auto it = txtPar.cbegin(); it != txtPar.cend(); ++it) {
        // Blanks alone count as empty. The column then gets no value, which is distinct from 0; in
        // other columns an empty box goes on to the number check.
        if (Parametri::columnOfBox(it.key())->keepsEmpty && it.value()->text().trimmed().isEmpty()) {
            values.insert(it.key(), std::nullopt);
            continue;
        }
        const std::optional<double> value = numberInBox(it.value(), boxCaption(it.key()), boxRange(it.key()));
        if (!value)
            return;
        values.insert(it.key(), *value);
    }
    bool written = false;
    try {
        Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
        if (!db)
            return;
        written = Parametri::writeMonthSnapshot(*db, mesec, godina, values);
    } catch (const std::exception& e) {
        // The typed values stay for another try.
        reportError(QStringLiteral("Greska kod snimanja parametara za mesec: ") + monthText(mesec, godina), e);
        return;
    }
    // A false result means the month was not found to write to, while database errors arrive as
    // exceptions above. The boxes keep their text in both cases.
    if (!written) {
        messages().message(QStringLiteral("GRESKA! Nisu pronadjeni parametri za mesec: ") + monthText(mesec, godina),
                           MessageIcon::Error);
        return;
    }
    messages().message(QStringLiteral("Snimanje parametara je zavrseno!"), MessageIcon::Information);
}

// Display, visibility test and save all use this one range, so a number is shown and read back
// under the same rule. The box must be an index that has a column.
NumberRange frmParametri_po_mesecima::boxRange(int box)
{
    const Parametri::Column* column = Parametri::columnOfBox(box);
    return columnRange(Parametri::kTabela, QString::fromLatin1(column->parametri), FieldKind::Double);
}

// The label holds converted text, so it is turned back into the stored form before being passed on
// to the save's number check.
QString frmParametri_po_mesecima::boxCaption(int box) const
{
    // A contribution's box is named as the month names it, if it does.
    for (size_t n = 0; n < kNameBoxes.size(); ++n)
        if (kNameBoxes[n] == box && !lblNazivDoprinosa[n]->text().trimmed().isEmpty())
            return unicodeToYu(lblNazivDoprinosa[n]->text());
    return QString::fromLatin1(Parametri::columnOfBox(box)->caption);
}

bool frmParametri_po_mesecima::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Queued, because a mouse click gives focus before the box handles the press, and that
        // press would undo a selection made now. With the box as context, the call is dropped if
        // the box is destroyed first.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, [box] { SelektujTekst(box); }, Qt::QueuedConnection);
    }
    // The event is passed on, so the box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void frmParametri_po_mesecima::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric keypad carries KeypadModifier, so it is accepted beside plain keys;
    // combinations with Ctrl, Alt or Shift go to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Escape) {
            closeWindow();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Enter presses the focused button, so on Izlaz it closes the window; with focus
            // anywhere else it saves. It is handled here because Qt's default button works only
            // inside a QDialog.
            auto* button = qobject_cast<QPushButton*>(focusWidget());
            (button ? button : cmdSnimi)->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void frmParametri_po_mesecima::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

// Shared by the Izlaz button and Escape; neither saves the boxes first.
void frmParametri_po_mesecima::closeWindow()
{
    WindowRegistry::closeChild(this);
}
