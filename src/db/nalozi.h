#pragma once
// The payment-order queue `nalozi`: orders written by the generations (PPP-PD
// and the writers that follow it), shown, corrected and printed by the order
// window. Every reader and writer of the queue goes through here, so the
// amount is read and written one way.
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <vector>

class Database;

namespace Nalozi {

struct Nalog {
    qint64 rowid = 0;  // 0 until written
    int broj = 0;      // the order's number in the queue
    QString nalogododavac;
    QString svrha;
    QString poverilac;
    QString sifra;
    Money iznos;
    QString racunDuznika;
    QString racunPoverioca;
    QString pozivNaBroj;
};

// The queue in the table's order. DbError naming a column the table lacks.
std::vector<Nalog> citaj(Database& plate);

// Appends the orders in one transaction, numbered on from the highest number
// kept (their own `broj` is not read); with `obrisiPrethodne` the queue is
// emptied first and they are numbered from 1. DbError; the queue is then as
// it was.
void dodaj(Database& plate, const std::vector<Nalog>& nalozi, bool obrisiPrethodne);

// Writes every field of a kept order but its number, found by its rowid.
// DbError; false when no such order is kept.
bool snimi(Database& plate, const Nalog& nalog);

}  // namespace Nalozi
