/*
 * Supplies the input of the PPP-PD tests and reads back the XML they get. Rows are lists of 25
 * texts whose position decides their meaning, so the literals must keep their order.
 * structureProblems() streams through a file once with a stack of open elements and holds each
 * closed one against the containers() table through matches(). values() parses the bytes
 * separately for the texts of one element.
 */
#include "ppppdfixture.h"
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <map>

namespace ppppdtest {

QStringList row(int number, const QStringList& fromColumn1)
{
    QStringList cells{QString::number(number)};
    cells += fromColumn1;
    // Pads short lists to the full width: 16 texts give 17 cells, and 8 empty ones follow. A list
    // of more than 24 texts is not cut.
    while (cells.size() < 25)
        cells << QString();
    return cells;
}

PPPPDHeader header()
{
    PPPPDHeader h;
    h.vrstaPrijave = QStringLiteral("1 - Prijava");
    h.mesec = QStringLiteral("03 - Mart");
    h.godina = QStringLiteral("2016");
    h.datumPlacanja = QDate(2016, 3, 31);
    h.tipIsplatioca = QStringLiteral("1 - Pravno lice - nije iz buz`eta");
    h.pib = QStringLiteral("100200300");
    h.brojZaposlenih = QStringLiteral("25");
    h.maticni = QStringLiteral("07654321");
    h.naziv = QStringLiteral("Mlin & Pekara ^a~ak");
    h.sediste = QStringLiteral("016");
    h.telefon = QStringLiteral("011/123-456");
    h.ulica = QStringLiteral("Kneza Milo{a 5");
    h.email = QStringLiteral("info@mlin.rs");
    h.konacna = true;
    return h;
}

std::vector<PPPPDRow> rows()
{
    // Column 7 holds the calendar days and column 10 the gross. The ticked rows 1 and 3 give the
    // days 31 and 30.
    return {
        {row(1, {"1", "0101990710011", "Petrovi}", "Marko", "016", "101101000", "31", "184", "168", "100000.50",
                 "80000", "8000", "100000.5", "25500", "10300", "750", "1500", "0", "0", "0", "0", "60000",
                 "1000", "7"}),
         true},
        {row(2, {"1", "0202985715022", "Jovanovi}", "Ana", "016", "101101000", "31", "160", "168", "50000",
                 "40000", "4000", "50000", "12750", "5150", "375", "0", "0", "0", "0", "0", "30000", "0", "8"}),
         false},
        {row(3, {"1", "0303980720033", "[ari~", "\\or|e", "070", "101101000", "30", "168", "168", "60000",
                 "50000", "5000", "60000", "15300", "6180", "450", "0", "0", "0", "0", "0", "40000", "0", "9"}),
         true},
    };
}

std::vector<PPPPDRow> manyRows(int count)
{
    std::vector<PPPPDRow> all;
    all.reserve(size_t(count));
    // Padding to five places keeps the identifier at 13 digits up to row 99999: row 1 gets
    // 0101990700001. The gross of 1 makes a file's total equal to its number of entries.
    for (int i = 1; i <= count; ++i)
        all.push_back({row(i, {"1", QStringLiteral("01019907%1").arg(i, 5, 10, QLatin1Char('0')), "Prezime", "Ime",
                               "016", "101101000", "31", "168", "168", "1", "1", "0.1", "1", "0.25", "0.1", "0.01"}),
                       true});
    return all;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray golden(const char* name)
{
    return readFile(QStringLiteral(RETURNS_GOLDEN_DIR "/") + QString::fromLatin1(name));
}

namespace {
// Child order of the elements that hold others, by prefixed name. An element absent here is
// checked as a leaf, so a new container in the format has to be entered or structureProblems()
// reports it.
const std::map<QString, QStringList>& containers()
{
    static const std::map<QString, QStringList> all = {
        {"ns1:PodaciPoreskeDeklaracije",
         {"ns1:PodaciOPrijavi", "ns1:PodaciOIsplatiocu", "ns1:DeklarisaniPrihodi", "ns1:Ukupno"}},
        {"ns1:PodaciOPrijavi",
         {"ns1:KlijentskaOznakaDeklaracije", "ns1:VrstaPrijave", "ns1:ObracunskiPeriod", "ns1:OznakaZaKonacnu?",
          "ns1:DatumPlacanja"}},
        {"ns1:PodaciOIsplatiocu",
         {"ns1:TipIsplatioca", "ns1:PoreskiIdentifikacioniBroj", "ns1:BrojZaposlenih", "ns1:MaticniBrojisplatioca",
          "ns1:NazivPrezimeIme", "ns1:SedistePrebivaliste", "ns1:Telefon", "ns1:UlicaIBroj", "ns1:eMail"}},
        {"ns1:DeklarisaniPrihodi", {"ns1:PodaciOPrihodima*"}},
        {"ns1:PodaciOPrihodima",
         {"ns1:RedniBroj", "ns1:VrstaIdentifikatoraPrimaoca", "ns1:IdentifikatorPrimaoca", "ns1:Prezime", "ns1:Ime",
          "ns1:OznakaPrebivalista", "ns1:SVP", "ns1:BrojKalendarskihDana", "ns1:BrojEfektivnihSati",
          "ns1:MesecniFondSati", "ns1:Bruto", "ns1:OsnovicaPorez", "ns1:Porez", "ns1:OsnovicaDoprinosi", "ns1:PIO",
          "ns1:ZDR", "ns1:NEZ", "ns1:PIOBen", "ns1:DeklarisaniMFP?"}},
        {"ns1:DeklarisaniMFP", {"ns1:MFP", "ns1:MFP", "ns1:MFP", "ns1:MFP", "ns1:MFP"}},
        {"ns1:MFP", {"Oznaka", "Vrednost"}},
        {"ns1:Ukupno",
         {"ns1:Bruto", "ns1:OsnovicaPorez", "ns1:Porez", "ns1:OsnovicaDoprinosi", "ns1:PIO", "ns1:ZDR", "ns1:NEZ",
          "ns1:PIOBen"}},
    };
    return all;
}

// Whether `children` follow `pattern` ("?" at most once, "*" any number).
bool matches(const QStringList& pattern, const QStringList& children)
{
    // c is the next child not yet accounted for. Pattern A, B?, C with children A, C: A moves c to
    // 1, B? does not fit and is passed over, C moves c to 2, the end. Children A, X, C fail at C,
    // because X is still waiting.
    qsizetype c = 0;
    for (const QString& p : pattern) {
        QString name = p;
        const bool optional = name.endsWith(QLatin1Char('?'));
        const bool many = name.endsWith(QLatin1Char('*'));
        if (optional || many)
            name.chop(1);
        if (many) {
            while (c < children.size() && children[c] == name)
                ++c;
        } else if (c < children.size() && children[c] == name) {
            ++c;
        } else if (!optional) {
            return false;
        }
    }
    return c == children.size();
}
}  // namespace

QStringList structureProblems(const QByteArray& xml)
{
    QStringList problems;
    if (xml.startsWith("\xEF\xBB\xBF"))
        problems << QStringLiteral("byte-order mark");
    // With equal counts each LF has its CR before it; a single bare LF makes the counts differ by
    // one.
    if (!xml.endsWith("\r\n") || xml.count("\n") != xml.count("\r\n"))
        problems << QStringLiteral("line ends");
    QXmlStreamReader reader(xml);
    struct Open {
        QString name;
        QStringList children;
        qint64 line;
    };
    std::vector<Open> stack;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.qualifiedName().toString();
            if (!stack.empty())
                stack.back().children << name;
            else if (reader.namespaceUri() != QLatin1String("http://pid.purs.gov.rs")
                     || name != QLatin1String("ns1:PodaciPoreskeDeklaracije"))
                problems << QStringLiteral("root ") + name + QLatin1Char(' ') + reader.namespaceUri().toString();
            stack.push_back({name, {}, reader.lineNumber()});
        } else if (reader.isEndElement()) {
            // Copied before the pop, which would leave a reference dangling. The stack is not
            // empty here, as the reader reports an end only for an element it has opened.
            const Open open = stack.back();
            stack.pop_back();
            const auto it = containers().find(open.name);
            if (it != containers().end()) {
                if (!matches(it->second, open.children))
                    problems << open.name + QStringLiteral(": ") + open.children.join(QLatin1Char(','));
                // A container has to close on a later line than it opened, even without children,
                // while a leaf has to close on the same line.
                if (reader.lineNumber() == open.line)
                    problems << open.name + QStringLiteral(" on one line");
            } else if (!open.children.isEmpty() || reader.lineNumber() != open.line) {
                problems << open.name + QStringLiteral(" is no leaf on one line");
            }
        }
    }
    if (reader.hasError())
        problems << reader.errorString();
    return problems;
}

QStringList values(const QByteArray& xml, const QString& name)
{
    QStringList found;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // readElementText() reads on to the end tag. A name that rows and Ukupno share, such as
        // ns1:Bruto, gives the rows' texts first and the total last.
        if (reader.isStartElement() && reader.qualifiedName() == name)
            found << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return found;
}

}  // namespace ppppdtest
