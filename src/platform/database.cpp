/*
 * Wraps SQLite in a typed database layer. A statement passes from Database to Connection, which
 * lends a cached or new Stmt; values are bound, the statement is stepped, and results come back as
 * variants that FieldView reads as text, numbers, amounts or dates. Amounts are kept as doubles
 * where that is exact and as text in a blob otherwise, a rule that writers, readers and
 * money_total() share. Failures are thrown as DbError. Nested transactions are counted in the
 * connection's depth, and table descriptions are dropped when checkSchema sees a new schema
 * version.
 */
#include "platform/database.h"
#include "platform/dbinternal.h"
#include "platform/numbers.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

using dbi::Stmt;
using dbi::TableInfo;

// ---- errors -----------------------------------------------------------------

DbError::DbError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code)
{
}

namespace dbi {

std::atomic<quint64> writeCount{0};

void fail(int code, const QString& message)
{
    throw DbError(code, message);
}

// Sorts a SQLite result code into the program's own DbError codes and throws. Without a connection
// the text comes from rc alone, which copyTo relies on once its copy is closed or the error
// belongs to the backup. Whatever matches no case stays DbError::Sql.
void failSqlite(sqlite3* db, int rc, const QString& context)
{
    // Text and extended code are fetched first, because a later call on the same connection may
    // replace them.
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString text = context.isEmpty() ? msg : msg + QLatin1String(": ") + context;
    int code = DbError::Sql;
    // The low byte holds the primary code: a unique violation arrives as 2067, and 2067 & 0xff is
    // 19, SQLITE_CONSTRAINT. The extended code then tells a duplicate key from a missing value; a
    // failed CHECK or foreign key stays Sql.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY)
            code = DbError::DuplicateKey;
        else if (ext == SQLITE_CONSTRAINT_NOTNULL)
            code = DbError::RequiredField;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = DbError::Locked;
        break;
    case SQLITE_READONLY:
        code = DbError::ReadOnly;
        break;
    case SQLITE_NOTADB:
        code = DbError::NotADatabase;
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        code = DbError::FileAccess;
        break;
    case SQLITE_MISMATCH:
        code = DbError::ConversionError;
        break;
    case SQLITE_RANGE:
        code = DbError::TooFewParameters;
        break;
    // SQLITE_ERROR covers many different faults that only the message text tells apart, so these
    // comparisons depend on the exact English wording of the library and of this program's own
    // functions.
    case SQLITE_ERROR:
        if (msg.startsWith(QLatin1String("no such table")) || msg.startsWith(QLatin1String("no such view")))
            code = DbError::TableNotFound;
        else if (msg.startsWith(QLatin1String("no such column")))
            code = DbError::TooFewParameters;
        else if (msg.contains(QLatin1String("syntax error")) || msg.startsWith(QLatin1String("incomplete input"))
                 || msg.startsWith(QLatin1String("unrecognized token")))
            code = DbError::SyntaxError;
        else if (msg.contains(QLatin1String("already exists")))
            code = DbError::TableExists;
        else if (msg.startsWith(QLatin1String("amount out of range")))
            code = DbError::NumericOverflow;
        break;
    default:
        break;
    }
    throw DbError(code, text);
}

// ---- values -----------------------------------------------------------------

QString plainDouble(double x)
{
    // Also catches negative zero, which would otherwise be written as "-0".
    if (x == 0)
        return QStringLiteral("0");
    // Stored amounts have at most four decimals: such a value is written from
    // its whole ten-thousandths, the same text the general path gives, without
    // its costly shortest-digits conversion (a list of thousands of rows).
    if (std::fabs(x) < 1e11) {
        // For 0.05, scaled is 500: the whole part is 0, the fraction 500 is padded to "0500", and
        // cutting the end zeros leaves "05", so the text is "0.05". Without the padding it would
        // read 0.5.
        const double scaled = std::nearbyint(x * 10000);
        // Dividing back must give exactly x. A value with more decimals, such as 0.12345, becomes
        // 1234 (or 1235) ten-thousandths, does not come back, and goes on to the general path.
        if (scaled / 10000 == x) {
            const qint64 units = qint64(std::fabs(scaled));
            QString s = QString::number(units / 10000);
            if (const qint64 frac = units % 10000) {
                QString decimals = QString::number(frac).rightJustified(4, QLatin1Char('0'));
                while (decimals.endsWith(QLatin1Char('0')))
                    decimals.chop(1);
                s += QLatin1Char('.') + decimals;
            }
            return x < 0 ? QLatin1Char('-') + s : s;
        }
    }
    QString s = QString::number(x, 'g', 15);
    if (!s.contains(QLatin1Char('e')))
        return s;
    // Very large values keep their exponent form. What goes on from here is a small value, such as
    // 0.00001234, that 'g' wrote with a negative exponent.
    if (std::fabs(x) >= 1e15 || !std::isfinite(x))
        return s;
    // Picks as many decimals as give 15 significant digits. For 0.00001234 the exponent is -5, so
    // 19 decimals are written and the end zeros are cut, leaving "0.00001234". Thirty decimals are
    // the limit.
    const int exponent = int(std::floor(std::log10(std::fabs(x))));
    s = QString::number(x, 'f', std::min(30, std::max(0, 14 - exponent)));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

// Finds the number a text begins with and ignores the rest: "12.5 kg" gives 12.5 and "abc" gives
// 0. It serves the reading of stored values; for storing, numberFrom demands that the whole text
// be a number.
double leadingNumber(const QString& text)
{
    const int n = text.size();
    int i = 0;
    while (i < n && text[i].isSpace())
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && text[i].isDigit()) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit()) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point counts as no number.
    if (digits == 0)
        return 0;
    int end = i;
    // An exponent is taken only when a digit follows it. In "2e3 m" the number ends after "e3"; in
    // "2em" it ends after the 2, since end is moved only once a digit has been seen.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        if (j < n && text[j].isDigit()) {
            while (j < n && text[j].isDigit())
                ++j;
            end = j;
        }
    }
    // One reader decides the value, so a number too large is refused the same way.
    return readNumber(text.mid(start, end - start));
}

