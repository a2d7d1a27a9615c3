#pragma once
// The creditor parties to whom loan instalments are paid: a list and an edit
// panel (F5 new, F6 change; parties are never deleted). Opened by a loan
// window as a picker, it answers that window with the party chosen by Enter
// or just saved. Ctrl+I shows the export of the party list for Zorvik.
#include "app/registerwindow.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmObustaveKrediti : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmObustaveKrediti(QWidget* parent = nullptr);

    QTreeWidget* listO;  // "ID", "Naziv kreditne partije", "Teku}i ra~un"
    QGroupBox* fraO;
    QLineEdit* txtNAZIV;
    QLineEdit* txtTekuci;
    QCheckBox* chkZbirno;
    QLabel* lblID;  // the party in the panel, "0" for a new one
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;
    QPushButton* cmdObustave;  // "ZOrvik Obustave"
    QPushButton* cmdPRoseci;   // "Zorvik Kreditori", shown by Ctrl+I

    static constexpr int kDuzina = 100;

    void novaPartija();      // F5
    void azurirajPartiju();  // F6
    void cmdSnimi_Click();
    void sakrijPanel();      // "Izlaz", Esc while the panel is shown
    void izaberi();          // Enter in the list
    void cmdPRoseci_Click();
    void cmdObustave_Click();
    void UcitajPartije();
    // Sets the panel's party and loads it (any kind); none clears the panel.
    void setLblID(qint32 id);

    // The key of a list row, whatever its text shows (the export prefixes it).
    static qint32 idReda(const QTreeWidgetItem* row);

    void onNew() override { novaPartija(); }
    void onEdit() override { azurirajPartiju(); }
    void onSave() override { cmdSnimi_Click(); }
    void hideFrame() override { sakrijPanel(); }

protected:
    bool ownKey(QObject* watched, QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PobrisiPolja();
    void prikaziPanel(bool azuriranje);
    void odgovori(qint32 id);
    void sortiraj(int kolona);

    int kolonaSortiranja_ = -1;
};
