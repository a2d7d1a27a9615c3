#pragma once
// A calculation sheet: the text fields of a calculation window, named as its
// controls, flags for what the window kept as visibility or colour, and change
// hooks. The engines work on a sheet and never on widgets, so a month's batch
// runs without any window; a window joins its controls to the sheet through a
// SheetBinding.
//
// Each sheet kind declares its fields once, as an X-macro list of control
// names (see netfields.h); from it come the kind's field enumeration (the
// typed id the engines use, so a misspelt field does not compile) and the
// names that bindings, stored column maps and tests use. A name that is not a
// field of the kind throws UnknownField, naming it; it never reads as "" or 0.
#include "calc/exact.h"
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

// Expands a field list into the enumerators and into the names.
#define PLATE_SHEET_FIELD_ID(name) name,
#define PLATE_SHEET_FIELD_NAME(name) #name,

// A name that is not a field of the sheet's kind.
class UnknownField : public std::invalid_argument {
public:
    UnknownField(const QString& name, const char* kind);
};

// The field names of one sheet kind, indexed by field id.
class SheetFields {
public:
    SheetFields(const char* kind, std::span<const char* const> names);
    SheetFields(const SheetFields&) = delete;
    SheetFields& operator=(const SheetFields&) = delete;

    const char* kind() const { return kind_; }
    int count() const { return int(names_.size()); }
    QString name(int id) const { return QString::fromLatin1(names_[std::size_t(id)]); }
    // The id of a field; -1 when the kind has no such field.
    int find(const QString& name) const { return byName_.value(name, -1); }
    // The id of a field; UnknownField when the kind has no such field.
    int id(const QString& name) const;

private:
    const char* kind_;
    std::span<const char* const> names_;
    QHash<QString, int> byName_;
};

class Sheet {
public:
    // Runs after a field's text has changed, with the sheet it changed on.
    using Hook = std::function<void(Sheet& sheet, int field)>;

    explicit Sheet(const SheetFields& fields);
    // A copy has the values and no hooks: nothing written to it reaches the
    // original's windows or owners.
    Sheet(const Sheet& other);
    // Takes the values; this sheet keeps its own hooks and fires none of them.
    Sheet& operator=(const Sheet& other);
    Sheet(Sheet&&) noexcept = default;
    Sheet& operator=(Sheet&&) noexcept = default;

    const SheetFields& fields() const { return *fields_; }
    int fieldId(const QString& name) const { return fields_->id(name); }

    // By id. A field never written reads as "" (number 0, flag false).
    const QString& text(int id) const
    {
        const Value& v = values_[std::size_t(id)];
        if (v.text == TextState::PlainPending || v.text == TextState::CentsPending)
            writeMoneyText(id);
        return texts_[std::size_t(id)];
    }
    // The text read by the lenient reader (readNumber) when it was written.
    double number(int id) const { return values_[std::size_t(id)].number; }
    // The number exactly as its text writes it: an amount in its plain form
    // ("800000000000000.05") to the last digit, any other text as the
    // decimal of number() (Exact::ofNumber), for exact arithmetic on amounts.
    Exact exact(int id) const;
    // exact() kept with four decimals, halves to even; MoneyRangeError beyond
    // the money range, never 0.
    Money money(int id) const;
    bool flag(int id) const { return flags_[std::size_t(id)] != 0; }
    // Writes the text; when it differs from the old one, the field's hooks fire.
    void setText(int id, const QString& value);
    // The same as setText(id, plainNumber(value)), but the number is kept as
    // it is and its text is only made when someone reads it: an engine's
    // amounts are never written out and parsed back.
    void setMoney(int id, Money value);
    // The same as setText(id, value.plain()).
    void setExact(int id, const Exact& value);
    // The same as setText(id, formatNumber(value, "#0.00")), made text only
    // when read where the amount has no more than two decimals.
    void setTwoDecimals(int id, Money value);
    void setFlag(int id, bool on) { flags_[std::size_t(id)] = on ? 1 : 0; }
    // Whether the field holds the same value as on `other` (a sheet of the
    // same kind): the same flag and, where both texts are one number, the
    // same number to the last digit ("1.50" is "1.5"), else the same text.
    bool sameValue(int id, const Sheet& other) const;
    // Whether every field holds the same text and flag as on `other` (a
    // sheet of the same kind).
    bool sameAs(const Sheet& other) const;
    // The field's text, number and flag as on `other` (a sheet of the same
    // kind), without firing a hook.
    void copyValue(int id, const Sheet& other);
    void onChange(int id, Hook hook);
    // A hook that only shows the field (a window's binding): it runs on every
    // change, before the field's other hooks and also while they are held, so
    // a control always shows its field.
    void onShow(int id, Hook hook);

