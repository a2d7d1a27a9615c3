-- The company database tardralen.mdb of a firm folder. Another program keeps
-- it; this program reads the company data `podaci` (first record) for the
-- payer's address line, the client flag and the letterhead. The template in
-- prazna/ only gives a new firm an empty database of that shape.
-- Column types: see platform/database.h.

CREATE TABLE podaci (
  naziv TEXT(100) COLLATE NOCASE,
  ADRESA TEXT(100) COLLATE NOCASE,
  grad TEXT(50) COLLATE NOCASE,
  maticni TEXT(20) COLLATE NOCASE,
  registracioni TEXT(20) COLLATE NOCASE,
  sifra TEXT(20) COLLATE NOCASE,
  PIB TEXT(20) COLLATE NOCASE,
  pdv TEXT(20) COLLATE NOCASE,
  ziroracun TEXT(50) COLLATE NOCASE,
  banka TEXT(100) COLLATE NOCASE,
  vlasnik TEXT(100) COLLATE NOCASE,
  telefon TEXT(50) COLLATE NOCASE,
  JMBG TEXT(13) COLLATE NOCASE
);

-- The ledger of the firm's bookkeeping program, as far as the journal posting
-- reads and writes it. `k2_kontrol`.`KNJIZENJE2` other than 0 selects the K2
-- ledger (`k2_glavna_knjiga`, its journals and chart in TvSheme2.mdb); else
-- the general ledger (`NalogZaKnjizenje_opsti`, journals `NalogZaKnjizenje`,
-- chart `konto`).
CREATE TABLE k2_kontrol (
  KNJIZENJE2 LONG_INT
);

CREATE TABLE NalogZaKnjizenje (
  id_nalog LONG_INT,
  Nalog    TEXT(50) COLLATE NOCASE,
  Opis     TEXT(255) COLLATE NOCASE
);

CREATE TABLE konto (
  konto TEXT(20) COLLATE NOCASE,
  Opis  TEXT(255) COLLATE NOCASE
);

CREATE TABLE NalogZaKnjizenje_opsti (
  id_tip_naloga    LONG_INT,
  konto            TEXT(20) COLLATE NOCASE,
  analitika        TEXT(10) COLLATE NOCASE,
  id_nalog         LONG_INT,
  Nalog            TEXT(50) COLLATE NOCASE,
  podnalog         LONG_INT,
  Opis             TEXT(255) COLLATE NOCASE,
  duguje           DOUBLE,
  potrazuje        DOUBLE,
  Datum            DATE_TEXT,
  opis_konta       TEXT(255) COLLATE NOCASE,
  pocetno_stanje   YESNO_INT,
  kartica_klijenta YESNO_INT,
  brojdokumenta    TEXT(50) COLLATE NOCASE,
  KURSEVRA         DOUBLE,
  Dugujeeur        DOUBLE,
  potrazujeeur     DOUBLE
);

CREATE TABLE k2_glavna_knjiga (
  konto          TEXT(20) COLLATE NOCASE,
  analitika      LONG_INT,
  ceokonto       TEXT(20) COLLATE NOCASE,
  id_nalog       LONG_INT,
  Nalog          TEXT(255) COLLATE NOCASE,
  podnalog       TEXT(10) COLLATE NOCASE,
  Opis           TEXT(255) COLLATE NOCASE,
  opis_konta     TEXT(255) COLLATE NOCASE,
  duguje         DOUBLE,
  potrazuje      DOUBLE,
  Datum          DATE_TEXT,
  pocetno_stanje YESNO_INT,
  id_dokument    LONG_INT,
  tip_dokument   LONG_INT
);

-- The firm's own bank accounts; the other-income order windows offer them
-- as payer accounts.
CREATE TABLE Banke (
  ID_BAnka INTEGER PRIMARY KEY AUTOINCREMENT,
  Naziv TEXT(100) COLLATE NOCASE,
  Podrazumevana YESNO_INT DEFAULT 0,
  Racun TEXT(50) COLLATE NOCASE
);
