#pragma once
// The work units of the firm: a list, and an edit frame (F5 new, F6 change)
// that saves by the caption of its button; F9 deletes a unit no employee names.
#include <QtWidgets/QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;

class frmRJ : public QWidget {
    Q_OBJECT
public:
    explicit frmRJ(QWidget* parent = nullptr);

    QTreeWidget* listRJ;
    QGroupBox* fraRJ;
    QLabel* lblID;
    QLineEdit* txtNaziv;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;
    QStatusBar* StatusBar1;

    void novaRadnaJedinica();     // F5
    void azurirajRadnuJedinicu(); // F6
    void obrisiRadnuJedinicu();   // F9
    void cmdSnimi_Click();
    // Sets the number label; a number that names a unit loads its name,
    // anything else empties the label and the name box.
    void setLblID(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void PopuniListu();
    void sakrijOkvir();
    void closeWindow();
};
