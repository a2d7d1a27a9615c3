-- One file of the template payroll database's schema (see schema_plate.sql).
-- Column types: see platform/database.h.

-- Calculation parameters in force now; only the first record counts.
-- Rates are percentages (20 means 20 %), amounts are currency.
CREATE TABLE parametri (
  iznos_poreskog_oslobojenja CURRENCY_REAL,
  porez_zarade               DOUBLE,
  Doprinosi_PIO              DOUBLE,
  Doprinosi_zo               DOUBLE,
  doprinosi_nezaposlenost    DOUBLE,
  cena_Rada                  CURRENCY_REAL,
  regres                     CURRENCY_REAL,
  topli_obrok                CURRENCY_REAL,
  minuli_rad                 DOUBLE,
  produzeni_rad              DOUBLE,
  rad_na_praznik             DOUBLE,
  rad_nedeljom               DOUBLE,
  nocni_rad                  DOUBLE,
  minimalna_osnovica         CURRENCY_REAL,
  DEZURSTVO                  DOUBLE,
  PRIPRAVNOST                DOUBLE,
  doprinosi_ro               DOUBLE,
  placeno_odsustvo           DOUBLE,
  prosecna_ocena_RU          DOUBLE,
  Doprinosi_PIO_F            DOUBLE,
  Doprinosi_zo_F             DOUBLE,
  doprinosi_nezaposlenost_f  DOUBLE,
  minimalna_osnovna          CURRENCY_REAL,
  cena_rada_pre_umanjenja    CURRENCY_REAL,
  doprinosi_ro2              DOUBLE,
  doprinosi_ro3              DOUBLE,
  doprinosi_ro4              DOUBLE,
  Naziv_doprinosi_ro         TEXT(100) COLLATE NOCASE,
  Naziv_doprinosi_ro2        TEXT(100) COLLATE NOCASE,
  Naziv_doprinosi_ro3        TEXT(100) COLLATE NOCASE,
  Naziv_doprinosi_ro4        TEXT(100) COLLATE NOCASE,
  rad_nedeljomstvarno        DOUBLE,
  cena_rada1                 CURRENCY_REAL,
  cena_rada2                 CURRENCY_REAL,
  cena_rada3                 CURRENCY_REAL,
  cena_rada4                 CURRENCY_REAL,
  cena_rada5                 CURRENCY_REAL,
  cena_rada6                 CURRENCY_REAL,
  cena_rada7                 CURRENCY_REAL,
  cena_rada8                 CURRENCY_REAL,
  cena_rada9                 CURRENCY_REAL,
  cena_rada10                CURRENCY_REAL,
  maksimalna_osnovica        CURRENCY_REAL
);

-- One snapshot of parametri per payroll month, made the first time the month is
-- confirmed. Every parameter keeps the name it has in parametri and is read
-- and written by that name; an upgraded firm may hold them in another order.
CREATE TABLE parametri_po_mesecima (
  mesec                      LONG_INT,
  godina                     LONG_INT,
  ID_parametri_po_mesecima   INTEGER PRIMARY KEY AUTOINCREMENT,
  iznos_poreskog_oslobojenja CURRENCY_REAL,
  porez_zarade               DOUBLE,
  Doprinosi_PIO              DOUBLE,
  Doprinosi_zo               DOUBLE,
  doprinosi_nezaposlenost    DOUBLE,
  cena_Rada                  CURRENCY_REAL,
  regres                     CURRENCY_REAL,
  topli_obrok                CURRENCY_REAL,
  minuli_rad                 DOUBLE,
  produzeni_rad              DOUBLE,
  rad_na_praznik             DOUBLE,
  rad_nedeljom               DOUBLE,
  nocni_rad                  DOUBLE,
  minimalna_osnovica         CURRENCY_REAL,
  DEZURSTVO                  DOUBLE,
  PRIPRAVNOST                DOUBLE,
  doprinosi_ro               DOUBLE,
  placeno_odsustvo           DOUBLE,
  prosecna_ocena_RU          DOUBLE,
  Doprinosi_PIO_F            DOUBLE,
  Doprinosi_zo_F             DOUBLE,
  doprinosi_nezaposlenost_f  DOUBLE,
  minimalna_osnovna          CURRENCY_REAL,
  cena_rada_pre_umanjenja    CURRENCY_REAL,
  doprinosi_ro2              DOUBLE,
  doprinosi_ro3              DOUBLE,
  doprinosi_ro4              DOUBLE,
  Naziv_doprinosi_ro         TEXT(100) COLLATE NOCASE,
  Naziv_doprinosi_ro2        TEXT(100) COLLATE NOCASE,
  Naziv_doprinosi_ro3        TEXT(100) COLLATE NOCASE,
  Naziv_doprinosi_ro4        TEXT(100) COLLATE NOCASE,
  rad_nedeljomstvarno        DOUBLE,
  cena_rada1                 CURRENCY_REAL,
  cena_rada2                 CURRENCY_REAL,
  cena_rada3                 CURRENCY_REAL,
  cena_rada4                 CURRENCY_REAL,
  cena_rada5                 CURRENCY_REAL,
  cena_rada6                 CURRENCY_REAL,
  cena_rada7                 CURRENCY_REAL,
  cena_rada8                 CURRENCY_REAL,
  cena_rada9                 CURRENCY_REAL,
  cena_rada10                CURRENCY_REAL,
  maksimalna_osnovica        CURRENCY_REAL
);

