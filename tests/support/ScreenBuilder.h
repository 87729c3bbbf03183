#pragma once
// The one way tests make a screen: makeScreen(ProductType::blackOnyx, 8, 5).named("IMAG").inGroup(g).
// A builder is a ScreenWall with chainable setters, so it goes wherever a screen is expected;
// fields without a setter are set directly or through with().

#include "model/ModelLimits.h"
#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <utility>

namespace vm::test {

class ScreenBuilder : public ScreenWall
{
public:
    ScreenBuilder(ProductType product, int64_t width, int64_t height)
    {
        this->product = product;
        widthPanels = width;
        heightRows = height;
    }

    // Each setter works on a temporary and hands it on, so a chain can be kept by reference.
    ScreenBuilder named(const QString &text) && { return set([&](ScreenWall &w) { w.name = text; }); }
    ScreenBuilder withProduct(ProductType value) && { return set([&](ScreenWall &w) { w.product = value; }); }
    // A custom product whose panels have this many pixels.
    ScreenBuilder withCustomPanels(int64_t pixelsWide, int64_t pixelsTall) &&
    {
        return set([&](ScreenWall &w) {
            w.product = ProductType::custom;
            CustomProduct spec;
            spec.pixelsWide = pixelsWide;
            spec.pixelsTall = pixelsTall;
            w.customSpec = spec;
        });
    }
    ScreenBuilder withProcessor(ProcessorType value) && { return set([&](ScreenWall &w) { w.processorType = value; }); }
    ScreenBuilder inGroup(const QUuid &id) && { return set([&](ScreenWall &w) { w.processorGroupID = id; }); }
    ScreenBuilder inSubgroup(const QUuid &id) && { return set([&](ScreenWall &w) { w.subgroupID = id; }); }
    ScreenBuilder inPool(const QUuid &id) && { return set([&](ScreenWall &w) { w.processorPoolID = id; }); }
    ScreenBuilder withRedundancy(bool on) && { return set([&](ScreenWall &w) { w.redundancy = on; }); }
    ScreenBuilder withRigging(RiggingMethod value) && { return set([&](ScreenWall &w) { w.rigging = value; }); }
    ScreenBuilder withColour(int64_t index) && { return set([&](ScreenWall &w) { w.colorIndex = index; }); }
    // Any other field.
    template <typename Edit>
    ScreenBuilder with(Edit &&edit) &&
    {
        return set(std::forward<Edit>(edit));
    }

private:
    template <typename Edit>
    ScreenBuilder set(Edit &&edit)
    {
        edit(static_cast<ScreenWall &>(*this));
        return std::move(*this);
    }
};

// A screen of the product, width panels by height rows.
inline ScreenBuilder makeScreen(ProductType product, int64_t width, int64_t height)
{
    return ScreenBuilder(product, width, height);
}

// A "ROE Graphite" screen (192 × 384 px, 320 W per panel), the default product.
inline ScreenBuilder makeScreen(int64_t width, int64_t height)
{
    return ScreenBuilder(ProductType::graphite, width, height);
}

// The largest screen of the custom panel at the ends of every range the product editor gives,
// its panels `widthMM` by `heightMM`.
inline ScreenBuilder largestCustomScreen(double widthMM, double heightMM)
{
    return makeScreen(kMaxPanelsPerSide, kMaxPanelsPerSide)
        .withCustomPanels(kMaxCustomPanelPixels, kMaxCustomPanelPixels)
        .with([&](ScreenWall &w) {
            w.customSpec->panelWidthMM = widthMM;
            w.customSpec->panelHeightMM = heightMM;
            w.customSpec->wattsPerPanel = kMaxCustomPanelWatts;
            w.customSpec->weightLbs = kMaxCustomPanelWeightLbs;
            w.customSpec->maxNits = kMaxCustomPanelNits;
        });
}

} // namespace vm::test
