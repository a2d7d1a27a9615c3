/*
 * Describes the final and the advance salary calculation tables as data and deletes their rows
 * together with what hangs on them. Each table is built on first use and keeps its columns in a
 * list, plus an index from column id to place in that list. Lookups by id go through entry(),
 * which throws for a column the table lacks, so a wrong id fails before any SQL is run with it.
 * The deletions take the table's name, key and kind of deduction lines from the same description,
 * so one routine serves both tables.
 */
#include "db/calctables.h"

namespace {

// Expands the same list that makes the SalaryColumn enum, so the position of a name here equals
// its id: BRUTO has id 31 and kSalaryIds[31] is "BRUTO". A name added to the list reaches both at
// once.
#define PLATE_CALC_COLUMN_NAME(name) #name,
constexpr const char* kSalaryIds[] = {PLATE_SALARY_COLUMNS(PLATE_CALC_COLUMN_NAME)};

using S = SalaryColumn;
constexpr FieldKind Cur = FieldKind::Currency;
constexpr FieldKind Dbl = FieldKind::Double;
constexpr FieldKind Int = FieldKind::Integer;

// The pair of fields is stored in the order of SheetKind, gross at 0 and net at 1, so swapping the
// two arguments would tie the column to the wrong sheet. Leaving them out makes a column that
// exists in the table but that neither sheet fills or shows.
CalcColumn col(S id, const char* name, FieldKind kind, const char* gross = nullptr, const char* net = nullptr)
{
    return {int(id), QString::fromLatin1(name), kind, {gross, net}};
}

// The gross sheet and the net sheet's final part (the month's column).
CalcTable& obracuni()
{
    // Built once, on the first call, and kept until the program ends, so references to its names
    // stay usable. One column can hold differently named fields of the two sheets: BRUTO takes
    // txtBruto from the gross sheet and lblBrutoK from the net one. It has no II_deo, so asking
    // for that column throws. The object itself is not const, which is what allows
    // CalcTable::Rename to write to it.
    static CalcTable table(
        QStringLiteral("obracuni"), int(S::id_obracun), CalcLines::Final, true, kSalaryIds,
        {
            col(S::id_obracun, "id_obracun", FieldKind::Counter),
            col(S::ID_RADNIK, "ID_RADNIK", FieldKind::Long, "txtID_Radnik", "txtID_Radnik"),
            col(S::MEsec, "MEsec", Int, "lblMesec", "lblMesec"),
            col(S::GODINA, "GODINA", Int, "lblGodina", "lblGodina"),
            col(S::KOEFICIJENT, "KOEFICIJENT", Dbl, "txtKOeficijent", "txtKOeficijent"),
            col(S::radni_staz, "radni_staz", Int, "txtGRD", "txtGRD"),
            col(S::broj_sati, "broj_sati", Dbl, "txtRadni_Sati", "txtRadni_Sati"),
            col(S::nerad_praznik, "nerad_praznik", Dbl, "txtPreNeradPraznik"),
            col(S::cena_Rada, "cena_Rada", Cur, "txtCena_rada", "txtCena_rada"),
            col(S::osnovna_neto, "osnovna_neto", Cur, "txtONeto", "txtONeto"),
            col(S::osnovna_bruto, "osnovna_bruto", Cur, "txtOBruto", "lblObrutoK"),
            col(S::produzeni_rad_s, "produzeni_rad_s", Dbl, "txtSatiProduzeni", "txtSatiProduzeni"),
            col(S::produzeni_rad_i, "produzeni_rad_i", Cur, "txtZProduzeni", "lblZProduzeniK"),
            col(S::nocni_rad_s, "nocni_rad_s", Dbl, "txtSatiNocni", "txtSatiNocni"),
            col(S::nocni_rad_i, "nocni_rad_i", Cur, "txtZNocni", "lblZNocniK"),
            col(S::rad_na_praznik_s, "rad_na_praznik_s", Dbl, "txtsatiPraznik", "txtsatiPraznik"),
            col(S::rad_na_praznik_i, "rad_na_praznik_i", Cur, "txtZPraznik", "lblZPraznikK"),
            col(S::rad_nedeljom_s, "rad_nedeljom_s", Dbl, "txtSatiNedelja", "txtSatiNedelja"),
            col(S::rad_nedeljom_i, "rad_nedeljom_i", Cur, "txtZNedelja", "lblZNedeljaK"),
            col(S::minuli_rad, "minuli_rad", Cur, "txtZMinuli", "lblzMinuliK"),
            col(S::bolovnje65_s, "bolovnje65_s", Dbl, "txtSatiBol65", "txtSatiBol65"),
            col(S::bolovnje65_i, "bolovnje65_i", Cur, "txtBol65", "lblBol65K"),
            col(S::bolovanje100_s, "bolovanje100_s", Dbl, "txtSatiBol100", "txtSatiBol100"),
            col(S::bolovanje100_i, "bolovanje100_i", Cur, "txtBol100", "lblBol100K"),
            col(S::godisnji_s, "godisnji_s", Dbl, "txtSatiGod", "txtSatiGod"),
            col(S::godisnji_i, "godisnji_i", Cur, "txtGod", "lblGodK"),
            col(S::topli_obrok, "topli_obrok", Cur, "txtTopli", "lblTopliK"),
            col(S::regres, "regres", Cur, "txtRegres", "lblRegresK"),
            col(S::fiksna_plata, "fiksna_plata", Cur, "txtFiksna", "lblFiksnaK"),
            col(S::stimulacije, "stimulacije", Cur, "txtStimulacija", "lblStimulacijaK"),
            col(S::stimulacije_procenat, "stimulacije_procenat", Dbl, "txtStimulacijaProc", "txtProcStimulacija"),
            col(S::BRUTO, "BRUTO", Cur, "txtBruto", "lblBrutoK"),
            col(S::porez_na_zaradu, "porez_na_zaradu", Cur, "txtPZ", "lblPZK"),
            col(S::Doprinosi_PIO, "Doprinosi_PIO", Cur, "txtDPIO", "lblDPIOK"),
            col(S::Doprinosi_zo, "Doprinosi_zo", Cur, "txtDZO", "lblDZOK"),
            col(S::doprinosi_nezaposlenost, "doprinosi_nezaposlenost", Cur, "txtDNEZ", "lblDNEZK"),
            col(S::ukupno_doprinosa, "ukupno_doprinosa", Cur, "txtDUK", "lblDUKK"),
            col(S::NETO, "NETO", Cur, "txtNeto", "lblNETOK"),
            col(S::Doprinosi_PIO_F, "Doprinosi_PIO_F", Cur, "txtDPIOF", "lblDPIOFK"),
            col(S::Doprinosi_zo_F, "Doprinosi_zo_F", Cur, "txtDZOF", "lblDZOFK"),
            col(S::doprinosi_nezaposlenost_f, "doprinosi_nezaposlenost_f", Cur, "txtDNEZF", "lblDNEZFK"),
            col(S::doprinosi_ro_f, "doprinosi_ro_f", Cur, "txtDodatni1", "lblDROK"),
            col(S::doprinosi_ro_f2, "doprinosi_ro_f2", Cur, "txtDOdatni2"),
            col(S::doprinosi_ro_f3, "doprinosi_ro_f3", Cur, "txtDodatni3"),
            col(S::doprinosi_ro_f4, "doprinosi_ro_f4", Cur),
            col(S::ukupno_doprinosa_F, "ukupno_doprinosa_F", Cur, "txtDUKUF", "lblDUKUFK"),
            col(S::ukupno_obaveza, "ukupno_obaveza", Cur, "txtOBAVEZA", "lblObavezaK"),
            col(S::prosek_3_meseca, "prosek_3_meseca", Cur, "lblProsek", "txtProsek"),
            col(S::tekuci_Racun, "tekuci_Racun", FieldKind::Text, "txtTekuci"),
            col(S::na_ruke, "na_ruke", Cur, "txtNaRuke"),
            col(S::tip_obracuna, "tip_obracuna", Int, "lblTIP", "lblTIP"),
            col(S::Oslobodjenje, "Oslobodjenje", Cur, "lblPO"),
            col(S::m4dani, "m4dani", Int, "lblDani"),
            col(S::funkcijski_dodatak, "funkcijski_dodatak", Dbl, nullptr, "txtFD"),
            col(S::otezani_uslovi, "otezani_uslovi", Dbl, nullptr, "txtOU"),
            col(S::ocena_radnog_ucinka, "ocena_radnog_ucinka", Dbl, nullptr, "txtOcena"),
            col(S::dezurstvo_s, "dezurstvo_s", Dbl, nullptr, "txtSatiDezurstvo"),
            col(S::dezurstvo_i, "dezurstvo_i", Cur, nullptr, "lblZDezurstvoK"),
            col(S::pripravnost_s, "pripravnost_s", Dbl, nullptr, "txtSatiPripravnost"),
            col(S::pripravnost_i, "pripravnost_i", Cur, nullptr, "lblZPripravnostK"),
            col(S::pripravnostaktivna_s, "pripravnostaktivna_s", Dbl, nullptr, "txtSatiPripravnostAktivna"),
            col(S::pripravnostaktivna_i, "pripravnostaktivna_i", Cur, nullptr, "lblZPripravnostAktivnaK"),
            col(S::rad_nedeljomstvarno_s, "rad_nedeljomstvarno_s", Dbl, nullptr, "txtSatiNedeljaStvarno"),
            col(S::rad_nedeljomstvarno_i, "rad_nedeljomstvarno_i", Cur, nullptr, "lblZNEdeljaStvarnoK"),
            // The years of service again, as every posting writes them; a row reads them from radni_staz.
            col(S::god_staza, "god_staza", Int, "txtGRD", "txtGRD"),
            col(S::placeno_odsustvo_s, "placeno_odsustvo_s", Dbl, nullptr, "txtSAtiODsustvo"),
            col(S::placeno_odsustvo_i, "placeno_odsustvo_i", Cur, nullptr, "lblZOdsustvoK"),
            col(S::odvojeni, "odvojeni", Cur, nullptr, "lblOdvojeniK"),
            col(S::stimulacije_uredba, "stimulacije_uredba", Cur, nullptr, "lblUredbaK"),
            col(S::stimulacije_procenat_uredba, "stimulacije_procenat_uredba", Dbl, nullptr, "txtProcUredba"),
            col(S::solidarni_porez, "solidarni_porez", Cur, nullptr, "lblSolidarniK"),
            col(S::osnovica_doprinosa, "osnovica_doprinosa", Cur, nullptr, "txtOsnovica"),
            col(S::razlika_do_min, "razlika_do_min", Cur, nullptr, "txtRazlikaDoMin"),
            col(S::ukradni_staz, "ukradni_staz", Int, nullptr, "txtGrd2"),
            col(S::minuli_do19, "minuli_do19", Cur),
            col(S::minuli_od19, "minuli_od19", Cur),
        });
    return table;
}

// The net sheet's advance (the boxes).
CalcTable& akontacijaObracuni()
{
    // The gross field is null throughout, since only the net sheet has an advance. Where the final
    // table names the net sheet's lbl...K label for an amount, this one names the box, as with
    // lblBrutoK there and txtBruto here. II_deo is the one column it has beyond the final table.
    // The false in the arguments above the list makes deleteCalculation leave
    // Obracuni_Ostale_Zarade_Veza alone for its rows.
    static CalcTable table(
        QStringLiteral("akontacija_obracuni"), int(S::id_obracun), CalcLines::Advance, false, kSalaryIds,
        {
            col(S::id_obracun, "id_obracun", FieldKind::Counter),
            col(S::ID_RADNIK, "ID_RADNIK", FieldKind::Long, nullptr, "txtID_Radnik"),
            col(S::MEsec, "MEsec", Int, nullptr, "lblMesec"),
            col(S::GODINA, "GODINA", Int, nullptr, "lblGodina"),
            col(S::KOEFICIJENT, "KOEFICIJENT", Dbl, nullptr, "txtKOeficijent"),
            col(S::radni_staz, "radni_staz", Int, nullptr, "txtGRD"),
            col(S::broj_sati, "broj_sati", Dbl, nullptr, "txtRadni_Sati"),
            col(S::nerad_praznik, "nerad_praznik", Dbl),
            col(S::cena_Rada, "cena_Rada", Cur, nullptr, "txtCena_rada"),
            col(S::osnovna_neto, "osnovna_neto", Cur, nullptr, "txtONeto"),
            col(S::osnovna_bruto, "osnovna_bruto", Cur, nullptr, "txtOBruto"),
            col(S::produzeni_rad_s, "produzeni_rad_s", Dbl, nullptr, "txtSatiProduzeni"),
            col(S::produzeni_rad_i, "produzeni_rad_i", Cur, nullptr, "txtZProduzeni"),
            col(S::nocni_rad_s, "nocni_rad_s", Dbl, nullptr, "txtSatiNocni"),
            col(S::nocni_rad_i, "nocni_rad_i", Cur, nullptr, "txtZNocni"),
            col(S::rad_na_praznik_s, "rad_na_praznik_s", Dbl, nullptr, "txtsatiPraznik"),
            col(S::rad_na_praznik_i, "rad_na_praznik_i", Cur, nullptr, "txtZPraznik"),
            col(S::rad_nedeljom_s, "rad_nedeljom_s", Dbl, nullptr, "txtSatiNedelja"),
            col(S::rad_nedeljom_i, "rad_nedeljom_i", Cur, nullptr, "txtZNedelja"),
            col(S::minuli_rad, "minuli_rad", Cur, nullptr, "txtZMinuli"),
            col(S::bolovnje65_s, "bolovnje65_s", Dbl, nullptr, "txtSatiBol65"),
            col(S::bolovnje65_i, "bolovnje65_i", Cur, nullptr, "txtBol65"),
            col(S::bolovanje100_s, "bolovanje100_s", Dbl, nullptr, "txtSatiBol100"),
            col(S::bolovanje100_i, "bolovanje100_i", Cur, nullptr, "txtBol100"),
            col(S::godisnji_s, "godisnji_s", Dbl, nullptr, "txtSatiGod"),
            col(S::godisnji_i, "godisnji_i", Cur, nullptr, "txtGod"),
            col(S::topli_obrok, "topli_obrok", Cur, nullptr, "txtTopli"),
            col(S::regres, "regres", Cur, nullptr, "txtRegres"),
            col(S::fiksna_plata, "fiksna_plata", Cur, nullptr, "txtFiksna"),
            col(S::stimulacije, "stimulacije", Cur, nullptr, "txtStimulacija"),
            col(S::stimulacije_procenat, "stimulacije_procenat", Dbl, nullptr, "txtProcStimulacija"),
            col(S::BRUTO, "BRUTO", Cur, nullptr, "txtBruto"),
            col(S::porez_na_zaradu, "porez_na_zaradu", Cur, nullptr, "txtPZ"),
            col(S::Doprinosi_PIO, "Doprinosi_PIO", Cur, nullptr, "txtDPIO"),
            col(S::Doprinosi_zo, "Doprinosi_zo", Cur, nullptr, "txtDZO"),
            col(S::doprinosi_nezaposlenost, "doprinosi_nezaposlenost", Cur, nullptr, "txtDNEZ"),
            col(S::ukupno_doprinosa, "ukupno_doprinosa", Cur, nullptr, "txtDUK"),
            col(S::NETO, "NETO", Cur, nullptr, "txtNeto"),
            col(S::Doprinosi_PIO_F, "Doprinosi_PIO_F", Cur, nullptr, "txtDPIOF"),
            col(S::Doprinosi_zo_F, "Doprinosi_zo_F", Cur, nullptr, "txtDZOF"),
            col(S::doprinosi_nezaposlenost_f, "doprinosi_nezaposlenost_f", Cur, nullptr, "txtDNEZF"),
            col(S::doprinosi_ro_f, "doprinosi_ro_f", Cur, nullptr, "txtDRO"),
            col(S::doprinosi_ro_f2, "doprinosi_ro_f2", Cur),
            col(S::doprinosi_ro_f3, "doprinosi_ro_f3", Cur),
            col(S::doprinosi_ro_f4, "doprinosi_ro_f4", Cur),
            col(S::ukupno_doprinosa_F, "ukupno_doprinosa_F", Cur, nullptr, "txtDUKUF"),
            col(S::ukupno_obaveza, "ukupno_obaveza", Cur, nullptr, "txtOBAVEZA"),
            col(S::prosek_3_meseca, "prosek_3_meseca", Cur, nullptr, "txtProsek"),
            col(S::tekuci_Racun, "tekuci_Racun", FieldKind::Text),
            col(S::na_ruke, "na_ruke", Cur),
            col(S::tip_obracuna, "tip_obracuna", Int, nullptr, "lblTIP"),
            col(S::Oslobodjenje, "Oslobodjenje", Cur),
            col(S::m4dani, "m4dani", Int),
            col(S::funkcijski_dodatak, "funkcijski_dodatak", Dbl, nullptr, "txtFD"),
            col(S::otezani_uslovi, "otezani_uslovi", Dbl, nullptr, "txtOU"),
            col(S::ocena_radnog_ucinka, "ocena_radnog_ucinka", Dbl, nullptr, "txtOcena"),
            col(S::dezurstvo_s, "dezurstvo_s", Dbl, nullptr, "txtSatiDezurstvo"),
            col(S::dezurstvo_i, "dezurstvo_i", Cur, nullptr, "txtZDezurstvo"),
            col(S::pripravnost_s, "pripravnost_s", Dbl, nullptr, "txtSatiPripravnost"),
            col(S::pripravnost_i, "pripravnost_i", Cur, nullptr, "txtZPripravnost"),
            col(S::pripravnostaktivna_s, "pripravnostaktivna_s", Dbl, nullptr, "txtSatiPripravnostAktivna"),
            col(S::pripravnostaktivna_i, "pripravnostaktivna_i", Cur, nullptr, "txtZPripravnostAktivna"),
            col(S::rad_nedeljomstvarno_s, "rad_nedeljomstvarno_s", Dbl, nullptr, "txtSatiNedeljaStvarno"),
            col(S::rad_nedeljomstvarno_i, "rad_nedeljomstvarno_i", Cur, nullptr, "txtZNEdeljaStvarno"),
            col(S::god_staza, "god_staza", Int, nullptr, "txtGRD"),
            col(S::placeno_odsustvo_s, "placeno_odsustvo_s", Dbl, nullptr, "txtSAtiODsustvo"),
            col(S::placeno_odsustvo_i, "placeno_odsustvo_i", Cur, nullptr, "txtZOdsustvo"),
            col(S::odvojeni, "odvojeni", Cur, nullptr, "txtOdvojeni"),
            col(S::stimulacije_uredba, "stimulacije_uredba", Cur, nullptr, "txtUredba"),
            col(S::stimulacije_procenat_uredba, "stimulacije_procenat_uredba", Dbl, nullptr, "txtProcUredba"),
            col(S::solidarni_porez, "solidarni_porez", Cur, nullptr, "txtSolidarni"),
            col(S::osnovica_doprinosa, "osnovica_doprinosa", Cur, nullptr, "txtOsnovica"),
            col(S::razlika_do_min, "razlika_do_min", Cur),
            col(S::ukradni_staz, "ukradni_staz", Int),
            col(S::minuli_do19, "minuli_do19", Cur),
            col(S::minuli_od19, "minuli_od19", Cur),
            col(S::II_deo, "II_deo", Cur, nullptr, "txtIIDeo"),
        });
    return table;
}

}  // namespace