namespace {

// The date and time a stored text gives; false when it is no date.
bool parseDateParts(const QString& text, QDate* date, QTime* time, bool* timed)
{
    // Year first, as this layer stores dates, with an optional time whose seconds may be left out.
    // Compiled once, being static.
    static const QRegularExpression ymd(QStringLiteral(
        R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    // Day first with points, and an optional point after the year, so "5.3.2024." is accepted.
    static const QRegularExpression dmy(QStringLiteral(
        R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\.?(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    // The order of the two attempts does not affect the result: one form needs four digits at the
    // start and the other at most two before its first point.
    auto m = ymd.match(text);
    int y, mo, d;
    if (m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    } else {
        m = dmy.match(text);
        if (!m.hasMatch())
            return false;
        d = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        y = m.captured(3).toInt();
    }
    *date = QDate(y, mo, d);
    // The patterns check only the number of digits; a day such as 31.2.2024 is refused here.
    if (!date->isValid())
        return false;
    *time = QTime(0, 0, 0);
    *timed = !m.captured(4).isEmpty();
    // Missing seconds leave an empty capture, which toInt turns into 0. Hours or minutes out of
    // range make the whole text no date, rather than a date without its time.
    if (*timed) {
        *time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time->isValid())
            return false;
    }
    return true;
}

}  // namespace

// On failure *out and *hasTime keep their earlier values. A date without a time gives midnight,
// and hasTime is what tells it from a written 00:00.
bool parseDateText(const QString& text, QDateTime* out, bool* hasTime)
{
    QDate date;
    QTime time;
    bool timed = false;
    if (!parseDateParts(text, &date, &time, &timed))
        return false;
    *out = QDateTime(date, time);
    if (hasTime)
        *hasTime = timed;
    return true;
}

namespace {

// The id of a registered type is given at run time, so Money is recognised by comparing types and
// not by a case label.
const QMetaType kMoneyType = QMetaType::fromType<Money>();

bool isNullVariant(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool isIntegral(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Written by hand: the date is formatted on every insert, and the library
// forms are slow.
void putDigits(QChar* p, int value, int width)
{
    // Fills from the right and pads with zeros: 7 in width 2 gives "07". Digits beyond the width
    // would be lost, so the caller keeps values within it.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        p[i] = QChar(u'0' + value % 10);
}

QString isoDate(const QDate& d)
{
    int y, m, day;
    d.getDate(&y, &m, &day);
    // Years outside these limits do not fit the four fixed places. The text from Qt then has
    // another length, and isoDateTime recognises the case by that.
    if (y < 1 || y > 9999)
        return d.toString(Qt::ISODate);
    // The characters start uninitialised, so all ten positions have to be written: 0-3 year, 4 and
    // 7 hyphens, 5-6 month, 8-9 day.
    QString s(10, Qt::Uninitialized);
    QChar* p = s.data();
    putDigits(p, y, 4);
    p[4] = p[7] = QLatin1Char('-');
    putDigits(p + 5, m, 2);
    putDigits(p + 8, day, 2);
    return s;
}

QString isoDateTime(const QDateTime& dt)
{
    const QTime t = dt.time();
    QString s = isoDate(dt.date());
    if (s.size() != 10)
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Positions 10 to 18 are new and are all filled below. Milliseconds are not kept.
    s.resize(19);
    QChar* p = s.data();
    p[10] = QLatin1Char(' ');
    putDigits(p + 11, t.hour(), 2);
    p[13] = p[16] = QLatin1Char(':');
    putDigits(p + 14, t.minute(), 2);
    putDigits(p + 17, t.second(), 2);
    return s;
}

[[noreturn]] void conversionError(const FieldDef& def, const QVariant& v)
{
    fail(DbError::ConversionError,
         QStringLiteral("cannot store '%1' in field %2").arg(v.toString(), def.name));
}

// A number from a value given for a numeric field; text must be a whole number form.
double numberFrom(const QVariant& v, const FieldDef& def)
{
    const int id = v.metaType().id();
    if (id == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isIntegral(id))
        return double(v.toLongLong());
    if (id == QMetaType::Double || id == QMetaType::Float)
        return v.toDouble();
    if (v.metaType() == kMoneyType)
        return v.value<Money>().toDouble();
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        // The whole trimmed text must be a number, in contrast to leadingNumber: "12 kg" goes on
        // to the conversion error instead of being stored as 12.
        bool ok = false;
        const double x = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return x;
    }
    conversionError(def, v);
}

// The amount a value given for a currency field stands for: a number or a
// number's text, exactly to four decimals (text is read from its digits,
// never through a double, so every amount Money holds comes through).
Money currencyFrom(const QVariant& v, const FieldDef& def)
{
    if (v.metaType() == kMoneyType)
        return v.value<Money>();
    const int id = v.metaType().id();
    try {
        if (isIntegral(id) && id != QMetaType::ULongLong) {
            // The limits are tested before multiplying, because a signed product that overflows is
            // undefined. With four decimals the largest whole amount is 922337203685477.
            const qint64 whole = v.toLongLong();
            if (whole > std::numeric_limits<qint64>::max() / Money::kScale
                || whole < std::numeric_limits<qint64>::min() / Money::kScale)
                throw MoneyRangeError("Money: value out of range");
            return Money::fromUnits(whole * Money::kScale);
        }
        if (id == QMetaType::QString || id == QMetaType::QByteArray) {
            const QString text = v.toString();
            bool ok = false;
            // The double only decides whether the text is a finite number; the amount itself comes
            // from readMoney. Text that is no number falls through to numberFrom, which raises the
            // conversion error.
            if (std::isfinite(text.trimmed().toDouble(&ok)) && ok)
                return readMoney(text);
        }
    } catch (const MoneyRangeError&) {
        fail(DbError::NumericOverflow, QStringLiteral("numeric overflow in field %1").arg(def.name));
    }
    const double units = std::rint(numberFrom(v, def) * 10000.0);
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too. The limit lies just below the largest qint64 (about 9.22e18), which keeps the cast
    // below defined.
    if (!(std::fabs(units) < 9.2e18))
        fail(DbError::NumericOverflow, QStringLiteral("numeric overflow in field %1").arg(def.name));
    return Money::fromUnits(qint64(units));
}

}  // namespace

// Tests whether an amount survives the trip into a double and back to the same number of units.
// Amounts with many digits may return a unit off, and the callers then keep the text instead.
// *value is set even when the answer is false.
bool heldAsDouble(Money amount, double* value)
{
    *value = amount.toDouble();
    // The reading of FieldView::money.
    const double units = std::rint(*value * double(Money::kScale));
    return std::fabs(units) < 9.2e18 && qint64(units) == amount.units();
}

QVariant storedMoney(Money amount)
{
    double value;
    if (heldAsDouble(amount, &value))
        return value;
    // A byte array is bound as a blob, and SQLite does not convert blobs to suit a column. As
    // plain text in a CURRENCY_REAL column, the amount would be turned into a REAL and lose the
    // very digits this branch saves.
    return amount.toString().toLatin1();
}

// Turns a value into the form its field's column holds, checking range and type on the way, since
// SQLite itself enforces neither for these declarations. Null stays null for every kind; whether a
// field may be null is left to the table's own constraints.
QVariant toStored(const QVariant& v, const FieldDef& def)
{
    if (isNullVariant(v))
        return {};
    const int id = v.metaType().id();
    switch (def.kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        if (id == QMetaType::QString)
            return v;
        if (id == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (isIntegral(id))
            return QString::number(v.toLongLong());
        if (id == QMetaType::Double || id == QMetaType::Float)
            return plainDouble(v.toDouble());
        if (v.metaType() == kMoneyType)
            return v.value<Money>().toString();
        if (id == QMetaType::QDate)
            return isoDate(v.toDate());
        // A text field keeps the time even at midnight, unlike a date field, which drops it.
        if (id == QMetaType::QDateTime)
            return isoDateTime(v.toDateTime());
        if (id == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    case FieldKind::Byte:
    case FieldKind::Integer:
    case FieldKind::Long:
    case FieldKind::Counter: {
        qint64 value;
        if (isIntegral(id) && id != QMetaType::ULongLong) {
            value = v.toLongLong();
        } else {
            // With the default rounding mode, rint takes halves to the even neighbour: 2.5 is
            // stored as 2 and 3.5 as 4.
            const double x = std::rint(numberFrom(v, def));
            if (!(std::fabs(x) < 9.2e18))
                fail(DbError::NumericOverflow, QStringLiteral("numeric overflow in field %1").arg(def.name));
            value = qint64(x);
        }
        // Long and Counter share the signed 32-bit limits; the two smaller kinds narrow them. A
        // value outside is refused and not cut, so 300 for a Byte field raises NumericOverflow.
        qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
        if (def.kind == FieldKind::Byte) {
            lo = 0;
            hi = 255;
        } else if (def.kind == FieldKind::Integer) {
            lo = -32768;
            hi = 32767;
        }
        if (value < lo || value > hi)
            fail(DbError::NumericOverflow, QStringLiteral("numeric overflow in field %1").arg(def.name));
        return value;
    }
    case FieldKind::Single: {
        const double x = numberFrom(v, def);
        if (std::fabs(x) > double(std::numeric_limits<float>::max()))
            fail(DbError::NumericOverflow, QStringLiteral("numeric overflow in field %1").arg(def.name));
        // Passing through float drops the digits a single cannot hold, so 0.1 is stored as about
        // 0.10000000149.
        return double(float(x));
    }
    case FieldKind::Double:
        return numberFrom(v, def);
    case FieldKind::Currency:
        return storedMoney(currencyFrom(v, def));
    case FieldKind::Date: {
        // An invalid date is stored as null and not refused, unlike a text that cannot be read as
        // a date.
        if (id == QMetaType::QDate)
            return v.toDate().isValid() ? QVariant(isoDate(v.toDate())) : QVariant();
        if (id == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            if (!dt.isValid())
                return {};
            // Midnight is written as the date alone, so a QDate and a QDateTime at 00:00 of the
            // same day are stored as equal texts and compare equal in SQL.
            return dt.time() == QTime(0, 0) ? isoDate(dt.date()) : isoDateTime(dt);
        }
        if (id == QMetaType::QString) {
            QDateTime dt;
            bool timed = false;
            // Text is rewritten in the stored form, "5.3.2024." becoming "2024-03-05", so that
            // sorting by text sorts by date. A time written out is kept, even 00:00.
            if (parseDateText(v.toString(), &dt, &timed))
                return timed ? isoDateTime(dt) : isoDate(dt.date());
        }
        conversionError(def, v);
    }
    case FieldKind::YesNo: {
        if (id == QMetaType::QString) {
            // Besides the two words, only numbers are accepted, and any that is not zero becomes
            // 1: "-1" is stored as 1, while "yes" raises a conversion error.
            const QString t = v.toString().trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return qint64(1);
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return qint64(0);
        }
        return qint64(numberFrom(v, def) != 0 ? 1 : 0);
    }
    }
    return v;
}

// Binds by the value's own type, with none of the field rules of toStored, so it also serves free
// SQL parameters. Passing `keep` spares a copy of each text, at the price that the vector must
// live until the statement has finished or its bindings are replaced.
void bindValue(sqlite3* db, sqlite3_stmt* st, int index, const QVariant& v, std::vector<QByteArray>* keep)
{
    int rc;
    if (isNullVariant(v)) {
        rc = sqlite3_bind_null(st, index);
    } else {
        const int id = v.metaType().id();
        if (id == QMetaType::QString) {
            QByteArray utf8 = static_cast<const QString*>(v.constData())->toUtf8();
            if (keep) {
                // The text stays alive in `keep` until the statement has run.
                keep->push_back(std::move(utf8));
                // The pointer stays good when the vector grows: moving a QByteArray moves its
                // handle and leaves the characters where they are.
                rc = sqlite3_bind_text(st, index, keep->back().constData(), int(keep->back().size()), SQLITE_STATIC);
            } else {
                // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone at
                // the end of this block.
                rc = sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
        } else if (id == QMetaType::LongLong || id == QMetaType::Int || isIntegral(id)) {
            rc = sqlite3_bind_int64(st, index, v.toLongLong());
        } else if (id == QMetaType::Bool) {
            rc = sqlite3_bind_int64(st, index, v.toBool() ? 1 : 0);
        } else if (id == QMetaType::Double || id == QMetaType::Float) {
            rc = sqlite3_bind_double(st, index, v.toDouble());
        } else if (v.metaType() == kMoneyType) {
            const Money amount = v.value<Money>();
            // The same choice as in storedMoney: a double where it is exact, otherwise the text as
            // a blob.
            double value;
            if (heldAsDouble(amount, &value)) {
                rc = sqlite3_bind_double(st, index, value);
            } else {
                const QByteArray text = amount.toString().toLatin1();
                rc = sqlite3_bind_blob(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        } else if (id == QMetaType::QDate) {
            const QDate d = v.toDate();
            rc = d.isValid() ? sqlite3_bind_text(st, index, isoDate(d).toUtf8().constData(), -1, SQLITE_TRANSIENT)
                             : sqlite3_bind_null(st, index);
        } else if (id == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            rc = dt.isValid() ? sqlite3_bind_text(st, index, isoDateTime(dt).toUtf8().constData(), -1, SQLITE_TRANSIENT)
                              : sqlite3_bind_null(st, index);
        } else if (id == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray utf8 = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK)
        failSqlite(db, rc, QString());
}

void bindAll(sqlite3* db, sqlite3_stmt* st, const QVariantList& params, int first)
{
    // `first` is the 1-based place of the first value in params; the places before it are the
    // caller's to fill. With three parameters and first = 2, two values are expected. The count is
    // checked because SQLite would quietly treat an unbound parameter as NULL.
    const int expected = sqlite3_bind_parameter_count(st) - (first - 1);
    if (expected != params.size())
        fail(DbError::TooFewParameters,
             QStringLiteral("%1 parameters given, %2 expected: %3")
                 .arg(params.size())
                 .arg(expected)
                 .arg(QString::fromUtf8(sqlite3_sql(st))));
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, st, first + i, params[i]);
}

// The storage class of this one value decides, not the column's declared type, so one column can
// give different variant types from row to row. Texts and blobs are copied out, since SQLite's
// pointers last only until the statement moves on.
QVariant columnValue(sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, column);
    case SQLITE_TEXT: {
        // The text is fetched before its length: fetching may convert the value, and
        // sqlite3_column_bytes then counts the converted form.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
    }
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, column);
        return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, column));
    }
    default:
        return {};
    }
}

// ---- statements -------------------------------------------------------------

Stmt& Stmt::operator=(Stmt&& o) noexcept
{
    // Gives up its own statement before taking the other's, and empties the other so that the same
    // statement is not released twice.
    if (this != &o) {
        release();
        st_ = o.st_;
        owned_ = o.owned_;
        busy_ = o.busy_;
        o.st_ = nullptr;
        o.busy_ = nullptr;
    }
    return *this;
}

void Stmt::release()
{
    if (!st_)
        return;
    // A statement of its own is finalised. A cached one belongs to the connection and is only
    // reset, which ends its hold on read locks, cleared of its bindings, and marked idle for
    // tryPrepare to lend again.
    if (owned_) {
        sqlite3_finalize(st_);
    } else {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        if (busy_)
            *busy_ = false;
    }
    st_ = nullptr;
    busy_ = nullptr;
}

int TableInfo::indexOf(const QString& name) const
{
    // Field names are matched without regard to case; -1 means the table has no such field.
    return byLowerName.value(name.toLower(), -1);
}

namespace {

FieldKind kindFromDeclaration(const QString& declared, bool integerKey, int* size)
{
    const QString u = declared.trimmed().toUpper();
    *size = 0;
    // SQLite numbers rows by itself only for a sole key column declared exactly INTEGER, so only
    // that is taken as a counter.
    if (integerKey && u == QLatin1String("INTEGER"))
        return FieldKind::Counter;
    static const QRegularExpression sized(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
    const auto m = sized.match(u);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    struct Exact { const char* name; FieldKind kind; };
    // The names FieldDef::declaration writes, apart from TEXT(n) and the counter. A name changed
    // in one place must be changed in the other, or existing fields will be read back as a
    // different kind.
    static const Exact exact[] = {
        {"MEMO_TEXT", FieldKind::Memo},   {"BYTE_INT", FieldKind::Byte},
        {"SHORT_INT", FieldKind::Integer}, {"LONG_INT", FieldKind::Long},
        {"SINGLE_REAL", FieldKind::Single}, {"DOUBLE", FieldKind::Double},
        {"CURRENCY_REAL", FieldKind::Currency}, {"DATE_TEXT", FieldKind::Date},
        {"YESNO_INT", FieldKind::YesNo},
    };
    for (const Exact& e : exact)
        if (u == QLatin1String(e.name))
            return e.kind;
    // Only TEXT with a length is a Text field; a plain TEXT falls through to Memo further down. A
    // CHAR type without a length counts as 255.
    if (u.startsWith(QLatin1String("TEXT(")) || u.contains(QLatin1String("CHAR"))) {
        *size = n > 0 ? n : 255;
        return FieldKind::Text;
    }
    if (u.contains(QLatin1String("BOOL")) || u == QLatin1String("BIT") || u.contains(QLatin1String("YESNO")))
        return FieldKind::YesNo;
    if (u.contains(QLatin1String("DATE")) || u.contains(QLatin1String("TIME")))
        return FieldKind::Date;
    // The narrower integer names have to be tried before the plain "INT" below, which TINYINT and
    // SMALLINT contain as well.
    if (u.contains(QLatin1String("TINYINT")) || u.contains(QLatin1String("BYTE")))
        return FieldKind::Byte;
    if (u.contains(QLatin1String("SMALLINT")) || u.contains(QLatin1String("SHORT")))
        return FieldKind::Integer;
    if (u.contains(QLatin1String("INT")))
        return FieldKind::Long;
    if (u.contains(QLatin1String("TEXT")) || u.contains(QLatin1String("CLOB")) || u.isEmpty() || u.contains(QLatin1String("BLOB")))
        return FieldKind::Memo;
    if (u.contains(QLatin1String("SINGLE")) || u == QLatin1String("FLOAT"))
        return FieldKind::Single;
    if (u.contains(QLatin1String("CURRENCY")) || u.contains(QLatin1String("MONEY")) || u.contains(QLatin1String("DECIMAL"))
        || u.contains(QLatin1String("NUMERIC")))
        return FieldKind::Currency;
    return FieldKind::Double;
}

}  // namespace
}  // namespace dbi

// ---- connection -------------------------------------------------------------

Database::Connection::~Connection()
{
    // The cached statements are finalised before the connection closes. sqlite3_close_v2 also
    // copes with an uncached one still open: the connection is then freed when that one is
    // finalised.
    for (Cached* c : std::as_const(cache)) {
        sqlite3_finalize(c->st);
        delete c;
    }
    if (db)
        sqlite3_close_v2(db);
}

// Lends an idle cached statement with the same text, or prepares a new one and caches it if there
// is room. False means that SQLite refused the text or found no statement in it; its result code
// is then in *rcOut.
bool Database::Connection::tryPrepare(const QString& sql, Stmt* out, int* rcOut)
{
    int sameText = 0;
    Cached* stale = nullptr;
    // Several entries may share one text, since a statement in use cannot be lent twice, as when a
    // query runs inside the loop of an equal one. Equal keys lie side by side, so the loop ends at
    // the first other key, and sameText counts the busy ones passed.
    for (auto it = cache.constFind(sql); it != cache.cend() && it.key() == sql; ++it, ++sameText) {
        Cached* c = it.value();
        if (c->busy)
            continue;
        // Prepared before the schema changed, it would tell the old columns
        // until first stepped (SELECT * misses a field added since).
        if (c->schema != schemaVersion) {
            stale = c;
            break;
        }
        c->busy = true;
        *out = Stmt(c->st, false);
        // Points at the flag inside the Cached entry, which is allocated on its own and so keeps
        // its address when the cache grows. Stmt::release clears the flag.
        out->busy_ = &c->busy;
        return true;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rcOut)
        *rcOut = rc;
    if (rc != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    // SQLite prepares only the first statement of a text. For "DELETE FROM a; DELETE FROM b" the
    // second would be silently left out, so anything but semicolons and blanks after the first is
    // refused, a trailing comment included.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p))) {
            sqlite3_finalize(st);
            dbi::fail(DbError::SyntaxError, QStringLiteral("one statement expected: %1").arg(sql));
        }
    }
    // The outdated statement is finalised only now that its successor exists, so a failed prepare
    // leaves the entry whole. The entry is reused in place and the cache does not grow.
    if (stale) {
        sqlite3_finalize(stale->st);
        *stale = Cached{st, true, schemaVersion};
        *out = Stmt(st, false);
        out->busy_ = &stale->busy;
        return true;
    }
    // At most four statements of one text and 500 in all are cached. Beyond that the Stmt owns its
    // statement and finalises it on release.
    if (sameText >= 4 || cache.size() >= 500) {
        *out = Stmt(st, true);  // the cached ones are in use, or the cache is full
        return true;
    }
    auto* c = new Cached{st, true, schemaVersion};
    cache.insert(sql, c);
    *out = Stmt(st, false);
    out->busy_ = &c->busy;
    return true;
}

Stmt Database::Connection::prepare(const QString& sql)
{
    Stmt st;
    int rc = SQLITE_OK;
    if (!tryPrepare(sql, &st, &rc))
        dbi::failSqlite(db, rc, sql);
    return st;
}

void Database::Connection::exec(const QString& sql)
{
    Stmt st = prepare(sql);
    step(st);
}

qint64 Database::Connection::step(Stmt& st)
{
    if (!sqlite3_stmt_readonly(st.get()))
        dbi::noteWrite();
    int rc;
    // Rows are passed over: step serves statements run for their effect, and running to
    // SQLITE_DONE completes them.
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        // The text is copied before the reset so that the error can quote the statement.
        const QString sql = QString::fromUtf8(sqlite3_sql(st.get()));
        sqlite3_reset(st.get());
        dbi::failSqlite(db, rc, sql);
    }
    // SQLite reports the rows changed by the connection's latest INSERT, UPDATE or DELETE. After a
    // statement of another sort, such as CREATE TABLE, the figure is left over from earlier and
    // tells nothing.
    return sqlite3_changes64(db);
}

void Database::Connection::requireWritable() const
{
    if (readOnly)
        dbi::fail(DbError::ReadOnly, QStringLiteral("database is open read-only: %1").arg(path));
}

// Notices schema changes, including those made through other connections to the file, and drops
// the remembered table descriptions. Pointers from table() die with them, so call this before
// table(), not while such a pointer is in use. Cached statements stay; tryPrepare replaces the
// outdated ones by their schema number.
void Database::Connection::checkSchema()
{
    Stmt st = prepare(QStringLiteral("PRAGMA schema_version"));
    int version = -1;
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW)
        version = sqlite3_column_int(st.get(), 0);
    else if (rc != SQLITE_DONE)
        dbi::failSqlite(db, rc, QStringLiteral("schema"));
    if (version != schemaVersion) {
        tables.clear();
        shapes.clear();
        schemaVersion = version;
    }
}

// Looks up a table or view without regard to case and tells its type and its spelling in the
// schema. Either output may be null when only existence matters.
bool Database::Connection::findObject(const QString& name, QString* type, QString* spelling)
{
    Stmt st = prepare(QStringLiteral(
        "SELECT type, name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"));
    dbi::bindValue(db, st.get(), 1, name);
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        if (type)
            *type = dbi::columnValue(st.get(), 0).toString();
        if (spelling)
            *spelling = dbi::columnValue(st.get(), 1).toString();
        return true;
    }
    if (rc != SQLITE_DONE)
        dbi::failSqlite(db, rc, name);
    return false;
}

