-- Yearly incomes carried over from the older program, per person and row;
-- the rows are put here from elsewhere and only the annual return reads them.
CREATE TABLE ostalestariprogram (
  ime      TEXT(50) COLLATE NOCASE,
  prezime  TEXT(50) COLLATE NOCASE,
  pime     TEXT(100) COLLATE NOCASE,
  matbroj  TEXT(50) COLLATE NOCASE,
  B        DOUBLE,
  OZ       DOUBLE,
  p2       DOUBLE,
  p3       DOUBLE,
  p4       DOUBLE,
  p5       DOUBLE
);