// The index gets one slot for each id of the family, all -1 at first, so an id without a column is
// told apart from one at place 0. The table keeps a view of idNames and not a copy, so the array
// behind it must outlive the table; kSalaryIds is static and does.
CalcTable::CalcTable(QString name, int key, CalcLines lines, bool linksAdvances, std::span<const char* const> idNames,
                     std::initializer_list<CalcColumn> columns)
    : name_(std::move(name)), key_(key), lines_(lines), linksAdvances_(linksAdvances), idNames_(idNames),
      columns_(columns), positions_(idNames.size(), -1)
{
    // Each column's id must be below the number of names, as the slot is written without a check.
    // If an id came twice, the later column would win. II_deo has id 76: in the advance table its
    // slot becomes 76, in the final table it stays -1 and has(76) is false.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        positions_[std::size_t(columns_[i].id)] = int(i);
}

// The single way from an id to its column; the name, the kind, the key and Rename go through it,
// so they fail alike on a missing column.
const CalcColumn& CalcTable::entry(int id) const
{
    if (!has(id)) {
        // An id within the family is reported by name, as in "obracuni has no column II_deo"; one
        // outside it has no name to look up, so its number is shown.
        const QString column = id >= 0 && id < int(idNames_.size()) ? QString::fromLatin1(idNames_[std::size_t(id)])
                                                                      : QString::number(id);
        throw DbError(DbError::ItemNotFound, QStringLiteral("%1 has no column %2").arg(name_, column));
    }
    // has() has already ruled out a negative id, one past the end and an empty slot, so both
    // lookups stay in range.
    return columns_[std::size_t(positions_[std::size_t(id)])];
}

