#pragma once
// The PP OD-1 return of contributions on compensations paid for other payers:
// twelve fixed rows, one amount column per kind of compensation, filled by
// the compensation run lists and printed as the statutory form.
#include "contracts/frmDoprinosiOD1.h"
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <optional>
#include <vector>

struct CompanyData;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmDoprinosiOD1 : public QWidget, public DoprinosiOD1Filler {
    Q_OBJECT
public:
    static constexpr int kRows = 12;
    static constexpr int kColumns = 8;

    explicit frmDoprinosiOD1(QWidget* parent = nullptr);

    // DoprinosiOD1Filler
    void PostaviNatpise(const QString& mesec, const QString& godina, const QString& isplata) override;
    void PostaviCeliju(int red, int kolona, const QString& tekst) override;

    // The cells of row 1 to 12, column 0 to 7 (stored texts).
    QString celija(int red, int kolona) const;

    void cmdObracun_Click();

    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    QTreeWidget* listPP;
    QLabel* lblMesec;
    QLabel* lblGodina;
    QLabel* lblISplata;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_mesec;
    QString m_godina;
    QString m_isplata;
};

// The form on one landscape A4 page of the current printer: the rows as the
// window holds them (8 stored cells each), the month and year labels and the
// company record.
void stampajDoprinosiOD1(const std::vector<QStringList>& redovi, const QString& mesec, const QString& godina,
                         const CompanyData& podaci);
