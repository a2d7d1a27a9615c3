#pragma once
// The two spreadsheet exports for the outside party Zorvik: the averages of
// the run list's employees (a child window) and the deductions and loans
// (a window of its own). Each builds its list once, when it opens.
#include "common/textlist.h"
#include <QtWidgets/QWidget>

class QPushButton;
class QTableView;

class ZorvikExportWindow : public QWidget {
    Q_OBJECT
public:
    TextListModel model;
    QTableView* listP = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdIzlaz = nullptr;

    // "Izvoz u Excel": the name asked, blank giving "zorvikproseci".
    void cmdExcel_Click();

protected:
    ZorvikExportWindow(std::vector<TextListColumn> columns, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
    virtual void close_() = 0;
};

class frmZorvikProseci : public ZorvikExportWindow {
    Q_OBJECT
public:
    explicit frmZorvikProseci(QWidget* parent = nullptr);
    void Popuni();

protected:
    void close_() override;
};

class frmZorvikOBustave : public ZorvikExportWindow {
    Q_OBJECT
public:
    // Asks for the creditor prefix before it is shown.
    explicit frmZorvikOBustave(QWidget* parent = nullptr);
    void PopuniObustave();

protected:
    void close_() override;
};
