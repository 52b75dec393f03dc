/*
 * Pins how a Variant takes on a kind, converts to others, compares and crosses to and from
 * QVariant. Two kinds of absence run through the tests: Empty reads as zero, blank or false, while
 * Null raises on the typed reads and equals only another Null. Failed conversions raise
 * EVariantTypeCastError, whose message names the source and the target kind. Dates are day numbers
 * with the time as a fraction, and texts use the comma decimal and day/month/year.
 */
#include "platform/core/Exception.h"
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

using namespace platform::core;

namespace {

// Runs the callable and returns the message of the cast error it raised. A read that succeeds
// gives a marker text, so the comparison fails with a readable difference; an exception of another
// type passes through to the test framework.
template <class F>
QString castErrorOf(F&& f) {
    try {
        f();
    } catch (const EVariantTypeCastError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// The C++ type of the argument decides the kind, hence the casts in the table. Currency, dates
// given as numbers and 8-bit text need the named factories, because a plain double or literal
// would become Double or UString. An invalid QDate becomes Null, not a date of zero.
TEST(Variant, KindsOfTheConstructors) {
    const struct {
        Variant value;
        VarType type;
    } cases[] = {
        {Variant(), VarType::Empty},
        {Variant::Null(), VarType::Null},
        {Variant(42), VarType::Integer},
        {Variant(qint64(42)), VarType::Int64},
        {Variant(quint8(7)), VarType::Byte},
        {Variant(qint16(7)), VarType::Smallint},
        {Variant(1.5), VarType::Double},
        {Variant(1.5f), VarType::Single},
        {Variant::FromCurrency(1.5), VarType::Currency},
        {Variant::FromDateTime(45356.5), VarType::Date},
        {Variant(QDate(2024, 3, 5)), VarType::Date},
        {Variant(true), VarType::Boolean},
        {Variant("texto"), VarType::UString},
        {Variant(QStringLiteral("texto")), VarType::UString},
        {Variant::FromString8("texto"), VarType::String},
        {Variant(QDate()), VarType::Null},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(VarTypeName(c.type).toStdString());
        EXPECT_EQ(c.value.Type(), c.type);
    }
}

TEST(Variant, NullCannotBeReadAsAValue) {
    const Variant null = Variant::Null();
    const struct {
        // The lambdas hold the Null value by reference, so it must outlive the table.
        std::function<void()> read;
        const char* target;
    } cases[] = {
        {[&] { null.AsFloat(); }, "Double"},      {[&] { null.AsString(); }, "UnicodeString"},
        {[&] { null.AsInteger(); }, "Integer"},   {[&] { null.AsInt64(); }, "Int64"},
        {[&] { null.AsBoolean(); }, "Boolean"},   {[&] { null.AsDateTime(); }, "Date"},
        {[&] { null.AsCurrency(); }, "Currency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(castErrorOf(c.read),
                  QStringLiteral("Could not convert variant of type (Null) into type (%1)")
                      .arg(QString::fromUtf8(c.target)));
    }
    EXPECT_EQ(VarToStr(null), u"");
    EXPECT_EQ(VarToStrDef(null, "-"), u"-");
    // The default replaces Null only; Empty still gives a blank text. VarIsClear below is the test
    // that covers both.
    EXPECT_EQ(VarToStrDef(Variant(), "-"), u"");
    EXPECT_TRUE(VarIsNull(null));
    EXPECT_TRUE(VarIsClear(null));
    EXPECT_TRUE(VarIsClear(Variant()));
    EXPECT_FALSE(VarIsClear(Variant(0)));
}

TEST(Variant, EmptyReadsAsZeroBlankAndFalse) {
    const Variant empty;
    EXPECT_EQ(empty.AsString(), u"");
    EXPECT_EQ(empty.AsFloat(), 0.0);
    EXPECT_EQ(empty.AsInteger(), 0);
    EXPECT_FALSE(empty.AsBoolean());
    EXPECT_EQ(empty.AsDateTime(), 0.0);
}

// Day 45356 is 05/03/2024 and .75 of a day is 18:00. At midnight the time is left out of the text.
// Currency is rounded to four decimals, so 10.12345 reads 10,1235.
TEST(Variant, TextOfEachKind) {
    const struct {
        Variant value;
        const char16_t* text;
    } cases[] = {
        {Variant(1234.5), u"1234,5"},
        {Variant(-7), u"-7"},
        {Variant(quint64(18446744073709551615ULL)), u"18446744073709551615"},
        {Variant::FromCurrency(10.12345), u"10,1235"},
        {Variant(true), u"True"},
        {Variant(false), u"False"},
        {Variant::FromDateTime(45356.0), u"05/03/2024"},
        {Variant::FromDateTime(45356.75), u"05/03/2024 18:00:00"},
        {Variant("abc"), u"abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(c.value.AsString(), QString::fromUtf16(c.text));
        EXPECT_EQ(VarToStr(c.value), QString::fromUtf16(c.text));
    }
}

// In text the dot groups thousands and the comma marks decimals, so "1.234,5" is 1234.5. True
// counts as -1.
TEST(Variant, NumbersFromTextAndOtherKinds) {
    EXPECT_DOUBLE_EQ(Variant("1.234,5").AsFloat(), 1234.5);
    EXPECT_DOUBLE_EQ(Variant(3).AsFloat(), 3.0);
    EXPECT_DOUBLE_EQ(Variant(true).AsFloat(), -1.0);
    EXPECT_DOUBLE_EQ(Variant::FromDateTime(45356.25).AsFloat(), 45356.25);
    EXPECT_EQ(Variant("42").AsInteger(), 42);
    EXPECT_EQ(Variant("2,5").AsInteger(), 2);  // half to even
    // Integer reads round halves to the even neighbour, not away from zero as the format masks do:
    // 3.5 gives 4 but -2.5 gives -2.
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(-2.5).AsInteger(), -2);
    EXPECT_EQ(Variant(2.6).AsInt64(), 3);
    EXPECT_DOUBLE_EQ(Variant(1.23456).AsCurrency(), 1.2346);
    EXPECT_EQ(castErrorOf([] { Variant("abc").AsFloat(); }),
              u"Could not convert variant of type (UnicodeString) into type (Double)");
    // 3e10 is beyond the 32-bit limit of 2147483647 and must raise instead of wrapping.
    EXPECT_EQ(castErrorOf([] { Variant(3e10).AsInteger(); }),
              u"Could not convert variant of type (Double) into type (Integer)");
    EXPECT_EQ(castErrorOf([] { Variant("x").AsInteger(); }),
              u"Could not convert variant of type (UnicodeString) into type (Integer)");
}

// A number is true when it is not zero, but a text must be a recognised word. An integer read as a
// date is taken as a day number.
TEST(Variant, BooleansAndDates) {
    EXPECT_TRUE(Variant("True").AsBoolean());
    EXPECT_FALSE(Variant("false").AsBoolean());
    EXPECT_TRUE(Variant(2).AsBoolean());
    EXPECT_FALSE(Variant(0.0).AsBoolean());
    EXPECT_EQ(castErrorOf([] { Variant("talvez").AsBoolean(); }),
              u"Could not convert variant of type (UnicodeString) into type (Boolean)");
    EXPECT_DOUBLE_EQ(Variant("05/03/2024").AsDateTime(), 45356.0);
    EXPECT_DOUBLE_EQ(Variant("05/03/2024 18:00").AsDateTime(), 45356.75);
    EXPECT_DOUBLE_EQ(Variant(45356).AsDateTime(), 45356.0);
    EXPECT_EQ(castErrorOf([] { Variant("ontem").AsDateTime(); }),
              u"Could not convert variant of type (UnicodeString) into type (Date)");
}

// With Null on one side the four ordering operators all give false, so "not less" does not mean
// "greater or equal". Negating a comparison in calling code therefore changes its result for Null.
TEST(Variant, NullEqualsNoValue) {
    const Variant null = Variant::Null();
    // The list holds the blank, zero and false values that Null could most easily be confused
    // with.
    const Variant others[] = {Variant("METODO_O"), Variant(""),    Variant(0),
                              Variant(),           Variant(false), Variant::FromDateTime(0)};
    for (const auto& other : others) {
        SCOPED_TRACE(VarTypeName(other.Type()).toStdString());
        EXPECT_FALSE(null == other);
        EXPECT_TRUE(null != other);
        EXPECT_FALSE(other == null);
        EXPECT_FALSE(null < other);
        EXPECT_FALSE(null > other);
        EXPECT_FALSE(null <= other);
        EXPECT_FALSE(null >= other);
    }
    EXPECT_TRUE(null == Variant::Null());
}

// Two texts compare as text, with case counting. A text against a number is read as a number, so
// "10" is above 9 although it sorts before "9" as text; against a date it is read as a date. The
// largest quint64 must stay above 1, which a signed reading, as -1, would reverse.
TEST(Variant, ComparisonsAcrossKinds) {
    const struct {
        Variant a, b;
        std::partial_ordering expected;
    } cases[] = {
        {Variant(1), Variant(1.0), std::partial_ordering::equivalent},
        {Variant(2), Variant(qint64(10)), std::partial_ordering::less},
        {Variant("abc"), Variant("abc"), std::partial_ordering::equivalent},
        {Variant("abc"), Variant("ABC"), std::partial_ordering::greater},
        {Variant("10"), Variant(9), std::partial_ordering::greater},
        {Variant("1,5"), Variant(1.5), std::partial_ordering::equivalent},
        {Variant(), Variant(""), std::partial_ordering::equivalent},
        {Variant(), Variant(0), std::partial_ordering::equivalent},
        {Variant(true), Variant(false), std::partial_ordering::less},  // True is -1
        {Variant::FromDateTime(45356), Variant(45356), std::partial_ordering::equivalent},
        {Variant::FromDateTime(45356), Variant("05/03/2024"), std::partial_ordering::equivalent},
        {Variant("06/03/2024"), Variant::FromDateTime(45356), std::partial_ordering::greater},
        {Variant::FromCurrency(0.1), Variant(0.1), std::partial_ordering::equivalent},
        {Variant(quint64(18446744073709551615ULL)), Variant(1), std::partial_ordering::greater},
    };
    for (const auto& c : cases) {
        // The trace reads both sides with AsString, which raises on Null, so a Null row cannot be
        // added to this table.
        SCOPED_TRACE(c.a.AsString().toStdString() + " ? " + c.b.AsString().toStdString());
        EXPECT_EQ(c.a <=> c.b, c.expected);
    }
    EXPECT_TRUE(Variant(5) == 5);
    EXPECT_TRUE(Variant("S") == "S");
    EXPECT_TRUE(Variant("S") != "N");
    // A text that is no number cannot be compared with one: it raises instead of counting as
    // unequal.
    EXPECT_THROW((void)(Variant("abc") == Variant(1)), EVariantTypeCastError);
}

// A QVariant that has a type but no value becomes Null like an invalid one, not a zero or a blank
// text.
TEST(Variant, QVariantBothWays) {
    EXPECT_TRUE(Variant::FromQVariant(QVariant()).IsNull());
    EXPECT_TRUE(Variant::FromQVariant(QVariant(QMetaType::fromType<int>())).IsNull());
    EXPECT_TRUE(Variant::FromQVariant(QVariant(QMetaType::fromType<QString>())).IsNull());

    const struct {
        QVariant qt;
        VarType type;
        const char16_t* text;
    } cases[] = {
        {QVariant(42), VarType::Integer, u"42"},
        {QVariant(qlonglong(5000000000LL)), VarType::Int64, u"5000000000"},
        {QVariant(2.5), VarType::Double, u"2,5"},
        {QVariant(true), VarType::Boolean, u"True"},
        {QVariant(QStringLiteral("ação")), VarType::UString, u"ação"},
        {QVariant(QByteArray("abc")), VarType::String, u"abc"},
        {QVariant(QDate(2024, 3, 5)), VarType::Date, u"05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(18, 0))), VarType::Date,
         u"05/03/2024 18:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const Variant v = Variant::FromQVariant(c.qt);
        EXPECT_EQ(v.Type(), c.type);
        EXPECT_EQ(v.AsString(), QString::fromUtf16(c.text));
    }

    EXPECT_FALSE(Variant::Null().ToQVariant().isValid());
    // Empty and Null both leave as an invalid QVariant, and that comes back as Null, so a round
    // trip does not preserve Empty.
    EXPECT_FALSE(Variant().ToQVariant().isValid());
    EXPECT_EQ(Variant(42).ToQVariant(), QVariant(42));
    EXPECT_EQ(Variant(qint64(7)).ToQVariant(), QVariant(qlonglong(7)));
    // Currency leaves as a plain double, so coming back it would be of kind Double.
    EXPECT_EQ(Variant::FromCurrency(1.25).ToQVariant(), QVariant(1.25));
    EXPECT_EQ(Variant("x").ToQVariant(), QVariant(QStringLiteral("x")));
    EXPECT_EQ(Variant::FromDateTime(45356.75).ToQVariant(),
              QVariant(QDateTime(QDate(2024, 3, 5), QTime(18, 0))));
    EXPECT_EQ(Variant(true).ToQVariant(), QVariant(true));
}

}  // namespace
