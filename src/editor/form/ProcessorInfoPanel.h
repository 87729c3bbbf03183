#pragma once
// The collapsible processor information of the "Signal Processor" section: the header with its
// badge, and open, the notices, the description, the key figures and the document buttons.
// It shows a processor type and writes nothing; the editor keeps whether it is open.

#include "model/ProcessorType.h"

#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace vm {

class ProcessorSpecRow;
class ToneLabel;

class ProcessorInfoPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ProcessorInfoPanel(QWidget *parent = nullptr);

    // Rebuilds the content only when the processor differs from the one shown.
    void setProcessor(ProcessorType processor);
    void setExpanded(bool expanded);
    bool isExpanded() const;

    QAbstractButton *header() const { return m_header; }
    ToneLabel *headerText() const { return m_headerText; }
    // Null without a badge.
    QWidget *badge() const { return m_badge; }
    QWidget *content() const { return m_content; }
    QWidget *legacyNotice() const { return m_legacyNotice; }
    QWidget *unreleasedNotice() const { return m_unreleasedNotice; }
    const std::vector<ProcessorSpecRow *> &specCells() const { return m_cells; }
    ToneLabel *resourcesCaption() const { return m_resourcesCaption; }
    const std::vector<QPushButton *> &firstLinkRow() const { return m_firstLinks; }
    const std::vector<QPushButton *> &secondLinkRow() const { return m_secondLinks; }

signals:
    // The user opened or closed the panel.
    void expandedChanged(bool expanded);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild(ProcessorType processor);

    std::optional<ProcessorType> m_processor;
    QAbstractButton *m_header = nullptr;
    ToneLabel *m_headerText = nullptr;
    QWidget *m_badgeSlot = nullptr;
    QWidget *m_badge = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_legacyNotice = nullptr;
    QWidget *m_unreleasedNotice = nullptr;
    std::vector<ProcessorSpecRow *> m_cells;
    ToneLabel *m_resourcesCaption = nullptr;
    std::vector<QPushButton *> m_firstLinks;
    std::vector<QPushButton *> m_secondLinks;
};

} // namespace vm
