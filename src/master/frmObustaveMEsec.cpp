/*
 * Shows one employee's deductions for a month in one or two lists and leads on to the deduction
 * window for that employee. otvori gets the window from the registry and has prikazi replace both
 * lists and the heading labels. Which lists are visible is decided in rasporedi from two things:
 * whether a second list was given, and jedanDeo_, which the constructor sets from the salary
 * setting. The number in lblID is also working state, since cmdObustave_Click reads the employee
 * from it.
 */
#include "master/frmObustaveMEsec.h"
#include "common/typedcodes.h"
#include "app/menudispatch.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "master/employeepick.h"
#include "common/textlist.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// Widths in the order of the DeductionLine columns, matched by index in lista. A new column needs
// its own entry, as a missing one would be 0.
constexpr int kSirine[DeductionLine::ColumnCount] = {1000, 3500, 1400, 800, 1200, 3500, 3500, 1000};

bool desno(int kolona)
{
    return kolona == DeductionLine::IznosDin || kolona == DeductionLine::Valuta || kolona == DeductionLine::Kurs;
}

QTableView* lista(const char* name, QWidget* parent)
{
    std::vector<TextListColumn> kolone;
    for (int c = 0; c < DeductionLine::ColumnCount; ++c)
        kolone.push_back({deductionHeaders()[std::size_t(c)], kSirine[c], desno(c)});
    // A view does not own its model, so the model is made first, handed to the table and then
    // parented to it, to be deleted together with it.
    auto* model = new TextListModel(std::move(kolone));
    QTableView* list = storedTextTable(QString::fromLatin1(name), model, parent);
    model->setParent(list);
    return list;
}

// The lines as they are held: the amount as the money type, shown in the
// one form of an amount.
void popuni(QTableView* list, const DeductionList& lines)
{
    std::vector<TextListRow> rows;
    rows.reserve(lines.size());
    for (const DeductionLine& line : lines)
        rows.push_back({ListCells(line.cells.begin(), line.cells.end())});
    // The cast relies on lista having given the table a TextListModel; a table built in another
    // way must not be passed here.
    static_cast<TextListModel*>(list->model())->setRows(std::move(rows));
}

QLabel* okvirLabela(const char* name, int sirina, const QString& najsire, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps a name that contains markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setFixedHeight(px(375));
    label->setMinimumWidth(px(sirina));
    // najsire is a sample of the longest expected text, such as "12/2099" for the month, while
    // sirina sets the minimum width beforehand.
    fitWidest(label, najsire);
    return label;
}

}  // namespace

