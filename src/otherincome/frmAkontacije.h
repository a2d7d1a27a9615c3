#pragma once
// The order window of the advances paid during a month (kind 99): the
// contract-income window with the kind fixed, the working days of the month
// on the employee search, and no deletion of an advance a salary counts.
#include "otherincome/frmUgovorODelu.h"

class frmAkontacije : public frmUgovorODelu {
    Q_OBJECT
public:
    explicit frmAkontacije(QWidget* parent = nullptr);

    // The kind set up on a real change only, so that the menu on an open
    // window just brings it forward.
    void setLblID_TIp(const QString& text) override;

    // The Monday-to-Friday days of the month of `date`.
    static int workingDays(const QDate& date);

protected:
    void ctrlT() override;
    // Its PPP-PD rows are a return of advances.
    QString ppppdCodePreset() const override { return QStringLiteral("101101000"); }
    bool ppppdAdvances() const override { return true; }
    bool deleteRow(qint64 idOoz) override;
};
