-- One file of the template payroll database's schema (see schema_plate.sql).
-- Column types: see platform/database.h.

-- One row per employee. A row is never soft-deleted. Dates are ISO text;
-- datum_odjave is 2099-12-31 while the employee is active. The yes/no flags
-- and Kontrolni read as No and 0 for a row that never had them set.
CREATE TABLE radnici (
  id_radnik            INTEGER PRIMARY KEY AUTOINCREMENT,
  Prezime              TEXT(50) COLLATE NOCASE,
  Ime                  TEXT(50) COLLATE NOCASE,
  JMBG                 TEXT(13) COLLATE NOCASE,
  lbo                  TEXT(20) COLLATE NOCASE,
  licna_karta          TEXT(50) COLLATE NOCASE,
  ADRESA               TEXT(100) COLLATE NOCASE,
  telefon              TEXT(50) COLLATE NOCASE,
  sifra_opstine        LONG_INT DEFAULT 0,
  radno_mesto          TEXT(255) COLLATE NOCASE,
  id_rj                LONG_INT DEFAULT 0,
  KOEFICIJENT          DOUBLE,
  funkcijski_dodatak   DOUBLE,
  otezani_uslovi       DOUBLE,
  sss                  TEXT(20) COLLATE NOCASE,
  NETO                 CURRENCY_REAL,
  platni_razred        SHORT_INT DEFAULT 0,
  Datum                DATE_TEXT,
  pg                   SHORT_INT,
  Pm                   SHORT_INT,
  Pd                   SHORT_INT,
  na_odredjeno         YESNO_INT DEFAULT 0,
  datum_na_odredjeno   DATE_TEXT,
  broj_ugovora         TEXT(50) COLLATE NOCASE,
  aneks                TEXT(100) COLLATE NOCASE,
  tip_obracuna         SHORT_INT DEFAULT 0,
  ID_BAnka             LONG_INT DEFAULT 0,
  tekuci_Racun         TEXT(200) COLLATE NOCASE,
  isplata_preko_racuna YESNO_INT DEFAULT 0,
  nije_u_ro            YESNO_INT DEFAULT 0,
  datum_odjave         DATE_TEXT,
  pol                  SHORT_INT DEFAULT 0,
  vrsta                TEXT(2) COLLATE NOCASE,
  sifra_vrste_prihoda  TEXT(9) COLLATE NOCASE,
  invalid              YESNO_INT DEFAULT 0,
  vlasnik              YESNO_INT DEFAULT 0,
  Kontrolni            LONG_INT DEFAULT 0
);

-- The occupation list: a code list that comes with the template; the program
-- never writes it. Read in the table's own order.
CREATE TABLE zanimanje (
  SIFRA     TEXT(20) COLLATE NOCASE,
  Zanimanje TEXT(255) COLLATE NOCASE
);

-- Work units; 0 in radnici.id_rj means none, so the counter starts at 1.
CREATE TABLE radne_jedinice (
  id_rj INTEGER PRIMARY KEY AUTOINCREMENT,
  Naziv TEXT(100) COLLATE NOCASE
);

-- Banks of the employees' current accounts: the net salaries of one bank's
-- employees go to tekuci_Racun in one payment.
CREATE TABLE banke (
  ID_BAnka     INTEGER PRIMARY KEY AUTOINCREMENT,
  banka        TEXT(200) COLLATE NOCASE,
  tekuci_Racun TEXT(200) COLLATE NOCASE,
  poziv        TEXT(200) COLLATE NOCASE
);
