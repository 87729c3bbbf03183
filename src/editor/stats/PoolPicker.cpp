#include "editor/stats/PoolPicker.h"

#include "app/AppColors.h"
#include "app/HoverButton.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "editor/form/ToneLabel.h"
#include "model/PoolSharing.h"
#include "app/widgets/KeyboardFocus.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace vm {
namespace {

// One group: its name over its ports and pixels, and the plus symbol.
class CandidateRow : public HoverButton
{
public:
    explicit CandidateRow(QWidget *parent) : HoverButton(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        activateOnReturn(this);
    }

    void setTexts(const QString &name, const QString &figures)
    {
        setText(name);
        m_figures = figures;
        setAccessibleName(name);
        update();
    }
    const QString &figures() const { return m_figures; }

    QSize sizeHint() const override
    {
        return {PoolPicker::kMinWidth - 24, 6 + QFontMetrics(nameFont()).height() + 2 + QFontMetrics(uiFont(10)).height() + 6};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isHovered() || isDown()) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 5, 5);
            p.fillPath(path, separatorColor(this, 0.5));
        }
        constexpr int kPlus = 14;
        const int textWidth = width() - 12 - kPlus - 8;
        const QFontMetrics nameMetrics(nameFont());
        const QFontMetrics figureMetrics(uiFont(10));
        p.setFont(nameFont());
        p.setPen(primaryTextColor(this));
        p.drawText(QRect(6, 6, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(oneLineText(text()), Qt::ElideRight, textWidth));
        p.setFont(uiFont(10));
        p.setPen(secondaryTextColor(this));
        p.drawText(QRect(6, 6 + nameMetrics.height() + 2, textWidth, figureMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, m_figures);
        const QRect plus(width() - 6 - kPlus, (height() - kPlus) / 2, kPlus, kPlus);
        p.drawPixmap(plus, symbolPixmap(QStringLiteral("plus.circle"), accentColor(), kPlus, devicePixelRatioF()));
        drawFocusRing(p, this, focusRingRect(this), 5);
    }

private:
    static QFont nameFont() { return uiFont(12, QFont::Medium); }
    QString m_figures;
};

} // namespace

PoolPicker::PoolPicker(QWidget *parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("PoolPicker"));
    setAutoFillBackground(true);
    setMinimumWidth(kMinWidth);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(10);
    m_title = new ToneLabel(QString(), 13, ToneLabel::Tone::primary, this, QFont::DemiBold);
    m_prompt = new ToneLabel(QString(), 10, ToneLabel::Tone::secondary, this);
    m_prompt->setWordWrap(true);
    stack->addWidget(m_title);
    stack->addWidget(m_prompt);
    stack->addWidget(new Divider(0, this));
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(2);
    stack->addLayout(m_rowsLayout);
}

void PoolPicker::setContent(bool inPool, ProcessorType processor, const std::vector<ProcessorGroup> &groups)
{
    m_title->setText(sharePoolTitle(inPool));
    m_prompt->setText(sharePoolPrompt(processor));
    // Rows are kept and refilled; only a longer list adds some.
    while (m_rows.size() < groups.size()) {
        auto *row = new CandidateRow(this);
        const int index = int(m_rows.size());
        connect(row, &QAbstractButton::clicked, this, [this, index] { emit chosen(index); });
        m_rowsLayout->addWidget(row);
        m_rows.push_back(row);
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        auto *row = static_cast<CandidateRow *>(m_rows[i]);
        if (i < groups.size())
            row->setTexts(groupDisplayName(groups[i]), poolCandidateText(groups[i]));
        row->setVisible(i < groups.size());
    }
    m_shown = int(groups.size());
    adjustSize();
}

void PoolPicker::openBeside(QWidget *anchor)
{
    adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() + 8, 0));
    at.ry() -= height() / 2;
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // No room on the trailing side: the picker goes to the leading side of the anchor.
        if (at.x() + width() > area.right())
            at.setX(anchor->mapToGlobal(QPoint(0, 0)).x() - width() - 8);
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
    show();
    raise();
    activateWindow();
}

std::vector<HoverButton *> PoolPicker::rows() const
{
    return {m_rows.begin(), m_rows.begin() + m_shown};
}

void PoolPicker::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit closed();
}

} // namespace vm
