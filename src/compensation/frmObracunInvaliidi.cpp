/*
 * Calculates and books the monthly compensation of employees in the disability register, and shows
 * in red those with nothing posted for the month. A double click in the list puts the employee's
 * number on the sheet and loads the employee; the amounts are then worked out from the net by
 * work_, which shares the sheet with the boxes through the binding. The month has to be written
 * before the year, because only the year reloads the parameters and the list. Database failures
 * are reported at the method that started the work, and a failure to read the parameters also
 * closes the window.
 */
#include "compensation/frmObracunInvaliidi.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "calc/sheetbinding.h"
#include "common/numberbox.h"
#include "common/textlist.h"
#include "common/typedcodes.h"
#include "compensation/disability.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {
using F = DisabilityField;
const QColor kRed(255, 0, 0);

QString shown(const QString& stored)
{
    return yuToUnicode(stored);
}
}  // namespace

// The controls are built before the binding, which is given this window to work on. No employees
// are listed here: that happens when the year is written or the window is activated.
frmObracunInvaliidi::frmObracunInvaliidi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmObracunInvaliidi"));
    setWindowTitle(QStringLiteral("Obracun nakanada invalidima II i III kategorije"));
    build();
    binding_ = std::make_unique<SheetBinding>(work_.sheet, this,
                                              std::initializer_list<F>{F::txtSati, F::txtNETO, F::txtUskladjeni});
    binding_->setNumberRule(F::txtSati, QStringLiteral("Broj sati"), NumberRange::hours());
    binding_->setNumberRule(F::txtNETO, QStringLiteral("NETO:"), NumberRange::amount());
    binding_->setNumberRule(F::txtUskladjeni, QStringLiteral("Uskla|en iznos"), NumberRange::amount());
    // An empty box is 0, as the calculation reads it; a net of 0 it refuses.
    binding_->takeEmptyBoxesAsZero();
    binding_->showAsAmounts({F::txtPZ, F::txtBruto, F::txtDZO, F::txtZa_Refundaciju});
    const ProgramState& s = programState();
    try {
        // The database has to be set before the two loads that use it. The program keeps the month
        // as text, so leadingCode takes the number from it. If the parameters cannot be loaded,
        // the || skips ucitajKontrolu and the window closes.
        work_.baza = &bazaPlate();
        if (!work_.UcitajParametre(leadingCode(s.gMesecObracuna), s.gGodinaObracuna) || !work_.ucitajKontrolu())
            closeWindow();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja parametara!"), e);
        closeWindow();
    }
}

frmObracunInvaliidi::~frmObracunInvaliidi()
{
    // The binding's hooks point at the controls: it ends before they do.
    binding_.reset();
}

