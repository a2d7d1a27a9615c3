#pragma once
// The Treasury batch files: the payment batch (PAY) of the payment lines and
// the commitment batch (COM) of the liability lines, the account check that
// compares the two, and the batch number the commitment batch stores.
#include "treasury/treasurylines.h"
#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

class Database;

// What both batches take of the window besides the lists.
struct BatchHeader {
    QString lblJIBK;
    QString txtJed;
    QString txtJed2;
    QString txtPodIzvor;  // the commitment batch only
    QDate danas;
};

// "<JIBK>_BE_PAY_<yyyyMMdd>_<batch>_<NN>.xml", made safe as one file name.
QString batchFileName(const BatchHeader& h, const char* kind);

// A JIBK of fewer than five characters, blanks aside, is none: the window
// asks for it when it opens, and no batch is written without it.
bool jibkMissing(const QString& jibk);
// The JIBK of the first record of podaci_ppppd, empty without one. Throws DbError.
QString storedJibk(Database& plate);

// The files' contents, line by line. Each account is written as its 18
// digits, whatever form it is stored in. Throws RefusedError, naming what to
// mend, when the batch may not be sent: when the lists are not of the last
// load, whole, for the choices shown (loadRefusal), without a JIBK
// (saying where it is set), or (PAY) with payment lines whose account is no
// account, each payee named.
QByteArray TrezorPAY(const BatchHeader& h, const TreasuryLists& lists);
QByteArray TrezorCOM(const BatchHeader& h, const TreasuryLists& lists);

// Whether a batch has anything to send: a payment line (PAY), or a liability
// line that counts whose account begins with "4" or "2" (COM). A batch
// without one is not written, and its number not stored.
bool hasPaymentLines(const TreasuryLists& lists);
bool hasCommitmentLines(const TreasuryLists& lists);

// The batch number as stored when the text is exactly six digits, the first
// not 0 (no blank, sign, point or exponent).
std::optional<qint64> batchNumber(const QString& txtJed);
// The payment batch takes an empty batch id, or a batch number as above.
bool paymentBatchIdTaken(const QString& txtJed);
// Into sledeci_placanje of the first record of podaci_ppppd (one is added
// when the table has none). Throws DbError.
void storeNextBatchNumber(Database& plate, qint64 number);

// One text per liability account whose sums differ between the payment
// lines and the liability lines that count, in ascending order of the account.
QStringList ProveriKonta(const TreasuryLists& lists);

// <base>/XML_TREZOR/<name>, the folder made when missing; written whole or
// not at all. The path written, or nothing with the reason in *error.
std::optional<QString> writeBatchFile(const QString& name, const QByteArray& contents, QString* error);
