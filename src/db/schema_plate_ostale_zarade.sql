-- Incomes paid outside the monthly salary: an order of one kind on one date
-- (tip_noz: 1-13, 99 for advances paid during the month) and the rows of its
-- payees, possibly several per payee. Amounts are currency values.
CREATE TABLE nalozi_ostale_Zarade (
  id_noz                     INTEGER PRIMARY KEY AUTOINCREMENT,
  tip_noz                    LONG_INT,
  Naziv                      TEXT(255) COLLATE NOCASE,
  Datum                      DATE_TEXT,
  neoporezivi_deo            CURRENCY_REAL,
  normirani_troskovi         DOUBLE,
  porez_zarade               DOUBLE,
  minimalna_osnovica         CURRENCY_REAL,
  racun_poreza               TEXT(50) COLLATE NOCASE,
  poziv_poreza               TEXT(50) COLLATE NOCASE,
  Doprinosi_PIO              DOUBLE,
  Doprinosi_zo               DOUBLE,
  doprinosi_nezaposlenost    DOUBLE,
  Doprinosi_PIO_F            DOUBLE,
  Doprinosi_zo_F             DOUBLE,
  doprinosi_nezaposlenost_f  DOUBLE,
  obrisan                    YESNO_INT DEFAULT 0
);

CREATE TABLE obracun_ostale_zarade (
  id_ooz              INTEGER PRIMARY KEY AUTOINCREMENT,
  id_noz              LONG_INT,
  id_radnik           LONG_INT,
  NETO                CURRENCY_REAL,
  BRUTO               CURRENCY_REAL,
  POrez_stopa         DOUBLE,
  POrez_iznos         CURRENCY_REAL,
  neoporezivi_deo     CURRENCY_REAL,
  Doprinosi_PIO       CURRENCY_REAL,
  Doprinosi_zo        CURRENCY_REAL,
  Doprinosi_nez       CURRENCY_REAL,
  Doprinosi_PIO_F     CURRENCY_REAL,
  Doprinosi_zo_F      CURRENCY_REAL,
  Doprinosi_nez_F     CURRENCY_REAL,
  ukupno_obaveza      CURRENCY_REAL,
  normirani_troskovi  CURRENCY_REAL,
  broj_sati           DOUBLE,
  broj_dana           DOUBLE,
  OSnovica_porez      CURRENCY_REAL,
  OSnovica_doprinosi  CURRENCY_REAL
);
CREATE INDEX obracun_ostale_zarade_id_noz ON obracun_ostale_zarade (id_noz);
CREATE INDEX obracun_ostale_zarade_id_radnik ON obracun_ostale_zarade (id_radnik);

-- Advances paid as other-income orders that a gross-based final calculation
-- took into account; replaced with every posting of the calculation.
CREATE TABLE Obracuni_Ostale_Zarade_Veza (
  ID_obracun  LONG_INT,
  ID_OOz      LONG_INT
);
CREATE INDEX Obracuni_Ostale_Zarade_Veza_id_obracun ON Obracuni_Ostale_Zarade_Veza (ID_obracun);
CREATE INDEX Obracuni_Ostale_Zarade_Veza_id_ooz ON Obracuni_Ostale_Zarade_Veza (ID_OOz);
