-- Municipality codes: the payroll database's code list, read in SIFRA order.
-- The template gets its rows from data/opstine.tsv when it is built; a firm's
-- empty list is filled from the template when the main window opens.
CREATE TABLE opstine (
  SIFRA LONG_INT NOT NULL,
  Naziv TEXT(50) COLLATE NOCASE,
  PRIMARY KEY (SIFRA)
);
