#pragma once
// The order dialog: creates an other-income order or edits one. Made afresh
// for every use; setting the order number loads it (an order that exists is
// edited, anything else makes a new order of the header's kind, with the
// rates and accounts of the newest order of that kind).
#include <QtWidgets/QDialog>
#include <array>

class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNoviNalog : public QDialog {
    Q_OBJECT
public:
    explicit frmNoviNalog(QWidget* parent = nullptr);

    // The header: the kind's number, " - " and its name (stored form).
    void setLblTIP(const QString& text);
    // The order number as text ("0" for a new order); loads the dialog.
    void setLblid_NOZ(const QString& text);
    void cmdSnimi_Click();

    QLabel* lblTIP;
    QLabel* lblid_NOZ;
    QLineEdit* txtNAZIV;
    DateBox* dtDatum;
    QLineEdit* txtNeoporezivi;
    QLineEdit* txtNormirani;
    QLineEdit* txtPorez;
    QLineEdit* txtMinimalna;
    QLineEdit* txtPIO;
    QLineEdit* txtZO;
    QLineEdit* txtNEZ;
    QLineEdit* txtPIOF;
    QLineEdit* txtZOF;
    QLineEdit* txtNEZF;
    QLineEdit* txtRacun_Poreza;
    QLineEdit* txtPoziv_Poreza;
    QPushButton* cmdObrisi;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 10> numberBoxes() const;
    void load();
    int kind() const;
    qint64 number() const;

    QString header_;
};

// The callers' one way to the dialog: header `header`, order `number` (0 for
// a new order), shown modally. The caller refills its chooser afterwards.
void NoviNalog(QWidget* caller, const QString& header, qint64 number);
