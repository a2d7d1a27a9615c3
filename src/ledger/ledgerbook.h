#pragma once
// The journal written into the company ledger: in the K2 mode added to
// `k2_glavna_knjiga`; in the general mode in place of the earlier lines of
// the same journal and number in `NalogZaKnjizenje_opsti`. Each posting is one
// transaction: written whole or not at all.
#include "common/textlist.h"
#include <QtCore/QDate>
#include <QtCore/QString>

class Database;

namespace Ledger {

struct Posting {
    qint64 j = 0;          // the journal
    QString nalog;         // K2: the journal's description; general: its short text
    QString opis;          // general: the journal's description
    qint64 n = 0;          // general: the journal's number
    QDate datum;           // the posting date
    QString lblMesec;      // the month text handed over by the run list
    QString lblGodina;     // its year text
};

// A standard line (listK) gives a debit and a credit row, a fixed line
// (listN, when `fixed`) one row. Throws DbError; nothing is written then.
void KnjiziK2(Database& preduzece, const TextListModel& lines, bool fixed, const Posting& p);
// Deletes the earlier rows of journal j number n, then writes the standard
// lines. Throws DbError; nothing is deleted or written then.
void KnjiziOpsti(Database& preduzece, const TextListModel& listK, const Posting& p);

}  // namespace Ledger
