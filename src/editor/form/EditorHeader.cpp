/*
 * Builds the header row and its caption and keeps them in step with a ScreenWall. Typing goes out
 * through the EditorContext, as a group name or as a commit on the wall, and refresh brings the
 * stored values back into the widgets. The flag m_groupName, set by refresh, decides both which
 * name the field shows and where the next keystroke is written.
 */
#include "editor/form/EditorHeader.h"

#include "app/UiText.h"
#include "app/widgets/Swatch.h"
#include "editor/EditorContext.h"
#include "editor/form/ToneLabel.h"
#include "model/EditorHeaderTexts.h"
#include "model/GroupMembership.h"
#include "model/ScreenPalette.h"
#include "store/ProjectStore.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vm {

EditorHeader::EditorHeader(EditorContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tour-editor-header"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_bar = new Swatch(QColor(), QSize(6, 32), 3, this);
    row->addWidget(m_bar, 0, Qt::AlignVCenter);
    m_name = new QLineEdit(this);
    m_name->setFrame(false);
    m_name->setFont(uiFont(17, QFont::DemiBold));
    // Plain: no field box, the form's background behind the text.
    QPalette plain = m_name->palette();
    plain.setColor(QPalette::Base, Qt::transparent);
    m_name->setPalette(plain);
    row->addWidget(m_name, 1, Qt::AlignVCenter);
    stack->addLayout(row);
    m_caption = new ToneLabel(QString(), 10, ToneLabel::Tone::tertiary, this);
    m_caption->setWordWrap(true);
    stack->addWidget(m_caption);

    // Every keystroke is written; the field then shows what the store holds.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited comes from the user's typing and not from setText, so the text refresh puts
        // in the field is not written back.
        if (m_groupName)
            m_context.propagateGroupName(text);
        else
            m_context.commit([text](ScreenWall &w) { w.name = text; });
    });

    if (const ScreenWall *wall = context.wall()) {
        // Seeded before the refresh, so opening the editor is not reported as a change of name.
        m_seenName = wall->name;
        refresh(*wall);
    }
}

void EditorHeader::refresh(const ScreenWall &wall)
{
    // The screen's own name is compared even while the field shows the group name. The new name is
    // remembered before it is reported, so the same change is reported once.
    if (wall.name != m_seenName) {
        m_seenName = wall.name;
        m_context.noteScreenNameChanged(wall.name);
    }
    const std::vector<ScreenWall> &walls = m_context.store.walls();
    m_groupName = isInProcessorGroup(wall.id, walls);
    m_name->setPlaceholderText(m_groupName ? QStringLiteral("Group Name") : QStringLiteral("Screen Name"));
    const QString &shown = m_groupName ? wall.groupName : wall.name;
    // Left alone while it already shows the value, so typing keeps its cursor.
    if (m_name->text() != shown)
        m_name->setText(shown);
    // A wall without a name field change still passes here, so a new colour or caption shows on
    // the next refresh.
    m_bar->setColor(paletteForColorIndex(wall.colorIndex).light);
    m_caption->setText(editorHeaderCaption(wall, walls));
}

} // namespace vm
