#pragma once
// The income-type code and the days of one row of the PPP-PD list: the code
// one character per box, grouped by its parts, with a help list per part.
// The return window fills it from a row, shows it modally, and "OK" writes
// the code and the days back into the row of the number shown.
#include <QtWidgets/QDialog>
#include <array>

class PPPPDRowList;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSifraVrstePrihoda : public QDialog {
    Q_OBJECT
public:
    // The list must outlive the dialog (the return window waits while it is shown).
    explicit frmSifraVrstePrihoda(PPPPDRowList* lista, QWidget* parent = nullptr);

    // What the return window puts into the boxes from row `red` (counted from 0).
    void fillFromRow(int red);

    std::array<QLineEdit*, 9> txtSP;
    QLabel* lblRedBr;
    QLabel* lblIME;
    QLineEdit* txtBrDana;
    QLabel* lblPOMOC;
    QPlainTextEdit* txtPomoc;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;
    QPushButton* cmdUpit1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

    void cmdSnimi_Click();
    void cmdUpit1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The help shown, in the stored form, lines joined by CR LF.
    const QString& pomoc() const { return m_pomoc; }
    // The page of the income-type help that the next press shows, less one;
    // kept for the whole run of the program.
    static int helpPageCounter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHelp(const QString& naslov, const QStringList& redovi);
    void txtSP_Change(int index);

    PPPPDRowList* m_lista;
    QString m_pomoc;
};

// The return list's double click: nothing when the list has no rows (or
// `selected` is no row of it); otherwise the dialog filled from row
// `selected`, shown modally.
void urediSifruVrstePrihoda(PPPPDRowList& lista, int selected, QWidget* parent = nullptr);