    // By name, for bindings, stored maps and tests; an unknown name throws.
    QString text(const QString& name) const { return text(fieldId(name)); }
    double number(const QString& name) const { return number(fieldId(name)); }
    bool flag(const QString& name) const { return flag(fieldId(name)); }
    void setText(const QString& name, const QString& value) { setText(fieldId(name), value); }
    void setFlag(const QString& name, bool on) { setFlag(fieldId(name), on); }
    void onChange(const QString& name, Hook hook) { onChange(fieldId(name), std::move(hook)); }

    // Every field of the kind, by name.
    QStringList names() const;

    // While it lives, written fields fire no hooks (those that only show a
    // field aside): a stored row loads as it was stored, without the
    // reactions that typing would cause.
    class HeldHooks {
    public:
        explicit HeldHooks(Sheet& sheet) : sheet_(sheet), was_(sheet.held_) { sheet.held_ = true; }
        ~HeldHooks() { sheet_.held_ = was_; }
        HeldHooks(const HeldHooks&) = delete;
        HeldHooks& operator=(const HeldHooks&) = delete;

    private:
        Sheet& sheet_;
        bool was_;
    };

private:
    // How a field's text stands to its number.
    enum class TextState : std::uint8_t {
        Written,       // as it was written; its number was read from it
        Plain,         // the plain form of the amount `digits` in units of 10^-4
        PlainPending,  // the same, not made yet
        Cents,         // the amount `digits` with two decimals ("#0.00")
        CentsPending,  // the same, not made yet
    };
    // The number of a field: its double and its exact decimal digits / 10^scale.
    struct Value {
        double number = 0;
        std::int64_t digits = 0;
        std::int16_t scale = 0;
        TextState text = TextState::Written;
    };

    void writeMoneyText(int id) const;
    // Keeps the amount as the text `form` writes it, to be made when read.
    void setAmount(int id, Money value, TextState form);
    void changed(int id);

    bool held_ = false;
    const SheetFields* fields_;
    mutable std::vector<QString> texts_;
    mutable std::vector<Value> values_;
    std::vector<char> flags_;
    std::vector<std::vector<Hook>> hooks_;  // empty until the first hook
    std::vector<std::vector<Hook>> shows_;  // empty until the first hook that shows
};

// A sheet of one kind: Field is the kind's enumeration, Derived the sheet
// class, so hooks receive the sheet as its own type. The kind provides
// `const SheetFields& sheetFields(Field)`, found by argument lookup.
template <class Derived, class Field>
class SheetOf : public Sheet {
public:
    using FieldId = Field;
    using TypedHook = std::function<void(Derived& sheet)>;

    SheetOf() : Sheet(sheetFields(Field{})) {}

    using Sheet::exact;
    using Sheet::flag;
    using Sheet::number;
    using Sheet::onChange;
    using Sheet::setFlag;
    using Sheet::setText;
    using Sheet::text;

    const QString& text(Field f) const { return Sheet::text(int(f)); }
    double number(Field f) const { return Sheet::number(int(f)); }
    Exact exact(Field f) const { return Sheet::exact(int(f)); }
    bool flag(Field f) const { return Sheet::flag(int(f)); }
    void setText(Field f, const QString& value) { Sheet::setText(int(f), value); }
    void setFlag(Field f, bool on) { Sheet::setFlag(int(f), on); }
    void onChange(Field f, TypedHook hook)
    {
        Sheet::onChange(int(f), [h = std::move(hook)](Sheet& s, int) { h(static_cast<Derived&>(s)); });
    }
    static QString nameOf(Field f) { return sheetFields(Field{}).name(int(f)); }
};

// Runs `calculate`, which writes the fields `results`. When a value leaves
// the money range on the way, or a result it wrote is no amount the program
// can hold ("inf", "nan", beyond the money type), the results are emptied,
// so no box shows a number that is none, and the answer is false.
bool calculateInRange(Sheet& sheet, std::span<const int> results, const std::function<void()>& calculate);
