#pragma once
// The "Product" section: the product picker across the full width, the projector settings for
// a projector screen, and the two badges of what one panel (or projector) delivers.

#include "editor/form/FormSection.h"
#include "editor/form/ProjectorSettingsBlock.h"

#include <QPointer>

namespace vm {

class EditorContext;
class InfoBadge;
class SearchableProductPicker;
struct ScreenWall;

class ProductSection : public FormSection
{
    Q_OBJECT

public:
    ProductSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);
    SearchableProductPicker *picker() const { return m_picker; }
    // Null while the screen is not a projector.
    ProjectorSettingsBlock *projectorSettings() const { return m_projector; }
    InfoBadge *firstBadge() const { return m_badges[0]; }
    InfoBadge *secondBadge() const { return m_badges[1]; }

private:
    EditorContext &m_context;
    SearchableProductPicker *m_picker = nullptr;
    QPointer<ProjectorSettingsBlock> m_projector;
    InfoBadge *m_badges[2] = {};
};

} // namespace vm
