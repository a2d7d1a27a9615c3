-- The M-4 pension-insurance data of a year: one row per person collected
-- from one or more firms' calculations and corrected by hand. A save
-- replaces every row of its year; nothing is keyed, since rows typed or
-- collected twice may repeat an employee number or a JMBG.
CREATE TABLE m4 (
  godina         SHORT_INT,
  id_radnik      LONG_INT,
  JMBG           TEXT(50) COLLATE NOCASE,
  prezime_i_ime  TEXT(255) COLLATE NOCASE,
  Meseci         SHORT_INT,
  Dani           SHORT_INT,
  BRUTO          CURRENCY_REAL,
  PIO            CURRENCY_REAL,
  bol_bruto      CURRENCY_REAL,
  bol_pio        CURRENCY_REAL
);
CREATE INDEX m4_godina ON m4 (godina);