-- The one-record settings and payment-account tables, kept in the one-record
-- editor. Only the first record counts; an empty table means nothing was entered.

-- Program settings: switches are 0 off, anything else on.
CREATE TABLE postavke (
  nacin_obracuna     DOUBLE,
  na_pola_meseca     DOUBLE,
  fiksni_sati        DOUBLE,
  bruto_osnovna      DOUBLE,
  solidarni_porez    DOUBLE,
  stimulacije_uredba CURRENCY_REAL,
  ukupan_minuli_rad  DOUBLE,
  x_pomeranje_nalog  CURRENCY_REAL
);

-- Exchange rates: dinars for one unit of the currency.
CREATE TABLE kurs (
  kurs_eur DOUBLE,
  kurs_chf DOUBLE,
  kurs_usd DOUBLE
);

-- Debit references of the bank and creditor payment orders.
CREATE TABLE parametri3 (
  poziv_na_broj_banke   TEXT(50) COLLATE NOCASE,
  poziv_na_broj_krediti TEXT(50) COLLATE NOCASE
);

-- Payer data of the electronic return and the Treasury batches.
CREATE TABLE podaci_ppppd (
  tip_isplatioca      LONG_INT,
  uk_radnika          LONG_INT,
  sifra_opstine       TEXT(50) COLLATE NOCASE,
  email               TEXT(100) COLLATE NOCASE,
  JIBK                TEXT(50) COLLATE NOCASE,
  sledeci_placanje    LONG_INT,
  sledeci_preuzimanje LONG_INT
);

-- Payer accounts, the firm's municipality and the payee details of the public
-- revenues of salaries: account, reference, debit reference, payment code and
-- model for each of the eight revenues.
CREATE TABLE parametri2 (
  racun_za_isplatu             TEXT(50) COLLATE NOCASE,
  racun_za_isplatu_bolovanje   TEXT(50) COLLATE NOCASE,
  racun_za_isplatu_porodiljsko TEXT(50) COLLATE NOCASE,
  poziv_zad_porodiljsko        TEXT(50) COLLATE NOCASE,
  racun_za_isplatu_ostale      TEXT(50) COLLATE NOCASE,
  opstina                      TEXT(50) COLLATE NOCASE,
  sifra_opstine                TEXT(50) COLLATE NOCASE,
  reg_broj_pio                 TEXT(50) COLLATE NOCASE,
  racun_porez_na_plate         TEXT(50) COLLATE NOCASE,
  poziv_na_broj_porez          TEXT(50) COLLATE NOCASE,
  pozivZad_porez               TEXT(50) COLLATE NOCASE,
  sifra_porez                  TEXT(50) COLLATE NOCASE,
  model_porez                  TEXT(50) COLLATE NOCASE,
  racun_pio                    TEXT(50) COLLATE NOCASE,
  poziv_na_broj_pio            TEXT(50) COLLATE NOCASE,
  pozivZad_pio                 TEXT(50) COLLATE NOCASE,
  sifra_pio                    TEXT(50) COLLATE NOCASE,
  model_pio                    TEXT(50) COLLATE NOCASE,
  racun_zo                     TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zo             TEXT(50) COLLATE NOCASE,
  pozivZad_zo                  TEXT(50) COLLATE NOCASE,
  sifra_zo                     TEXT(50) COLLATE NOCASE,
  model_zo                     TEXT(50) COLLATE NOCASE,
  racun_nezaposlenost          TEXT(50) COLLATE NOCASE,
  poziv_na_broj_nez            TEXT(50) COLLATE NOCASE,
  pozivZad_nez                 TEXT(50) COLLATE NOCASE,
  sifra_nez                    TEXT(50) COLLATE NOCASE,
  model_nez                    TEXT(50) COLLATE NOCASE,
  racun_pio_firma              TEXT(50) COLLATE NOCASE,
  poziv_na_broj_piof           TEXT(50) COLLATE NOCASE,
  pozivZad_piof                TEXT(50) COLLATE NOCASE,
  sifra_piof                   TEXT(50) COLLATE NOCASE,
  model_piof                   TEXT(50) COLLATE NOCASE,
  racun_zo_firma               TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zof            TEXT(50) COLLATE NOCASE,
  pozivZad_zof                 TEXT(50) COLLATE NOCASE,
  sifra_zof                    TEXT(50) COLLATE NOCASE,
  model_zof                    TEXT(50) COLLATE NOCASE,
  racun_nezaposlenost_firma    TEXT(50) COLLATE NOCASE,
  poziv_na_broj_nezf           TEXT(50) COLLATE NOCASE,
  pozivZad_nezf                TEXT(50) COLLATE NOCASE,
  sifra_nezf                   TEXT(50) COLLATE NOCASE,
  model_nezf                   TEXT(50) COLLATE NOCASE,
  racun_doprinosi_ro           TEXT(50) COLLATE NOCASE,
  poziv_na_broj_dro            TEXT(50) COLLATE NOCASE,
  pozivzad_dro                 TEXT(50) COLLATE NOCASE,
  sifra_dro                    TEXT(50) COLLATE NOCASE,
  model_dro                    TEXT(50) COLLATE NOCASE
);

