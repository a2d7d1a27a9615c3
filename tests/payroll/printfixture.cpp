/*
 * Supplies print tests with input data and reads back what the recorder captured. A test fills the
 * fields of the fake run list; showAll or showMonth filters its month into shown rows and totals,
 * and runList packs these into the object handed to the print code. The fixture opens the recorder
 * after the database and passes its settings on through context. The row helpers all end in
 * insert, which returns the new id for rows that refer to it. After printing, the text functions
 * search the recording and expectGolden compares it as a whole.
 */
#include "printfixture.h"
#include "goldenlayout.h"
#include "app/programstate.h"
#include "platform/numbers.h"
#include <cmath>

Cells listRow(int id, const QString& prezime, const QString& ime, int unit, const std::map<int, QString>& cells)
{
    Cells row(75);
    row[0] = QString::number(id);
    row[1] = prezime + QLatin1Char(' ') + ime;
    row[37] = prezime;
    row[38] = ime;
    row[42] = QString::number(unit);
    // Applied last, so a key such as 42 replaces the unit set above. Keys index the row unchecked
    // and must lie in 0 to 74.
    for (const auto& [c, v] : cells)
        row[std::size_t(c)] = v;
    return row;
}

// One list_ is refilled on each call, so a reference kept from an earlier call changes with the
// next. A field set after the call stays unseen until runList runs again.
const RunList& FakeRunList::runList() const
{
    auto rowsOf = [](const std::vector<Cells>& cells) {
        std::vector<TextListRow> rows;
        for (const Cells& c : cells)
            rows.push_back({c});
        return rows;
    };
    list_.listSpisak->setRows(rowsOf(shown));
    list_.listSpisak->setSelectedRow(selected);
    list_.listPRE->setRows(rowsOf(owner));
    list_.imaPreduzetnika = ownerShown;
    list_.lblMesec = mesec;
    list_.lblGodina = godina;
    list_.lblISplata = isplata;
    list_.lblRJ = rj;
    list_.rates = rateLabels;
    list_.totals = totalBoxes;
    return list_;
}

RunListModel& FakeRunList::auxiliaryList(int)
{
    throw std::logic_error("the printouts read no auxiliary list");
}

void FakeRunList::selectRJ(int index)
{
    EXPECT_FALSE(closed) << "a closed window was touched";
    rjIndex = index;
}

void FakeRunList::showAll()
{
    // The unit is the number that opens the combo text: "0 - Sve radne jedinice" gives 0, which
    // keeps every row, while a text opening with 3 keeps the rows whose column 42 reads 3.
    const int unit = int(readNumber(units.value(rjIndex)));
    shown.clear();
    Money neto, bruto;
    for (const Cells& row : month) {
        if (unit == 0 || readNumber(row[42]) == unit) {
            shown.push_back(row);
            neto += readMoney(row[4]);
            bruto += readMoney(row[3]);
        }
    }
    rj = units.value(rjIndex);
    // Just these three boxes follow the rows, with the net also used as the payable sum. Other
    // boxes keep what the test put in them.
    totalBoxes.txtNeto = neto;
    totalBoxes.txtBruto = bruto;
    totalBoxes.txtZaIsplatu = neto;
}

bool FakeRunList::showMonth(const QString& m, const QString& g, const QString& i)
{
    EXPECT_FALSE(closed) << "a closed window was touched";
    showings.push_back({m, g, i, QString::number(rjIndex)});
    // The request is recorded first, so closeAt counts from 1 and includes the showing that fails.
    // With closeAt 2, the second call returns false and leaves the labels and rows of the first in
    // place; the default -1 never matches.
    if (int(showings.size()) == closeAt) {
        closed = true;
        return false;
    }
    mesec = m;
    godina = g;
    isplata = i;
    showAll();
    return true;
}

MonthRates sampleRates()
{
    MonthRates r;
    r.lblPZ = QStringLiteral("10");
    r.lblPIO = QStringLiteral("14");
    r.lblZO = QStringLiteral("5.15");
    r.lblNEz = QStringLiteral("0.75");
    r.lblPIOF = QStringLiteral("10");
    r.lblZOF = QStringLiteral("5.15");
    r.lblNEZF = QStringLiteral("0");
    r.lblRO = QStringLiteral("0");
    r.lblRo2 = QStringLiteral("0.5");
    r.lblRo3 = QStringLiteral("0");
    r.lblNocni = QStringLiteral("26");
    r.lblPraznik = QStringLiteral("110");
    r.lblNedelja = QStringLiteral("26");
    r.lblNedeljaStvarno = QStringLiteral("10");
    r.lblMinuli = QStringLiteral("0.4");
    r.lblDezurstvo = QStringLiteral("0");
    r.lblProduzeni = QStringLiteral("26");
    r.lblPripravnost = QStringLiteral("0");
    r.lblDodatni1 = QStringLiteral("Komora");
    r.lblDodatni2 = QStringLiteral("Fond");
    r.lblDodatni3 = QStringLiteral("Ostalo");
    return r;
}

