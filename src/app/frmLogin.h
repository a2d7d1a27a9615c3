#pragma once
// The login window, the program's first window: it chooses the root data
// folder, checks the operator against `operateri` and hands over to the firm
// window. While there are no operators it offers to create the first one.
#include <QtWidgets/QDialog>
#include <functional>
#include <memory>

class Database;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Recordset;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    // The login of a program start, shown; it deletes itself when it closes,
    // so nothing typed into it outlives the login. nullptr (after a message)
    // when the program cannot start.
    static frmLogin* start(std::function<void()> onLogin);

    // Chooses and prepares the root folder (gPutanja), opens firme.mdb and the
    // operators and presets this year. False, after a message, when the
    // program cannot start.
    bool load();

    // Runs after a successful login, before this window closes: the program
    // opens the firm window here.
    std::function<void()> onLogin;
    // Shows a modal dialog of this window; tests answer the dialog in place.
    std::function<void(QDialog&)> execDialog;

    // Offers the first operator while `operateri` is empty. True when one was added.
    bool offerFirstOperator();

    QLineEdit* txtKorisnicko;
    QLineEdit* txtPas;
    QLineEdit* txtGodina;
    QWidget* UpDown1;
    QToolButton* UpDown1Up;
    QToolButton* UpDown1Down;
    QPushButton* cmdOK;
    QPushButton* cmdIZlaz;
    QLabel* lblVerzija;

    // Closing by any road closes the operators and firme.mdb.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();
    void UpDown1_Change(int step);
    bool openOperators();
    void closeDatabase();

    std::unique_ptr<Database> m_firme;
    std::unique_ptr<Recordset> m_operateri;
    bool m_shown = false;
};

// The first operator: a login name and the password typed twice; the
// operator gets access to every firm.
class frmPrviOperater : public QDialog {
    Q_OBJECT
public:
    explicit frmPrviOperater(Database& firme, QWidget* parent = nullptr);

    QLineEdit* txtKorisnicko;
    QLineEdit* txtPas;
    QLineEdit* txtPas2;
    QPushButton* cmdOK;
    QPushButton* cmdIZlaz;

private:
    void cmdOK_Click();
    Database& m_firme;
};
