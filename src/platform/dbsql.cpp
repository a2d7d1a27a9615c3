// Reading SQL text just enough to bind date literals, tell a simple
// single-table SELECT from anything else, and find a view's SELECT.
#include "platform/dbinternal.h"
#include <QtCore/QRegularExpression>

namespace dbi {

// Scans SQL character by character without a full grammar. translateDates edits the text directly,
// while looksLikeQuery, parseSimpleSelect and viewSelect first run tokenize and then judge the
// tokens by word and parenthesis depth. Both routes step over quoted text with skipQuoted, so a
// keyword, # or ? inside quotes is never acted on. Clauses are cut from the original string by
// token position, which keeps their spacing and comments. quoteIdent doubles inner double quotes
// and unquoteName reverses that.
QString quoteIdent(const QString& name)
{
    QString q;
    q.reserve(name.size() + 2);
    q += QLatin1Char('"');
    if (name.contains(QLatin1Char('"'))) {
        QString doubled = name;
        q += doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    } else {
        q += name;
    }
    q += QLatin1Char('"');
    return q;
}

void validateName(const QString& name)
{
    // The empty test comes first because front() must not be called on an empty string.
    bool ok = !name.isEmpty() && name.size() <= 64 && !name.front().isSpace()
              && !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    for (QChar ch : name) {
        if (ch.unicode() < 0x20 || ch == QLatin1Char('.') || ch == QLatin1Char('!')
            || ch == QLatin1Char('`') || ch == QLatin1Char('[') || ch == QLatin1Char(']')
            || ch == QLatin1Char('"')) {
            ok = false;
        }
    }
    if (!ok)
        fail(DbError::InvalidName, QStringLiteral("'%1' is not a valid name").arg(name));
}

QString unquoteName(const QString& text)
{
    const QString t = text.trimmed();
    // Two characters are the least that can form a pair, so a lone quote mark comes back as it is.
    if (t.size() >= 2) {
        const QChar a = t.front(), b = t.back();
        if ((a == QLatin1Char('[') && b == QLatin1Char(']'))
            || (a == QLatin1Char('"') && b == QLatin1Char('"'))
            || (a == QLatin1Char('`') && b == QLatin1Char('`'))) {
            QString inner = t.mid(1, t.size() - 2);
            // Undoes the doubling done by quoteIdent: "a""b" in quotes becomes a"b.
            if (a == QLatin1Char('"'))
                inner.replace(QLatin1String("\"\""), QLatin1String("\""));
            return inner;
        }
    }
    return t;
}

namespace {

// Skips a quoted run starting at i (the opening quote); returns the index after it.
int skipQuoted(const QString& s, int i, QChar close)
{
    const int n = s.size();
    ++i;
    while (i < n) {
        if (s[i] == close) {
            // A doubled closing quote stands for one quote inside the run, so 'it''s' scanned from
            // 0 returns 7. Brackets have no such escape and end at the first ].
            if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unterminated run extends to the end of the text, so callers still move forward.
    return n;
}

// Writes *iso only on success. 2024/3/5 becomes 2024-03-05, and 2024-3-5 7:05 becomes 2024-03-05
// 07:05:00.
bool parseDateLiteral(const QString& body, QString* iso)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = re.match(body);
    if (!m.hasMatch())
        return false;
    // The pattern checks digit counts only; QDate turns down days that don't exist, such as
    // 2023/2/30.
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    if (m.captured(4).isEmpty()) {
        *iso = d.toString(QStringLiteral("yyyy-MM-dd"));
        return true;
    }
    // With no seconds in the literal, captured(6) is empty and toInt() gives 0.
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!t.isValid())
        return false;
    *iso = QDateTime(d, t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return true;
}

}  // namespace

// Replaces each #date# with ? and inserts its ISO text into params at the matching position,
// changing both arguments in place. With "a = ? AND d = #2024/3/5# AND b = ?" and values x, y, the
// list becomes x, 2024-03-05, y.
void translateDates(QString& sql, QVariantList& params)
{
    // Text without # returns untouched, so numbered parameters remain usable there.
    if (!sql.contains(QLatin1Char('#')))
        return;
    QString out;
    out.reserve(sql.size());
    int questionMarks = 0;
    int inserted = 0;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar ch = sql[i];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')
            || ch == QLatin1Char('[')) {
            // Copies the whole quoted run, so a # or ? inside it is neither translated nor
            // counted.
            const int end = skipQuoted(sql, i, ch == QLatin1Char('[') ? QChar(u']') : ch);
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (ch == QLatin1Char('?')) {
            // Inserting a date shifts the values after it, so an explicit ?2 would then point at a
            // different value.
            if (i + 1 < n && sql[i + 1].isDigit())
                fail(DbError::SyntaxError, QStringLiteral("numbered parameters cannot be mixed with date literals"));
            ++questionMarks;
            out += ch;
            ++i;
        } else if (ch == QLatin1Char('#')) {
            const int close = sql.indexOf(QLatin1Char('#'), i + 1);
            QString iso;
            // Relies on fail not returning: with close at -1, i would be set back to 0 below.
            if (close < 0 || !parseDateLiteral(sql.mid(i + 1, close - i - 1), &iso))
                fail(DbError::SyntaxError, QStringLiteral("bad date literal in: %1").arg(sql));
            const int at = questionMarks + inserted;  // index among the final parameters
            // Equality is allowed and appends the date; a larger index means some earlier ? has no
            // value in params.
            if (at > params.size())
                fail(DbError::TooFewParameters, QStringLiteral("too few parameters for: %1").arg(sql));
            params.insert(at, iso);
            ++inserted;
            out += QLatin1Char('?');
            i = close + 1;
        } else {
            out += ch;
            ++i;
        }
    }
    sql = out;
}

// Only unquoted words match, so a column written as "from" in quotes is not mistaken for the
// keyword.
bool Token::isWord(const char* upper) const
{
    return type == Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

// Drops whitespace and comments, but each token keeps its pos and len in the source so callers can
// cut the original text. Operators come out one character at a time: >= is two tokens and a.b is
// three.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> tokens;
    const int n = s.size();
    int depth = 0;
    int i = 0;
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    while (i < n) {
        const QChar ch = s[i];
        if (ch.isSpace()) {
            ++i;
            continue;
        }
        if (ch == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (ch == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        Token t;
        t.pos = i;
        t.depth = depth;
        if (ch == QLatin1Char('\'')) {
            t.type = Token::String;
            i = skipQuoted(s, i, ch);
        } else if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('[')) {
            t.type = Token::Quoted;
            i = skipQuoted(s, i, ch == QLatin1Char('[') ? QChar(u']') : ch);
        } else if (ch.isDigit()) {
            t.type = Token::Number;
            // Letters are taken too, so 1e5 and 0x1F each stay one token.
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.')))
                ++i;
        } else if (isIdent(ch)) {
            t.type = Token::Word;
            while (i < n && isIdent(s[i]))
                ++i;
        } else if (ch == QLatin1Char('?')) {
            t.type = Token::Param;
            ++i;
            while (i < n && s[i].isDigit())
                ++i;
        } else {
            t.type = Token::Punct;
            // Both parentheses carry the depth outside them: "(" is stamped before the increase,
            // ")" after the decrease. The tokens of "(a)" therefore have depths 0, 1, 0.
            if (ch == QLatin1Char('('))
                ++depth;
            else if (ch == QLatin1Char(')'))
                t.depth = --depth;
            ++i;
        }
        t.len = i - t.pos;
        t.text = s.mid(t.pos, t.len);
        tokens.push_back(std::move(t));
    }
    return tokens;
}

bool looksLikeQuery(const QString& text)
{
    // The answer depends on the first token that isn't an opening parenthesis, so a short prefix
    // is scanned instead of the whole statement.
    const auto tokens = tokenize(text.left(64));
    for (const Token& t : tokens) {
        if (t.type == Token::Punct && t.text == QLatin1String("("))
            continue;
        return t.isWord("SELECT") || t.isWord("WITH") || t.isWord("VALUES");
    }
    return false;
}

// Fills *out only when every check has passed. "SELECT a, b FROM t x WHERE a > 1;" gives list "a,
// b", table "t", alias " x" with its leading space, qualifier "x" and fromRest "FROM t x WHERE a >
// 1".
bool parseSimpleSelect(const QString& sql, SimpleSelect* out)
{
    const auto tokens = tokenize(sql);
    const size_t n = tokens.size();
    // The shortest accepted form, SELECT a FROM t, has four tokens; this also makes the index
    // steps below safe from running past the end.
    if (n < 4 || !tokens[0].isWord("SELECT"))
        return false;
    size_t i = 1;
    if (tokens[i].isWord("DISTINCT"))
        return false;
    if (tokens[i].isWord("ALL"))
        ++i;
    const int listStart = tokens[i].pos;
    size_t from = i;
    // Only a FROM at depth 0 counts, so one inside a subquery in the select list is passed over.
    while (from < n && !(tokens[from].depth == 0 && tokens[from].isWord("FROM")))
        ++from;
    if (from + 1 >= n || from == i)
        return false;
    const Token& table = tokens[from + 1];
    // A subquery as the source starts with "(", which is punctuation, and is refused here.
    if (table.type != Token::Word && table.type != Token::Quoted)
        return false;
    size_t k = from + 2;
    QString alias;
    QString qualifier = table.text;
    // Without this list, "FROM t WHERE ..." would read WHERE as the alias of t.
    static const char* const notAlias[] = {"WHERE", "ORDER", "GROUP", "LIMIT", "JOIN", "INNER",
                                           "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "UNION",
                                           "EXCEPT", "INTERSECT", "WINDOW", "HAVING", "ON",
                                           "USING", "INDEXED", "NOT", "OUTER"};
    auto isAliasToken = [&](const Token& t) {
        if (t.type == Token::Quoted)
            return true;
        if (t.type != Token::Word)
            return false;
        for (const char* w : notAlias)
            if (t.isWord(w))
                return false;
        return true;
    };
    if (k < n && tokens[k].isWord("AS")) {
        if (k + 1 >= n || !isAliasToken(tokens[k + 1]))
            return false;
        alias = QStringLiteral(" AS ") + tokens[k + 1].text;
        qualifier = tokens[k + 1].text;
        k += 2;
    } else if (k < n && isAliasToken(tokens[k])) {
        alias = QLatin1Char(' ') + tokens[k].text;
        qualifier = tokens[k].text;
        ++k;
    }
    if (k < n) {
        const Token& next = tokens[k];
        const bool endOk = next.type == Token::Punct && next.text == QLatin1String(";");
        // Turns down a comma (a second table), a dot (a schema prefix) and joins, since none of
        // them may follow the table here.
        if (!endOk && !next.isWord("WHERE") && !next.isWord("ORDER") && !next.isWord("LIMIT"))
            return false;
    }
    for (size_t j = k; j < n; ++j) {
        const Token& t = tokens[j];
        // Nested subqueries may use GROUP or UNION freely; only the outer statement must stay
        // simple.
        if (t.depth != 0)
            continue;
        if (t.isWord("GROUP") || t.isWord("HAVING") || t.isWord("UNION") || t.isWord("EXCEPT")
            || t.isWord("INTERSECT") || t.isWord("WINDOW") || t.isWord("JOIN"))
            return false;
        // A semicolon is accepted only as the last token, so a second statement is refused.
        if (t.type == Token::Punct && t.text == QLatin1String(";") && j + 1 != n)
            return false;
    }
    for (size_t j = i; j < from; ++j)
        if (tokens[j].type == Token::Param)
            return false;  // a bound value in the select list is a computed column
    out->list = sql.mid(listStart, tokens[from].pos - listStart).trimmed();
    out->table = table.text;
    out->tableName = unquoteName(table.text);
    out->alias = alias;
    out->qualifier = qualifier;
    QString rest = sql.mid(tokens[from].pos).trimmed();
    while (rest.endsWith(QLatin1Char(';')))
        rest.chop(1);
    out->fromRest = rest;
    return true;
}

// Returns the text after the first depth-0 AS that follows VIEW: "CREATE VIEW v(a) AS SELECT b AS
// c" gives "SELECT b AS c". Returning at once keeps later column aliases from matching. Without
// such an AS the result is a null string.
QString viewSelect(const QString& createSql)
{
    const auto tokens = tokenize(createSql);
    bool sawView = false;
    for (const Token& t : tokens) {
        if (t.isWord("VIEW"))
            sawView = true;
        else if (sawView && t.depth == 0 && t.isWord("AS"))
            return createSql.mid(t.pos + t.len).trimmed();
    }
    return {};
}

}  // namespace dbi
