#pragma once
// One chapter of the manual in a scroll area: its badge, number and title, then its blocks,
// each named by its scroll identifier. It scrolls to a "### " heading of the chapter: at once
// when it first appears, and 0.05 s later in a 0.25 s animation when the heading changes.

#include "help/manual/ManualSection.h"

#include <QScrollArea>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QPropertyAnimation;
class QUrl;

namespace vm {

inline constexpr std::chrono::milliseconds kManualScrollDelay{50};
inline constexpr std::chrono::milliseconds kManualScrollDuration{250};

// "Section 3".
QString manualSectionCaption(int64_t number);

class ManualSectionView : public QScrollArea
{
    Q_OBJECT

public:
    using LinkHandler = std::function<void(const QUrl &)>;

    ManualSectionView(const ManualSection &section, std::optional<QString> scrollTo, LinkHandler onLink,
                      QWidget *parent = nullptr);

    const QString &chapterID() const { return m_chapterID; }
    const std::optional<QString> &scrollTo() const { return m_scrollTo; }
    // Another heading of this chapter, or none: scrolls there kManualScrollDelay later, animated.
    // Setting the heading it already has does nothing.
    void setScrollTo(const std::optional<QString> &heading);
    // Brings the first "### " heading equal to scrollTo to the top of the visible area; leaves
    // the view where it is when there is none.
    void scrollToHeading(bool animated);

    qsizetype blockCount() const { return qsizetype(m_blocks.size()); }
    QWidget *blockWidget(qsizetype index) const { return m_blocks.at(size_t(index)); }
    QPropertyAnimation *scrollAnimation() const { return m_animation; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeBlock(const ManualBlock &block, bool highlighted, QWidget *parent);

    QString m_chapterID;
    std::optional<QString> m_scrollTo;
    LinkHandler m_onLink;
    std::vector<QWidget *> m_blocks;
    // The text of each block that is a "### " heading, empty for every other block.
    std::vector<QString> m_heading3;
    QPropertyAnimation *m_animation = nullptr;
    bool m_appeared = false;
    // Until the chapter is first painted its texts may still rewrap (the scroll bar coming in
    // narrows them); the heading it opened at is kept at the top meanwhile.
    bool m_settling = true;
};

} // namespace vm
