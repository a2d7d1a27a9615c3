-- The posting scheme of the ledger journal: 0 the firm's own accounts of
-- gk_nalog, 1 and 2 the predefined schemes. Only the first record counts.
CREATE TABLE tip_seme (
  id_tip LONG_INT
);

-- The firm's own ledger accounts, debit (D_) and credit (P_) of each journal
-- line; _F the employer's share, _R the employee's, PRED the owner's salary.
-- Only the first record counts.
CREATE TABLE gk_nalog (
  D_Neto       TEXT(8) COLLATE NOCASE,
  P_NETO       TEXT(8) COLLATE NOCASE,
  D_porez      TEXT(8) COLLATE NOCASE,
  P_porez      TEXT(8) COLLATE NOCASE,
  D_PIO_F      TEXT(8) COLLATE NOCASE,
  P_PIO_F      TEXT(8) COLLATE NOCASE,
  D_ZO_F       TEXT(8) COLLATE NOCASE,
  P_ZO_F       TEXT(8) COLLATE NOCASE,
  D_NEZ_F      TEXT(8) COLLATE NOCASE,
  P_NEZ_F      TEXT(8) COLLATE NOCASE,
  D_PIO_R      TEXT(8) COLLATE NOCASE,
  P_PIO_R      TEXT(8) COLLATE NOCASE,
  D_ZO_R       TEXT(8) COLLATE NOCASE,
  P_ZO_R       TEXT(8) COLLATE NOCASE,
  D_NEZ_R      TEXT(8) COLLATE NOCASE,
  P_NEZ_R      TEXT(8) COLLATE NOCASE,
  D_Neto_Pred  TEXT(8) COLLATE NOCASE,
  P_NETO_PRED  TEXT(8) COLLATE NOCASE,
  D_Porez_pred TEXT(8) COLLATE NOCASE,
  P_POREZ_PRED TEXT(8) COLLATE NOCASE,
  D_PIO_PRED   TEXT(8) COLLATE NOCASE,
  P_PIO_PRED   TEXT(8) COLLATE NOCASE,
  D_Zdr_PRED   TEXT(8) COLLATE NOCASE,
  P_Zdr_PRED   TEXT(8) COLLATE NOCASE,
  D_NEZ_PRED   TEXT(8) COLLATE NOCASE,
  P_NEZ_PRED   TEXT(8) COLLATE NOCASE
);

-- The account lines of the recapitulation by ledger accounts: list `tabela`
-- (1 to 6), line `Broj`, side `Strana` (0 debit, else credit). The rows come
-- with a firm's database; the program never writes them.
CREATE TABLE konta (
  tabela LONG_INT,
  Broj   LONG_INT,
  konto  TEXT(20) COLLATE NOCASE,
  Opis   TEXT(255) COLLATE NOCASE,
  Strana LONG_INT
);
