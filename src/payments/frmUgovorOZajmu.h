#pragma once
// The short-term loan agreement between the owner and the company: 36 lines
// filled from the company data and today's date, each editable, printed as
// they stand.
#include <QtWidgets/QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class frmUgovorOZajmu : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLines = 36;

    explicit frmUgovorOZajmu(QWidget* parent = nullptr);

    std::array<QLineEdit*, kLines> txtU{};
    QPushButton* cmdStampaj;

    // Stored (YU-ASCII) text of line i.
    QString line(int i) const;
    bool centred(int i) const { return centred_[i]; }
    bool bold(int i) const { return i == 0; }

    void cmdStampaj_Click();

private:
    std::array<bool, kLines> centred_{};
};
