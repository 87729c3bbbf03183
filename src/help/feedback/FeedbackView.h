#pragma once
// The "Send Feedback" window: a category, a message (or the product request form) and "Send",
// which posts the form and shows how that went. The window owns its form; nothing typed is
// cleared by a send, a failure or a change of category. It reads the store's custom products
// and units, and never writes the store.

#include "help/feedback/FeedbackForm.h"
#include "help/feedback/FeedbackSubmitter.h"
#include "app/widgets/RefreshOncePerTurn.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace vm {

class BusyIndicator;
class CategoryTile;
class PlaceholderTextEditor;
class ProductRequestSection;
class ProjectStore;
class WindowRegistry;

// Shown in place of the form by a build that has no feedback address.
inline const QString kNoFeedbackAddressText = QStringLiteral(
    "This build of Velmarind has no feedback address, so it cannot send feedback. To report a problem or ask for a "
    "product, contact whoever provided this copy of Velmarind.");

class FeedbackView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 540;

    FeedbackView(ProjectStore &store, FeedbackSubmitConfig config = {}, QWidget *parent = nullptr);

    const FeedbackForm &form() const { return m_form; }
    SubmitState state() const { return m_submitter->state(); }

    // "Send": posts the form as it stands, when it may be sent.
    void submit();

private:
    QWidget *buildHeader();
    QWidget *buildContent();
    QWidget *buildFooter();
    void chooseCategory(FeedbackCategory category);
    // Brings every part up to the form, the submission and the store, in place.
    void refresh();
    // The store's changes come in bursts: one refresh on the next turn of the event loop.
    void refreshSoon();

    ProjectStore &m_store;
    FeedbackForm m_form;
    FeedbackSubmitter *m_submitter;
    RefreshOncePerTurn m_refreshTurn{this, [this] { refresh(); }};

    std::array<CategoryTile *, 4> m_tiles{};
    QWidget *m_messageSection = nullptr;
    PlaceholderTextEditor *m_message = nullptr;
    QLabel *m_counter = nullptr;
    ProductRequestSection *m_productRequest = nullptr;
    BusyIndicator *m_sending = nullptr;
    QWidget *m_status = nullptr;
    QLabel *m_statusSymbol = nullptr;
    QLabel *m_statusText = nullptr;
    QPushButton *m_send = nullptr;
};

// Registers the window under kFeedbackWindowID ("Send Feedback"): built afresh at each
// opening, 540 points wide, its height the content's.
void registerFeedbackWindow(WindowRegistry &registry, ProjectStore &store, FeedbackSubmitConfig config = {});

} // namespace vm
