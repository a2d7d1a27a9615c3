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
  vlasnik TEXT(100) COLLATE NOCASE
);

-- The firm's own bank accounts; the other-income order windows offer them
-- as payer accounts.
CREATE TABLE Banke (
  ID_BAnka INTEGER PRIMARY KEY AUTOINCREMENT,
  Naziv TEXT(100) COLLATE NOCASE,
  Podrazumevana YESNO_INT DEFAULT 0,
  Racun TEXT(50) COLLATE NOCASE
);
