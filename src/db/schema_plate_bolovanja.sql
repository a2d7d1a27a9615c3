-- One file of the template payroll database's schema (see schema_plate.sql).
-- Column types: see platform/database.h.

-- Long leave cases: sick leave over 30 days (bolovanja) and maternity leave
-- (bolovanjaPOR). Deleted cases stay, flagged obrisano; an open case closes
-- on 31.12.2099.
CREATE TABLE bolovanja (
  id_bolovanje     INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_RADNIK        LONG_INT,
  datum_otvaranja  DATE_TEXT,
  datum_zatvaranja DATE_TEXT,
  NETO             CURRENCY_REAL,
  obrisano         YESNO_INT DEFAULT 0
);
CREATE INDEX bolovanja_id_radnik ON bolovanja (ID_RADNIK);

CREATE TABLE bolovanjaPOR (
  id_bolovanjePOR  INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_RADNIK        LONG_INT,
  datum_otvaranja  DATE_TEXT,
  datum_zatvaranja DATE_TEXT,
  NETO             CURRENCY_REAL,
  obrisano         YESNO_INT DEFAULT 0
);
CREATE INDEX bolovanjaPOR_id_radnik ON bolovanjaPOR (ID_RADNIK);

-- Employees disabled in category II or III, one row each, with the monthly
-- net compensation the employer pays them.
CREATE TABLE invalidi (
  id_invalid  INTEGER PRIMARY KEY AUTOINCREMENT,
  id_radnik   LONG_INT,
  kategorija  SHORT_INT,
  naknada     CURRENCY_REAL
);
CREATE UNIQUE INDEX invalidi_id_radnik ON invalidi (id_radnik);

-- The disability compensations: one row per employee, month and year.
CREATE TABLE invalidi_obracuni (
  id_radnik        LONG_INT NOT NULL,
  mesec            SHORT_INT NOT NULL,
  godina           SHORT_INT NOT NULL,
  broj_sati        DOUBLE,
  NETO             CURRENCY_REAL,
  uskladjeni       CURRENCY_REAL,
  porez_na_zaradu  CURRENCY_REAL,
  Doprinosi_zo_F   CURRENCY_REAL,
  BRUTO            CURRENCY_REAL,
  za_refundaciju   CURRENCY_REAL,
  tekuci_Racun     TEXT(50) COLLATE NOCASE,
  DZO_Procenat     DOUBLE,
  PRIMARY KEY (id_radnik, mesec, godina)
);

-- The recalculation check of the net-based months from November 2014 to
-- October 2015: one row per employee, four columns per month.
CREATE TABLE greska_neto (
  ID_RADNIK  LONG_INT,
  prezimeime TEXT(100) COLLATE NOCASE,
  koef1114 DOUBLE,
  neto1114 CURRENCY_REAL,
  treba1114 CURRENCY_REAL,
  razlika1114 CURRENCY_REAL,
  koef1214 DOUBLE,
  neto1214 CURRENCY_REAL,
  treba1214 CURRENCY_REAL,
  razlika1214 CURRENCY_REAL,
  koef115 DOUBLE,
  neto115 CURRENCY_REAL,
  treba115 CURRENCY_REAL,
  razlika115 CURRENCY_REAL,
  koef215 DOUBLE,
  neto215 CURRENCY_REAL,
  treba215 CURRENCY_REAL,
  razlika215 CURRENCY_REAL,
  koef315 DOUBLE,
  neto315 CURRENCY_REAL,
  treba315 CURRENCY_REAL,
  razlika315 CURRENCY_REAL,
  koef415 DOUBLE,
  neto415 CURRENCY_REAL,
  treba415 CURRENCY_REAL,
  razlika415 CURRENCY_REAL,
  koef515 DOUBLE,
  neto515 CURRENCY_REAL,
  treba515 CURRENCY_REAL,
  razlika515 CURRENCY_REAL,
  koef615 DOUBLE,
  neto615 CURRENCY_REAL,
  treba615 CURRENCY_REAL,
  razlika615 CURRENCY_REAL,
  koef715 DOUBLE,
  neto715 CURRENCY_REAL,
  treba715 CURRENCY_REAL,
  razlika715 CURRENCY_REAL,
  koef815 DOUBLE,
  neto815 CURRENCY_REAL,
  treba815 CURRENCY_REAL,
  razlika815 CURRENCY_REAL,
  koef915 DOUBLE,
  neto915 CURRENCY_REAL,
  treba915 CURRENCY_REAL,
  razlika915 CURRENCY_REAL,
  koef1015 DOUBLE,
  neto1015 CURRENCY_REAL,
  treba1015 CURRENCY_REAL,
  razlika1015 CURRENCY_REAL
);
