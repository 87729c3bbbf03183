/*
 * Builds the form's product block and keeps it in step with the wall handed to refresh. The
 * constructor lays out the picker and the badges, then refreshes once if the context has a wall.
 * Each refresh passes the wall on to the child widgets and adds or drops the projector block when
 * the wall has changed kind.
 */
#include "editor/form/ProductSection.h"

#include "editor/EditorContext.h"
#include "editor/form/InfoBadge.h"
#include "editor/form/ProjectorSettingsBlock.h"
#include "editor/form/SearchableProductPicker.h"
#include "model/ProjectorSettings.h"
#include "store/ProjectStore.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vm {

ProductSection::ProductSection(EditorContext &context, QWidget *parent)
    : FormSection(QStringLiteral("Product"), parent), m_context(context)
{
    setObjectName(QStringLiteral("tour-product"));
    m_picker = new SearchableProductPicker(context, this);
    contentLayout()->addWidget(m_picker);
    auto *badges = new QHBoxLayout;
    badges->setContentsMargins(0, 2, 0, 0);
    badges->setSpacing(16);
    for (InfoBadge *&badge : m_badges) {
        badge = new InfoBadge(this);
        badges->addWidget(badge, 0, Qt::AlignVCenter);
    }
    badges->addStretch(1);
    contentLayout()->addLayout(badges);
    if (const ScreenWall *wall = context.wall())
        refresh(*wall);
}

void ProductSection::refresh(const ScreenWall &wall)
{
    m_picker->refresh(wall);
    if (isProjector(wall) && !m_projector) {
        m_projector = new ProjectorSettingsBlock(m_context, this);
        // Between the picker and the badges.
        contentLayout()->insertWidget(1, m_projector);
    } else if (!isProjector(wall) && m_projector) {
        // Hidden at once, as deleteLater destroys it only back in the event loop. The cleared
        // pointer lets a later refresh build a new block.
        m_projector->hide();
        m_projector->deleteLater();
        m_projector = nullptr;
    }
    if (m_projector)
        m_projector->refresh(wall);
    const auto texts = productBadges(wall, m_context.store.useMetric());
    for (size_t i = 0; i < texts.size(); ++i)
        m_badges[i]->set(texts[i].label, texts[i].value);
}

} // namespace vm