// Describes a table's fields and key, from memory if it was asked for before. A view or an unknown
// name gives null. The pointer leads into the `tables` hash and should be used at once: another
// table being added, or checkSchema, can make it invalid.
const TableInfo* Database::Connection::table(const QString& name)
{
    const QString key = name.toLower();
    auto it = tables.find(key);
    if (it != tables.end())
        return &it.value();
    QString type, spelling;
    if (!findObject(name, &type, &spelling) || type != QLatin1String("table"))
        return nullptr;
    TableInfo info;
    info.name = spelling;
    struct Column { QString name, type; int pk; };
    std::vector<Column> columns;
    {
        Stmt st = prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
        dbi::bindValue(db, st.get(), 1, spelling);
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
            columns.push_back({dbi::columnValue(st.get(), 0).toString(), dbi::columnValue(st.get(), 1).toString(),
                               sqlite3_column_int(st.get(), 2)});
        if (rc != SQLITE_DONE)
            dbi::failSqlite(db, rc, spelling);
    }
    int keyColumns = 0;
    // pk is 0 for a plain column and otherwise the column's 1-based place in the key. For columns
    // a, b with PRIMARY KEY (b, a), b has 1 and a has 2, and declaredKey becomes b, a whatever the
    // column order.
    for (const Column& c : columns)
        keyColumns += c.pk > 0 ? 1 : 0;
    QStringList declaredKey;
    declaredKey.resize(keyColumns);
    for (const Column& c : columns) {
        FieldDef def;
        def.name = c.name;
        def.kind = dbi::kindFromDeclaration(c.type, c.pk == 1 && keyColumns == 1, &def.size);
        info.byLowerName.insert(c.name.toLower(), int(info.fields.size()));
        info.fields.append(def);
        if (c.pk > 0 && c.pk <= keyColumns)
            declaredKey[c.pk - 1] = c.name;
    }
    // A key beside a counter lives in the unique index "<table>_PrimaryKey".
    QString keyIndex;
    {
        Stmt st = prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
            "AND name = ? COLLATE NOCASE"));
        dbi::bindValue(db, st.get(), 1, spelling);
        dbi::bindValue(db, st.get(), 2, spelling + QLatin1String("_PrimaryKey"));
        if (sqlite3_step(st.get()) == SQLITE_ROW)
            keyIndex = dbi::columnValue(st.get(), 0).toString();
    }
    // The index takes precedence over the declared key, because in such a table SQLite's own
    // primary key is just the counter.
    if (!keyIndex.isEmpty()) {
        Stmt st = prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        dbi::bindValue(db, st.get(), 1, keyIndex);
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            info.primaryKey.append(dbi::columnValue(st.get(), 0).toString());
    } else {
        info.primaryKey = declaredKey;
    }
    return &tables.insert(key, info).value();
}

