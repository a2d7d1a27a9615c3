/*
 * Gives print tests a database filled with employees, work units and posted rows, a list view
 * answered from it, and a recorder in place of the printer. A test adds rows with worker, unit and
 * compensation, lists them through the fake list's show, and reads back what was drawn by text,
 * position or golden file. The list and the print context only refer to the fixture's database, so
 * neither may outlive the test. Recording runs from SetUp until printed is reset, and the lookup
 * helpers work only in that span.
 */
#pragma once
// The compensation run list as the printouts see it, listed from stored
// compensation rows, and a recording printer.
#include "compensation/compensationlist.h"
#include "compensation/compensationprint.h"
#include "compensationfixture.h"
#include "goldenlayout.h"
#include "payroll/shownlist.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtGui/QImage>
#include <memory>

using Item = RecordingPrinterBackend::Item;

// Lists the rows of bolovanja_obracuni as the window would, for the month,
// year and kind of `choice`, and each work unit of `units` on request.
class FakeCompensationList : public CompensationListView {
public:
    FakeCompensationList(Database& db, int nacinObracuna) : db_(db), list_(makeCompensationList(nacinObracuna)) {}

    CompensationChoice choice{QStringLiteral("0 - Bolovanje"), QStringLiteral("3 - Mart"), QStringLiteral("2024"),
                              QStringLiteral("0 - Kona~na"), QStringLiteral("0 - Sve radne jedinice")};
    QStringList units{QStringLiteral("0 - Sve radne jedinice")};
    std::vector<int> showings;  // the chooser entries listed by the printouts
    int closeAt = -1;           // listing this entry closes the window

    // Lists `choice` (with the unit `rj` when given).
    void show(const QString& rj = {})
    {
        // An empty rj keeps the unit of the previous call: after a listing of unit 2, a plain
        // show() lists unit 2 again.
        if (!rj.isEmpty())
            choice.rj = rj;
        showCompensations(db_, choice, *list_, nullptr);
        // Refreshed only here, so a change to choice.lblVrsta reaches shownMaternity() with the
        // next show, together with the rows.
        maternity_ = readNumber(choice.lblVrsta) != 0;
    }
    RunList& list() { return *list_; }
    void select(int row) { list_->listSpisak->setSelectedRow(row); }

    const RunList& runList() const override { return *list_; }
    bool shownMaternity() const override { return maternity_; }
    int cmbRJCount() const override { return int(units.size()); }
    bool showUnit(int index) override
    {
        // Noted before the closing check, so showings also ends with the entry that closed the
        // window, though that entry was not listed.
        showings.push_back(index);
        if (index == closeAt)
            return false;
        // An index outside units yields an empty string, which show takes as "keep the current
        // unit".
        show(units.value(index));
        return true;
    }

private:
    Database& db_;
    std::unique_ptr<RunList> list_;
    bool maternity_ = false;
};

class CompensationPrintTest : public CompensationTest {
protected:
    void SetUp() override
    {
        CompensationTest::SetUp();
        printed = std::make_unique<ScopedRecordingPrinter>();
        logo = QImage(8, 4, QImage::Format_RGB32);
        logo.fill(Qt::blue);
    }
    void TearDown() override
    {
        // The recorder goes before the base fixture is torn down. Resetting it twice does no harm,
        // so a test may already have dropped it.
        printed.reset();
        CompensationTest::TearDown();
    }

    static CompanyData company()
    {
        return {QStringLiteral("Preduze}e d.o.o."), QStringLiteral("Glavna 1"), QStringLiteral("Beograd"),
                QStringLiteral("1234567"), QStringLiteral("BD 1"), QStringLiteral("6201"),
                QStringLiteral("100200300"), QStringLiteral("134"), QStringLiteral("160-1-11"),
                QStringLiteral("Banka")};
    }
    PayrollPrintContext context(int nacinObracuna = 0)
    {
        PayrollPrintContext ctx;
        ctx.plate = &db();
        ctx.podaci = company();
        ctx.logo = logo;
        ctx.nacinObracuna = nacinObracuna;
        return ctx;
    }

