#pragma once
// The cumulative payout recapitulation window: its opener fills it through
// the three procedures and the right block, then shows it modally.
#include "payroll/recapitulation.h"
#include <QtWidgets/QDialog>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;

class frmRekapitulacijaIsplate : public QDialog {
    Q_OBJECT
public:
    explicit frmRekapitulacijaIsplate(QWidget* parent = nullptr);

    // Each reads the month's rows of the payroll database into the boxes.
    void PokaziAkontaciju(int mesec, int godina, qint32 idRJ);
    void PokaziKonacni(int mesec, int godina, qint32 idRJ);
    void PokaziKonacniKonacni(int mesec, int godina, qint32 idRJ);

    // A box or label by control name in the stored form: a box's number as
    // filled or as typed over, plain ("12757.7"), though the box shows it as
    // an amount ("12,757.70").
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);

    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    std::map<QString, QLineEdit*> boxes;
    std::map<QString, QLabel*> labels;

    void cmdObracun_Click();

private:
    void display(const RecapSheet& sheet);
    RecapSheet sheet() const { return sheet_; }
    // True when every box holds what the program filled or a number typed
    // over it; otherwise false, after the message naming the box.
    bool typedNumbersTaken();

    RecapSheet sheet_;
    std::map<QString, QString> captions_;  // a box's caption (stored form)
};
