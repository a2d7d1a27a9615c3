#pragma once
// How a chosen employee reaches the window that asked for one: the register's
// picker writes into the caller's employee number box, the search into that
// box or into a window's `lblID`. The windows implement these; the register
// and the search never look for controls by name.
#include <QtCore/QtGlobal>

class QLineEdit;

// A window with an employee number box `txtID_Radnik` whose change handler
// loads the employee written into it.
class EmployeeNumberBox {
public:
    virtual ~EmployeeNumberBox() = default;
    virtual QLineEdit* txtID_Radnik() = 0;
};

// A window that takes the chosen employee through its label `lblID`.
class EmployeeIdLabel {
public:
    virtual ~EmployeeIdLabel() = default;
    virtual void setLblID(qint32 id) = 0;
};
