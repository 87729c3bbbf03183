#pragma once
// The start screen laid over the main window at launch: a new project, the open panel and the
// recently used project files, plus the measurement units and the power standard. Choosing a
// project ends it through onDismiss; the settings and "Clear Recents" do not.

#include "app/Dialogs.h"
#include "model/PowerStandard.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QStackedWidget;
class QPushButton;
class QVBoxLayout;

namespace vm {

class ProjectStore;
class RecentProjectRow;
class UnitOptionCard;
class WelcomeActionButton;

class WelcomeView : public QWidget
{
    Q_OBJECT

public:
    // Asked before an action replaces the open project (a new one, or an opened one); false
    // leaves everything as it is.
    using ConfirmDiscard = std::function<bool(UnsavedChangesAction)>;

    // onDismiss hides the welcome screen (the host's). Without confirmDiscard nothing is asked.
    WelcomeView(ProjectStore &store, std::function<void()> onDismiss, ConfirmDiscard confirmDiscard = {},
                QWidget *parent = nullptr);
    ~WelcomeView() override;

    // The footer's one-line maker's notice.
    static QString footerNotice();

    // The welcome screen's own colours: it is dark in every appearance.
    static QColor backgroundColor();
    static QColor recentPanelColor();
    enum class RecentText { primary, secondary, tertiary };
    // Texts on the recent-projects panel, each readable on it (contrast at least 4.5:1).
    static QColor recentTextColor(RecentText text);

    // The recent rows currently listed, newest first.
    std::vector<RecentProjectRow *> recentRows() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildLeftColumn();
    QWidget *buildRecentColumn();
    QWidget *buildRecentEmptyState();
    QWidget *buildRecentList();
    UnitOptionCard *addPowerCard(QVBoxLayout *column, PowerStandard standard);

    void newProject();
    void openProject();
    void openRecent(const QString &path);
    void clearRecents();
    void refreshSelection();
    void refreshRecents();

    ProjectStore &m_store;
    std::function<void()> m_onDismiss;
    // The brand image is decoded and scaled once the first frame is painted, not before.
    QLabel *m_icon = nullptr;
    bool m_iconRequested = false;
    ConfirmDiscard m_confirmDiscard;

    UnitOptionCard *m_imperialCard = nullptr;
    UnitOptionCard *m_metricCard = nullptr;
    std::vector<std::pair<PowerStandard, UnitOptionCard *>> m_powerCards;

    QStackedWidget *m_recentPages = nullptr;
    QWidget *m_recentEmptyState = nullptr;
    QWidget *m_recentList = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    std::vector<RecentProjectRow *> m_rows;
};

} // namespace vm
