/*
 * Builds the feedback window once and afterwards brings it up to date through a single function,
 * refresh. The user's input is kept in m_form; the widgets write to it and then call refresh,
 * which sets visibility, texts, colours and the Send button from the form, the store and the
 * submitter's state. Sending goes through FeedbackSubmitter, whose stateChanged signal leads back
 * to refresh. Since refresh uses widgets from both the content and the footer, both must be built
 * before it first runs.
 */
#include "help/feedback/FeedbackView.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/WindowRegistry.h"
#include "grid/RenderColors.h"
#include "help/feedback/BusyIndicator.h"
#include "help/feedback/CategoryTile.h"
#include "app/widgets/Divider.h"
#include "help/feedback/FeedbackStyle.h"
#include "help/feedback/FeedbackTexts.h"
#include "help/feedback/PlaceholderTextEditor.h"
#include "help/feedback/ProductRequestSection.h"
#include "model/EnumCases.h"
#include "store/ProjectStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {

namespace {

// The editor's minimum height; a product request hides the whole message section instead.
constexpr int kMessageMinimumHeight = 120;

// A scroll area whose preferred size is its content's, so the window opens showing all of it.
class FittingScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    // The frame is added on both sides, hence twice its width. Without a widget the hint comes
    // from an invalid size, so the content has to be set before the window is sized by it.
    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return content + QSize(2 * frameWidth(), 2 * frameWidth());
    }
    // A low minimum lets the window be made shorter than its content, which then scrolls.
    QSize minimumSizeHint() const override { return {0, 120}; }
};

} // namespace