// Returns a reference to the stored name, not a copy, so a reference held by a caller changes
// while a Rename of that column lives.
const QString& CalcTable::column(int id) const
{
    return entry(id).name;
}

FieldKind CalcTable::kind(SalaryColumn id) const
{
    return entry(int(id)).kind;
}

// MEsec and GODINA give "MEsec, GODINA". A column the table lacks throws, so no shortened list
// comes back; an empty list of ids gives an empty string.
QString CalcTable::columnList(std::initializer_list<SalaryColumn> ids) const
{
    QStringList names;
    for (const SalaryColumn id : ids)
        names << column(id);
    return names.join(QStringLiteral(", "));
}

// Casting const away is allowed because the table objects are created non-const. name_ is declared
// before old_ in the class, so the reference is bound before the old name is copied through it;
// swapping the declarations would read an unbound reference. If the table lacks the id, entry()
// throws before anything has changed.
CalcTable::Rename::Rename(const CalcTable& table, int id, const QString& name)
    : name_(const_cast<CalcColumn&>(table.entry(id)).name), old_(name_)
{
    // Changes only the text, not the id or the index, so lookups by id still find the column and
    // return the new name. Since the tables are shared, the whole program sees it until the object
    // is destroyed.
    name_ = name;
}

// Two renames of the same column must end in reverse order, as nested scopes do; otherwise the
// later one would put back the other's temporary name.
CalcTable::Rename::~Rename()
{
    name_ = old_;
}

