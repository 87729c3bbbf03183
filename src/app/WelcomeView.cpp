#include "app/WelcomeView.h"

#include "app/AppColors.h"
#include "app/RecentProjectRow.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/UnitOptionCard.h"
#include "app/WelcomeActionButton.h"
#include "store/DefaultLogo.h"
#include "store/ProjectStore.h"
#include "store/RecentProjects.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vm {

namespace {


QString cssColor(const QColor &color)
{
    return QStringLiteral("color: %1;").arg(cssRgba(color));
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(font);
    label->setStyleSheet(cssColor(color));
    return label;
}

QFont spacedFont(qreal size, QFont::Weight weight, qreal letterSpacing)
{
    QFont font = uiFont(size, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// The application's icon: the window icon when one is set, else the built-in brand image.
QPixmap applicationIcon(int size, qreal dpr)
{
    const int pixels = qRound(size * dpr);
    QPixmap pixmap;
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        pixmap = icon.pixmap(QSize(size, size), dpr);
    } else if (const auto &data = defaultLogoImageData()) {
        QImage image;
        if (image.loadFromData(*data))
            pixmap = QPixmap::fromImage(
                image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(dpr);
    }
    return pixmap;
}

struct PowerCardText
{
    PowerStandard standard;
    const char16_t *label;
    const char16_t *detail;
};

constexpr PowerCardText kPowerCards[] = {
    {PowerStandard::usa, u"USA / Canada", u"120V · 20A · 208V 3φ"},
    {PowerStandard::euroLight, u"Europe 16A", u"230V · 16A · 400V 3φ"},
    {PowerStandard::euroHeavy, u"Europe 32A", u"230V · 32A · 400V 3φ"},
    {PowerStandard::usa1P, u"USA / Canada", u"120V · 20A · 1φ"},
    {PowerStandard::euroLight1P, u"Europe 16A", u"230V · 16A · 1φ"},
    {PowerStandard::euroHeavy1P, u"Europe 32A", u"230V · 32A · 1φ"},
};

// The right-hand column: a lighter panel with a hairline along its leading edge.
class RecentColumn : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor fill = controlBackgroundColor(this);
        fill.setAlphaF(fill.alphaF() * 0.5f);
        p.fillRect(rect(), fill);
        p.fillRect(QRectF(0, 0, 0.5, height()), whiteColor(0.06));
    }
};

// Holds the left column's content at its natural height, centred: when the window is shorter
// than the content, the overflow falls into the content's own top and bottom padding instead of
// growing the window; when it is taller, the content's flexible space takes the rest.
class CentredColumn : public QWidget
{
public:
    using QWidget::QWidget;

    void setContent(QWidget *content)
    {
        m_content = content;
        content->setParent(this);
        updateGeometry();
    }

