#pragma once
// The printer choice: the printers of the system and "PDF"; the one clicked
// becomes the printer of every later printout of this run.
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>
#include <array>

class QListWidget;
class QPushButton;

class frmStampaci : public QWidget {
    Q_OBJECT
public:
    explicit frmStampaci(QWidget* parent = nullptr);

    // Fills `listST` afresh, the current printer marked with IL1[1].
    void PopuniListu();

    QListWidget* listST;
    QPushButton* cmdIZlaz;
    // [0] any printer, [1] the current one.
    std::array<QIcon, 2> IL1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void listST_Click();
    void closeWindow();
};
