/*
 * Builds the help texts for the income-type codes and their companion lists. kodoviStranice
 * assigns codes to pages; stranica turns a page into lines by calling entry for its codes, and
 * entry joins the fixed first lines with the embedded code list and breaks long text with wrap.
 * Both description sources are function-local statics, filled on first use and only read
 * afterwards. kodoviBezOpisa walks the same pages and reports the codes for which neither source
 * has a text.
 */
#include "db/vrsteprihoda.h"
#include "db/radnici.h"
#include "db/embeddedsql.h"
#include "platform/yuascii.h"
#include <QtCore/QMap>

namespace VrstePrihoda {

namespace {

// The first lines of entries whose wording the help has always shown; they
// win over the reference list, which may go on where the line leaves off.
const QMap<int, QString>& fixedFirstLines()
{
    static const QMap<int, QString> lines = {
        {101, QStringLiteral("Zarada")},
        {106, QStringLiteral("Licna zarada preduzetnika")},
        {110, QStringLiteral("Primanja iz clana 18. Zakona preko neoporezivog iznosa")},
        {202, QStringLiteral("Naknada zarade zbog privremene sprecenosti za rad do 30 dana")},
        {204, QStringLiteral("Naknada zarade za bolovanje preko 30 dana")},
        {206, QStringLiteral("Nak. zar. za vreme porodiljskog odsustva, odsustva sa rada radi nege deteta i "
                             "ods.sa rada radi posebne nege deteta")},
        {601, QStringLiteral("Drugi prih. i to po osnovu: ugovora o delu, ugovora o trgov. zastupanju, "
                             "primanja clan. org.uprave pravnog lica,")},
        {605, QStringLiteral("Prihodi po osnovu dopunskog rada.")},
    };
    return lines;
}

// The descriptions of the published code list that the program carries
// (data/vrste_prihoda.tsv), in the stored form.
const QMap<int, QString>& listDescriptions()
{
    static const QMap<int, QString> descriptions = [] {
        QMap<int, QString> map;
        for (const EmbeddedSql::Entry* e = EmbeddedSql::entries; e->name; ++e) {
            if (qstrcmp(e->name, "data/vrste_prihoda.tsv") != 0)
                continue;
            const QStringList lines = QString::fromUtf8(e->text).split(QLatin1Char('\n'));
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QStringList cells = lines[i].split(QLatin1Char('\t'));
                bool ok = false;
                const int code = cells.value(0).trimmed().toInt(&ok);
                const QString opis = cells.value(1).trimmed();
                // Rows without a numeric code or a description are passed over, so hasDescription
                // can take the presence of a key as proof of a text. If a code occurs twice, the
                // later row wins.
                if (ok && !opis.isEmpty())
                    map.insert(code, unicodeToYu(opis));
            }
        }
        return map;
    }();
    return descriptions;
}

// Counts towards the line width: with kSirinaReda at 120, a continuation line has 116 characters
// left for words.
const QString kIndent = QStringLiteral("    ");

// `head`, then the words of `text`, in lines of at most kSirinaReda
// characters, every line after the first indented. With `ownLine` the head
// stands alone on the first line.
QStringList wrap(const QString& head, const QString& text, bool ownLine)
{
    QStringList lines;
    QString line = head;
    // True while the line holds nothing but the indent. The next word is then joined without
    // another blank and without a width check, so no empty indented line is ever put out.
    bool onlyIndent = false;
    if (ownLine) {
        lines << line;
        line = kIndent;
        onlyIndent = true;
    }
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = onlyIndent ? line + word : line + QLatin1Char(' ') + word;
        // Words are added until the next would overstep the width: a candidate of 120 characters
        // stays, one of 121 closes the current line and the word opens an indented one.
        if (candidate.size() > kSirinaReda && !onlyIndent) {
            lines << line;
            line = kIndent + word;
        } else {
            line = candidate;
        }
        onlyIndent = false;
    }
    // With ownLine and no words in the text, the prepared indent is dropped and only the head
    // remains.
    if (!onlyIndent)
        lines << line;
    return lines;
}

