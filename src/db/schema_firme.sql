-- Firm and operator register: firme.mdb in the root data folder.
-- Column types: see platform/database.h.

CREATE TABLE firme (
  ID_Firma INTEGER PRIMARY KEY AUTOINCREMENT,
  firma TEXT(100) COLLATE NOCASE,
  grad TEXT(50) COLLATE NOCASE,
  sd LONG_INT,
  obrisana YESNO_INT DEFAULT 0,
  CV TEXT(50) COLLATE NOCASE,
  Put TEXT(255) COLLATE NOCASE,
  BoJa TEXT(50) COLLATE NOCASE
);

-- The column pass holds only libsodium crypto_pwhash_str() output, never a password.
-- Pristup: 0 every firm, otherwise the one firm whose ID_Firma it holds.
CREATE TABLE operateri (
  ID_Operater INTEGER PRIMARY KEY AUTOINCREMENT,
  login TEXT(50) COLLATE NOCASE,
  pass TEXT(128) COLLATE NOCASE,
  Pristup SHORT_INT DEFAULT 0,
  ime TEXT(50) COLLATE NOCASE,
  prezime TEXT(50) COLLATE NOCASE,
  stampac TEXT(255) COLLATE NOCASE
);
