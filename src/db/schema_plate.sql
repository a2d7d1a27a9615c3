-- The template payroll database: prazna/plate.mdb in the root data folder.
-- A firm's plate.mdb is brought up to these tables, fields, keys and saved
-- queries when its Verzija is lower. Raise Verzija with every change here.
-- Column types: see platform/database.h.

CREATE TABLE aaverzija (
  Verzija LONG_INT
);
INSERT INTO aaverzija (Verzija) VALUES (19);
