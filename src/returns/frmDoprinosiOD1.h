#pragma once
// The PP OD-1 return of contributions on compensations paid for other payers:
// twelve fixed rows, one amount column per kind of compensation, filled by
// the compensation run lists and printed as the statutory form.
#include "contracts/frmDoprinosiOD1.h"
#include <QtWidgets/QWidget>

struct CompanyData;
class QLabel;
class QPushButton;
class QTableView;
class TextListModel;
using ReturnRowsModel = TextListModel;

class frmDoprinosiOD1 : public QWidget, public DoprinosiOD1Filler {
    Q_OBJECT
public:
    static constexpr int kRows = 12;
    static constexpr int kColumns = 8;

    explicit frmDoprinosiOD1(QWidget* parent = nullptr);

    // DoprinosiOD1Filler
    void PostaviNatpise(const QString& mesec, const QString& godina, const QString& isplata) override;
    void PostaviCeliju(int red, int kolona, const QString& tekst) override;
    void PostaviIznos(int red, int kolona, Money iznos) override;

    // The cells of row 1 to 12, column 0 to 7 (stored texts; an amount in
    // its plain form).
    QString celija(int red, int kolona) const;
    // The twelve rows: counts and texts as texts, amounts as amounts.
    const ReturnRowsModel& model() const { return *model_; }

    void cmdObracun_Click();

    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    QTableView* listPP;
    QLabel* lblMesec;
    QLabel* lblGodina;
    QLabel* lblISplata;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ReturnRowsModel* model_;
    QString m_mesec;
    QString m_godina;
    QString m_isplata;
};

// The form on one landscape A4 page of the current printer: the rows as the
// window holds them, the month and year labels and the company record.
void stampajDoprinosiOD1(const ReturnRowsModel& redovi, const QString& mesec, const QString& godina,
                         const CompanyData& podaci);
