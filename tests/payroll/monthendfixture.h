#pragma once
// A run list built by hand (rows of 75 cells set by column) over the
// fixture's payroll database, and a PPP-PD window stand-in that records
// what a fill does.
#include "master/pppdfiller.h"
#include "payroll/runlist.h"
#include "runlistfixture.h"
#include <map>

class MonthEndTest : public RunListTest {
protected:
    // A run list shown for `mesec` (a month choice), `godina` and `isplata`.
    static std::unique_ptr<RunList> shown(const QString& mesec, const QString& godina, const QString& isplata,
                                          int nacin = 0)
    {
        auto list = std::make_unique<RunList>(nacin);
        list->lblMesec = mesec;
        list->lblGodina = godina;
        list->lblISplata = isplata;
        list->lblRJ = QStringLiteral("0 - Sve radne jedinice");
        return list;
    }

    static RunListModel::Row row(const std::map<int, QString>& cells, int columns = kSpisakColumns)
    {
        RunListModel::Row r;
        r.cells.assign(size_t(columns), QString());
        for (const auto& [c, text] : cells)
            r.cells[size_t(c)] = text;
        return r;
    }
};

class RecordingFiller : public PPPPDFiller {
public:
    QStringList steps;  // "Isprazni", "DodajRed", "Oznaka K"/"Oznaka A", "Period m/g", "Isplatilac", "Stikliraj"
    std::vector<QStringList> rows;
    std::vector<QStringList> shown;  // each row as the PPP-PD list shows it
    PPPPDIsplatilac isplatilac;
    int mesec = -1, godina = -1;

    void Isprazni() override
    {
        steps = QStringList{"Isprazni"};
        rows.clear();
        shown.clear();
    }
    void DodajRed(const ListCells& cells) override
    {
        steps << "DodajRed";
        QStringList c(cells.begin(), cells.end());
        while (c.size() < 25)
            c << QString();
        rows.push_back(c);
        QStringList s;
        for (const ListCell& cell : cells)
            s << cell.shown();
        shown.push_back(s);
    }
    void PostaviPeriod(int m, int g) override
    {
        steps << QStringLiteral("Period %1/%2").arg(m).arg(g);
        mesec = m;
        godina = g;
    }
    void PostaviIsplatioca(const PPPPDIsplatilac& i) override
    {
        steps << "Isplatilac";
        isplatilac = i;
    }
    void PokaziOznaku(Oznaka o) override { steps << (o == Oznaka::Konacna ? "Oznaka K" : "Oznaka A"); }
    void StiklirajSve() override { steps << "Stikliraj"; }
};
