/*
 * Checks the text built for a product request and the rule that decides whether the request may be
 * sent. Small builders make a form for one of two sources, a typed draft or a stored custom
 * product, and the table pairs such forms with a product list, a unit flag and both expected
 * results. One loop gives each row to both functions, so text and permission are tested on the
 * same input. A form that may not be sent still yields a full text, with 0 for a size that can't
 * be read. The last test probes the size parser and the power and weight limit directly.
 */
#include "help/feedback/ProductRequestText.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QUuid>

#include <limits>
#include <string>
#include <vector>

namespace vm {
namespace {

const QString kHeading = QStringLiteral("=== PRODUCT REQUEST ===");
const QString kManual = QStringLiteral("Source: Manual spec entry");
const QString kCustom = QStringLiteral("Source: Custom product (submitted from Manage Products)");

// A typed request with the given sizes; everything else as a sendable minimum.
FeedbackForm typed(const QString &width, const QString &height, const QString &name = QStringLiteral("Demo"))
{
    FeedbackForm form;
    form.productMode = ProductRequestMode::newSpec;
    form.productDraft.name = name;
    // Both pixel counts must be non-zero before a typed request may go out, so a row can clear one
    // of them and test that condition alone.
    form.productDraft.pixelsWide = 176;
    form.productDraft.pixelsTall = 176;
    form.productDraft.widthInput = width;
    form.productDraft.heightInput = height;
    return form;
}

// Leaves the draft as a default form has it, with 0×0 pixels and no name. Such a form is sendable
// only through the stored product, so a passing row proves that the draft is ignored once the id
// is found.
FeedbackForm chosen(const QUuid &id)
{
    FeedbackForm form;
    form.selectedCustomID = id;
    return form;
}

CustomProduct product(const QString &manufacturer, const QString &name)
{
    CustomProduct p;
    p.manufacturer = manufacturer;
    p.name = name;
    p.pixelsWide = 128;
    p.pixelsTall = 256;
    // The fractions tell cutting from rounding: 999.99 has to print as 999, where rounding would
    // give 1000.
    p.panelWidthMM = 500.38;
    p.panelHeightMM = 999.99;
    return p;
}

QString text(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

TEST(ProductRequestText, TheTenLineExample)
{
    // The space at the end of the name and the newline at the end of the message must both be gone
    // from the text.
    FeedbackForm form = typed(QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("Demo Panel "));
    // 150.25 is exact in binary and lies right on the half, so one decimal gives 150.3 only if the
    // half goes up; rounding to even would give 150.2.
    form.productDraft.wattsPerPanel = 150.25;
    form.message = QStringLiteral("Needed for a tour\n");
    const QString expected = text({kHeading, QString(), kManual, QStringLiteral("Product Name: Demo Panel"),
                                   QStringLiteral(u"Pixels: 176×176 px/panel"), QStringLiteral(u"Physical Size: 500×1000 mm"),
                                   QStringLiteral("Power: 150.3 W/panel"), QString(), QStringLiteral("Additional Notes:"),
                                   QStringLiteral("Needed for a tour")});
    EXPECT_EQ(productRequestText(form, {}, true), expected);
    EXPECT_TRUE(productRequestMayBeSent(form, {}, true));
}

// Each row: the form and the products of the store, whether it may be sent, and the whole text.
struct Row
{
    std::string name;
    FeedbackForm form;
    std::vector<CustomProduct> products;
    // Decides how typed boxes are read: millimetres when true, inches when false. Stored products
    // already hold millimetres, and the text prints mm in both cases.
    bool useMetric;
    bool maySend;
    QStringList lines;
};

std::vector<Row> rows()
{
    const CustomProduct untitled = product(QString(), QString());
    // 0.04 lbs is above zero, so the weight keeps its line even though one decimal rounds it to 0,
    // and a decimal of zero is dropped: the line reads "0", not "0.0".
    const CustomProduct roe = [] {
        CustomProduct p = product(QStringLiteral("ROE"), QStringLiteral("BP2"));
        p.wattsPerPanel = 12.25;
        p.weightLbs = 0.04;
        p.maxNits = 1500;
        return p;
    }();
    // Converting 1e300 or NaN straight to an integer is undefined in C++, so these values need a
    // check before they are printed. The expected text shows 0 for such a size and has no line at
    // all for such a power or weight.
    const CustomProduct unwritable = [] {
        CustomProduct p = product(QString(), QStringLiteral("Odd"));
        p.panelWidthMM = 1e300;
        p.panelHeightMM = std::numeric_limits<double>::quiet_NaN();
        p.wattsPerPanel = 1e300;
        p.weightLbs = std::numeric_limits<double>::infinity();
        return p;
    }();
    // Shared by two rows, no choice made and a chosen id that is not in the list, because both end
    // at the untouched draft.
    const QStringList freshDraft{kHeading, QString(), kManual, QStringLiteral("Product Name: "),
                                 QStringLiteral(u"Pixels: 0×0 px/panel"), QStringLiteral(u"Physical Size: 0×0 mm")};
    // Holds just the lines a typed request has without optional values. Rows with a manufacturer,
    // amounts or notes add theirs to the returned list.
    auto typedLines = [](const QString &name, const QString &size) {
        return QStringList{kHeading, QString(), kManual, QStringLiteral("Product Name: ") + name,
                           QStringLiteral(u"Pixels: 176×176 px/panel"), QStringLiteral("Physical Size: ") + size};
    };
    const QString demo = QStringLiteral("Demo");

    std::vector<Row> r;
    r.push_back({"nothing chosen", FeedbackForm{}, {roe}, true, false, freshDraft});
    // The other product stands first in the list, so the row fails if the lookup takes the first
    // entry instead of matching the id.
    r.push_back({"untitled custom product, whatever the draft holds", chosen(untitled.id), {roe, untitled}, true, true,
                 {kHeading, QString(), kCustom, QStringLiteral("Product Name: Untitled"),
                  QStringLiteral(u"Pixels: 128×256 px/panel"), QStringLiteral(u"Physical Size: 500×999 mm")}});
    // The unit flag is false here, yet the size stays 500×999 mm: stored sizes must not go through
    // the inch conversion.
    r.push_back({"custom product with every line", chosen(roe.id), {roe}, false, true,
                 {kHeading, QString(), kCustom, QStringLiteral("Product Name: ROE BP2"), QStringLiteral("Manufacturer: ROE"),
                  QStringLiteral(u"Pixels: 128×256 px/panel"), QStringLiteral(u"Physical Size: 500×999 mm"),
                  QStringLiteral("Power: 12.3 W/panel"), QStringLiteral("Weight: 0 lbs/panel"),
                  QStringLiteral("Brightness: 1500 nits")}});
    r.push_back({"stored values without a whole-number form", chosen(unwritable.id), {unwritable}, true, true,
                 {kHeading, QString(), kCustom, QStringLiteral("Product Name: Odd"),
                  QStringLiteral(u"Pixels: 128×256 px/panel"), QStringLiteral(u"Physical Size: 0×0 mm")}});
    // The chosen product was deleted meanwhile: the text falls back to the (fresh) draft, and
    // nothing may be sent.
    r.push_back({"deleted custom product", chosen(QUuid::createUuid()), {roe}, true, false, freshDraft});

    r.push_back({"name of spaces only", typed(QStringLiteral("500"), QStringLiteral("500"), QStringLiteral(" \t ")), {}, true,
                 false, typedLines(QString(), QStringLiteral(u"500×500 mm"))});
    r.push_back({"name trimmed of spaces", typed(QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("  Demo  ")), {},
                 true, true, typedLines(demo, QStringLiteral(u"500×500 mm"))});
    {
        FeedbackForm f = typed(QStringLiteral("500.38"), QStringLiteral("999.99"));
        // Unlike the name, a manufacturer of spaces is neither trimmed nor treated as empty, so
        // its line appears with both spaces kept.
        f.productDraft.manufacturer = QStringLiteral("  ");
        // 12.96 rounds to 13.0 and prints as "13". Sizes are cut instead, so 999.99 becomes 999 in
        // the same text.
        f.productDraft.wattsPerPanel = 12.96;
        f.productDraft.weightLbs = 12.0;
        f.productDraft.maxNits = -5;
        QStringList lines = typedLines(demo, QStringLiteral(u"500×999 mm"));
        // Index 4 is the pixel line, after heading, blank line, source and name, so the
        // manufacturer lands between name and pixels.
        lines.insert(4, QStringLiteral("Manufacturer:   "));
        lines << QStringLiteral("Power: 13 W/panel") << QStringLiteral("Weight: 12 lbs/panel");
        r.push_back({"manufacturer untrimmed, sizes truncated, amounts rounded", f, {}, true, true, lines});
    }
    {
        FeedbackForm f = typed(QStringLiteral("500"), QStringLiteral("500"));
        // Trimming has to cover Unicode white space too, here a paragraph separator and, in the
        // message, a no-break space. If one survived, an empty section would be printed.
        f.datasheetURL = QStringLiteral(" \n\u2029 ");
        f.message = QStringLiteral("\u00A0\n \r\n");
        f.productDraft.wattsPerPanel = -3;
        f.productDraft.weightLbs = 1e300;
        r.push_back({"blank notes and datasheet, no amounts", f, {}, true, true,
                     typedLines(demo, QStringLiteral(u"500×500 mm"))});
    }
    {
        FeedbackForm f = typed(QStringLiteral("500"), QStringLiteral("500"));
        f.datasheetURL = QStringLiteral("  https://panels.example/bp2.pdf \n");
        f.message = QStringLiteral("\n First line\n\nthird line \n");
        QStringList lines = typedLines(demo, QStringLiteral(u"500×500 mm"));
        // Only the outer white space of the message goes; the blank line inside it stays. The
        // empty string before the notes heading is the separating line.
        lines << QStringLiteral("Datasheet URL: https://panels.example/bp2.pdf") << QString()
              << QStringLiteral("Additional Notes:") << QStringLiteral("First line\n\nthird line");
        r.push_back({"notes keep their inner line breaks", f, {}, true, true, lines});
    }
    // Sizes come from what the boxes show now, in the units now set.
    r.push_back({"inches", typed(QStringLiteral("19.7"), QStringLiteral("-3")), {}, false, false,
                 typedLines(demo, QStringLiteral(u"500×-76 mm"))});
    r.push_back({"emptied box", typed(QString(), QStringLiteral("500")), {}, true, false,
                 typedLines(demo, QStringLiteral(u"0×500 mm"))});
    r.push_back({"20 beside mm after a unit switch", typed(QStringLiteral("20"), QStringLiteral("20")), {}, true, true,
                 typedLines(demo, QStringLiteral(u"20×20 mm"))});
    // The same "20" as in the row before, now read as inches: 20 × 25.4 = 508.
    r.push_back({"20 beside in", typed(QStringLiteral("20"), QStringLiteral("20")), {}, false, true,
                 typedLines(demo, QStringLiteral(u"508×508 mm"))});
    // Exponent notation is accepted, so "1e3" is 1000. The zero width is readable too, but it
    // blocks sending.
    r.push_back({"zero and exponent", typed(QStringLiteral("0"), QStringLiteral("1e3")), {}, true, false,
                 typedLines(demo, QStringLiteral(u"0×1000 mm"))});
    // Each of these reads as 0 and so blocks sending: non-finite words, a number too large for a
    // double, one past the limit of 1000000, outer spaces, a decimal comma and a unit suffix. The
    // box is not trimmed, although the name is.
    for (const char16_t *bad : {u"inf", u"nan", u"1e999", u"1000001", u" 500", u"500 ", u"1,5", u"500mm"}) {
        const QString box = QString::fromUtf16(bad);
        r.push_back({"refused " + box.toStdString(), typed(box, QStringLiteral("500")), {}, true, false,
                     typedLines(demo, QStringLiteral(u"0×500 mm"))});
    }
    r.push_back({"largest metric size", typed(QStringLiteral("1000000"), QStringLiteral("5.")), {}, true, true,
                 typedLines(demo, QStringLiteral(u"1000000×5 mm"))});
    // The limit applies after conversion to millimetres: 39370 × 25.4 = 999998 still fits, while
    // 39371 × 25.4 = 1000023.4 is over and reads as 0.
    r.push_back({"inches beyond the largest size", typed(QStringLiteral("39371"), QStringLiteral("39370")), {}, false, false,
                 typedLines(demo, QStringLiteral(u"0×999998 mm"))});
    {
        FeedbackForm f = typed(QStringLiteral("500"), QStringLiteral("500"));
        f.productDraft.pixelsTall = 0;
        QStringList lines = typedLines(demo, QStringLiteral(u"500×500 mm"));
        lines[4] = QStringLiteral(u"Pixels: 176×0 px/panel");
        r.push_back({"no pixels", f, {}, true, false, lines});
    }
    return r;
}

TEST(ProductRequestText, SendRuleAndTextTable)
{
    for (const Row &row : rows()) {
        // Names the row in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(productRequestMayBeSent(row.form, row.products, row.useMetric), row.maySend);
        EXPECT_EQ(productRequestText(row.form, row.products, row.useMetric), text(row.lines));
    }
}

TEST(ProductRequestText, TheSizeRangeAndTheCommittedAmounts)
{
    // The parser keeps the fraction, 19.7 × 25.4 = 500.38; cutting to whole millimetres happens
    // only in the text.
    EXPECT_DOUBLE_EQ(sizeInputMillimetres(QStringLiteral("19.7"), false), 500.38);
    EXPECT_DOUBLE_EQ(sizeInputMillimetres(QStringLiteral("19.7"), true), 19.7);
    EXPECT_EQ(sizeInputMillimetres(QStringLiteral("-inf"), true), 0);
    // Being taken does not mean being printed: -5 passes here, while the table shows that a power
    // of -3 gets no line. 1e9 itself is still inside the limit.
    for (double taken : {0.0, -5.0, 150.25, 1e9})
        EXPECT_TRUE(takesPowerOrWeight(taken)) << taken;
    // NaN needs its own case because every ordering comparison with it is false, so a plain
    // "greater than the limit" test would let it through.
    for (double refused : {1.000001e9, 1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(takesPowerOrWeight(refused)) << refused;
}

} // namespace
} // namespace vm
