#pragma once
// The main window: the frame every child window opens in. Its load opens the
// firm's payroll and company databases for the whole run and keeps the
// program-wide records and values; closing it closes everything.
#include <QtGui/QImage>
#include <QtWidgets/QMainWindow>

class QLabel;
class QMdiArea;
class QMenu;
class QWidget;

// After the settings (`postavke`) were saved: their kept record read again and
// the program's flags derived from it anew, so the open firm works by the
// saved settings at once. Throws DbError; nothing changes without a firm.
void reloadProgramSettings();

class frmGlavni : public QMainWindow {
    Q_OBJECT
public:
    explicit frmGlavni(QWidget* parent = nullptr);
    ~frmGlavni() override;

    // The main window of this run, or nullptr when none exists.
    static frmGlavni* instance();

    // Runs the start-up steps. False only when the payroll database cannot be
    // opened: the caller then deletes the window and the program ends. Every
    // other failure is reported and the window stays usable.
    bool load();

    // The title line: firm name, " - ", city. setNatpis() takes the stored
    // (YU-ASCII) text and shows it converted; natpis() gives it back as stored,
    // which is what the readers of the line's first characters need.
    QLabel* lblNATPIS = nullptr;
    void setNatpis(const QString& stored);
    QString natpis() const;

    // The last PDF document written, named at the left of the title line:
    // it takes no room from the child windows, so a window that fits before
    // the first printout still fits after it.
    QLabel* lblPDF = nullptr;
    void showPdfWritten(const QString& file);

    // The firm's logo as read at start-up (null when the firm has none).
    const QImage& logo() const { return P1; }

    // The popup menu over the employee lists of the calculation windows.
    QMenu* mnuPopUp = nullptr;

    QMdiArea* mdiArea() const { return m_mdi; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void placeTitleLine();
    void unload();
    // Copies the template's municipality list into an empty `opstine`.
    void fillOpstine();

    QWidget* Picture1 = nullptr;
    QMdiArea* m_mdi = nullptr;
    QImage P1;
    QString m_natpis;
    QString m_pdfFile;
    bool m_unloaded = false;
};