// ---- FieldDef ---------------------------------------------------------------

int FieldDef::daoType() const
{
    // Long and Counter share number 4. Only the bit 16 in attributes() tells them apart, and
    // fromDao needs both numbers to restore the kind.
    switch (kind) {
    case FieldKind::YesNo: return 1;
    case FieldKind::Byte: return 2;
    case FieldKind::Integer: return 3;
    case FieldKind::Long:
    case FieldKind::Counter: return 4;
    case FieldKind::Currency: return 5;
    case FieldKind::Single: return 6;
    case FieldKind::Double: return 7;
    case FieldKind::Date: return 8;
    case FieldKind::Text: return 10;
    case FieldKind::Memo: return 12;
    }
    return 10;
}

int FieldDef::daoSize() const
{
    switch (kind) {
    // A Text field without a size counts as 50 long, and declaration() writes that number into the
    // table.
    case FieldKind::Text: return size > 0 ? size : 50;
    case FieldKind::Memo: return 0;
    case FieldKind::YesNo:
    case FieldKind::Byte: return 1;
    case FieldKind::Integer: return 2;
    case FieldKind::Long:
    case FieldKind::Counter:
    case FieldKind::Single: return 4;
    case FieldKind::Currency:
    case FieldKind::Double:
    case FieldKind::Date: return 8;
    }
    return 0;
}