void frmObracunInvaliidi::build()
{
    // Rows built in UcitajInvalide must follow this column order, and listZ_DblClick reads the
    // employee's number from column 1.
    model_ = new TextListModel({{QStringLiteral("Ime i prezime"), 2600, false, false, true},
                                {QStringLiteral("ID"), 800, false, false, true},
                                {QStringLiteral("naknada"), 1, false, true}},
                               this);
    listZ = storedTextTable(QStringLiteral("listZ"), model_, this);
    listZ->setMinimumSize(px(3800), px(4000));
    connect(listZ, &QTableView::doubleClicked, this, &frmObracunInvaliidi::listZ_DblClick);
    connect(listZ->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmObracunInvaliidi::listZ_ColumnClick);

    // Each box is also entered in boxes_ under its object name, so the names have to be unique
    // within the window.
    auto edit = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        boxes_[QString::fromLatin1(name)] = e;
        return e;
    };
    auto* fraZ = new QGroupBox(QStringLiteral("Zaposleni"), this);
    auto* z = new QGridLayout(fraZ);
    const std::pair<const char*, const char*> employee[] = {
        {"ID", "txtID_Radnik"}, {"Prezime:", "txtPrezime"}, {"Ime:", "txtIme"}, {"JMBG:", "txtJMBG"},
        {"Opis RM:", "txtOpis"}, {"Koef.", "txtKOeficijent"}, {"FD", "txtFD"}, {"OU", "txtOU"}, {"TR", "txtTekuci"}};
    // What the boxes hold at their widest; the others hold amounts.
    const std::pair<const char*, Widest> widest[] = {{"txtPrezime", Widest::Text}, {"txtIme", Widest::Text},
                                                     {"txtJMBG", Widest::Jmbg},    {"txtOpis", Widest::Text},
                                                     {"txtTekuci", Widest::Account}};
    int row = 0;
    for (const auto& [text, name] : employee) {
        z->addWidget(caption(QString::fromLatin1(text), fraZ), row, 0);
        QLineEdit* box = edit(name, true);
        // Only the five boxes named in widest are fitted to their content; the others, such as
        // "Koef." and "FD", keep their default width.
        for (const auto& [marked, kind] : widest)
            if (qstrcmp(marked, name) == 0)
                fitWidest(box, kind);
        z->addWidget(box, row, 1);
        ++row;
    }

    auto* right = new QGridLayout;
    lblMesec = new QLabel(this);
    lblMesec->setObjectName(QStringLiteral("lblMesec"));
    lblMesec->setTextFormat(Qt::PlainText);
    lblGodina = new QLabel(this);
    lblGodina->setObjectName(QStringLiteral("lblGodina"));
    lblGodina->setTextFormat(Qt::PlainText);
    right->addWidget(caption(QStringLiteral("MESEC:"), this), 0, 0);
    right->addWidget(lblMesec, 0, 1);
    right->addWidget(caption(QStringLiteral("GODINA:"), this), 1, 0);
    right->addWidget(lblGodina, 1, 1);
    // Rows are given by number here, not counted: 0 and 1 hold month and year, 5 and 8 the
    // headings. A new line means renumbering those below it, including lblZOI, which stands in row
    // 9 beside txtDZO.
    auto amount = [&](const char* text, const char* name, bool readOnly, int r) {
        right->addWidget(caption(QString::fromLatin1(text), this), r, 0);
        QLineEdit* e = edit(name, readOnly);
        e->setAlignment(Qt::AlignRight);
        right->addWidget(e, r, 1);
        return e;
    };
    amount("Broj sati", "txtSati", false, 2);
    amount("NETO:", "txtNETO", false, 3);
    amount("Uskla|en iznos", "txtUskladjeni", false, 4);
    right->addWidget(caption(QStringLiteral("Porezi i doprinosi"), this), 5, 0, 1, 2);
    amount("Porez na naknadu:", "txtPZ", true, 6);
    amount("BRUTO:", "txtBruto", true, 7);
    right->addWidget(caption(QStringLiteral("Doprinosi na teret firme"), this), 8, 0, 1, 2);
    amount("Doprinosi ZO", "txtDZO", true, 9);
    lblZOI = new QLabel(this);
    lblZOI->setObjectName(QStringLiteral("lblZOI"));
    lblZOI->setTextFormat(Qt::PlainText);
    right->addWidget(lblZOI, 9, 2);
    amount("ZA REFUNDACJU:", "txtZa_Refundaciju", true, 10);

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(shown(QString::fromLatin1(text)), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdIzNEto = button("cmdIzNEto", "   Izra~unaj iz NETO");
    cmdKnjiziKonacni = button("cmdKnjiziKonacni", "Proknji`i obra~un");
    cmdParametri = button("cmdParametri", "Parametri");
    cmdParametri->setEnabled(false);
    cmdIzlaz = button("cmdIzlaz", "");
    // The shortcut lets Escape close the window by the same path as a click on the button.
    cmdIzlaz->setShortcut(QKeySequence(Qt::Key_Escape));
    cmdIzlaz->setMaximumWidth(px(400));
    connect(cmdIzNEto, &QPushButton::clicked, this, [this] { IzracunajNaknadu(); });
    connect(cmdKnjiziKonacni, &QPushButton::clicked, this, &frmObracunInvaliidi::cmdKnjiziKonacni_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &frmObracunInvaliidi::closeWindow);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdIzNEto, cmdKnjiziKonacni, cmdParametri, cmdIzlaz})
        buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addWidget(fraZ);
    left->addWidget(listZ, 1);
    auto* legend = caption(QStringLiteral("Crvenim slovima su ozna~eni radnici kojima nije ura|en obra~un zarade za "
                                          "izabrani mesec"),
                           this);
    legend->setWordWrap(true);
    left->addWidget(legend);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addLayout(right);
    rightColumn->addStretch();
    rightColumn->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(rightColumn);
}