    QSize sizeHint() const override { return m_content ? m_content->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override
    {
        return m_content ? QSize(m_content->minimumSizeHint().width(), 0) : QSize();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        arrange();
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            arrange();
        return QWidget::event(event);
    }

private:
    void arrange()
    {
        if (!m_content)
            return;
        const int contentHeight = std::max(height(), m_content->sizeHint().height());
        m_content->setGeometry(0, (height() - contentHeight) / 2, width(), contentHeight);
    }

    QWidget *m_content = nullptr;
};

} // namespace

WelcomeView::WelcomeView(ProjectStore &store, std::function<void()> onDismiss, ConfirmDiscard confirmDiscard,
                         QWidget *parent)
    : QWidget(parent), m_store(store), m_onDismiss(std::move(onDismiss)), m_confirmDiscard(std::move(confirmDiscard))
{
    setObjectName(QStringLiteral("welcomeView"));
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(buildLeftColumn(), 1);
    columns->addWidget(buildRecentColumn(), 0);

    connect(&m_store, &ProjectStore::useMetricChanged, this, &WelcomeView::refreshSelection);
    connect(&m_store, &ProjectStore::powerStandardChanged, this, &WelcomeView::refreshSelection);
    connect(&m_store.recentProjects(), &RecentProjects::urlsChanged, this, &WelcomeView::refreshRecents);
    refreshSelection();
    refreshRecents();
}

WelcomeView::~WelcomeView() = default;

QString WelcomeView::footerNotice()
{
    return QStringLiteral("© Velmarind. All rights reserved.");
}

QWidget *WelcomeView::buildLeftColumn()
{
    auto *holder = new CentredColumn(this);
    auto *column = new QWidget;
    holder->setContent(column);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(56, 52, 56, 52);
    layout->setSpacing(0);
    layout->addStretch(1);

    // Header.
    auto *header = new QVBoxLayout;
    header->setSpacing(10);
    auto *icon = new QLabel(column);
    icon->setPixmap(applicationIcon(66, devicePixelRatioF()));
    icon->setFixedSize(66, 66 + 2);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    header->addWidget(icon);
    header->addWidget(textLabel(QStringLiteral("Velmarind"), uiFont(33, QFont::Bold), Qt::white, column));
    header->addWidget(textLabel(QStringLiteral("Professional LED wall configuration & production planning"),
                                uiFont(13), whiteColor(0.45), column));
    layout->addLayout(header);
    layout->addSpacing(44);

    // The two actions.
    auto *actions = new QVBoxLayout;
    actions->setSpacing(10);
    auto *newButton = new WelcomeActionButton(QStringLiteral("plus.square.fill"), QStringLiteral("New Project"),
                                              QStringLiteral("Start with a blank configuration"), column);
    newButton->setObjectName(QStringLiteral("newProjectButton"));
    connect(newButton, &QAbstractButton::clicked, this, &WelcomeView::newProject);
    auto *openButton = new WelcomeActionButton(QStringLiteral("folder.fill"), QString::fromUtf8("Open Project\u2026"),
                                               QStringLiteral("Load a saved .ledproject file"), column);
    openButton->setObjectName(QStringLiteral("openProjectButton"));
    connect(openButton, &QAbstractButton::clicked, this, &WelcomeView::openProject);
    actions->addWidget(newButton);
    actions->addWidget(openButton);
    layout->addLayout(actions);
    layout->addSpacing(38);

    const QFont sectionFont = spacedFont(9.5, QFont::DemiBold, 1.3);
    const QFont groupFont = spacedFont(8, QFont::DemiBold, 1);

    // Measurement units.
    auto *units = new QVBoxLayout;
    units->setSpacing(10);
    units->addWidget(textLabel(QStringLiteral("MEASUREMENT UNITS"), sectionFont, whiteColor(0.38), column));
    auto *unitRow = new QHBoxLayout;
    unitRow->setSpacing(8);
    m_imperialCard = new UnitOptionCard(QStringLiteral("Imperial"), QStringLiteral("ft · in · lbs"), column);
    m_imperialCard->setObjectName(QStringLiteral("unitCard.imperial"));
    m_metricCard = new UnitOptionCard(QStringLiteral("Metric"), QStringLiteral("m · mm · kg"), column);
    m_metricCard->setObjectName(QStringLiteral("unitCard.metric"));
    connect(m_imperialCard, &QAbstractButton::clicked, this, [this] { m_store.setUseMetric(false); });
    connect(m_metricCard, &QAbstractButton::clicked, this, [this] { m_store.setUseMetric(true); });
    unitRow->addWidget(m_imperialCard, 1, Qt::AlignVCenter);
    unitRow->addWidget(m_metricCard, 1, Qt::AlignVCenter);
    units->addLayout(unitRow);
    layout->addLayout(units);
    layout->addSpacing(24);

    // Power standard: three-phase on the left, single-phase on the right.
    auto *power = new QVBoxLayout;
    power->setSpacing(10);
    power->addWidget(textLabel(QStringLiteral("POWER STANDARD"), sectionFont, whiteColor(0.38), column));
    auto *powerRow = new QHBoxLayout;
    powerRow->setSpacing(10);
    for (const bool threePhase : {true, false}) {
        auto *group = new QVBoxLayout;
        group->setSpacing(4);
        group->addWidget(textLabel(threePhase ? QStringLiteral("3-PHASE") : QStringLiteral("SINGLE-PHASE"), groupFont,
                                   whiteColor(0.25), column));
        for (const PowerCardText &card : kPowerCards) {
            if (isThreePhase(card.standard) == threePhase)
                addPowerCard(group, card.standard);
        }
        powerRow->addLayout(group, 1);
    }
    powerRow->setAlignment(Qt::AlignTop);
    power->addLayout(powerRow);
    layout->addLayout(power);

    layout->addStretch(1);
    layout->addWidget(textLabel(footerNotice(), uiFont(9.5), whiteColor(0.22), column));
    return holder;
}

UnitOptionCard *WelcomeView::addPowerCard(QVBoxLayout *column, PowerStandard standard)
{
    for (const PowerCardText &text : kPowerCards) {
        if (text.standard != standard)
            continue;
        auto *card = new UnitOptionCard(QString::fromUtf16(text.label), QString::fromUtf16(text.detail),
                                        column->parentWidget());
        card->setObjectName(QStringLiteral("powerCard.") + storedText(standard));
        connect(card, &QAbstractButton::clicked, this, [this, standard] { m_store.setPowerStandard(standard); });
        column->addWidget(card);
        m_powerCards.emplace_back(standard, card);
        return card;
    }
    return nullptr;
}

QWidget *WelcomeView::buildRecentColumn()
{
    auto *column = new RecentColumn(this);
    column->setFixedWidth(300);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(0);
    layout->addWidget(textLabel(QStringLiteral("RECENT PROJECTS"), spacedFont(9.5, QFont::DemiBold, 1.3),
                                secondaryTextColor(column), column));
    layout->addSpacing(16);

    m_recentPages = new QStackedWidget(column);

    // The empty state.
    auto *empty = new QWidget(m_recentPages);
    empty->setObjectName(QStringLiteral("recentEmptyState"));
    auto *emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(12);
    emptyLayout->addStretch(1);
    auto *clock = new QLabel(empty);
    clock->setPixmap(symbolPixmap(QStringLiteral("clock.arrow.circlepath"), tertiaryTextColor(column), 30,
                                  devicePixelRatioF()));
    emptyLayout->addWidget(clock, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(textLabel(QStringLiteral("No recent projects"), uiFont(12), secondaryTextColor(column), empty),
                           0, Qt::AlignHCenter);
    QLabel *hint = textLabel(QStringLiteral("Projects you open or save\nwill appear here."), uiFont(10),
                             tertiaryTextColor(column), empty);
    hint->setAlignment(Qt::AlignHCenter);
    emptyLayout->addWidget(hint, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    m_recentPages->addWidget(empty);

    // The list.
    auto *scroll = new QScrollArea(m_recentPages);
    scroll->setObjectName(QStringLiteral("recentList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(3);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(3);
    listLayout->addLayout(m_rowsLayout);
    listLayout->addSpacing(12);
    auto *clear = new QPushButton(QStringLiteral("Clear Recents"), list);
    clear->setObjectName(QStringLiteral("clearRecentsButton"));
    clear->setFlat(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setFont(uiFont(10));
    clear->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 4px 0 0 0; %1 }")
                             .arg(cssColor(tertiaryTextColor(column))));
    connect(clear, &QPushButton::clicked, this, &WelcomeView::clearRecents);
    listLayout->addWidget(clear, 0, Qt::AlignHCenter);
    listLayout->addStretch(1);
    scroll->setWidget(list);
    // setWidget turns the content's own background on; the column's shows through instead.
    list->setAutoFillBackground(false);
    m_recentPages->addWidget(scroll);

    layout->addWidget(m_recentPages, 1);
    return column;
}

std::vector<RecentProjectRow *> WelcomeView::recentRows() const
{
    return m_rows;
}

void WelcomeView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0.11f, 0.11f, 0.13f));
}

// ---- Actions --------------------------------------------------------------------------------------

void WelcomeView::newProject()
{
    if (m_confirmDiscard && !m_confirmDiscard(UnsavedChangesAction::newProject))
        return;
    m_store.newProject();
    if (m_onDismiss)
        m_onDismiss();
}

void WelcomeView::openProject()
{
    if (m_confirmDiscard && !m_confirmDiscard(UnsavedChangesAction::openProject))
        return;
    // Modal; a cancelled panel or a file that fails to open still ends the welcome screen.
    m_store.openProjectPanel();
    if (m_onDismiss)
        m_onDismiss();
}

void WelcomeView::openRecent(const QString &path)
{
    if (m_confirmDiscard && !m_confirmDiscard(UnsavedChangesAction::openProject))
        return;
    // A file that cannot be read is reported by the store's alert before the screen goes.
    m_store.openProject(path);
    if (m_onDismiss)
        m_onDismiss();
}

void WelcomeView::clearRecents()
{
    m_store.recentProjects().clear();
}

// ---- Following the store -----------------------------------------------------------------------

void WelcomeView::refreshSelection()
{
    m_imperialCard->setSelected(!m_store.useMetric());
    m_metricCard->setSelected(m_store.useMetric());
    for (const auto &[standard, card] : m_powerCards)
        card->setSelected(m_store.powerStandard() == standard);
}

void WelcomeView::refreshRecents()
{
    // A row may be the sender of the click that changed the list, so old rows go later.
    for (RecentProjectRow *row : m_rows) {
        m_rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();

    const QStringList &urls = m_store.recentProjects().urls();
    for (const QString &url : urls) {
        auto *row = new RecentProjectRow(url, m_rowsLayout->parentWidget());
        connect(row, &QAbstractButton::clicked, this, [this, url] { openRecent(url); });
        m_rowsLayout->addWidget(row);
        m_rows.push_back(row);
    }
    m_recentPages->setCurrentIndex(urls.isEmpty() ? 0 : 1);
}

} // namespace vm
