#pragma once
// The firm window: lists the firms the operator may open, adds a firm (with
// its folder for the working year made from the template folder), changes a
// firm's name and city, takes a firm off the list and opens one. It keeps
// firme.mdb open while it is open.
#include <QtWidgets/QWidget>
#include <memory>

class Database;
class Recordset;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmFirme : public QWidget {
    Q_OBJECT
public:
    // The columns of listFirme; those after kolonaID are hidden.
    enum Kolona { kolonaFirma, kolonaGrad, kolonaID, kolonaSlovo, kolonaSkriveniID, kolonaCV, kolonaPut, kolonaBoja };

    explicit frmFirme(QWidget* parent = nullptr);
    ~frmFirme() override;

    // Empties and fills the list from `firme`, hides the frame.
    void PopuniListu();

    QTreeWidget* listFirme = nullptr;
    QGroupBox* fraNovi = nullptr;
    QLineEdit* txtFirma = nullptr;
    QLineEdit* txtGrad = nullptr;
    QLineEdit* txtID_firma = nullptr;
    QPushButton* cmdSnimi = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool Form_KeyDown(int key);
    void novaFirma();
    void izmenaFirme();
    void brisanjeFirme();
    void otvaranjeFirme();
    void cmdSnimi_Click();
    void dodajFirmu();
    void azurirajFirmu();
    // Makes the row with that ID_Firma current; false (and the error shown) when none.
    bool nadjiFirmu(qint64 id);
    QTreeWidgetItem* izabranaFirma() const;
    void napraviFolderFirme(qint64 id);
    void postaviNatpisSnimi(const QString& natpis);

    std::unique_ptr<Database> m_baza;
    std::unique_ptr<Recordset> m_firme;
    QString m_natpisSnimi;  // cmdSnimi's caption as stored: "Snimi" or "A`uriraj"
    bool m_centrirano = false;
};