// The store is held by reference and must outlive the view; the submitter is a child and goes with
// it. The signals are connected after the widgets exist, and the closing refresh puts the first
// state on screen.
FeedbackView::FeedbackView(ProjectStore &store, FeedbackSubmitConfig config, QWidget *parent)
    : QWidget(parent), m_store(store), m_submitter(new FeedbackSubmitter(std::move(config), this))
{
    setObjectName(QStringLiteral("feedbackView"));
    setFixedWidth(kWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(new Divider(0, this));
    QWidget *content = buildContent();
    layout->addWidget(content, 1);
    layout->addWidget(new Divider(0, this));
    layout->addWidget(buildFooter());
    // A build without a feedback address says so and offers nothing that looks like sending.
    if (!m_submitter->hasAddress()) {
        content->hide();
        m_send->hide();
        auto *notice = feedback::textLabel(kNoFeedbackAddressText, feedback::bodyFont(), primaryTextColor(this), this);
        notice->setObjectName(QStringLiteral("noFeedbackAddressNotice"));
        notice->setWordWrap(true);
        notice->setContentsMargins(20, 20, 20, 20);
        // The hidden content keeps its place in the layout, so its index puts the notice between
        // the two dividers. The stretch of 1 gives it the room the content would have had.
        layout->insertWidget(layout->indexOf(content), notice, 1);
    }

    connect(m_submitter, &FeedbackSubmitter::stateChanged, this, [this] { refresh(); });
    // Changes in the store are scheduled through m_refreshTurn, whereas the user's own edits and
    // the submitter's state refresh at once.
    connect(&m_store, &ProjectStore::customProductsChanged, this, [this] { refreshSoon(); });
    connect(&m_store, &ProjectStore::useMetricChanged, this, [this] { refreshSoon(); });
    refresh();
}

QWidget *FeedbackView::buildHeader()
{
    auto *header = new QWidget(this);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(4);
    column->addWidget(feedback::textLabel(QStringLiteral("Send Feedback"), feedback::title2Font(),
                                          primaryTextColor(this), header));
    column->addWidget(
        feedback::textLabel(QStringLiteral("Your feedback is anonymous — no account or personal information required."),
                            feedback::calloutFont(), secondaryTextColor(this), header));
    return header;
}

// Creates both the message section and the product request section, whatever the category; refresh
// shows one of them at a time. Returns the scroll area, which the constructor places and may hide.
QWidget *FeedbackView::buildContent()
{
    auto *scroll = new FittingScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The content is resized to the viewport's width, so it is meant to scroll vertically only.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);

    // Category: four tiles sharing the row's width.
    auto *category = new QVBoxLayout;
    category->setSpacing(6);
    category->addWidget(feedback::textLabel(QStringLiteral("Category"), feedback::calloutFont(QFont::Medium),
                                            primaryTextColor(this), content));
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    // The tiles follow the order of EnumCases. Each is stored under its caseIndex, and the loop
    // must fill every slot, because refresh calls each tile without a null check.
    for (FeedbackCategory c : EnumCases<FeedbackCategory>::values) {
        auto *tile = new CategoryTile(c, content);
        tile->setObjectName(QStringLiteral("categoryTile") + QString::number(caseIndex(c)));
        // The category is captured by value, since the loop variable is gone by the time of a
        // click.
        connect(tile, &QAbstractButton::clicked, this, [this, c] { chooseCategory(c); });
        tiles->addWidget(tile, 1);
        m_tiles[caseIndex(c)] = tile;
    }
    category->addLayout(tiles);
    column->addLayout(category);

    // The message, or for a product request its form; both edit the same message.
    m_messageSection = new QWidget(content);
    auto *message = new QVBoxLayout(m_messageSection);
    message->setContentsMargins(0, 0, 0, 0);
    message->setSpacing(6);
    auto *messageHeader = new QHBoxLayout;
    messageHeader->addWidget(feedback::textLabel(QStringLiteral("Message"), feedback::calloutFont(QFont::Medium),
                                                 primaryTextColor(this), m_messageSection));
    messageHeader->addStretch(1);
    // Starts empty; refresh sets the text and the colour.
    m_counter = feedback::textLabel(QString(), feedback::captionFont(), secondaryTextColor(this), m_messageSection);
    m_counter->setObjectName(QStringLiteral("messageCounter"));
    messageHeader->addWidget(m_counter);
    message->addLayout(messageHeader);
    m_message = new PlaceholderTextEditor(QString(), kMessageMinimumHeight, m_messageSection);
    m_message->setObjectName(QStringLiteral("messageEditor"));
    // refresh writes the message back into the editor with showText. The comparison stops a report
    // of text the form already has from starting another refresh.
    connect(m_message, &PlaceholderTextEditor::textEdited, this, [this](const QString &text) {
        if (m_form.message == text)
            return;
        m_form.message = text;
        refresh();
    });
    message->addWidget(m_message);
    column->addWidget(m_messageSection);

    // The section is handed m_form itself and makes its edits there, so its edited signal carries
    // no data and a refresh is enough.
    m_productRequest = new ProductRequestSection(m_form, content);
    m_productRequest->setObjectName(QStringLiteral("productRequestSection"));
    connect(m_productRequest, &ProductRequestSection::edited, this, [this] { refresh(); });
    column->addWidget(m_productRequest);

    auto *note = new QHBoxLayout;
    note->setSpacing(6);
    note->addWidget(feedback::symbolLabel(QStringLiteral("info.circle"), secondaryTextColor(this),
                                          feedback::kCaptionSymbolSize, content),
                    0, Qt::AlignVCenter);
    QLabel *noteText = feedback::textLabel(attachmentNote(), feedback::captionFont(), secondaryTextColor(this), content);
    noteText->setWordWrap(true);
    note->addWidget(noteText, 1);
    column->addLayout(note);
    column->addStretch(1);

    // Set after the layout is installed and filled, as QScrollArea requires for the content to
    // show up.
    scroll->setWidget(content);
    return scroll;
}

// The row holds the version lines on the left, then the busy indicator, the status and Send on the
// right. The indicator and the status are never shown together: refresh shows one while sending
// and the other after a success or failure.
QWidget *FeedbackView::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 16, 16, 16);

    auto *versions = new QVBoxLayout;
    versions->setSpacing(2);
    for (const QString &line : {footerAppLine(), footerSystemLine()})
        versions->addWidget(feedback::textLabel(line, feedback::caption2Font(), tertiaryTextColor(this), footer));
    row->addLayout(versions);
    row->addStretch(1);

    m_sending = new BusyIndicator(footer);
    m_sending->setObjectName(QStringLiteral("sendingIndicator"));
    row->addWidget(m_sending);
    // The symbol and its text share this parent, so one setVisible call hides or shows both.
    m_status = new QWidget(footer);
    m_status->setObjectName(QStringLiteral("submitStatus"));
    auto *status = new QHBoxLayout(m_status);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(4);
    m_statusSymbol = plainLabel(QString(), m_status);
    m_statusSymbol->setFixedSize(feedback::kCaptionSymbolSize, feedback::kCaptionSymbolSize);
    m_statusText = feedback::textLabel(QString(), feedback::calloutFont(), primaryTextColor(this), m_status);
    status->addWidget(m_statusSymbol);
    status->addWidget(m_statusText);
    row->addWidget(m_status);

    row->addSpacing(8);
    m_send = new QPushButton(QStringLiteral("Send"), footer);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setFont(feedback::bodyFont(QFont::Medium));
    m_send->setStyleSheet(prominentButtonStyle(this));
    connect(m_send, &QPushButton::clicked, this, &FeedbackView::submit);
    row->addWidget(m_send);
    return footer;
}