-- The payee details of the first seven revenues for sick-leave compensations.
CREATE TABLE parametri_bolovanje (
  racun_porez_na_plate      TEXT(50) COLLATE NOCASE,
  poziv_na_broj_porez       TEXT(50) COLLATE NOCASE,
  pozivZad_porez            TEXT(50) COLLATE NOCASE,
  sifra_porez               TEXT(50) COLLATE NOCASE,
  model_porez               TEXT(50) COLLATE NOCASE,
  racun_pio                 TEXT(50) COLLATE NOCASE,
  poziv_na_broj_pio         TEXT(50) COLLATE NOCASE,
  pozivZad_pio              TEXT(50) COLLATE NOCASE,
  sifra_pio                 TEXT(50) COLLATE NOCASE,
  model_pio                 TEXT(50) COLLATE NOCASE,
  racun_zo                  TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zo          TEXT(50) COLLATE NOCASE,
  pozivZad_zo               TEXT(50) COLLATE NOCASE,
  sifra_zo                  TEXT(50) COLLATE NOCASE,
  model_zo                  TEXT(50) COLLATE NOCASE,
  racun_nezaposlenost       TEXT(50) COLLATE NOCASE,
  poziv_na_broj_nez         TEXT(50) COLLATE NOCASE,
  pozivZad_nez              TEXT(50) COLLATE NOCASE,
  sifra_nez                 TEXT(50) COLLATE NOCASE,
  model_nez                 TEXT(50) COLLATE NOCASE,
  racun_pio_firma           TEXT(50) COLLATE NOCASE,
  poziv_na_broj_piof        TEXT(50) COLLATE NOCASE,
  pozivZad_piof             TEXT(50) COLLATE NOCASE,
  sifra_piof                TEXT(50) COLLATE NOCASE,
  model_piof                TEXT(50) COLLATE NOCASE,
  racun_zo_firma            TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zof         TEXT(50) COLLATE NOCASE,
  pozivZad_zof              TEXT(50) COLLATE NOCASE,
  sifra_zof                 TEXT(50) COLLATE NOCASE,
  model_zof                 TEXT(50) COLLATE NOCASE,
  racun_nezaposlenost_firma TEXT(50) COLLATE NOCASE,
  poziv_na_broj_nezf        TEXT(50) COLLATE NOCASE,
  pozivZad_nezf             TEXT(50) COLLATE NOCASE,
  sifra_nezf                TEXT(50) COLLATE NOCASE,
  model_nezf                TEXT(50) COLLATE NOCASE
);

