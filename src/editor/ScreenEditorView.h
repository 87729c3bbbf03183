#pragma once
// The "Screen Editor" tab's content for one screen: the form of sections on the left, the
// statistics column on the right. It is built for one screen id and dropped when another screen
// is selected. It refreshes at most once per event-loop turn, in place, and runs the change
// hooks (product, half rows, expert mode) against the values it saw last, whoever changed them.

#include "editor/EditorContext.h"
#include "model/ProductType.h"
#include "model/ScreenEditorForm.h"
#include "app/widgets/RefreshOncePerTurn.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;

namespace vm {

class AppController;
class BrightnessCard;
class CanvasOverrideCard;
class CanvasSplitBlock;
class ConfigurationSection;
class DimensionsSection;
class DisplayColorSection;
class EditorHeader;
class EmptyPreviewPlaceholder;
class GridPreviewPanel;
class ProductSection;
class SignalProcessorSection;
class SignalSettingsSection;
class SpecialFixturesSection;
class CombinedScreensSection;
class StatisticsPanel;

class ScreenEditorView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLeftPanelWidth = 380;
    static constexpr int kRightPanelMinWidth = 380;

    // The places of the form's blocks, top to bottom. A block's content plugs into its slot.
    enum class FormSlot {
        panelTop,
        brightness,
        header,
        groupSection,
        dimensions,
        canvasOverride,
        canvasSplit,
        product,
        specialFixtures,
        signalSections,
        configuration,
        divider,
        displayColor,
        count
    };

    // Building reads the store and writes nothing.
    ScreenEditorView(const ViewContext &window, const QUuid &wallID, QWidget *parent = nullptr);
    ~ScreenEditorView() override;

    EditorContext &context() { return m_context; }
    // The combined-screens section while the edited screen leads its group; none otherwise.
    CombinedScreensSection *groupSection() const;
    QWidget *leftPanel() const { return m_leftPanel; }
    QScrollArea *formScroll() const { return m_scroll; }
    QWidget *rightPanel() const { return m_rightPanel; }
    QWidget *slot(FormSlot which) const { return m_slots[size_t(which)]; }

    // The blocks as of the last refresh.
    const EditorFormBlocks &blocks() const { return m_blocks; }
    BrightnessCard *brightnessCard() const { return m_brightness; }
    EditorHeader *header() const { return m_header; }
    // Null while the block is not in the form.
    DimensionsSection *dimensionsSection() const;
    ProductSection *productSection() const;
    CanvasOverrideCard *canvasOverrideCard() const;
    CanvasSplitBlock *canvasSplitBlock() const;
    SignalProcessorSection *signalProcessorSection() const;
    SignalSettingsSection *signalSettingsSection() const;
    SpecialFixturesSection *specialFixturesSection() const;
    DisplayColorSection *displayColorSection() const;
    ConfigurationSection *configurationSection() const;
    EmptyPreviewPlaceholder *emptyPreviewPlaceholder() const { return m_placeholder; }
    StatisticsPanel *statisticsPanel() const { return m_stats; }
    GridPreviewPanel *gridPreviewPanel() const { return m_preview; }
    QScrollArea *rightScroll() const { return m_rightScroll; }

    // Shows or hides the configuration form, sliding it over a fraction of a second.
    void toggleLeftPanel();

    // The tour's scroll target: the form shows its section at the top, without animation,
    // once laid out. Other tabs' targets and none scroll nothing.
    void scrollToTourTarget(const std::optional<QString> &target);
    // While the tour runs the user cannot scroll the form.
    void setUserScrollLocked(bool locked);
    bool isUserScrollLocked() const { return m_scrollLocked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // For changes outside the store (the expert setting); the store's come through changesSettled.
    void scheduleRefresh();
    void refresh();
    // The hooks of values that changed since they were last seen; each writes through the store.
    void runChangeHooks(const ScreenWall &wall);
    void placeBlocks(const ScreenWall &wall);
    void refreshRightPanel(const ScreenWall &wall);
    // Tab goes down the form in the order it shows, then through the statistics and the
    // preview: a block made after them would otherwise come last in the window's chain.
    void orderTabStops();

    EditorContext m_context;
    QWidget *m_leftPanel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rightPanel = nullptr;
    std::array<QWidget *, size_t(FormSlot::count)> m_slots{};
    EditorFormBlocks m_blocks;
    QPointer<DimensionsSection> m_dimensions;
    QPointer<ProductSection> m_product;
    QPointer<CanvasOverrideCard> m_canvasOverride;
    QPointer<CanvasSplitBlock> m_canvasSplit;
    QPointer<SignalProcessorSection> m_signalProcessor;
    QPointer<SignalSettingsSection> m_signalSettings;
    QPointer<SpecialFixturesSection> m_specialFixtures;
    QPointer<CombinedScreensSection> m_groupSection;
    QPointer<DisplayColorSection> m_displayColor;
    QPointer<ConfigurationSection> m_configuration;
    BrightnessCard *m_brightness = nullptr;
    EditorHeader *m_header = nullptr;
    EmptyPreviewPlaceholder *m_placeholder = nullptr;
    StatisticsPanel *m_stats = nullptr;
    GridPreviewPanel *m_preview = nullptr;
    QScrollArea *m_rightScroll = nullptr;
    QWidget *m_leftDivider = nullptr;
    QPointer<QPropertyAnimation> m_slide;
    bool m_scrollLocked = false;

    // The values the hooks compare with.
    struct Seen
    {
        // The page's screen: a group's lead may change under the page, which is no edit.
        QUuid page;
        ProductType product = ProductType::graphite;
        bool firstRowHalf = false;
        bool lastRowHalf = false;
        bool expertMode = false;
    };
    Seen m_seen;
    RefreshOncePerTurn m_refreshTurn{this, [this] { refresh(); }};
};

// Builds the editor into the controller's main window for each selected screen. Call after
// controller.start().
void attachScreenEditor(AppController &controller);

} // namespace vm
