#pragma once
// The individual return PPP-PD while the accountant checks it: the data of
// the return and of the payer, one row per recipient, the totals of the
// ticked rows, the XML file, the payment orders and the two bulk changes
// guarded by the administrator code. A filler opens and fills it; it stores
// nothing itself.
#include "master/pppdfiller.h"
#include "platform/money.h"
#include <QtWidgets/QWidget>
#include <optional>
#include <array>
#include <vector>

class PPPPDListModel;
struct PPPPDHeader;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

class frmPPPPD : public QWidget, public PPPPDFiller {
    Q_OBJECT
public:
    explicit frmPPPPD(QWidget* parent = nullptr);
    ~frmPPPPD() override;

    // PPPPDFiller
    void Isprazni() override;
    void DodajRed(const ListCells& cells) override;
    void PostaviPeriod(int mesec, int godina) override;
    void PostaviIsplatioca(const PPPPDIsplatilac& isplatilac) override;
    void PokaziOznaku(Oznaka oznaka) override;
    void StiklirajSve() override;

    // The totals of the ticked rows into the total boxes; false, after the
    // message, when one leaves the money range: the boxes keep what they had.
    bool Saberi();
    void OdstiklirajSve();
    // Weekdays of the month times 8; 0 for a month outside 1 to 12.
    static int VratiFondSati(int mesec, int godina);

    // What the XML file takes of the header and markers.
    PPPPDHeader header() const;
    PPPPDListModel& model() { return *m_model; }

    void cmdIZvoz_Click();
    void cmdNAlog_Click();
    void cmdSati_Click();
    void cmdSifra_Click();
    void listPP_DblClick(int row);

    QComboBox* POD11;
    QComboBox* POD121;
    QComboBox* POD122;
    QComboBox* POD123;
    QDateEdit* POD14;
    QLineEdit* txtKalendarDani;
    QComboBox* POD21;
    QLineEdit* POD22;
    QLineEdit* POD23;
    QLineEdit* POD25;
    QLineEdit* POD26;
    QLineEdit* POD27;
    QLineEdit* POD28;
    QLineEdit* POD29;
    QLineEdit* POD210;
    QLabel* lblAkontacija;
    QLabel* lblKonacna;
    QTreeView* listPP;
    // txtUk9 to txtUk15: the totals of columns 10 to 16.
    std::array<QLineEdit*, 7> txtUk;
    QPushButton* cmdCheck;
    QPushButton* cmdUnCheck;
    QPushButton* cmdSifra;
    QPushButton* cmdSati;
    QPushButton* cmdNAlog;
    QPushButton* cmdIZvoz;
    QPushButton* cmdIzlaz;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ucitajPodatkePPPPD();
    // The period's year when the header's typed numbers (the year, the
    // number of employees) are each one number; otherwise nothing, after the
    // message naming the box.
    std::optional<int> headerNumbersTaken();
    // A stored text as typed in a box.
    static QString stored(const QLineEdit* box);
    static QString stored(const QComboBox* box);
    static QString asIs(const QLineEdit* box);

    PPPPDListModel* m_model;
    // The totals the boxes show, as the ticked rows summed them.
    std::array<Money, 7> m_ukupno{};
};
