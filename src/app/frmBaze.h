#pragma once
// The schema upgrade of a firm's payroll database: it adds what the template
// has and the firm lacks (tables with their key, fields), replaces the saved
// queries with the template's and copies the schema version. It has no
// window; the firm window drives it.
//
// The whole upgrade runs in one transaction on the firm database, opened by
// OtvoriBaze and committed by Zavrsi, which writes the version last: a
// failure anywhere leaves the firm database as it was, with its old version,
// so the next opening tries again.
#include "platform/database.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>

class frmBaze {
public:
    // One row of the work list: something the firm database lacks.
    struct Stavka {
        QString Tabela;
        QString Polje;           // field rows only
        FieldDef def;            // field rows only: the template field
        int TabelaIliPolje = 0;  // 0 a whole table (or query), 1 one field
        int Tip() const { return def.daoType(); }
        int Vel() const { return def.daoSize(); }
        int Attrib() const { return def.attributes(); }
    };

    frmBaze();
    ~frmBaze();  // closes both databases; an upgrade not finished is rolled back
    frmBaze(const frmBaze&) = delete;
    frmBaze& operator=(const frmBaze&) = delete;

    QString lblB1;  // the template database
    QString lblB2;  // the firm database

    // Each throws DbError on the first failure; the caller reports it and
    // closes (Zatvori or the destructor), which rolls everything back.
    // Template read-only, firm read-write in a transaction; waits up to a
    // minute for another workstation's upgrade of the same firm.
    void OtvoriBaze();
    void UporediTabele();  // fills the work list with missing tables and fields
    void SrediTabele();    // adds them to the firm database
    void UporediQuery();   // notes template queries the firm lacks (read only)
    void SrediQuery();     // firm queries replaced by the template's ("~TMP" ones kept)
    void Zavrsi();         // copies the template's version and commits
    void Zatvori();

    const QList<Stavka>& listB2() const { return m_lista; }
    // The firm database, in the upgrade's transaction after OtvoriBaze.
    Database& firma() { return *m_firma; }

private:
    std::unique_ptr<Database> m_sablon;
    std::unique_ptr<Database> m_firma;
    QList<Stavka> m_lista;
    bool m_uTransakciji = false;
};