frmObustaveMEsec::frmObustaveMEsec(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmObustaveMEsec"));
    setWindowTitle(QStringLiteral("Obustave"));
    setFont(screenFont(9.75));

    lblOb = caption(QStringLiteral("Obustave na prvi deo zarade"), this);
    lblOb->setObjectName(QStringLiteral("lblOb"));
    lblID = okvirLabela("lblID", 495, widestText(Widest::Number), this);
    lblIME = okvirLabela("lblIME", 4335, widestText(Widest::Text), this);
    lblMesec = okvirLabela("lblMesec", 1935, QStringLiteral("12/2099"), this);
    listObustave = lista("listObustave", this);
    Label2 = caption(QStringLiteral("Obustave na drugi deo zarade"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    listObustave2 = lista("listObustave2", this);
    cmdObustave = new QPushButton(QStringLiteral("Obustave"), this);
    cmdObustave->setObjectName(QStringLiteral("cmdObustave"));
    cmdObustave->setFixedSize(px(1215), px(1095));
    cmdIZlaz2 = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIZlaz2->setObjectName(QStringLiteral("cmdIZlaz2"));
    cmdIZlaz2->setFixedSize(px(1215), px(1095));

    auto* vrh = new QHBoxLayout;
    vrh->addWidget(lblOb);
    vrh->addStretch(1);
    vrh->addWidget(lblID);
    vrh->addWidget(lblIME);
    vrh->addWidget(lblMesec);

    auto* liste = new QVBoxLayout;
    liste->addWidget(listObustave, 1);
    liste->addWidget(Label2);
    liste->addWidget(listObustave2, 1);

    auto* dugmad = new QVBoxLayout;
    dugmad->addStretch(1);
    dugmad->addWidget(cmdObustave);
    dugmad->addWidget(cmdIZlaz2);

    auto* sredina = new QHBoxLayout;
    sredina->addLayout(liste, 1);
    sredina->addLayout(dugmad);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(vrh);
    layout->addLayout(sredina, 1);
    fixSizeAtLeast(this, 12300, 6585);

    // A salary paid once a month has one list of deductions, shown over the whole height.
    jedanDeo_ = !postavkePrograma().naPolaMeseca;
    if (jedanDeo_)
        lblOb->setText(yuToUnicode(QStringLiteral("Obustave za izabrani mesec")));
    // A starting layout for the time before any data arrives; prikazi chooses again on each
    // showing.
    rasporedi(true);

    installEventFilter(this);
    // Key presses go to the focused child, so the filter sits on each of them for Esc to work from
    // anywhere in the window. The loop has to follow the creation of the widgets, because
    // findChildren returns only those that exist.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    connect(cmdObustave, &QPushButton::clicked, this, [this] { cmdObustave_Click(); });
    connect(cmdIZlaz2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Without a second list only the first is shown. With one, a salary paid once a month shows only
// the second list, and a salary paid in halves shows both with the caption between them.
void frmObustaveMEsec::rasporedi(bool drugaLista)
{
    if (!drugaLista) {
        listObustave->show();
        Label2->hide();
        listObustave2->hide();
    } else if (jedanDeo_) {
        listObustave->hide();
        Label2->hide();
        listObustave2->show();
    } else {
        listObustave->show();
        Label2->show();
        listObustave2->show();
    }
}

void frmObustaveMEsec::prikazi(const DeductionList& prvi, const DeductionList* drugi, const QString& ime,
                               const QString& mesec, qint32 idRadnik)
{
    // Each showing replaces the last one.
    popuni(listObustave, prvi);
    // Null empties the second list, so no lines of the previous employee remain in it. Null also
    // hides it, whereas a list that is given but empty is still shown.
    popuni(listObustave2, drugi ? *drugi : DeductionList());
    rasporedi(drugi != nullptr);
    lblIME->setText(yuToUnicode(ime));
    lblMesec->setText(mesec);
    lblID->setText(QString::number(idRadnik));
}

frmObustaveMEsec* frmObustaveMEsec::otvori(const DeductionList& prvi, const DeductionList* drugi,
                                           const QString& ime, const QString& mesec, qint32 idRadnik)
{
    // A null result, or a window of another class, skips the filling and is returned as null, so
    // the caller has to test it.
    auto* view = qobject_cast<frmObustaveMEsec*>(WindowRegistry::openChild(QStringLiteral("frmObustaveMEsec")));
    if (view)
        view->prikazi(prvi, drugi, ime, mesec, idRadnik);
    return view;
}

void frmObustaveMEsec::cmdObustave_Click()
{
    const qint64 id = leadingCode(lblID->text());
    // Number 0 means no employee, and no window is opened for it.
    if (id == 0)
        return;
    QWidget* window = WindowRegistry::openChild(QStringLiteral("frmObustaveRadnik"));
    // The opened window is a plain QWidget here, so dynamic_cast looks for its EmployeeNumberBox
    // side. The employee is handed over solely as the text of that box.
    if (auto* receiver = dynamic_cast<EmployeeNumberBox*>(window))
        if (QLineEdit* box = receiver->txtID_Radnik())
            box->setText(QString::number(id));
}

bool frmObustaveMEsec::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Esc closes; with a modifier held it passes on like other keys. Returning
        // true stops the key from also reaching the focused child.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            closeWindow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmObustaveMEsec::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

void frmObustaveMEsec::closeWindow()
{
    // The window was opened through the registry and is closed through it too, both from the
    // button and from Esc.
    WindowRegistry::closeChild(this);
}