int FieldDef::attributes() const
{
    // 17 contains the bit 16 that fromDao tests for a counter; 1 and 2 do not.
    if (kind == FieldKind::Counter)
        return 17;
    return kind == FieldKind::Text || kind == FieldKind::Memo ? 2 : 1;
}

QString FieldDef::declaration() const
{
    // Written into CREATE TABLE and ALTER TABLE and read back by kindFromDeclaration. The counter
    // brings its own PRIMARY KEY, so a table that has one cannot declare another key, which is why
    // createTable puts a different key into an index.
    switch (kind) {
    case FieldKind::Text: return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(daoSize());
    case FieldKind::Memo: return QStringLiteral("MEMO_TEXT COLLATE NOCASE");
    case FieldKind::Byte: return QStringLiteral("BYTE_INT");
    case FieldKind::Integer: return QStringLiteral("SHORT_INT");
    case FieldKind::Long: return QStringLiteral("LONG_INT");
    case FieldKind::Counter: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldKind::Single: return QStringLiteral("SINGLE_REAL");
    case FieldKind::Double: return QStringLiteral("DOUBLE");
    case FieldKind::Currency: return QStringLiteral("CURRENCY_REAL");
    case FieldKind::Date: return QStringLiteral("DATE_TEXT");
    case FieldKind::YesNo: return QStringLiteral("YESNO_INT");
    }
    return {};
}

FieldDef FieldDef::fromDao(const QString& name, int daoType, int size, int attributes)
{
    FieldDef f;
    f.name = name;
    switch (daoType) {
    case 1: f.kind = FieldKind::YesNo; break;
    case 2: f.kind = FieldKind::Byte; break;
    case 3: f.kind = FieldKind::Integer; break;
    case 4: f.kind = (attributes & 16) ? FieldKind::Counter : FieldKind::Long; break;
    case 5: f.kind = FieldKind::Currency; break;
    case 6: f.kind = FieldKind::Single; break;
    case 7: f.kind = FieldKind::Double; break;
    case 8: f.kind = FieldKind::Date; break;
    case 10: f.kind = FieldKind::Text; f.size = size; break;
    case 12: f.kind = FieldKind::Memo; break;
    // An unknown number is refused, so that a field is not created with a kind nobody asked for.
    default:
        dbi::fail(DbError::InvalidArgument, QStringLiteral("unknown field type %1 of %2").arg(daoType).arg(name));
    }
    return f;
}

// ---- Field ------------------------------------------------------------------

bool Field::isNull() const { return view().isNull(); }
// Field shares its readings with FieldView, so a change there changes both.
QString Field::text() const { return view().text(); }
double Field::number() const { return view().number(); }
Money Field::money() const { return view().money(); }
qint64 Field::integer() const { return view().integer(); }
bool Field::yes() const { return view().yes(); }
QDate Field::date() const { return view().date(); }
QDateTime Field::dateTime() const { return view().dateTime(); }

// A view with nothing to look at points at static empty values, so its pointers are usable and it
// reads as null. Name and value are held by address: in the other views both must outlive the
// view.
FieldView::FieldView()
{
    static const QString noName;
    static const QVariant null;
    name_ = &noName;
    value_ = &null;
}

bool FieldView::otherIsNull() const
{
    return !value_->isValid() || value_->isNull();
}

QString FieldView::text() const
{
    if (isNull())
        return {};
    switch (value_->metaType().id()) {
    case QMetaType::LongLong: return QString::number(value_->toLongLong());
    case QMetaType::Double: {
        // An amount reads as the amount it holds, all its digits.
        const double x = value_->toDouble();
        if (kind_ == FieldKind::Currency) {
            // Going through whole units gives every digit of the amount, where plainDouble's
            // general path would stop at 15 significant ones. A double beyond the range falls
            // through to plainDouble instead of failing.
            const double units = std::rint(x * double(Money::kScale));
            if (std::fabs(units) < 9.2e18)
                return Money::fromUnits(qint64(units)).toString();
        }
        return dbi::plainDouble(x);
    }
    case QMetaType::QByteArray: return QString::fromUtf8(value_->toByteArray());
    default: return value_->toString();
    }
}

double FieldView::otherNumber() const
{
    if (isNull())
        return 0;
    switch (value_->metaType().id()) {
    case QMetaType::LongLong: return double(value_->toLongLong());
    case QMetaType::Double: return value_->toDouble();
    // Text is read from its beginning, so a stored date such as 2024-03-05 reads as the number
    // 2024.
    default: return dbi::leadingNumber(text());
    }
}

// Reads an amount in whichever storage class it was kept: text in a blob, whole number, text or
// double. Null is 0, but an amount out of range is thrown with the field's name, since a wrong
// figure would go unnoticed in a sum.
Money FieldView::otherMoney() const
{
    if (isNull())
        return Money();
    if (value_->metaType().id() == QMetaType::QByteArray) {
        // An amount beyond a double's digits, kept as its plain text (storedMoney).
        try {
            return readMoney(QString::fromLatin1(value_->toByteArray()));
        } catch (const MoneyRangeError&) {
            dbi::fail(DbError::NumericOverflow, QStringLiteral("amount out of range in %1").arg(*name_));
        }
    }
    if (value_->metaType().id() == QMetaType::LongLong) {
        const qint64 v = value_->toLongLong();
        // Tested before the multiplication, which could overflow otherwise.
        if (v > std::numeric_limits<qint64>::max() / Money::kScale || v < std::numeric_limits<qint64>::min() / Money::kScale)
            dbi::fail(DbError::NumericOverflow, QStringLiteral("amount out of range in %1").arg(*name_));
        return Money::fromUnits(v * Money::kScale);
    }
    if (value_->metaType().id() == QMetaType::QString) {
        // An amount kept as text reads as every other stored amount does.
        try {
            return readMoney(value_->toString());
        } catch (const MoneyRangeError&) {
            dbi::fail(DbError::NumericOverflow, QStringLiteral("amount out of range in %1").arg(*name_));
        }
    }
    const double units = std::rint(number() * double(Money::kScale));
    if (!(std::fabs(units) < 9.2e18))
        dbi::fail(DbError::NumericOverflow, QStringLiteral("amount out of range in %1").arg(*name_));
    return Money::fromUnits(qint64(units));
}

// Null reads as 0. Fractions are rounded with halves to even, so 2.5 gives 2, and a text gives the
// number it begins with, so "7 - name" gives 7.
qint64 FieldView::integer() const
{
    if (isNull())
        return 0;
    if (value_->metaType().id() == QMetaType::LongLong)
        return value_->toLongLong();
    const double x = std::rint(number());
    if (!(std::fabs(x) < 9.2e18))
        dbi::fail(DbError::NumericOverflow, QStringLiteral("number out of range in %1").arg(*name_));
    return qint64(x);
}

bool FieldView::yes() const
{
    if (isNull())
        return false;
    const int id = value_->metaType().id();
    if (id == QMetaType::LongLong)
        return value_->toLongLong() != 0;
    if (id == QMetaType::Double)
        return value_->toDouble() != 0;
    // For text, "true" in any case or a leading number other than 0 means yes. Thus "-1" is yes,
    // while a word such as "yes" has no leading number and reads as no.
    const QString t = text().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return dbi::leadingNumber(t) != 0;
}

QDate FieldView::date() const
{
    // The date alone: no local time to make, which costs a time zone look-up.
    QDate date;
    QTime time;
    bool timed = false;
    // A null or a text that is no date gives an invalid QDate and no error, so callers test
    // isValid(). A time in the text must still be a valid one, though it is not returned.
    if (isNull() || !dbi::parseDateParts(text(), &date, &time, &timed))
        return {};
    return date;
}

QDateTime FieldView::dateTime() const
{
    QDateTime dt;
    if (isNull() || !dbi::parseDateText(text(), &dt, nullptr))
        return {};
    return dt;
}