// Only writes the month. Parameters and list follow when setLblGodina is called, so a month
// written alone leaves the old ones in use until then.
void frmObracunInvaliidi::setLblMesec(const QString& text)
{
    work_.sheet.setText(F::lblMesec, text);
}

// Loads the parameters for the month already on the sheet and the year just written, even when
// neither has changed. If that fails or returns false, the window closes and the list is not read,
// so employees are not shown against parameters that were not loaded.
void frmObracunInvaliidi::setLblGodina(const QString& text)
{
    work_.sheet.setText(F::lblGodina, text);
    if (closing_)
        return;
    try {
        if (!work_.UcitajParametre(work_.sheet.mesec(), work_.sheet.godina())) {
            closeWindow();
            return;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja parametara!"), e);
        closeWindow();
        return;
    }
    UcitajInvalide();
}

// Each time the window becomes active the list is read again, so that postings made meanwhile
// change the colours. The event still goes to QWidget, which needs it for its own handling.
bool frmObracunInvaliidi::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !closing_)
        UcitajInvalide();
    return QWidget::event(e);
}

// Reads the numbers already posted for the month, then the whole register, and colours red each
// row whose number is not among them. With 4 and 9 posted and 4, 7 and 9 in the register, only 7
// is red. The model is replaced after both reads have succeeded; if one fails it is emptied, so no
// outdated colours remain.
void frmObracunInvaliidi::UcitajInvalide()
{
    try {
        Database& db = bazaPlate();
        const std::vector<qint32> posted = Disability::postedEmployees(db, work_.sheet.mesec(), work_.sheet.godina());
        std::vector<TextListRow> rows;
        for (const Disability::RegisterRow& r : Disability::readRegister(db)) {
            TextListRow row{{r.imePrezime, QString::number(r.idRadnik), r.naknada}};
            if (std::find(posted.begin(), posted.end(), r.idRadnik) == posted.end())
                row.color = kRed;
            rows.push_back(std::move(row));
        }
        model_->setRows(std::move(rows));
    } catch (const std::exception& e) {
        model_->clear();
        reportError(QStringLiteral("Greska kod citanja invalida!"), e);
    }
}

// The model itself is sorted, and listZ_DblClick asks the same model for the number in the clicked
// row, so the right employee is found after any sorting.
void frmObracunInvaliidi::listZ_ColumnClick(int column)
{
    model_->sortByText(column);
}

void frmObracunInvaliidi::listZ_DblClick()
{
    if (model_->rowCount() == 0 || !listZ->currentIndex().isValid())
        return;
    setIdRadnik(QString::number(model_->code(listZ->currentIndex().row(), 1)));
}

// Choosing the employee already on the sheet does nothing, so hours and amounts typed for that
// employee are not replaced. The number is written before loadEmployee, which is called without
// it.
void frmObracunInvaliidi::setIdRadnik(const QString& text)
{
    if (work_.sheet.text(F::txtID_Radnik) == text)
        return;
    work_.sheet.setText(F::txtID_Radnik, text);
    try {
        if (!work_.loadEmployee())
            closeWindow();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod ucitavanja radnika!"), e);
    }
}

// The typed boxes are tested first, so work_ is not called with a number the rules refuse. False
// means a refused box, a calculation that work_ turned down, or an error that has been reported.
bool frmObracunInvaliidi::IzracunajNaknadu()
{
    if (!binding_->typedNumbersTaken())
        return false;
    try {
        return work_.IzracunajNaknadu();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod obracuna naknade!"), e);
        return false;
    }
}

// proknjizi receives the test of the boxes as a function and runs it at its own point. The list is
// read again only after it returns true, which is when an employee's row may lose its red colour.
void frmObracunInvaliidi::cmdKnjiziKonacni_Click()
{
    try {
        if (work_.proknjizi([this] { return binding_->typedNumbersTaken(); }))
            UcitajInvalide();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno."), e);
    }
}

// Can be called from the constructor, when the window is still being set up, so closing is left to
// the event loop. closing_ lets only the first call through and keeps activation and a new year
// from reading the list in the meantime.
void frmObracunInvaliidi::closeWindow()
{
    if (closing_)
        return;
    closing_ = true;
    QTimer::singleShot(0, this, [this] { WindowRegistry::closeChild(this); });
}
