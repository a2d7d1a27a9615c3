/*
 * Pairs six tables with six models under one numbering, and lets hidden labels carry the computed
 * month from cmdPokazi_Click to cmdObracun_Click.
 */
#pragma once
// One month's gross salaries on the lines of the ledger recapitulation, for
// a payment part, shown and printed.
#include <QtWidgets/QWidget>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class TextListModel;

class frmRekapitulacijaNalog : public QWidget {
    Q_OBJECT
public:
    explicit frmRekapitulacijaNalog(QWidget* parent = nullptr);
    ~frmRekapitulacijaNalog() override;

    void cmdPokazi_Click();
    void cmdObracun_Click();

    QTabWidget* tabNal;
    std::array<QTableView*, 7> listR{};  // 1 to 6
    QComboBox* cmbGod;
    QComboBox* cmbMEsec;
    QComboBox* cmbIsplata;
    QPushButton* cmdPokazi;
    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    QLabel* lblMesec;
    QLabel* lblGodina;
    QLabel* lblDeo;

    // k must be 1 to 6: slot 0 holds no model, and the index is not checked.
    TextListModel& model(int k) { return *models_[std::size_t(k)]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Owns the models; the tables in listR belong to their Qt parents.
    std::array<std::unique_ptr<TextListModel>, 7> models_;
};