// ---- Database ---------------------------------------------------------------

namespace {

// yuupper(text): the capitals of a stored text, the five YU-ASCII letter
// pairs included (SQLite's upper() folds a to z only). The signs are single
// bytes in UTF-8, so the text is folded byte by byte.
void yuUpperFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = sqlite3_value_text(argv[0]);
    const int size = sqlite3_value_bytes(argv[0]);
    std::string folded(reinterpret_cast<const char*>(text), size_t(size));
    for (char& c : folded) {
        if ((c >= 'a' && c <= 'z') || (c >= '{' && c <= '~') || c == '`')
            c = char(c - 0x20);
    }
    sqlite3_result_text(context, folded.data(), size, SQLITE_TRANSIENT);
}

namespace {

// money_total(amount): the exact sum of the amounts as Field::money() reads
// each, added in units of 10^-4 in the order the rows come, handed back as a
// currency column keeps an amount (storedMoney), so Field::money() reads it to
// the para; 0 over no rows. A value or a sum beyond the money range fails the
// statement (DbError NumericOverflow), never reads as 0. A sum of doubles
// (SUM, TOTAL) reads an amount kept beyond a double's digits, and many rows,
// a para off.
struct MoneyTotal {
    std::int64_t units;
    // Once set it stays set, so a sum that left the range cannot come back into it through later
    // negative amounts.
    bool outOfRange;
};

// failSqlite recognises the beginning of this text and turns it into NumericOverflow. With other
// wording the error would come out as plain Sql.
const char kSumOutOfRange[] = "amount out of range in money_total()";

void moneyTotalStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    // SQLite hands out zeroed memory at the first row of a group and the same memory for the later
    // ones, so units 0 and outOfRange false need no setting up.
    auto* total = static_cast<MoneyTotal*>(sqlite3_aggregate_context(context, sizeof(MoneyTotal)));
    if (!total) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (total->outOfRange)
        return;
    std::int64_t units = 0;
    const int type = sqlite3_value_type(argv[0]);
    // Nulls are passed over, as SUM does.
    if (type == SQLITE_NULL)
        return;
    if (type == SQLITE_FLOAT) {
        // What FieldView::money() does with a double, without a QVariant for each row.
        const double rounded = std::rint(sqlite3_value_double(argv[0]) * double(Money::kScale));
        total->outOfRange = !(std::fabs(rounded) < 9.2e18);
        units = total->outOfRange ? 0 : std::int64_t(rounded);
    } else if (type == SQLITE_INTEGER) {
        // Whole dinars, as FieldView::money() reads them.
        total->outOfRange = __builtin_mul_overflow(sqlite3_value_int64(argv[0]), Money::kScale, &units);
    } else {
        // A blob is an amount kept as its plain text, read as fields read it.
        QVariant value;
        if (type == SQLITE_BLOB)
            value = QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(argv[0])), sqlite3_value_bytes(argv[0])));
        else
            value = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                               sqlite3_value_bytes(argv[0])));
        // Static because a FieldView keeps the address of its name.
        static const QString name;
        try {
            units = FieldView(name, FieldKind::Currency, value).money().units();
        } catch (const DbError&) {
            total->outOfRange = true;
        }
    }
    // Adds whole units with an overflow check: 0.1 and 0.2 are 1000 + 2000 = 3000 units, exactly
    // 0.3, where doubles would give 0.30000000000000004.
    if (!total->outOfRange)
        total->outOfRange = __builtin_add_overflow(total->units, units, &total->units);
}