QStringList entry(int code)
{
    const QString prefix = QString::number(code);
    const QString fixed = fixedFirstLines().value(code);
    const QString fromList = listDescriptions().value(code);
    if (!fixed.isEmpty()) {
        const QString firstLine = prefix + QLatin1Char(' ') + fixed;
        // The added blank makes the match end at a word boundary: for 101, a list text "Zarada i
        // ..." continues the fixed "Zarada", while "Zaradama ..." does not. On a match, the rest
        // after that blank goes on the lines below. A list text that is equal or worded
        // differently adds nothing, and the fixed line stands alone.
        if (fromList.startsWith(fixed + QLatin1Char(' ')))
            return wrap(firstLine, fromList.mid(fixed.size() + 1), true);
        return {firstLine};
    }
    if (!fromList.isEmpty())
        return wrap(prefix, fromList, false);
    // No description is invented: the code stands alone.
    return {prefix};
}

bool hasDescription(int code)
{
    // Asks the same two sources as entry, so a code is reported as undescribed exactly when entry
    // shows it bare. A new source has to be added in both places.
    return fixedFirstLines().contains(code) || listDescriptions().contains(code);
}

QList<int> range(int from, int to)
{
    // Both ends are included: 320 to 323 gives four codes. If from is greater than to, the list is
    // empty.
    QList<int> codes;
    for (int code = from; code <= to; ++code)
        codes << code;
    return codes;
}

}  // namespace

QStringList vrstaPrimanja()
{
    // The employee record's recipient kinds, and the help's closing line.
    QStringList lines = Radnici::vrste();
    lines << QStringLiteral("ne koje se ne obracunavaju i ne placaju doprinosi za soc.osiguranje");
    return lines;
}

QStringList oznakaOlaksice()
{
    return {
        QStringLiteral("00 bez poreske olaksice"),
        QStringLiteral("01 por.olaks. pripravnika mladjeg od 30 godina"),
        QStringLiteral("02 por.olaks. lice mladje od 30 godina"),
        QStringLiteral("03 por.olaks. zaposleni invalidi"),
        QStringLiteral("04 por.olaks. starije od 45 a mladje od 50 godina"),
        QStringLiteral("05 por.olaks. starije od 50 godina"),
        QStringLiteral("06 subvencija mladji od 30 i stariji od 45 godina"),
        QStringLiteral("07 subvencija stariji od 30 i mladji od 45 godina"),
    };
}

QStringList oznakaBeneficije()
{
    return {
        QStringLiteral("0 bez beneficiranog staza"),
        QStringLiteral("1 beneficirani staz 12/14"),
        QStringLiteral("2 beneficirani staz 12/15"),
        QStringLiteral("3 beneficirani staz 12/16"),
        QStringLiteral("4 beneficirani staz 12/18"),
    };
}

QList<int> kodoviStranice(int stranica)
{
    // The numbering has gaps, and a page may join several ranges: page 1 has the eleven codes 101
    // to 111 plus 150 and 151. Other page numbers give an empty list, which stranica turns into no
    // lines.
    switch (stranica) {
    case 1: return range(101, 111) << 150 << 151;
    case 2: return range(201, 209);
    case 3: return range(301, 310);
    case 4: return range(311, 319);
    case 5: return range(320, 323) << range(401, 409);
    case 6: return range(501, 508);
    case 7: return range(601, 607);
    case 8: return range(608, 614);
    case 9: return range(615, 622);
    default: return {};
    }
}

QStringList stranica(int broj)
{
    QStringList lines;
    for (int code : kodoviStranice(broj))
        lines << entry(code);
    return lines;
}

QList<int> kodoviBezOpisa()
{
    QList<int> codes;
    // Runs up to kBrojStranica, so a page added to the switch in kodoviStranice is checked here
    // only once that constant is raised as well.
    for (int page = 1; page <= kBrojStranica; ++page)
        for (int code : kodoviStranice(page))
            if (!hasDescription(code))
                codes << code;
    return codes;
}

QString spoji(const QStringList& redovi)
{
    // The separator stands between lines only; there is none after the last.
    return redovi.join(QStringLiteral("\r\n"));
}

}  // namespace VrstePrihoda