CompanyData sampleCompany()
{
    return {QStringLiteral("Preduze}e d.o.o."), QStringLiteral("Glavna 1"), QStringLiteral("Beograd"),
            QStringLiteral("1234567"), QStringLiteral("BD 1"), QStringLiteral("6201"), QStringLiteral("100200300"),
            QStringLiteral("134"), QStringLiteral("160-1-11"), QStringLiteral("Banka")};
}

void PrintTest::SetUp()
{
    PayrollDatabaseTest::SetUp();
    printed = std::make_unique<ScopedRecordingPrinter>();
    list.rateLabels = sampleRates();
}

void PrintTest::TearDown()
{
    printed.reset();
    PayrollDatabaseTest::TearDown();
}

PayrollPrintContext PrintTest::context()
{
    // Settings are copied as they stand now, so a test must change them before this call. The
    // database is passed by pointer and has to stay open while the context is in use.
    PayrollPrintContext ctx;
    ctx.plate = &db();
    ctx.podaci = sampleCompany();
    ctx.logo = logo;
    ctx.nacinObracuna = nacinObracuna;
    ctx.gNacinObracuna = gNacinObracuna;
    return ctx;
}

qint64 PrintTest::insert(const QString& table, const std::map<QString, QVariant>& values)
{
    QStringList names, marks;
    QVariantList params;
    // One pass over the map keeps names, marks and values in step. Ime and Prezime give
    // "(Ime,Prezime) VALUES (?,?)" with the values in that order. At least one value is needed for
    // a valid statement.
    for (const auto& [name, value] : values) {
        names << name;
        marks << QStringLiteral("?");
        params << value;
    }
    db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                 params);
    return db().queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

qint64 PrintTest::employee(const QString& prezime, const QString& ime, const std::map<QString, QVariant>& more)
{
    std::map<QString, QVariant> v = more;
    v[QStringLiteral("Prezime")] = prezime;
    v[QStringLiteral("Ime")] = ime;
    return insert(QStringLiteral("radnici"), v);
}

qint64 PrintTest::calculation(const QString& table, qint64 idRadnik, int mesec, int godina,
                              const std::map<QString, QVariant>& values)
{
    // The three keys overwrite entries of the same spelling in values. Map keys are case-sensitive
    // but SQL column names are not, so "Mesec" beside "MEsec" would name one column twice.
    std::map<QString, QVariant> v = values;
    v[QStringLiteral("ID_RADNIK")] = idRadnik;
    v[QStringLiteral("MEsec")] = mesec;
    v[QStringLiteral("GODINA")] = godina;
    return insert(table, v);
}

void PrintTest::deduction(qint64 idObracun, bool akontacija, const QString& kreditor, Money iznos, qint64 idOr)
{
    // The assignment must exist before the booked line, which stores its id. Its dates span 2000
    // to 2099, so it covers the months the tests use.
    if (idOr == 0)
        idOr = insert(QStringLiteral("obustave_radnici"),
                      {{QStringLiteral("POCETAK"), QStringLiteral("2000-01-01")},
                       {QStringLiteral("kraj"), QStringLiteral("2099-12-31")},
                       {QStringLiteral("Iznos"), iznos.toDouble()}});
    insert(QStringLiteral("obracun_obustava"), {{QStringLiteral("id_obracun"), idObracun},
                                               {QStringLiteral("akontacija"), akontacija ? 1 : 0},
                                               {QStringLiteral("kreditor"), kreditor},
                                               {QStringLiteral("Iznos"), iznos.toDouble()},
                                               {QStringLiteral("id_or"), idOr}});
}

std::vector<const Item*> textItems(const RecordingPrinterBackend& r, int document)
{
    // The pointers lead into the recorder's own items, so use them before the recording is cleared
    // or printed to again.
    std::vector<const Item*> out;
    for (const Item& item : r.items())
        if (item.kind == RecordingPrinterBackend::Kind::Text && (document == 0 || item.document == document))
            out.push_back(&item);
    return out;
}

const Item* text(const RecordingPrinterBackend& r, const QString& wanted, int document)
{
    for (const Item* item : textItems(r, document))
        if (item->text == wanted)
            return item;
    return nullptr;
}

double rightEnd(const Item& item)
{
    return item.x + printedWidth(item);
}

double centreOf(const Item& item)
{
    return item.x + printedWidth(item) / 2;
}

void expectGolden(const RecordingPrinterBackend& r, const QString& name)
{
    expectGoldenLayout(r, QStringLiteral(PAYROLL_GOLDEN_DIR "/") + name + QStringLiteral(".txt"));
}