    // An employee of a work unit with his job and pay grade.
    void worker(int id, const char* prezime, const char* ime, int unit, const char* racun = "160-1-11")
    {
        // The employee row must exist first: the UPDATE only fills in further columns and would
        // silently change nothing without it.
        employee(id, prezime, ime, racun);
        db().execute(QStringLiteral("UPDATE radnici SET id_rj = ?, radno_mesto = 'Referent', KOEFICIJENT = 1.5, "
                                    "funkcijski_dodatak = 2, otezani_uslovi = 3, sss = 'VSS' WHERE ID_RADNIK = ?"),
                     {unit, id});
    }
    void unit(int id, const char* naziv)
    {
        db().execute(QStringLiteral("INSERT INTO radne_jedinice (id_rj, Naziv) VALUES (?, ?)"),
                     {id, QString::fromLatin1(naziv)});
    }
    // A posted compensation of March 2024: gross `bruto`, net 70% of it,
    // tax 10% of gross less relief, contributions of fixed shares.
    void compensation(int id, double bruto, bool porodiljsko = false, const QString& racun = QStringLiteral(" 160-1-11"),
                      double solidarni = 0, double oslobodjenje = 0, double sati = 168)
    {
        // Values are bound in column order, skipping the fixed month and year. Gross 1000 without
        // relief gives tax 100, employee's contributions 140 + 50 + 10 = 200, net 700, employer's
        // contributions 170 and a total cost of 1170.
        db().execute(
            QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, broj_sati, BRUTO, "
                           "porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, ukupno_doprinosa, "
                           "Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f, ukupno_doprinosa_F, "
                           "ukupno_obaveza, NETO, Oslobodjenje, solidarni_porez, tekuci_Racun) "
                           "VALUES (?, ?, 3, 2024, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {porodiljsko ? 1 : 0, id, sati, bruto, bruto * 0.1, bruto * 0.14, bruto * 0.05, bruto * 0.01,
             bruto * 0.2, bruto * 0.11, bruto * 0.05, bruto * 0.01, bruto * 0.17, bruto * 1.17, bruto * 0.7,
             oslobodjenje, solidarni, racun});
    }

    const RecordingPrinterBackend& record() { return printed->record(); }
    // Document 0 means no filter. The pointers lead into the recorder and go stale once it is
    // cleared or reset.
    std::vector<const Item*> texts(int document = 0)
    {
        std::vector<const Item*> out;
        for (const Item& item : record().items())
            if (item.kind == RecordingPrinterBackend::Kind::Text && (document == 0 || item.document == document))
                out.push_back(&item);
        return out;
    }
    // Returns the first exact match in drawing order, or null, so the result can be tested
    // directly for presence.
    const Item* text(const QString& wanted, int document = 0)
    {
        for (const Item* item : texts(document))
            if (item->text == wanted)
                return item;
        return nullptr;
    }
    // The text items drawn at y (to 0.01 mm), of one document and page when given.
    QStringList textsAt(double y, int document = 0, int page = 0)
    {
        QStringList out;
        // Texts come in the order drawn, not sorted from left to right.
        for (const Item* item : texts(document))
            if (std::abs(item->y - y) < 0.01 && (page == 0 || item->page == page))
                out << item->text;
        return out;
    }
    static double rightEnd(const Item& item) { return item.x + printedWidth(item); }
    static double centreOf(const Item& item) { return item.x + printedWidth(item) / 2; }
    void expectGolden(const QString& name)
    {
        // COMPENSATION_GOLDEN_DIR must be a string literal, since it is joined to "/" at compile
        // time; name carries neither folder nor extension.
        expectGoldenLayout(record(), QStringLiteral(COMPENSATION_GOLDEN_DIR "/") + name + QStringLiteral(".txt"));
    }

    // Held by pointer so that a test can stop recording early and print through a real printer.
    std::unique_ptr<ScopedRecordingPrinter> printed;
    QImage logo;
};
