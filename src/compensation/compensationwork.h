#pragma once
// The work of the compensation window on its sheet, without widgets: the
// month's rates, the list of the month's leave cases (red until booked),
// choosing a case, the employee load, the hours, both calculations and the
// posting. Questions and reports go through the message service.
#include "calc/calculationstamp.h"
#include "compensation/compensationsheet.h"
#include "compensation/leavecases.h"
#include "platform/listcell.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>
#include <vector>

class Database;
class Recordset;

// A row of listZ: "Ime i prezime", "ID", "ID bolovanje", "NETO",
// "BolovanjeOD", "BolovanjeDO" (stored texts, the net an amount), red until
// booked; the employee and the case's net as the register holds them.
struct CompensationListRow {
    ListCells cells;
    bool red = true;
    qint32 idRadnik = 0;
    Money neto;
};

class CompensationList {
public:
    // UcitajRadnike: the kind's live cases that touch the month, coloured.
    void load(Database& db, int mesec, int godina, bool porodiljsko);
    // ObojiRadnike: black for the employees booked in the month and kind.
    void colour(Database& db, int mesec, int godina, bool porodiljsko);
    void clear() { rows_.clear(); }

    const std::vector<CompensationListRow>& rows() const { return rows_; }
    // Sorted by the column's text from now on, this load and every later one.
    void sortBy(int column);
    int sortColumn() const { return sortColumn_; }

private:
    void sort();
    std::vector<CompensationListRow> rows_;
    int sortColumn_ = -1;
};

class CompensationWork {
public:
    struct Settings {
        double fiksniSati = 0;        // postavke.fiksni_sati
        bool solidarniPorez = false;  // gSolidarniPorez
    };

    CompensationWork();
    CompensationWork(const CompensationWork&) = delete;
    CompensationWork& operator=(const CompensationWork&) = delete;

    CompensationSheet sheet;
    CompensationList list;
    Database* baza = nullptr;
    Settings settings;
    // True while the user types in txtSati (its focus): only then do the hours scale NETO.
    bool unosSati = false;

    // UcitajParametre: the month's rates, kept and shown in the labels;
    // false (reported) when the month has none.
    bool UcitajParametre(int mesec, int godina);
    // "U~itaj trenutne": the rates in force, the month's minimum base kept;
    // false (reported, rates unchanged) when parametri has no record.
    bool ucitajTrenutne();
    // Command1: fraPar shown or hidden.
    void toggleParametri() { parametriShown = !parametriShown; }
    bool parametriShown = false;
    // A double click on lblPZ: the tax rate 0 until the month's rates or
    // those in force are read again by their button or another month.
    void porezIskljucen();
    // A double click on lblOSNSati: the hour basis asked for; an answer
    // `taken` refuses (it has told the user) leaves the basis as it was.
    void unesiOsnovicuSati(const std::function<bool(Money)>& taken = {});
    // The calculations of the employee shown (without one, nothing but the
    // sentence to choose one), at the rates as stored now: the month's, or
    // those in force after "U~itaj trenutne", the tax off after its double
    // click; without them stored, their message and nothing calculated. A
    // NETO or BRUTO of 0, and a BRUTO that leaves no NETO above 0, are
    // refused naming its box (the results reset). False when nothing was
    // calculated.
    bool izNeta();
    bool izBruta();
    // Without an employee shown (his case chosen), the sentence to choose one
    // and true.
    bool noEmployee() const;

    // UcitajRadnike for the month and kind in the labels.
    void UcitajRadnike();
    // A row of the list chosen: the case labels, then the employee number.
    void chooseRow(std::size_t row);
    // The posting with its checks; true when the row was written. With an
    // employee on screen `typedNumbersTaken` (the window's boxes by the rule
    // of typed numbers) must pass before anything is read, and the results
    // must be those calculated from the hours, the amounts and the rates
    // shown, with the tax and contributions as corrected since; the row is
    // that calculation.
    bool proknjizi(const std::function<bool()>& typedNumbersTaken = {});
    // The employee and the case cleared, as after a posting.
    void clearCase();

    // The month's tax-free amount, as the last rate load read it.
    Money oslobodjenjeMeseca() const;

    // The tax and contribution boxes the user may correct after a calculation.
    static constexpr CompensationField kCorrections[] = {
        CompensationField::txtPZ,   CompensationField::txtDPIO, CompensationField::txtDZO,
        CompensationField::txtDNEZ, CompensationField::txtDPIOF, CompensationField::txtDZOF,
        CompensationField::txtDNEZF};

private:
    struct Rate {
        CompensationField label;
        Money value;
    };
    void employeeLoad();
    void hoursChanged();
    void corrected(CompensationField box);
    bool correct();
    void fillRates(const Recordset& rs, bool withMinimum);
    void showRates();
    // The month's rates, the rates in force (parametri), into the kept
    // rates; false (reported) without a row.
    bool readMonth(int mesec, int godina);
    bool readCurrent();
    // The kept rates read again from where they were read, the tax kept off.
    bool ratesAsStoredNow();
    bool employeeShown() const;
    // Runs a calculation from `input`, the kept rates shown; a result beyond
    // the money range is told and leaves the stamp failed.
    bool calculate(CompensationField input, Compensation::From from, const std::function<bool()>& calculation);
    // A calculation from `box` (typed into) left the money range: told naming
    // the box, which the posting names too until a calculation succeeds.
    void outOfRange(CompensationField box);

    CalculationStamp stamp_;
    Compensation::From from_ = Compensation::From::Nothing;
    bool failed_ = false;  // the last calculation left the money range and emptied its results
    // The correction that leaves the net of a calculation from BRUTO below 0.
    std::optional<CompensationField> netBelowZero_;
    std::vector<Rate> rates_;
    bool trenutne_ = false;   // the rates in force replace the month's
    bool bezPoreza_ = false;  // the tax switched off by hand
    bool loading_ = false;
    bool writing_ = false;
};
