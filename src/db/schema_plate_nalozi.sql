-- The queue of payment orders: the run lists and the PPP-PD list write it,
-- the payment-order window browses, corrects and prints it. Numbers run
-- 1, 2, 3 ... without gaps.
CREATE TABLE nalozi (
  Broj             SHORT_INT NOT NULL,
  nalogododavac    TEXT(255) COLLATE NOCASE,
  SVRHA            TEXT(255) COLLATE NOCASE,
  poverilac        TEXT(255) COLLATE NOCASE,
  SIFRA            TEXT(50) COLLATE NOCASE,
  Iznos            CURRENCY_REAL,
  racun_duznika    TEXT(50) COLLATE NOCASE,
  racun_poverioca  TEXT(50) COLLATE NOCASE,
  POziv_na_broj    TEXT(50) COLLATE NOCASE,
  PRIMARY KEY (Broj)
);
