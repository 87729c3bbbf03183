// The tour's fourteen steps.

#include "help/tour/TourManager.h"

#include <QKeySequence>

namespace vm {

namespace {

// Each entry fills TourStep by position: anchors, title, body, tab, wiring mode, scroll target,
// name-change flag, card side. The order has to follow the struct's fields. Wiring mode and scroll
// target have the same type, so swapping those two would still compile and request a wiring mode
// named after an anchor. An empty {} in an optional place means no request.
std::vector<TourStep> buildSteps()
{
    using P = CalloutPosition;
    // These repeat the tab numbers listed at TourStep::navigateTab and have to change together
    // with them. They are plain ints, so the compiler cannot notice a mismatch.
    constexpr int editorTab = 0, wiringTab = 1, gearTab = 2, summaryTab = 3;
    // The save key in this platform's form, as the menu shows it.
    const QString saveKey = QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText);

    // The push order is the tour's order, and an entry's position is its step number. With
    // fourteen entries, tourStepCounterText(1, 14) gives "Step 1 of 13", because the invitation at
    // position 0 is not counted. Inserting or removing an entry renumbers the ones after it.
    std::vector<TourStep> steps;
    // Step 0 has no anchors, so tourHighlightRect returns none and tourCardSide centres the card.
    // It requests no tab, so the open one stays until step 1 asks for the editor.
    steps.push_back({{},
                     QStringLiteral("Welcome to Velmarind!"),
                     QStringLiteral("Would you like to take a quick guided tour around the app?\n\n"
                                    "Velmarind was built to reduce the workload on show day — and we'd like to make "
                                    "it even easier. The tour takes about two minutes."),
                     {}, {}, {}, false, P::center});
    // With the default metrics, a sidebar frame from x 0 to 250 grows by 14 to a right edge of
    // 264. In an overlay 1200 wide that leaves 1200 - (264 + 18) - 16 = 902 for the card;
    // tourCardWidth cuts this to 430, and the card starts at x 282.
    steps.push_back({{QStringLiteral("tour-sidebar")},
                     QStringLiteral("Welcome to Velmarind!"),
                     QStringLiteral("Let's get you started with your first project. In our sidebar you can see the "
                                    "name of your project at the top and the list of screens available to configure "
                                    "below it.\n\nClick Next when you're ready."),
                     editorTab, {}, {}, false, P::right});
    // The body promises the automatic move, so text and flag have to change together. Both anchors
    // end up in one united rectangle, so their order in the list does not matter.
    steps.push_back({{QStringLiteral("tour-brightness"), QStringLiteral("tour-editor-header")},
                     QStringLiteral("Name Your Screen"),
                     QStringLiteral("Here you can set your screen's name and adjust brightness. Go ahead and click the "
                                    "Screen Name field and give it a name — we'll move on automatically once you do."),
                     editorTab, {}, {}, true, P::below});
    // An anchor without a frame or area is skipped, so the cut-out still surrounds the remaining
    // ones. The empty line in the body is only a separator: tourCardParagraphs splits at each line
    // break and drops the blank piece, which leaves two paragraphs here.
    steps.push_back({{QStringLiteral("tour-dimensions"), QStringLiteral("tour-product"),
                      QStringLiteral("tour-special-fixtures")},
                     QStringLiteral("Product & Dimensions"),
                     QStringLiteral("Here you select the LED product and set your screen's dimensions in panels wide "
                                    "by panels tall. You can also include built-in special fixtures — currently only "
                                    "functional for the ROE Visuals Graphite product line.\n\nFill in the width and "
                                    "height fields, then click Next."),
                     editorTab, {}, {}, false, P::right});
    // The scroll target repeats the first anchor's ID, so the section being highlighted is also
    // the one asked into view.
    steps.push_back({{QStringLiteral("tour-processor"), QStringLiteral("tour-signal-settings")},
                     QStringLiteral("Signal Processor & Settings"),
                     QStringLiteral("Your grid and screen statistics are already generated to the right! The Brompton "
                                    "SX40 is selected by default, but you can switch to any processor in your "
                                    "inventory.\n\nSignal redundancy is enabled by default — our recommendation for "
                                    "safety and reliability. Below the processor selection you can see the maximum "
                                    "panel capacity per port, which adjusts based on Frequency and Bit Depth. Lower "
                                    "values increase allowance but affect image quality; we recommend keeping the "
                                    "defaults."),
                     editorTab, {}, QStringLiteral("tour-processor"), false, P::right});
    steps.push_back({{QStringLiteral("tour-options"), QStringLiteral("tour-color")},
                     QStringLiteral("Installation Method & Display Color"),
                     QStringLiteral("These sections let you set how the screen will be installed — flown in the air or "
                                    "ground-supported on the floor. Display Color lets you change the color of the "
                                    "grid shown in the canvas to the right and in the Summary page, making it easy to "
                                    "distinguish screens at a glance."),
                     editorTab, {}, QStringLiteral("tour-options"), false, P::right});
    // Passing no scroll target clears the request for tour-options that step 5 made.
    steps.push_back({{QStringLiteral("tour-stats-panel")},
                     QStringLiteral("Screen Statistics"),
                     QStringLiteral("With the screen built and processor configured, all relevant stats are calculated "
                                    "live on the right. Signal ports and the number of processor and XD distribution "
                                    "boxes required are computed automatically.\n\nThese numbers also update in real "
                                    "time as you adjust the wiring configuration — which is where we're heading next."),
                     editorTab, {}, {}, false, P::below});
    // This step and the next share their tab and anchor and differ in the wiring mode. Each names
    // its mode, so the right one is requested whichever step was open before.
    steps.push_back({{QStringLiteral("tour-wiring-left")},
                     QStringLiteral("Signal Wiring — Already Done!"),
                     QStringLiteral("Congratulations — your signal wiring is already complete! Everything is "
                                    "automatically routed based on the simplest flow.\n\nIf you want to customize the "
                                    "layout you can change direction, delete ports, and adjust wiring paths for each "
                                    "screen.\n\nNOTE: All screens default to View from Rear, denoted at the top of the "
                                    "canvas. You can switch to View from Front if that is how you prefer to work."),
                     wiringTab, QStringLiteral("Signal"), {}, false, P::right});
    steps.push_back({{QStringLiteral("tour-wiring-left")},
                     QStringLiteral("Power Wiring"),
                     QStringLiteral("The power wiring tab is also automatically configured. Quantities and circuit "
                                    "limits are set according to power safety standards chosen during setup (or "
                                    "adjustable in the Units menu in the menu bar), based on your product's maximum "
                                    "power draw."),
                     wiringTab, QStringLiteral("Power"), {}, false, P::right});
    // The side is a preference. If the cut-out spans y 200 to 400 and the card is 240 high, above
    // would start at 200 - 18 - 240 = -58, so in an overlay 800 high tourCardOrigin puts the card
    // below, at 418.
    steps.push_back({{QStringLiteral("tour-gear-top3")},
                     QStringLiteral("Gear List"),
                     QStringLiteral("Most necessary items are already populated based on your screen's size, weight, "
                                    "and wiring. Quantities and spares are preset — click any number to adjust it "
                                    "manually. The first item's quantity is already open for you to try!\n\nSee the "
                                    "User Manual in the Help menu for a deeper dive into all gear list capabilities."),
                     gearTab, {}, {}, false, P::above});
    // Nothing is highlighted, but the tab is still requested, so the page the card describes is
    // the one behind the dimming.
    steps.push_back({{},
                     QStringLiteral("The Summary Tab"),
                     QStringLiteral("The Summary tab brings everything together in one view — all stats, screen grids, "
                                    "and the full gear list. It is your go-to reference for the whole project."),
                     summaryTab, {}, {}, false, P::center});
    // Tall grids can leave no room on either side. In an overlay 800 high the cut-out ends at 796
    // at the latest; if it starts at 100, a card 220 high fits neither below nor above and is
    // moved up to y 580, over the cut-out.
    steps.push_back({{QStringLiteral("tour-summary-grids")},
                     QStringLiteral("Screen Grids & Exports"),
                     QStringLiteral("Above each grid you can toggle customizable overlays for your exports — test "
                                    "patterns for your processor or media server, custom logos for your company or "
                                    "client, and more.\n\nExport All Grids produces a folder with individual test "
                                    "patterns for every screen, plus a single composite image of all screens "
                                    "together."),
                     summaryTab, {}, QStringLiteral("tour-summary-grids"), false, P::below});
    steps.push_back({{QStringLiteral("tour-summary-exports")},
                     QStringLiteral("Media Guide & Summary PDF"),
                     QStringLiteral("Velmarind offers two powerful exports:\n\nMedia Guide — recommended settings for "
                                    "After Effects, Photoshop, Illustrator, and other tools optimized for live "
                                    "production and broadcast display.\n\nSummary PDF — a complete printable package "
                                    "with all stats, wiring diagrams, and the full gear list, ready to take to site."),
                     summaryTab, {}, QStringLiteral("tour-summary-exports"), false, P::below});
    // The only body with a placeholder: arg() puts the save key in place of %1, for example "File
    // > Save (Ctrl+S)". It applies to the body alone, before the entry is built.
    steps.push_back({{},
                     QStringLiteral("You're All Set!"),
                     QStringLiteral("That is the end of the tour — your first screen project is complete!\n\nSave your "
                                    "project with File > Save (%1). You can name it whatever you like and choose "
                                    "where to keep it.\n\nFor deeper configuration options and expert mode, check the "
                                    "User Manual in the Help menu. We are always working to make Velmarind better — "
                                    "feedback is always welcome!")
                         .arg(saveKey),
                     summaryTab, {}, {}, false, P::center});
    return steps;
}

} // namespace

const std::vector<TourStep> &TourManager::makeSteps()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. The save key's text is fixed at that moment too.
    static const std::vector<TourStep> steps = buildSteps();
    return steps;
}

} // namespace vm
