-- One file of the template payroll database's schema (see schema_plate.sql).
-- Column types: see platform/database.h.

-- Deduction kinds (Tip 0 percentage of the net, 1 fixed amount, 2 variable
-- amount of the month) and creditor parties of loans (Tip 3). No row is ever
-- deleted; obrisana only hides a row from the lists.
CREATE TABLE obustaveproc (
  id_obustava_proc  INTEGER PRIMARY KEY AUTOINCREMENT,
  obustava          TEXT(100) COLLATE NOCASE,
  procenat          DOUBLE,
  Tip               SHORT_INT DEFAULT 0,
  tekuci_Racun      TEXT(100) COLLATE NOCASE,
  zbirno_placanje   YESNO_INT DEFAULT 0,
  obrisana          YESNO_INT DEFAULT 0,
  grad              TEXT(100) COLLATE NOCASE,
  konto             TEXT(100) COLLATE NOCASE,
  poziv             TEXT(100) COLLATE NOCASE
);

-- Payees that share one deduction kind's monthly total: procenat is the
-- payee's share as a fraction (0.3, not 30). The rows come with the database.
CREATE TABLE podobustave (
  id_obustava_proc  LONG_INT,
  obustava          TEXT(100) COLLATE NOCASE,
  procenat          DOUBLE,
  tekuci_Racun      TEXT(100) COLLATE NOCASE
);
CREATE INDEX podobustave_id_obustava_proc ON podobustave (id_obustava_proc);

-- Deductions of employees: a standing row (its kind's Tip 0 to 2) runs from
-- 2000-01-01 to 2099-12-31; a loan row (Tip 3) from the first day of its
-- first to the first day of its last instalment month. A row counts in a
-- month when POCETAK <= the month's first day <= kraj.
CREATE TABLE obustave_radnici (
  id_or           INTEGER PRIMARY KEY AUTOINCREMENT,
  id_obustava     LONG_INT,
  ID_RADNIK       LONG_INT,
  POCETAK         DATE_TEXT,
  kraj            DATE_TEXT,
  Opis            TEXT(250) COLLATE NOCASE,
  Iznos           CURRENCY_REAL,
  valuta          SHORT_INT,
  prvi_deo        CURRENCY_REAL,
  drugi_deo       CURRENCY_REAL,
  sifra_placanja  TEXT(50) COLLATE NOCASE,
  model           TEXT(50) COLLATE NOCASE,
  POziv_na_broj   TEXT(50) COLLATE NOCASE,
  ukupno_meseci   LONG_INT
);
CREATE INDEX obustave_radnici_id_radnik ON obustave_radnici (ID_RADNIK);
CREATE INDEX obustave_radnici_id_obustava ON obustave_radnici (id_obustava);

-- Loans of employees with the name of their creditor party.
CREATE VIEW qobustave_krediti AS
SELECT r.ID_RADNIK AS id_radnik, r.id_obustava AS id_obustava, p.obustava AS obustava,
       r.POCETAK AS POCETAK, r.kraj AS kraj, r.Iznos AS Iznos, r.valuta AS valuta,
       r.ukupno_meseci AS ukupno_meseci, r.id_or AS id_or,
       r.prvi_deo AS prvi_deo, r.drugi_deo AS drugi_deo
FROM obustave_radnici r INNER JOIN obustaveproc p ON p.id_obustava_proc = r.id_obustava
WHERE p.Tip = 3
ORDER BY r.POCETAK, r.id_or;

-- Deduction lines booked with advances (QPromenljiveA) and with final
-- calculations (QPromenljivek), by employee, month and kind.
CREATE VIEW QPromenljiveA AS
SELECT a.mesec AS Mesec, a.godina AS Godina, a.ID_RADNIK AS ID_RADNIK,
       o.id_obustava AS ID_Obustava, o.id_or AS id_or, o.Iznos AS Iznos,
       r.model AS model, r.POziv_na_broj AS POziv_na_broj
FROM obracun_obustava o
INNER JOIN akontacija_obracuni a ON a.id_obracun = o.id_obracun
LEFT JOIN obustave_radnici r ON r.id_or = o.id_or
WHERE o.akontacija <> 0;

CREATE VIEW QPromenljivek AS
SELECT k.mesec AS Mesec, k.godina AS Godina, k.ID_RADNIK AS ID_RADNIK,
       o.id_obustava AS ID_Obustava, o.id_or AS id_or, o.Iznos AS Iznos,
       r.model AS model, r.POziv_na_broj AS POziv_na_broj
FROM obracun_obustava o
INNER JOIN obracuni k ON k.id_obracun = o.id_obracun
LEFT JOIN obustave_radnici r ON r.id_or = o.id_or
WHERE o.akontacija = 0;
