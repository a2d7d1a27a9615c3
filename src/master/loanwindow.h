#pragma once
// The loan window as the windows that open it reach it: they hand it the
// text of their employee box, or the key of a loan row to edit.
#include <QtCore/QtGlobal>

class QString;

class LoanWindow {
public:
    virtual ~LoanWindow() = default;
    // Written into its employee box unchanged; the box looks the employee up.
    virtual void setEmployeeText(const QString& text) = 0;
    // A non-zero obustave_radnici.id_or loads that loan for updating.
    virtual void setLblID(qint32 idOr) = 0;
};
