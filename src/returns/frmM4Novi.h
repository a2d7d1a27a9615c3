#pragma once
// The year's M-4 data: collected from one or more firms' databases, merged
// per person by JMBG, corrected or removed row by row, saved, loaded again
// and printed on form M-4K.
#include "common/textlist.h"
#include "returns/returnwidgets.h"
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

class frmM4Novi : public ReturnChildWindow {
    Q_OBJECT
public:
    explicit frmM4Novi(QWidget* parent = nullptr);

    TextListModel& model() { return m_list; }

    void cmdSvi_Click();
    void cmdSnimi_Click();
    void cmdPokazi_Click();
    void cmdObracun_Click();
    // Act on the selected row; nothing without one.
    void listM_DblClick();
    void listM_CtrlDelete();

    QComboBox* cmbGod;
    QLineEdit* txtBAza;
    QLineEdit* txtNAZIV;
    QLineEdit* txtSediste;
    QLineEdit* txtPIB;
    QLineEdit* txtREG;
    QLineEdit* txtSIFRA;
    QPushButton* cmdSvi;
    QPushButton* cmdSnimi;
    QPushButton* cmdPokazi;
    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    QTableView* listM;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The year chosen or typed whole; nothing, after the message, otherwise.
    std::optional<qint16> godina() const;

    TextListModel m_list;
};