-- The same for maternity compensations.
CREATE TABLE parametri_porodilje (
  racun_porez_na_plate      TEXT(50) COLLATE NOCASE,
  poziv_na_broj_porez       TEXT(50) COLLATE NOCASE,
  pozivZad_porez            TEXT(50) COLLATE NOCASE,
  sifra_porez               TEXT(50) COLLATE NOCASE,
  model_porez               TEXT(50) COLLATE NOCASE,
  racun_pio                 TEXT(50) COLLATE NOCASE,
  poziv_na_broj_pio         TEXT(50) COLLATE NOCASE,
  pozivZad_pio              TEXT(50) COLLATE NOCASE,
  sifra_pio                 TEXT(50) COLLATE NOCASE,
  model_pio                 TEXT(50) COLLATE NOCASE,
  racun_zo                  TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zo          TEXT(50) COLLATE NOCASE,
  pozivZad_zo               TEXT(50) COLLATE NOCASE,
  sifra_zo                  TEXT(50) COLLATE NOCASE,
  model_zo                  TEXT(50) COLLATE NOCASE,
  racun_nezaposlenost       TEXT(50) COLLATE NOCASE,
  poziv_na_broj_nez         TEXT(50) COLLATE NOCASE,
  pozivZad_nez              TEXT(50) COLLATE NOCASE,
  sifra_nez                 TEXT(50) COLLATE NOCASE,
  model_nez                 TEXT(50) COLLATE NOCASE,
  racun_pio_firma           TEXT(50) COLLATE NOCASE,
  poziv_na_broj_piof        TEXT(50) COLLATE NOCASE,
  pozivZad_piof             TEXT(50) COLLATE NOCASE,
  sifra_piof                TEXT(50) COLLATE NOCASE,
  model_piof                TEXT(50) COLLATE NOCASE,
  racun_zo_firma            TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zof         TEXT(50) COLLATE NOCASE,
  pozivZad_zof              TEXT(50) COLLATE NOCASE,
  sifra_zof                 TEXT(50) COLLATE NOCASE,
  model_zof                 TEXT(50) COLLATE NOCASE,
  racun_nezaposlenost_firma TEXT(50) COLLATE NOCASE,
  poziv_na_broj_nezf        TEXT(50) COLLATE NOCASE,
  pozivZad_nezf             TEXT(50) COLLATE NOCASE,
  sifra_nezf                TEXT(50) COLLATE NOCASE,
  model_nezf                TEXT(50) COLLATE NOCASE
);

-- Payee details of disability compensations; the account of the employer's
-- health contribution comes from the disability control record.
CREATE TABLE parametri_invalidi (
  racun_porez_na_plate TEXT(50) COLLATE NOCASE,
  poziv_na_broj_porez  TEXT(50) COLLATE NOCASE,
  pozivZad_porez       TEXT(50) COLLATE NOCASE,
  sifra_porez          TEXT(50) COLLATE NOCASE,
  model_porez          TEXT(50) COLLATE NOCASE,
  sifra_zof            TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zof    TEXT(50) COLLATE NOCASE,
  pozivZad_zof         TEXT(50) COLLATE NOCASE,
  model_zof            TEXT(50) COLLATE NOCASE
);

-- Control values of disability compensations (the first record only): the
-- reference amounts of the refund list, the adjusted amount the calculation
-- compares each compensation with, the employer's health-contribution rate
-- on them and tekuci_zo, the payee account of that contribution.
CREATE TABLE invalidi_kontrol (
  tekuci_zo        TEXT(50) COLLATE NOCASE,
  m2003            DOUBLE,
  p2003            DOUBLE,
  zadnji_procenat  DOUBLE,
  uskladjen        DOUBLE,
  Doprinosi_zo     DOUBLE
);

-- The owner's (entrepreneur's) rates, contribution bases and payee details.
CREATE TABLE parametri_vlasnik (
  iznos_poreskog_oslobojenja CURRENCY_REAL,
  porez_zarade               DOUBLE,
  Doprinosi_PIO              DOUBLE,
  Doprinosi_zo               DOUBLE,
  doprinosi_nezaposlenost    DOUBLE,
  najniza_osnovica           CURRENCY_REAL,
  najvisa_osnovica           CURRENCY_REAL,
  racun_porez_na_plate       TEXT(50) COLLATE NOCASE,
  poziv_na_broj_porez        TEXT(50) COLLATE NOCASE,
  racun_pio                  TEXT(50) COLLATE NOCASE,
  poziv_na_broj_pio          TEXT(50) COLLATE NOCASE,
  racun_zo                   TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zo           TEXT(50) COLLATE NOCASE,
  racun_nezaposlenost        TEXT(50) COLLATE NOCASE,
  poziv_na_broj_nez          TEXT(50) COLLATE NOCASE,
  racun_pio_firma            TEXT(50) COLLATE NOCASE,
  poziv_na_broj_piof         TEXT(50) COLLATE NOCASE,
  racun_zo_firma             TEXT(50) COLLATE NOCASE,
  poziv_na_broj_zof          TEXT(50) COLLATE NOCASE,
  racun_nezaposlenost_firma  TEXT(50) COLLATE NOCASE,
  poziv_na_broj_nezf         TEXT(50) COLLATE NOCASE
);