void moneyTotalFinal(sqlite3_context* context)
{
    // Asked for with size 0, the memory is not created, so a null pointer means that no row came
    // and the sum is 0.
    const auto* total = static_cast<MoneyTotal*>(sqlite3_aggregate_context(context, 0));
    if (total && total->outOfRange) {
        sqlite3_result_error(context, kSumOutOfRange, -1);
        return;
    }
    const Money sum = Money::fromUnits(total ? total->units : 0);
    double value;
    if (dbi::heldAsDouble(sum, &value)) {
        sqlite3_result_double(context, value);
    } else {
        const QByteArray text = sum.toString().toLatin1();
        sqlite3_result_blob(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}
// While this is set, waitWhileBusy gives up at once and a locked database is reported without
// delay. It applies to all connections of the program.
std::atomic<bool> g_lockWaitsStopped{false};

// A lock another workstation holds is tried again every 2 ms until the wait
// is over, not at SQLite's own growing intervals (up to 100 ms apart): a
// batch's short pause between its groups is then enough to let a waiting
// writer in.
int waitWhileBusy(void* connection, int tries)
{
    // Returning 0 ends the waiting, and the statement fails with SQLITE_BUSY, which failSqlite
    // reports as Locked.
    if (g_lockWaitsStopped)
        return 0;
    auto* c = static_cast<Database::Connection*>(connection);
    const auto now = std::chrono::steady_clock::now();
    // SQLite counts the tries from 0 for each new wait, so the clock starts afresh here. A timeout
    // of 0 gives up at this first call, because no time has passed yet.
    if (tries == 0)
        c->busySince = now;
    if (now - c->busySince >= std::chrono::milliseconds(c->busyTimeoutMs))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return 1;
}
}  // namespace

// Opens the file and sets up what the rest relies on: the busy handler, the SQL functions yuupper
// and money_total, and the schema number. The Connection exists before the file is opened, so its
// destructor closes the handle when a step throws.
std::shared_ptr<Database::Connection> openConnection(const QString& path, int flags)
{
    auto c = std::make_shared<Database::Connection>();
    c->path = path;
    c->readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking, so one connection must not be used by
    // two threads at the same time.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c->db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        dbi::failSqlite(c->db, rc, path);
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_handler(c->db, &waitWhileBusy, c.get());
    const int frc = sqlite3_create_function_v2(c->db, "yuupper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                               nullptr, &yuUpperFunction, nullptr, nullptr, nullptr);
    if (frc != SQLITE_OK)
        dbi::failSqlite(c->db, frc, path);
    const int trc = sqlite3_create_function_v2(c->db, "money_total", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                               nullptr, &moneyTotalStep, &moneyTotalFinal, nullptr);
    if (trc != SQLITE_OK)
        dbi::failSqlite(c->db, trc, path);
    c->checkSchema();  // reads the file: a file that is no database fails here
    if (!c->readOnly) {
        // Several workstations may share the folder: WAL would need shared memory.
        Stmt st = c->prepare(QStringLiteral("PRAGMA journal_mode=DELETE"));
        const int jrc = sqlite3_step(st.get());
        if (jrc != SQLITE_ROW && jrc != SQLITE_DONE)
            dbi::failSqlite(c->db, jrc, path);
    }
    return c;
}

// True for a text of a single word or quoted name, which execute takes as the name of a saved
// query and not as SQL.
bool isBareName(const QString& text)
{
    const auto tokens = dbi::tokenize(text);
    return tokens.size() == 1 && (tokens[0].type == dbi::Token::Word || tokens[0].type == dbi::Token::Quoted);
}

// Holds the saved statements that are not selects, since a SQLite view can hold only a select.
// createQuery makes the table when first needed. Some SQL texts below spell the name out, so
// changing this constant alone would split them.
const QString kActionQueries = QStringLiteral("MSysQueries");

}  // namespace

void stopLockWaitsForThisAction()
{
    QCoreApplication* application = QCoreApplication::instance();
    // Without an event loop to say when the action ends, every wait stays.
    if (!application || g_lockWaitsStopped.exchange(true))
        return;
    // A timer of 0 ms fires when control returns to the event loop, that is, once the present
    // action is over, and lets waits happen again. The exchange above sees to it that repeated
    // calls within one action start just one timer.
    QTimer::singleShot(0, application, [] { g_lockWaitsStopped = false; });
}

bool lockWaitsStopped()
{
    return g_lockWaitsStopped;
}

Database::Database(std::shared_ptr<Connection> connection) : c_(std::move(connection)) {}

Database::~Database()
{
    // A transaction still open is undone. sqlite3_exec is called directly and its result ignored,
    // because Connection::exec can throw and a destructor must not. The depth is cleared since the
    // connection is shared and may live on.
    if (c_ && c_->depth > 0) {
        dbi::noteWrite();
        sqlite3_exec(c_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        c_->depth = 0;
    }
}

std::unique_ptr<Database> Database::open(const QString& path, bool readOnly)
{
    const QFileInfo info(path);
    // Asked beforehand, so that a missing file is reported as FileNotFound and not as SQLite's
    // general failure to open.
    if (!info.exists())
        dbi::fail(DbError::FileNotFound, QStringLiteral("could not find file %1").arg(path));
    if (!info.isFile())
        dbi::fail(DbError::FileAccess, QStringLiteral("not a file: %1").arg(path));
    return std::unique_ptr<Database>(
        new Database(openConnection(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)));
}

std::unique_ptr<Database> Database::create(const QString& path)
{
    if (QFileInfo::exists(path))
        dbi::fail(DbError::DatabaseExists, QStringLiteral("database already exists: %1").arg(path));
    return std::unique_ptr<Database>(new Database(openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)));
}

QString Database::path() const { return c_->path; }
bool Database::isReadOnly() const { return c_->readOnly; }

void Database::setBusyTimeout(int milliseconds)
{
    c_->busyTimeoutMs = milliseconds;
}

// Copies the database page by page into a temporary file and moves that to its target only when
// complete, so a failure leaves no half-written target. The name returned is the one placeFile
// reports. Inside an open transaction that one is used and left open; otherwise the method
// brackets the copy in its own.
QString Database::copyTo(const QString& target, ExistingFile existing)
{
    const QString temporary = temporaryFileName(target);
    const bool ownTransaction = c_->depth == 0;
    sqlite3* copy = nullptr;
    // Cleans up after success and failure alike. The autocommit test keeps it from sending a
    // ROLLBACK when no transaction was begun or SQLite has already ended it.
    const auto discard = [&] {
        if (copy)
            sqlite3_close(copy);
        copy = nullptr;
        QFile::remove(temporary);
        if (ownTransaction && !sqlite3_get_autocommit(c_->db))
            sqlite3_exec(c_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    try {
        if (ownTransaction) {
            // Sent directly, so depth stays 0 and commit() and rollback() know nothing of this
            // transaction; discard ends it.
            c_->exec(QStringLiteral("BEGIN"));
            // The read lock is taken here and held to the end, so no writer commits meanwhile.
            queryValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        }
        int rc = sqlite3_open_v2(QFile::encodeName(temporary).constData(), &copy,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK)
            dbi::failSqlite(copy, rc, target);
        // A copy that fails is thrown away whole: it needs no journal of its own.
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            dbi::failSqlite(copy, rc, target);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", c_->db, "main");
        if (!backup)
            dbi::failSqlite(copy, sqlite3_errcode(copy), target);
        // -1 copies all pages in a single step, so nothing but SQLITE_DONE counts as success.
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            dbi::failSqlite(nullptr, rc, target);
        // Closed before placeFile, so the file is complete and no longer in use when it is moved.
        // The pointer is cleared at once to keep discard from closing the handle again.
        rc = sqlite3_close(copy);
        copy = nullptr;
        if (rc != SQLITE_OK)
            dbi::failSqlite(nullptr, rc, target);
        QString error;
        const QString written = placeFile(temporary, target, existing, &error);
        // Under Refuse, a target that exists is the likely reason and gets its own code; other
        // failures count as trouble with the file.
        if (written.isEmpty())
            dbi::fail(existing == ExistingFile::Refuse && QFileInfo::exists(target) ? DbError::DatabaseExists
                                                                                    : DbError::FileAccess,
                      QStringLiteral("cannot write %1: %2").arg(target, error));
        discard();
        return written;
    } catch (...) {
        discard();
        throw;
    }
}

QString copyDatabase(const QString& source, const QString& target, ExistingFile existing)
{
    return Database::open(source)->copyTo(target, existing);
}

// Runs one statement, or a saved action query given by name, and returns the number of rows
// changed. SQL and values are copied first, so the caller's stay as they were.
int Database::execute(const QString& sql, const QVariantList& params)
{
    QString text = sql;
    QVariantList values = params;
    if (isBareName(text)) {
        // A saved action query by name.
        const QString name = dbi::unquoteName(text);
        // Needed before table(): another workstation may have created the table of saved queries
        // since the last look.
        c_->checkSchema();
        if (!c_->table(kActionQueries))
            dbi::fail(DbError::TableNotFound, QStringLiteral("query not found: %1").arg(name));
        const QVariant stored = queryValue(
            QStringLiteral("SELECT sql FROM MSysQueries WHERE name = ? COLLATE NOCASE"), {name});
        if (stored.isNull())
            dbi::fail(DbError::TableNotFound, QStringLiteral("query not found: %1").arg(name));
        text = stored.toString();
    }
    dbi::translateDates(text, values);
    Stmt st = c_->prepare(text);
    // SQLite itself says whether the prepared statement would write, so a saved query or a WITH
    // clause is judged correctly too.
    if (!sqlite3_stmt_readonly(st.get()))
        c_->requireWritable();
    dbi::bindAll(c_->db, st.get(), values);
    return int(c_->step(st));
}

// Gives the first column of the first row; further rows are not read. A null answer means either
// no row or a null value, which the caller cannot tell apart.
QVariant Database::queryValue(const QString& sql, const QVariantList& params)
{
    QString text = sql;
    QVariantList values = params;
    dbi::translateDates(text, values);
    Stmt st = c_->prepare(text);
    dbi::bindAll(c_->db, st.get(), values);
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW)
        return dbi::columnValue(st.get(), 0);
    if (rc != SQLITE_DONE)
        dbi::failSqlite(c_->db, rc, text);
    return {};
}

// No row and a null value both give the amount 0.
Money Database::queryMoney(const QString& sql, const QVariantList& params)
{
    const QVariant value = queryValue(sql, params);
    // An amount out of range is told with the statement that read it.
    return FieldView(sql, FieldKind::Currency, value).money();
}

// Runs several statements in one go, past the statement cache, the date translation and the
// one-statement rule. It stops at the first failure, and what ran before it stays done unless the
// caller opened a transaction.
void Database::executeScript(const QString& statements)
{
    dbi::noteWrite();
    char* error = nullptr;
    const int rc = sqlite3_exec(c_->db, statements.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        dbi::failSqlite(c_->db, rc, QStringLiteral("script"));
}

// The outermost level is a real transaction and deeper ones are savepoints. Two calls send BEGIN
// IMMEDIATE and then SAVEPOINT sp1, leaving depth at 2. IMMEDIATE takes the write lock at once, so
// waiting for another writer happens here and not halfway through the work.
void Database::beginTransaction()
{
    if (c_->depth == 0)
        c_->exec(c_->readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        c_->exec(QStringLiteral("SAVEPOINT sp%1").arg(c_->depth));
    // Raised only after SQLite has agreed, so a failed begin leaves the count right.
    ++c_->depth;
}

// Ends the innermost level: at depth 2 it releases sp1, at depth 1 it commits. What an inner level
// commits is final only when the outermost one commits as well.
void Database::commit()
{
    if (c_->depth == 0)
        dbi::fail(DbError::NoTransaction, QStringLiteral("commit without a transaction"));
    if (c_->depth == 1)
        c_->exec(QStringLiteral("COMMIT"));
    else
        c_->exec(QStringLiteral("RELEASE sp%1").arg(c_->depth - 1));
    // Lowered last: if COMMIT fails, as it can on a locked file, the transaction still counts as
    // open and can be rolled back.
    --c_->depth;
}

void Database::rollback()
{
    if (c_->depth == 0)
        dbi::fail(DbError::NoTransaction, QStringLiteral("rollback without a transaction"));
    // Lowered before the statement runs, unlike in commit(): the level counts as ended even if
    // SQLite reports an error. It also gives the savepoint's number, since depth 2 becomes 1 and
    // names sp1.
    --c_->depth;
    dbi::noteWrite();
    if (c_->depth == 0) {
        c_->exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint standing; the RELEASE after it
        // takes it away.
        c_->exec(QStringLiteral("ROLLBACK TO sp%1").arg(c_->depth));
        c_->exec(QStringLiteral("RELEASE sp%1").arg(c_->depth));
    }
}

int Database::transactionDepth() const { return c_->depth; }

QStringList Database::tableNames()
{
    QStringList names;
    // The underscore is a wildcard in LIKE, hence the escape: only names that really begin with
    // "sqlite_" are left out. The table of saved queries is listed like any other.
    Stmt st = c_->prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name COLLATE NOCASE"));
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        names.append(dbi::columnValue(st.get(), 0).toString());
    if (rc != SQLITE_DONE)
        dbi::failSqlite(c_->db, rc, QStringLiteral("tables"));
    return names;
}

// A view of that name does not count.
bool Database::hasTable(const QString& name)
{
    QString type;
    return c_->findObject(name, &type, nullptr) && type == QLatin1String("table");
}

QList<FieldDef> Database::fields(const QString& table)
{
    // Looks for a changed schema first, so a field added by another workstation is seen. The list
    // is returned by value and stays good when the remembered description is dropped.
    c_->checkSchema();
    const TableInfo* info = c_->table(table);
    if (!info)
        dbi::fail(DbError::TableNotFound, QStringLiteral("table not found: %1").arg(table));
    return info->fields;
}

QStringList Database::primaryKey(const QString& table)
{
    c_->checkSchema();
    const TableInfo* info = c_->table(table);
    if (!info)
        dbi::fail(DbError::TableNotFound, QStringLiteral("table not found: %1").arg(table));
    return info->primaryKey;
}

QList<QueryDef> Database::queries()
{
    QList<QueryDef> list;
    {
        // Selects are kept as views, other statements as rows of MSysQueries; the two are joined
        // into one list and sorted by name without regard to case.
        Stmt st = c_->prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view'"));
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            list.append({dbi::columnValue(st.get(), 0).toString(),
                         dbi::viewSelect(dbi::columnValue(st.get(), 1).toString())});
    }
    if (hasTable(kActionQueries)) {
        Stmt st = c_->prepare(QStringLiteral("SELECT name, sql FROM MSysQueries"));
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            list.append({dbi::columnValue(st.get(), 0).toString(), dbi::columnValue(st.get(), 1).toString()});
    }
    std::sort(list.begin(), list.end(), [](const QueryDef& a, const QueryDef& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return list;
}

bool Database::hasQuery(const QString& name)
{
    for (const QueryDef& q : queries())
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Checks the names, fields and key before anything is created, then makes the table and, where
// needed, its key index in one transaction. Names are compared without regard to case, as in the
// rest of this layer.
void Database::createTable(const QString& name, const QList<FieldDef>& fields, const QStringList& primaryKey)
{
    c_->requireWritable();
    dbi::validateName(name);
    if (c_->findObject(name, nullptr, nullptr))
        dbi::fail(DbError::TableExists, QStringLiteral("table %1 already exists").arg(name));
    if (fields.isEmpty())
        dbi::fail(DbError::InvalidArgument, QStringLiteral("table %1 has no fields").arg(name));
    QString counter;
    QStringList seen;
    for (const FieldDef& f : fields) {
        dbi::validateName(f.name);
        if (seen.contains(f.name, Qt::CaseInsensitive))
            dbi::fail(DbError::ObjectExists, QStringLiteral("field %1 defined twice").arg(f.name));
        seen.append(f.name);
        if (f.kind == FieldKind::Counter) {
            if (!counter.isEmpty())
                dbi::fail(DbError::InvalidArgument, QStringLiteral("table %1 has two counters").arg(name));
            counter = f.name;
        }
    }
    QStringList key;
    for (const QString& k : primaryKey) {
        const auto it = std::find_if(fields.begin(), fields.end(),
                                     [&](const FieldDef& f) { return f.name.compare(k, Qt::CaseInsensitive) == 0; });
        if (it == fields.end())
            dbi::fail(DbError::ItemNotFound, QStringLiteral("key field %1 not in table %2").arg(k, name));
        // Takes the spelling from the field list, because the comparisons further down do regard
        // case.
        key.append(it->name);
    }
    // The key goes to one of three places. A key that is just the counter is already in the
    // counter's declaration. With no counter it becomes a PRIMARY KEY clause. With a counter id
    // and the key firma, it becomes the unique index "<table>_PrimaryKey" on firma, where
    // Connection::table finds it again.
    const bool keyIsCounter = key.size() == 1 && key.front() == counter;
    const bool keyInIndex = !key.isEmpty() && !keyIsCounter && !counter.isEmpty();
    QStringList columns;
    for (const FieldDef& f : fields) {
        QString column = dbi::quoteIdent(f.name) + QLatin1Char(' ') + f.declaration();
        // Stated outright because SQLite allows nulls in most primary keys and in unique indexes.
        if (f.kind != FieldKind::Counter && key.contains(f.name))
            column += QLatin1String(" NOT NULL");
        columns.append(column);
    }
    QStringList quotedKey;
    for (const QString& k : key)
        quotedKey.append(dbi::quoteIdent(k));
    if (!key.isEmpty() && counter.isEmpty())
        columns.append(QStringLiteral("PRIMARY KEY (%1)").arg(quotedKey.join(QLatin1String(", "))));
    // If the index cannot be created, the destructor undoes the table too, so no table is left
    // without its key.
    Transaction t(*this);
    c_->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(dbi::quoteIdent(name), columns.join(QLatin1String(", "))));
    if (keyInIndex)
        c_->exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                     .arg(dbi::quoteIdent(name + QLatin1String("_PrimaryKey")), dbi::quoteIdent(name),
                          quotedKey.join(QLatin1String(", "))));
    t.commit();
}

void Database::addField(const QString& table, const FieldDef& field)
{
    c_->requireWritable();
    c_->checkSchema();
    const TableInfo* info = c_->table(table);
    if (!info)
        dbi::fail(DbError::TableNotFound, QStringLiteral("table not found: %1").arg(table));
    dbi::validateName(field.name);
    if (info->indexOf(field.name) >= 0)
        dbi::fail(DbError::ObjectExists, QStringLiteral("field %1 already in %2").arg(field.name, table));
    // A counter is declared as a primary key, and SQLite cannot add such a column to an existing
    // table.
    if (field.kind == FieldKind::Counter)
        dbi::fail(DbError::InvalidArgument, QStringLiteral("a counter cannot be added to %1").arg(table));
    c_->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                 .arg(dbi::quoteIdent(info->name), dbi::quoteIdent(field.name), field.declaration()));
}

void Database::createQuery(const QString& name, const QString& sql)
{
    c_->requireWritable();
    dbi::validateName(name);
    QString type;
    // Both checks are needed: the first sees tables and views, while the second also sees the
    // saved action queries.
    if (c_->findObject(name, &type, nullptr) || hasQuery(name))
        dbi::fail(DbError::ObjectExists, QStringLiteral("%1 already exists").arg(name));
    // A select becomes a view, without the semicolons at its end; other statements are stored as
    // text for execute to run by name.
    if (dbi::looksLikeQuery(sql)) {
        QString select = sql.trimmed();
        while (select.endsWith(QLatin1Char(';')))
            select.chop(1);
        c_->exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(dbi::quoteIdent(name), select));
        return;
    }
    if (!hasTable(kActionQueries))
        c_->exec(QStringLiteral("CREATE TABLE MSysQueries (name TEXT(64) COLLATE NOCASE PRIMARY KEY NOT NULL, "
                                "sql MEMO_TEXT)"));
    execute(QStringLiteral("INSERT INTO MSysQueries (name, sql) VALUES (?, ?)"), {name, sql});
}

// Tries the views first, then the saved action queries, and raises ItemNotFound if neither has the
// name. A table of that name is not touched.
void Database::dropQuery(const QString& name)
{
    c_->requireWritable();
    QString type, spelling;
    if (c_->findObject(name, &type, &spelling) && type == QLatin1String("view")) {
        c_->exec(QStringLiteral("DROP VIEW %1").arg(dbi::quoteIdent(spelling)));
        return;
    }
    // The test for the table comes first, since the DELETE would fail without it. A count above 0
    // shows that the query was there.
    if (hasTable(kActionQueries)
        && execute(QStringLiteral("DELETE FROM MSysQueries WHERE name = ? COLLATE NOCASE"), {name}) > 0)
        return;
    dbi::fail(DbError::ItemNotFound, QStringLiteral("query not found: %1").arg(name));
}

// ---- Transaction ------------------------------------------------------------

Transaction::Transaction(Database& db) : db_(db)
{
    // If this throws, the object was never built and its destructor does not run, so there is no
    // rollback for a transaction that did not begin.
    db_.beginTransaction();
}

Transaction::~Transaction()
{
    // Leaving the scope without a successful commit(), by an early return or an exception, undoes
    // the work. Errors of the rollback are swallowed, because an exception thrown from a
    // destructor would end the program.
    if (!done_) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    db_.commit();
    // Set only after the commit has succeeded; when it throws, the destructor still rolls back.
    done_ = true;
}
