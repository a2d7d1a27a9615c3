/*
 * Finds employees by a piece of surname or first name and hands the number of the chosen one to
 * the window that opened the search. TraziZaposlenog notes the opener in the program state, and
 * the dialog reads it back from there only when a row is chosen. Each search replaces the rows of
 * the list and, when there are hits, moves the focus there, where Enter chooses instead of
 * searching. The class name of the opener decides through which interface it receives the number.
 */
#include "master/frmTraziZaposlenog.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "common/texthelpers.h"
#include "master/employeepick.h"
#include "master/frmZaposleni.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace ZaposleniPretraga {

QString tekstPretrage(const QString& typed)
{
    // The conversion to the stored form comes first, because yuUpper folds the Serbian letters in
    // that form and the columns are compared in it.
    return yuUpper(trimBlanks(unicodeToYu(typed)));
}

QList<Pogodak> trazi(Database& db, const QString& typed)
{
    // instr() takes the text as it is, so quotes, % _ * ? and [ are plain
    // characters; yuupper() folds as tekstPretrage does.
    const QString tekst = tekstPretrage(typed);
    // The same text is bound twice, once per column. Each column is searched by itself, so a
    // surname and a first name typed together match only if one column holds both.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT id_radnik, Prezime, Ime FROM radnici "
                       "WHERE instr(yuupper(COALESCE(Prezime, '')), ?) > 0 "
                       "OR instr(yuupper(COALESCE(Ime, '')), ?) > 0 ORDER BY rowid"),
        {tekst, tekst});
    QList<Pogodak> hits;
    for (; !rs.eof(); rs.moveNext())
        hits.push_back({rs.field(0).integer(), rs.field(1).text(), rs.field(2).text()});
    return hits;
}

// The name must match exactly. A new opener needs an entry here as well as the matching interface,
// since for any other name izaberi closes the dialog without handing over a number.
Prijem prijemZa(const QString& className)
{
    static const char* const uTxtIdRadnik[] = {
        "frmObracunNeto", "frmObracunJed", "frmGodisnje",  "frmAkontacije",  "frmUgovorODelu",
        "frmJubilarne",   "frmOtpremnine", "frmBolovanje", "frmPorodiljsko", "frmKrediti",
    };
    for (const char* name : uTxtIdRadnik)
        if (className == QLatin1String(name))
            return Prijem::TxtIdRadnik;
    if (className == QLatin1String("frmZaposleni") || className == QLatin1String("frmInvalidi"))
        return Prijem::LblId;
    return Prijem::Nista;
}

}  // namespace ZaposleniPretraga

using namespace ZaposleniPretraga;

frmTraziZaposlenog::frmTraziZaposlenog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTraziZaposlenog"));
    setWindowTitle(QStringLiteral("Trazi zaposlenog"));

    txtTrazi = new QLineEdit(this);
    txtTrazi->setObjectName(QStringLiteral("txtTrazi"));
    cmdTrazi = new QPushButton(yuToUnicode(QStringLiteral("Tra`i")), this);
    cmdTrazi->setObjectName(QStringLiteral("cmdTrazi"));
    // Enter in the search box presses this button. eventFilter takes the default away while the
    // list has the focus.
    cmdTrazi->setDefault(true);

    // The number must stay in column 2, where izaberi reads it. The fourth column gets an empty
    // text for each hit.
    model_ = new ZaposleniListModel({{QStringLiteral("Prezime"), 2200},
                                     {QStringLiteral("Ime"), 1800},
                                     {QStringLiteral("ID"), 1000},
                                     {QStringLiteral("Tek.ra~un"), 2500}},
                                    this);
    listZaposleni = storedTextTable(QStringLiteral("listZaposleni"), model_, this);
    listZaposleni->setMinimumSize(px(7800), px(4000));
    listZaposleni->installEventFilter(this);

    auto* row = new QHBoxLayout;
    row->addWidget(txtTrazi, 1);
    row->addWidget(cmdTrazi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(QStringLiteral("Unesite ime ili prezime zaposlenog"), this));
    layout->addLayout(row);
    layout->addWidget(listZaposleni, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdTrazi, &QPushButton::clicked, this, &frmTraziZaposlenog::cmdTrazi_Click);
}

void frmTraziZaposlenog::cmdTrazi_Click()
{
    // Without an open payroll database, or after a failed read, this stays empty, so the hits of
    // an earlier search are cleared and not left to be chosen.
    QList<Zaposleni::Red> rows;
    if (Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr) {
        try {
            for (const Pogodak& p : trazi(*db, txtTrazi->text()))
                rows.push_back({{p.prezime, p.ime, QString::number(p.id), QString()}, false});
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod pretrazivanja zaposlenih!"), e);
        }
    }
    model_->setRows(zaposleniListRows(rows));
    // With no hits the focus stays where it is, so another text can be typed at once.
    if (model_->rowCount() > 0) {
        listZaposleni->setCurrentIndex(model_->index(0, 0));
        listZaposleni->selectRow(0);
        listZaposleni->setFocus();
    }
}

void frmTraziZaposlenog::izaberi()
{
    const QModelIndex current = listZaposleni->currentIndex();
    // Enter in an empty list does nothing and leaves the dialog open.
    if (model_->rowCount() == 0 || !current.isValid())
        return;
    const qint32 id = qint32(model_->cell(current.row(), 2).toLongLong());
    QWidget* opener = programState().gPozivalacTraziZaposlenog.data();
    // With no opener on record the choice just closes the dialog.
    if (opener) {
        switch (prijemZa(QString::fromLatin1(opener->metaObject()->className()))) {
        case Prijem::TxtIdRadnik:
            // The class name alone is not enough: the window must also implement the interface,
            // otherwise the cast gives null and nothing is set.
            if (auto* receiver = dynamic_cast<EmployeeNumberBox*>(opener))
                if (QLineEdit* box = receiver->txtID_Radnik())
                    box->setText(QString::number(id));
            break;
        case Prijem::LblId:
            if (auto* receiver = dynamic_cast<EmployeeIdLabel*>(opener))
                receiver->setLblID(id);
            break;
        case Prijem::Nista:
            break;
        }
    }
    accept();
}

bool frmTraziZaposlenog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listZaposleni) {
        // While the list has the focus, Enter chooses instead of searching.
        if (event->type() == QEvent::FocusIn)
            cmdTrazi->setDefault(false);
        else if (event->type() == QEvent::FocusOut)
            cmdTrazi->setDefault(true);
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                izaberi();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TraziZaposlenog(QWidget* opener, bool modal)
{
    // Set before the dialog opens, because izaberi finds the receiver only through this.
    programState().gPozivalacTraziZaposlenog = opener;
    if (modal) {
        frmTraziZaposlenog dialog(opener);
        dialog.exec();
        return;
    }
    // This dialog must outlive the function, so it lives on the heap and deletes itself on
    // closing, while the modal one above can stay on the stack.
    auto* dialog = new frmTraziZaposlenog(opener);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