// Hands the shared table out as const, so callers can't alter it except through Rename. The first
// call builds it.
const CalcTable& obracuniTable()
{
    return obracuni();
}

const CalcTable& akontacijaObracuniTable()
{
    return akontacijaObracuni();
}

// A line with a NULL akontacija counts as a final one: IFNULL turns it into 0, while NULL <> 0 is
// not true in SQL, so the advance condition passes it over. CalcLines::None would also get the
// final condition, so callers must rule it out first, as deleteCalculationLines does.
QString calculationLinesPart(CalcLines lines)
{
    return lines == CalcLines::Advance ? QStringLiteral("akontacija <> 0") : QStringLiteral("IFNULL(akontacija, 0) = 0");
}

// The id alone doesn't say which table a line belongs to, because the two tables count their rows
// separately. If both have a row 7, deleting the advance's lines must leave those of the final
// calculation in place, and the part condition sees to that. It opens no transaction of its own,
// so a caller that goes on to delete more has to hold one, as deleteCalculation does.
void deleteCalculationLines(Database& db, const CalcTable& table, qint64 id)
{
    // A table without deduction lines must stop here, or the condition for final lines would
    // remove those of an unrelated calculation with the same id.
    if (table.lines() == CalcLines::None)
        return;
    db.execute(QStringLiteral("DELETE FROM obracun_obustava WHERE id_obracun = ? AND ")
                   + calculationLinesPart(table.lines()),
               {id});
}

// Works for either table, since the table's description decides which lines go and whether links
// are removed.
bool deleteCalculation(Database& db, const CalcTable& table, qint64 id)
{
    // Opened before the check, so the look at the row and the deletions belong to one unit of
    // work. Leaving early or by a thrown DbError skips commit(), and then none of the deletions is
    // kept.
    Transaction t(db);
    const QString where = QStringLiteral(" WHERE %1 = ?").arg(table.key());
    // SELECT 1 gives a value whenever the row exists, whatever its columns hold, so an invalid
    // result means there is no such row. Returning here also leaves lines or links that carry the
    // id without a calculation row untouched.
    if (!db.queryValue(QStringLiteral("SELECT 1 FROM ") + table.name() + where, {id}).isValid())
        return false;
    deleteCalculationLines(db, table, id);
    // Only the final table is declared with links. Running this for an advance would cut the links
    // of a final calculation that happens to have the same id.
    if (table.linksAdvances())
        db.execute(QStringLiteral("DELETE FROM Obracuni_Ostale_Zarade_Veza WHERE id_obracun = ?"), {id});
    // The row goes last, after the lines and links that refer to its id.
    db.execute(QStringLiteral("DELETE FROM ") + table.name() + where, {id});
    t.commit();
    return true;
}
