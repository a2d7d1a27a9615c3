#pragma once
// What the recapitulation of payment accounts takes of the list it is opened
// from: a run list as it is shown, or the disability list's totals and rows.
#include "payroll/runlist.h"
#include <QtCore/QList>
#include <QtCore/QString>

enum class PaymentRecapKind { Regular, SickLeave, Maternity, Disability };

// The disability list: the captions of its choices (as RunList keeps them),
// its two total boxes as amount text and one row per employee.
struct DisabilityRecapInput {
    QString lblGodina, lblMesec, lblISplata, lblRJ;
    QString txtPorez, txtZO;
    // Stored texts: name (sub-item 1), hours (10), net compensation as amount
    // text (11), account (15).
    struct Row {
        QString ime, sati, neto, racun;
    };
    QList<Row> rows;
};