void FeedbackView::chooseCategory(FeedbackCategory category)
{
    // Only the category changes: the message and the request's fields stay as typed.
    m_form.category = category;
    refresh();
}

// Passes the same form, products and unit setting that refresh gives to canSubmit, so the
// submitter judges what the button was enabled for.
void FeedbackView::submit()
{
    m_submitter->submit(m_form, m_store.customProducts(), m_store.useMetric());
    // The submitter can return without changing its state and so without a signal; this call
    // updates the window in that case too.
    refresh();
}

void FeedbackView::refreshSoon()
{
    m_refreshTurn.schedule();
}

// May be called at any time after construction and as often as needed, as it derives everything
// from current state. Only the section on show is filled; the other catches up when chooseCategory
// switches to it and refreshes.
void FeedbackView::refresh()
{
    // This pass covers whatever a scheduled refresh would have done, so the turn is marked as done
    // first.
    m_refreshTurn.done();
    const bool productRequest = m_form.category == FeedbackCategory::productRequest;
    for (CategoryTile *tile : m_tiles)
        tile->setChosen(tile->category() == m_form.category);

    m_messageSection->setVisible(!productRequest);
    m_productRequest->setVisible(productRequest);
    if (productRequest) {
        m_productRequest->refresh(m_store.customProducts(), m_store.useMetric());
    } else {
        m_message->setPlaceholder(messagePlaceholder(m_form.category).value_or(QString()));
        // The message may have been changed as a product request's notes while the editor was
        // hidden, so it is written back here.
        m_message->showText(m_form.message);
        m_counter->setText(characterCountText(m_form.message));
        // The counter steps back to the fainter colour at 10 characters: 9 is still secondary, 10
        // is tertiary.
        feedback::setTextColor(m_counter, counterIsTertiary(m_form.message) ? tertiaryTextColor(this)
                                                                            : secondaryTextColor(this));
    }

    const SubmitState submitState = m_submitter->state();
    m_sending->setVisible(submitState == SubmitState::sending);
    const std::optional<SubmitStatusText> status = submitStatusText(submitState);
    m_status->setVisible(status.has_value());
    // While idle or sending there is no status; the old symbol and text stay in the hidden widget
    // until the next result replaces them.
    if (status) {
        // Green or orange is adjusted against the window's background so that the small text stays
        // legible.
        const QColor colour =
            readableTextColor(status->success ? systemGreen() : systemOrange(), windowBackgroundColor(this));
        m_statusSymbol->setPixmap(symbolPixmap(status->symbol, colour, feedback::kCaptionSymbolSize, devicePixelRatioF()));
        m_statusText->setText(status->text);
        feedback::setTextColor(m_statusText, colour);
    }
    // After a success this stays disabled whatever is typed, because the submitter does not leave
    // that state. After a failure it is enabled again if the form still passes.
    m_send->setEnabled(canSubmit(m_form, submitState, m_store.customProducts(), m_store.useMetric()));
}

// The factory keeps a reference to the store, which must live as long as the window can be opened,
// and its own copy of the config. Each call makes a new view with an empty form and an idle
// submitter, so another message can be sent after a success.
void registerFeedbackWindow(WindowRegistry &registry, ProjectStore &store, FeedbackSubmitConfig config)
{
    registry.registerWindow({QString::fromLatin1(kFeedbackWindowID), QStringLiteral("Send Feedback"), QSize(),
                             [&store, config] { return new FeedbackView(store, config); }});
}

} // namespace vm
