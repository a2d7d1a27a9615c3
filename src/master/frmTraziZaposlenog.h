#pragma once
// The employee search: a part of the surname or first name finds employees,
// and Enter on one hands its number to the window that opened the search.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class Database;
class QLineEdit;
class QPushButton;
class QTableView;
class TextListModel;
using ZaposleniListModel = TextListModel;

namespace ZaposleniPretraga {

struct Pogodak {
    qint64 id = 0;
    QString prezime;
    QString ime;
};

// The typed text as it is compared: in the stored form, without leading and
// trailing blanks, in upper case with the Serbian letters (yuUpper).
QString tekstPretrage(const QString& typed);

// Employees whose surname or first name contains the text anywhere, without
// regard to case ("šćek" finds "Šćekić"), in the table's order. The text is plain text: no character of it is a pattern.
QList<Pogodak> trazi(Database& db, const QString& typed);

// How the opener named `className` takes the chosen number.
enum class Prijem { Nista, TxtIdRadnik, LblId };
Prijem prijemZa(const QString& className);

}  // namespace ZaposleniPretraga

class frmTraziZaposlenog : public QDialog {
    Q_OBJECT
public:
    explicit frmTraziZaposlenog(QWidget* parent = nullptr);

    QLineEdit* txtTrazi;
    QPushButton* cmdTrazi;
    QTableView* listZaposleni;

    ZaposleniListModel& model() { return *model_; }

    void cmdTrazi_Click();
    // Enter in the list: the selected employee goes to gPozivalacTraziZaposlenog
    // and the dialog closes.
    void izaberi();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZaposleniListModel* model_;
};

// Sets gPozivalacTraziZaposlenog to `opener` and shows the search, modally
// unless `modal` is false (then it is deleted when it closes).
void TraziZaposlenog(QWidget* opener, bool modal = true);
